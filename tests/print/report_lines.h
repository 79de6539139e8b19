// Expected report bytes, written line by line.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

// Each line followed by carriage return and line feed.
inline std::string Lines(std::initializer_list<std::string> texts) {
    std::string result;
    for (const std::string& text : texts) result += text + "\r\n";
    return result;
}

// Text followed by blanks up to Width characters.
inline std::string Padded(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}
