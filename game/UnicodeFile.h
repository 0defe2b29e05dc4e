// The game's UTF-16 text files: the string table, the tips and the animal name lists.
// Little-endian with a two-byte byte-order mark; lines end with CR LF.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct UnicodeFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// An open UTF-16 text file; closed when it goes out of scope.
using UnicodeFile = std::unique_ptr<std::FILE, UnicodeFileCloser>;

// Opens the file for reading past its byte-order mark.
// Throws std::runtime_error "Unable to open unicode file: " and the path when it cannot.
UnicodeFile openUnicodeFile(const char* path);

// The next line without its line end. A CR ends the line and the unit after it is dropped;
// the line stops at a NUL; at the end of the file the line is empty. Lines of any length are
// read whole.
std::u16string readUnicodeLine(std::FILE* file);

// The number of lines: the LF units in the file plus one.
// Throws std::runtime_error "Could not open file: " and the path when it cannot open the file.
int countLines(const char* path);

// A random line of the file, each line about as likely as any other (one random number drawn).
// This is how an animal gets its name from its kind's list.
std::u16string pickRandomLine(const char* path);
