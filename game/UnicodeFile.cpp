#include "game/UnicodeFile.h"

#include <sys/stat.h>

#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "platform/random.h"

namespace {

constexpr char16_t CR = 0x000D;
constexpr char16_t LF = 0x000A;

// The next unit, low byte first; false at the end of the file (a lone last byte is dropped).
bool readUnit(std::FILE* file, char16_t& unit) {
    int low = std::getc(file);
    if (low == EOF)
        return false;
    int high = std::getc(file);
    if (high == EOF)
        return false;
    unit = static_cast<char16_t>(low | (high << 8));
    return true;
}

// Opens a text file for reading; null when it cannot be opened or is no plain file (a folder
// of that name would otherwise read as an empty file).
UnicodeFile openPlainFile(const char* path) {
    UnicodeFile file(std::fopen(resolvePath(path).c_str(), "rb"));
    struct stat info;
    if (file && (::fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)))
        file.reset();
    return file;
}

}  // namespace

UnicodeFile openUnicodeFile(const char* path) {
    UnicodeFile file = openPlainFile(path);
    if (!file)
        throw std::runtime_error(std::string("Unable to open unicode file: ") + path);
    // The byte-order mark: always little-endian here, so its value is not looked at.
    std::getc(file.get());
    std::getc(file.get());
    return file;
}

std::u16string readUnicodeLine(std::FILE* file) {
    std::u16string line;
    char16_t unit;
    while (readUnit(file, unit)) {
        if (unit == CR) {
            readUnit(file, unit);  // the LF of the line end
            break;
        }
        line += unit;
    }
    std::size_t end = line.find(char16_t(0));
    if (end != std::u16string::npos)
        line.erase(end);
    return line;
}

int countLines(const char* path) {
    UnicodeFile file = openPlainFile(path);
    if (!file)
        throw std::runtime_error(std::string("Could not open file: ") + path);
    int lines = 1;
    char16_t unit;
    while (readUnit(file.get(), unit))
        if (unit == LF)
            ++lines;
    return lines;
}

std::u16string pickRandomLine(const char* path) {
    int count = countLines(path);
    UnicodeFile file = openUnicodeFile(path);
    int pick = static_cast<int>(platform::rand() / 32768.0 * count);
    std::u16string line;
    for (int i = 0; i <= pick; ++i)
        line = readUnicodeLine(file.get());
    return line;
}
