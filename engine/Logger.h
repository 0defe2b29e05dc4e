// The game's diagnostic log: one line per event, "tick: text", appended to a file.
#pragma once

#include <string>

class Logger {
public:
    // Deletes the old log file; logging stays off until enable().
    explicit Logger(const char* fileName);

    // Switches logging on for the rest of the run; nothing switches it off.
    void enable();
    bool isEnabled() const { return enabled; }

    // Appends one line when logging is on: the tick count, ": ", the text. The file is opened
    // and closed for every line, so nothing is lost when the program ends abruptly.
    void log(const char* text);
    void log(std::string text);

private:
    bool enabled;
    const char* fileName;
};

// The one log, written to "log.txt" in the working directory.
extern Logger logger;
