/*
 * Splits text into numbered lines and each entry into a trimmed key and value, checked against
 * limits that writers can test too. ParseKeyValueText walks the lines and ReadLine judges them one
 * at a time, so that a bad line costs only itself. Whether a key is known or repeated is not
 * judged here: entries come back in file order, duplicates included, for the caller to decide.
 */
#include "app/key_value_text.h"

#include <charconv>

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Taken as unsigned so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and pass
// for control bytes.
bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// One line without its end: an entry, nothing (blank or comment), or bad.
enum class TLineShape { Entry, Nothing, Bad };

TLineShape ReadLine(std::string_view line, TKeyValue& entry) {
    // The limit holds for the raw line, outer spaces included, so an overlong comment is bad too.
    if (line.size() > kLongestKeptLine) return TLineShape::Bad;
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#') return TLineShape::Nothing;
    // Only the first '=' splits: "a = b = c" gives the key "a" and the value "b = c". A '#'
    // further along the line is part of the value.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return TLineShape::Bad;
    const std::string_view key = Trimmed(content.substr(0, equals));
    const std::string_view value = Trimmed(content.substr(equals + 1));
    if (!IsKeptKey(key) || !IsKeptValue(value)) return TLineShape::Bad;
    entry.Key = key;
    entry.Value = value;
    return TLineShape::Entry;
}

}  // namespace

bool IsKeptKey(std::string_view key) {
    if (key.empty() || key.size() > kLongestKeptKey) return false;
    for (const char c : key) {
        const bool fits = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!fits) return false;
    }
    return true;
}

bool IsKeptValue(std::string_view value) {
    for (const char c : value)
        if (IsControl(static_cast<unsigned char>(c))) return false;
    return value.size() <= kLongestKeptValue;
}

TKeyValueText ParseKeyValueText(std::string_view text) {
    TKeyValueText read;
    long number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // CR, LF and CR LF each end a line.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        TKeyValue entry;
        entry.Line = number;
        switch (ReadLine(text.substr(start, end - start), entry)) {
            case TLineShape::Entry:
                read.Entries.push_back(std::move(entry));
                break;
            case TLineShape::Bad:
                read.BadLines.push_back(number);
                break;
            case TLineShape::Nothing:
                break;
        }
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return read;
}

std::optional<int> ParseKeptNumber(std::string_view text, int least, int most) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no plus sign or leading space, and reports overflow as an
    // error. If it stops before the end, something follows the number, so "12x" is refused.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (value < least || value > most) return std::nullopt;
    return value;
}

std::string LineNumberList(const std::vector<long>& lines) {
    constexpr std::size_t kNamed = 8;
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(lines[i]);
    }
    // Ten lines give the first eight, then " and 2 more".
    if (lines.size() > kNamed) text += " and " + std::to_string(lines.size() - kNamed) + " more";
    return text;
}
