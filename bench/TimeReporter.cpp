/*
 * Prints a benchmark table to the console while collecting the figures a later verdict needs.
 * runAndReport hands the reporter to the library, which calls ReportContext and then ReportRuns
 * for finished runs. ReportRuns files aggregate times in a map that time() reads afterwards, so
 * time() gives 0 before the run.
 */
#include "bench/TimeReporter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

bool TimeReporter::ReportContext(const Context& context) {
    // This override replaces the base's context report, so the name column width is taken over
    // here; the inherited table printing lays out its rows by it.
    name_field_width_ = context.name_field_width;
    std::printf("%d CPUs at %.0f MHz", context.cpu_info.num_cpus, context.cpu_info.cycles_per_second / 1e6);
    if (context.cpu_info.load_avg.size() == 3)
        std::printf(", load average %.2f %.2f %.2f", context.cpu_info.load_avg[0], context.cpu_info.load_avg[1],
                    context.cpu_info.load_avg[2]);
    std::printf("\n");
    std::fflush(stdout);
    return true;
}

void TimeReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        failed = failed || run.error_occurred;
        // Single repetitions are not kept, only aggregates: "min" of a function "sort" is filed as
        // "sort/min", in the run's own time unit.
        if (run.run_type == Run::RT_Aggregate)
            times[run.run_name.function_name + "/" + run.aggregate_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

double TimeReporter::time(const std::string& benchmark, const std::string& aggregate) const {
    auto found = times.find(benchmark + "/" + aggregate);
    return found == times.end() ? 0.0 : found->second;
}

benchmark::internal::Benchmark* timedRepeatedly(benchmark::internal::Benchmark* benchmark, double minTime,
                                                int repetitions) {
    // The library computes statistics only from two or more successful repetitions; with fewer
    // there is no "min" to look up.
    return benchmark->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(minTime)
        ->Repetitions(repetitions)
        ->ComputeStatistics("min", [](const std::vector<double>& times) {
            return *std::min_element(times.begin(), times.end());
        })
        ->DisplayAggregatesOnly(true);
}

TimeReporter::OutputOptions consoleOptions() {
    return isatty(STDOUT_FILENO) ? TimeReporter::OO_ColorTabular : TimeReporter::OO_Tabular;
}

void runAndReport(TimeReporter& reporter) {
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
