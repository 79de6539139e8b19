// Expected report bytes, written line by line.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

// Each line followed by carriage return and line feed.
inline std::string Lines(std::initializer_list<std::string> Texts) {
    std::string Result;
    for (const std::string& Text : Texts) Result += Text + "\r\n";
    return Result;
}

// Text followed by blanks up to Width characters.
inline std::string Padded(const std::string& Text, std::size_t Width) {
    return Text + std::string(Width > Text.size() ? Width - Text.size() : 0, ' ');
}
