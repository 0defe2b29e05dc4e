// The console's report of Google Benchmark, keeping the aggregate times of each benchmark (its
// fastest, its median) for the verdict printed after the table, with the machine in one line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class TimeReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    // The benchmark's time by an aggregate ("min", "median"); 0 when it did not run.
    double time(const std::string& benchmark, const std::string& aggregate) const;
    // Whether a run reported an error while it was measured.
    bool anyFailed() const { return failed; }

private:
    std::map<std::string, double> times;
    bool failed = false;
};

// Times a benchmark in real milliseconds over `repetitions` runs of at least `minTime` seconds,
// showing only its aggregates, the fastest run ("min") among them.
benchmark::internal::Benchmark* timedRepeatedly(benchmark::internal::Benchmark* benchmark, double minTime,
                                                int repetitions);

// Runs every registered benchmark on the console through the reporter, then shuts the library down.
void runAndReport(TimeReporter& reporter);
// A reporter in colour on a terminal, plain otherwise.
TimeReporter::OutputOptions consoleOptions();
