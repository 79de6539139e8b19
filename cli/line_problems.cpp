/*
 * Puts into words why a line gives no spell. SkipReasons first asks the real line reader, and only
 * when that refuses the line does it split off the level and the name and let a helper judge each,
 * so one line can have two reasons. LineWarnings is separate, for lines that may still be read.
 */
#include "cli/line_problems.h"

#include <algorithm>

#include "cli/arguments.h"
#include "spells/csv_field.h"
#include "spells/spell_line.h"
#include "spells/spell_list.h"

namespace {

// An empty line counts as blank too, since there is no character to fail the test.
bool IsBlankLine(std::string_view Line) {
    return std::all_of(Line.begin(), Line.end(), [](char C) { return C == ' '; });
}

bool IsHexDigit(char C) {
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
}

bool IsDecimalDigit(char C) { return C >= '0' && C <= '9'; }

// Written as a number the reader can read, whatever its value: blanks, a
// sign, then decimal digits or "$" and hexadecimal digits, and nothing else.
bool IsNumberText(std::string_view Text) {
    // The caller has cut leading blanks. "-$1F" loses its sign, then "$" switches to hexadecimal
    // digits and "1F" passes; "$" or "-" alone leaves nothing and fails.
    if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) Text.remove_prefix(1);
    bool (*Digit)(char) = IsDecimalDigit;
    if (!Text.empty() && Text.front() == '$') {
        Digit = IsHexDigit;
        Text.remove_prefix(1);
    }
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), Digit);
}

std::string_view WithoutLeadingBlanks(std::string_view Text) {
    const std::size_t Start = Text.find_first_not_of(' ');
    return Start == std::string_view::npos ? std::string_view() : Text.substr(Start);
}

// ReadNumber decides; this only puts its verdict in words.
void AddLevelReason(std::string_view Field, std::vector<std::string>& Reasons) {
    // A level of 1 to 9 adds no reason. Otherwise "12" is outside the range, "x" is not a number,
    // and a field of blanks is missing.
    const int Level = ReadNumber(Field);
    if (Level >= MinSpellLevel && Level <= MaxSpellLevel) return;
    const std::string_view Written = WithoutLeadingBlanks(Field);
    if (Written.empty())
        Reasons.emplace_back("level is missing");
    else if (IsNumberText(Written))
        Reasons.push_back("level " + std::string(Written) + " is outside 1 to 9");
    else
        Reasons.push_back("level is not a number: " + Quoted(Field));
}

// The reader keeps a name up to a zero byte and wants it greater than one
// blank, byte by byte.
void AddNameReason(std::string_view Field, std::vector<std::string>& Reasons) {
    // Without a zero byte, find gives npos and the whole field is kept.
    const std::string_view Name = Field.substr(0, Field.find('\0'));
    if (Name.empty() || Name == " ")
        Reasons.emplace_back("name is empty or a single blank");
    else if (static_cast<unsigned char>(Name.front()) < ' ')
        Reasons.push_back("name begins with a control character: " + Quoted(Name));
}

}  // namespace

std::vector<std::string> SkipReasons(std::string_view Line) {
    TSpellLineReader Reader;
    TSpellFieldViews Fields;
    if (Reader.Read(Line, Fields)) return {};
    // Tested before splitting, or a blank line would be reported for both its level and its name.
    if (IsBlankLine(Line)) return {"empty line"};
    TFieldSplitter Split(Line);
    std::string LevelField;
    std::string NameField;
    Split.Next(LevelField);
    Split.Next(NameField);
    std::vector<std::string> Reasons;
    AddLevelReason(LevelField, Reasons);
    AddNameReason(NameField, Reasons);
    // An empty result means that the line gives a spell, so a refused line must leave with at
    // least one reason.
    if (Reasons.empty())
        Reasons.emplace_back("the reader takes no spell from this line");  // never expected
    return Reasons;
}

std::vector<std::string> LineWarnings(std::string_view Line) {
    if (Line.find('\n') == std::string_view::npos) return {};
    return {
        "line feed inside the line: lines end with a carriage return, so what follows is part of "
        "this line"};
}
