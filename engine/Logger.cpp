/*
 * Appends time-stamped lines to a log file that is deleted at construction, even if logging is
 * never enabled.
 */
#include "engine/Logger.h"

#include <cstdio>
#include <fstream>

#include "platform/clock.h"
#include "platform/files.h"

Logger logger("log.txt");

// Keeps the pointer, not a copy, so the name must outlive the logger.
Logger::Logger(const char* fileName) : enabled(false), fileName(fileName) {
    std::remove(resolvePath(fileName).c_str());
}

void Logger::enable() { enabled = true; }

void Logger::log(const char* text) {
    if (!enabled)
        return;
    std::ofstream out(resolvePath(fileName), std::ios::out | std::ios::app);
    out << GetTickCount() << ": " << text << '\n';
}

void Logger::log(std::string text) { log(text.c_str()); }
