// Small helpers for the game's tests: UTF-16 text files and the messages of thrown errors.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace fixtures {

// The bytes of a UTF-16 text file: little-endian, with the byte-order mark unless told otherwise.
inline std::string utf16(std::u16string_view text, bool byteOrderMark = true) {
    std::string bytes = byteOrderMark ? "\xFF\xFE" : "";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The message of the std::runtime_error that `action` throws, or "(nothing thrown)".
template <typename Action>
std::string errorOf(Action action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

}  // namespace fixtures
