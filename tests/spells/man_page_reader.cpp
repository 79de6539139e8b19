#include "tests/spells/man_page_reader.h"

#include <algorithm>

namespace {

constexpr char kQuote = '"';
constexpr std::size_t kLineBytes = 255;

// "a run of two or more double quotes reads as one"
std::string OneQuotePerRun(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c != kQuote || out.empty() || out.back() != kQuote) out += c;
    return out;
}

// "up to its first zero byte"
std::string UpToZero(const std::string& text) { return text.substr(0, text.find('\0')); }

// "One character, the field's first ... blank when empty."
char FirstOrBlank(const std::string& field) { return field.empty() ? ' ' : field[0]; }

// "the letters A to Z in any case"
std::string LettersUpper(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// "Ctrl-Z ends the file", "a byte-order mark at the very start is skipped",
// lines end at CR, LF or CR LF, and only the first 255 bytes of each count.
std::vector<std::string> Lines(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += bytes[i];
        }
    }
    for (std::string& line : lines) line.resize(std::min(line.size(), kLineBytes));
    return lines;
}

}  // namespace

std::vector<std::string> ManPageFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;  // "Spaces before a field are dropped"
        std::string text;
        if (i < line.size() && line[i] == kQuote) {
            ++i;
            bool closed = false;
            while (i < line.size() && !closed) {
                if (line[i] == kQuote && i + 1 < line.size() && line[i + 1] == kQuote) {
                    text += "\"\"";  // "two double quotes in a row belong to the text"
                    i += 2;
                } else if (line[i] == kQuote) {
                    closed = true;  // "a double quote not followed by another closes it"
                    ++i;
                } else {
                    text += line[i++];
                }
            }
            // "without a closing quote runs to the end of the line, commas and all"
            if (!closed) {
                fields.push_back(OneQuotePerRun(text));
                return fields;
            }
        }
        // "What stands between the closing quote and the next comma joins
        // the text"; an unquoted field is all of that.
        while (i < line.size() && line[i] != ',') text += line[i++];
        fields.push_back(OneQuotePerRun(text));
        ++i;  // the comma
    }
    return fields;
}

int ManPageNumber(std::string_view text) {
    while (!text.empty() && text[0] == ' ') text.remove_prefix(1);
    int sign = 1;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        if (text[0] == '-') sign = -1;
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    long long value = 0;
    for (const char c : text) {
        const std::string_view digits = base == 16 ? "0123456789abcdef" : "0123456789";
        const char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
        const std::size_t digit = digits.find(lower);
        if (digit == std::string_view::npos) return 0;  // "any other text reads as 0"
        value = std::min(value * base + static_cast<long long>(digit), 1000000LL);
    }
    value *= sign;
    return value < -32768 || value > 32767 ? 0 : static_cast<int>(value);
}

std::optional<TManPageSpell> ManPageSpell(std::string_view line) {
    std::vector<std::string> fields = ManPageFields(line);
    fields.resize(std::max<std::size_t>(fields.size(), 6));  // "missing fields read as empty"
    TManPageSpell spell;
    spell.Level = ManPageNumber(fields[0]);
    if (spell.Level < 1 || spell.Level > 9) return std::nullopt;
    spell.Name = UpToZero(fields[1]);
    if (spell.Name.empty() || spell.Name == " " || static_cast<unsigned char>(spell.Name[0]) < 32)
        return std::nullopt;
    spell.Book = FirstOrBlank(fields[2]);
    spell.Page = ManPageNumber(fields[3]);
    spell.Common = FirstOrBlank(fields[4]);
    spell.School = UpToZero(fields[5]);
    return spell;
}

std::vector<TManPageSpell> ManPageLoad(std::string_view bytes) {
    std::vector<TManPageSpell> spells;
    for (const std::string& line : Lines(bytes)) {
        const std::optional<TManPageSpell> spell = ManPageSpell(line);
        if (!spell) continue;
        // "a repeat of an earlier spell ...: the first one wins"
        const bool repeat = std::any_of(spells.begin(), spells.end(), [&](const TManPageSpell& s) {
            return s.Level == spell->Level && LettersUpper(s.Name) == LettersUpper(spell->Name);
        });
        if (!repeat) spells.push_back(*spell);
    }
    // "in order of level, then name (the letters A to Z without regard to
    // case, other bytes by their value)"
    std::sort(spells.begin(), spells.end(), [](const TManPageSpell& a, const TManPageSpell& b) {
        if (a.Level != b.Level) return a.Level < b.Level;
        const std::string x = LettersUpper(a.Name), y = LettersUpper(b.Name);
        return std::lexicographical_compare(
            x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
            });
    });
    return spells;
}
