// The plain text of the files the program keeps for itself: "key = value"
// lines, "#" comments and blank lines. Read as untrusted input: a line that
// is not of that shape, holds a control byte or runs too long is named by
// its number and left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TKeyValue {
    long Line = 0;  // counted from 1
    std::string Key;
    std::string Value;  // without the spaces around it; may be empty
};

struct TKeyValueText {
    std::vector<TKeyValue> Entries;
    std::vector<long> BadLines;
};

// Longer lines are refused whole: no value the program keeps comes near it.
inline constexpr std::size_t kLongestKeptLine = 8192;
// Room for the longest key and " = " beside the longest value, so that a
// value read is written back on a line that reads again.
inline constexpr std::size_t kLongestKeptKey = 64;
inline constexpr std::size_t kLongestKeptValue = kLongestKeptLine - kLongestKeptKey - 3;

TKeyValueText ParseKeyValueText(std::string_view text);

// A key is lower-case letters, digits, '-' and '.'; a value has no control
// byte (tab included) and no line end, so that it reads back as written.
bool IsKeptKey(std::string_view key);
bool IsKeptValue(std::string_view value);

// A whole decimal number within [least, most], nothing else.
std::optional<int> ParseKeptNumber(std::string_view text, int least, int most);

// "1, 4, 9" for a message, the first few and "and N more".
std::string LineNumberList(const std::vector<long>& lines);
