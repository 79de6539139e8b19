/*
 * Turns the bytes of a spell file into a sorted vector of spells, keeping no state between calls.
 * The bytes are cut into lines, and every field is fetched by splitting its line again from the
 * front. Numbers that do not parse become 0, lines without a usable level or name are dropped, and
 * duplicates go before the sort.
 */
#include "fuzz/reference_reader.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::size_t kMaxLine = 255;
constexpr char kQuote = '"';

// Raises ASCII letters alone; the result is the key for both duplicates and order.
std::string Folded(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// A spell keeps its texts as zero-terminated strings.
std::string UpToZero(std::string text) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

// The search restarts at the front after each erase, so a run of quotes shrinks to one: four
// become three, then two, then one.
void CollapseQuotePairs(std::string& field) {
    for (std::size_t pair = field.find("\"\""); pair != std::string::npos;
         pair = field.find("\"\""))
        field.erase(pair, 1);
}

}  // namespace

// The loop body runs at least once, so empty input gives one empty line, while a line end at the
// very end adds no further line.
std::vector<std::string> ReferenceLines(std::string_view bytes) {
    const std::size_t eof = bytes.find('\x1a');
    if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
    std::vector<std::string> lines;
    std::size_t at = 0;
    do {
        const std::size_t lineEnd = bytes.find_first_of("\r\n", at);
        const std::size_t end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd;
        lines.emplace_back(bytes.substr(at, std::min(end - at, kMaxLine)));
        // Moves to the real line end, so that what was cut off is not read as another line.
        at = end;
        if (at < bytes.size()) ++at;  // the carriage return or line feed
        // A line feed after a carriage return belongs to the same line end.
        if (lineEnd != std::string_view::npos && bytes[lineEnd] == '\r' && at < bytes.size() &&
            bytes[at] == '\n')
            ++at;
    } while (at < bytes.size());
    return lines;
}

// Takes the text after an opening quote and gives the index of the closing one, or the size if
// there is none. Doubled quotes are stepped over: a""b",c gives 4.
std::size_t ReferenceQuotedLength(std::string_view text) {
    std::size_t p = 0;
    for (;;) {
        p = text.find(kQuote, p);
        if (p == std::string_view::npos) return text.size();
        if (p + 1 < text.size() && text[p + 1] == kQuote) {
            if (p + 2 == text.size()) return text.size();
            p += 2;
            continue;
        }
        return p;
    }
}

// Fields count from 1; an n of 0 or a line with too few fields gives an empty string. For field 2
// of 1,"Wall, Stone",P both quotes are erased, k is 11, and the comma search starts there, past
// the comma inside the name.
std::string ReferenceCsvField(std::string_view line, int n) {
    std::string rest(line);
    std::string field;
    int taken = 0;
    while (taken < n && !rest.empty()) {
        const std::size_t start = rest.find_first_not_of(' ');
        rest.erase(0, start == std::string::npos ? rest.size() : start);
        std::size_t searchFrom = 0;
        if (!rest.empty() && rest[0] == kQuote) {
            rest.erase(0, 1);
            const std::size_t k = ReferenceQuotedLength(rest);
            if (k < rest.size() && rest[k] == kQuote) rest.erase(k, 1);
            searchFrom = k;
        }
        const std::size_t comma = rest.find(',', searchFrom);
        if (comma == std::string::npos) {
            field = rest;
            rest.clear();
        } else {
            field = rest.substr(0, comma);
            rest.erase(0, comma + 1);
        }
        CollapseQuotePairs(field);
        ++taken;
    }
    return taken == n ? field : std::string();
}

// "-$10" gives -16. A stray character, even a trailing space, or a value outside the 16-bit range
// gives 0.
std::int16_t ReferenceNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);
    long sign = 1;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    long value = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        // A value at the cap stays there whatever digits follow, so a long run neither overflows
        // nor falls back into range.
        value = std::min(value * base + digit, 100000L);  // far enough past the range
    }
    value *= sign;
    return value < -32768 || value > 32767 ? 0 : static_cast<std::int16_t>(value);
}

std::vector<TReferenceSpell> ReferenceLoad(std::string_view bytes) {
    std::vector<TReferenceSpell> spells;
    std::set<std::pair<int, std::string>> keys;
    for (const std::string& line : ReferenceLines(bytes)) {
        TReferenceSpell s;
        s.Level = ReferenceNumber(ReferenceCsvField(line, 1));
        s.Name = UpToZero(ReferenceCsvField(line, 2));
        // Comparing with one space drops empty names, a single space and names that begin with a
        // byte below 0x20.
        if (s.Level < 1 || s.Level > 9 || !(s.Name > std::string(" "))) continue;
        const std::string code = ReferenceCsvField(line, 3);
        s.BookCode = code.empty() ? ' ' : code[0];
        s.Page = ReferenceNumber(ReferenceCsvField(line, 4));
        const std::string common = ReferenceCsvField(line, 5);
        s.Common = common.empty() ? ' ' : common[0];
        s.School = UpToZero(ReferenceCsvField(line, 6));
        if (!keys.emplace(s.Level, Folded(s.Name)).second) continue;
        spells.push_back(std::move(s));
    }
    // No two keys are equal by now, so the unstable sort has one possible result.
    std::sort(spells.begin(), spells.end(), [](const TReferenceSpell& a, const TReferenceSpell& b) {
        if (a.Level != b.Level) return a.Level < b.Level;
        return Folded(a.Name) < Folded(b.Name);
    });
    return spells;
}
