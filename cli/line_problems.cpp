#include "cli/line_problems.h"

#include <algorithm>

#include "cli/arguments.h"
#include "spells/csv_field.h"
#include "spells/spell_line.h"
#include "spells/spell_list.h"

namespace {

bool IsBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Written as a number the reader can read, whatever its value: blanks, a
// sign, then decimal digits or "$" and hexadecimal digits, and nothing else.
bool IsNumberText(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    bool (*digit)(char) = IsDecimalDigit;
    if (!text.empty() && text.front() == '$') {
        digit = IsHexDigit;
        text.remove_prefix(1);
    }
    return !text.empty() && std::all_of(text.begin(), text.end(), digit);
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// ReadNumber decides; this only puts its verdict in words.
void AddLevelReason(std::string_view field, std::vector<std::string>& reasons) {
    const int level = ReadNumber(field);
    if (level >= kMinSpellLevel && level <= kMaxSpellLevel) return;
    const std::string_view written = WithoutLeadingBlanks(field);
    if (written.empty())
        reasons.emplace_back("level is missing");
    else if (IsNumberText(written))
        reasons.push_back("level " + std::string(written) + " is outside 1 to 9");
    else
        reasons.push_back("level is not a number: " + Quoted(field));
}

// The reader keeps a name up to a zero byte and wants it greater than one
// blank, byte by byte.
void AddNameReason(std::string_view field, std::vector<std::string>& reasons) {
    const std::string_view name = field.substr(0, field.find('\0'));
    if (name.empty() || name == " ")
        reasons.emplace_back("name is empty or a single blank");
    else if (static_cast<unsigned char>(name.front()) < ' ')
        reasons.push_back("name begins with a control character: " + Quoted(name));
}

}  // namespace

std::vector<std::string> SkipReasons(std::string_view line) {
    TSpellLineReader reader;
    TSpellFieldViews fields;
    if (reader.Read(line, fields)) return {};
    if (IsBlankLine(line)) return {"empty line"};
    TFieldSplitter split(line);
    std::string levelField;
    std::string nameField;
    split.Next(levelField);
    split.Next(nameField);
    std::vector<std::string> reasons;
    AddLevelReason(levelField, reasons);
    AddNameReason(nameField, reasons);
    if (reasons.empty())
        reasons.emplace_back("the reader takes no spell from this line");  // never expected
    return reasons;
}
