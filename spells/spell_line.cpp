#include "spells/spell_line.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "spells/csv_field.h"
#include "spells/spell_file.h"
#include "spells/spell_list.h"

namespace {

std::optional<int> DigitValue(char Digit, int Base) {
    int Value = 0;
    if (Digit >= '0' && Digit <= '9')
        Value = Digit - '0';
    else if (Base == 16 && Digit >= 'a' && Digit <= 'f')
        Value = Digit - 'a' + 10;
    else if (Base == 16 && Digit >= 'A' && Digit <= 'F')
        Value = Digit - 'A' + 10;
    else
        return std::nullopt;
    return Value;
}

// The value of a non-empty run of digits that is all of Text, or nothing.
// Growth stops just past the 16-bit range so no overflow can happen.
std::optional<std::int32_t> DigitsValue(std::string_view Text, int Base) {
    if (Text.empty()) return std::nullopt;
    std::int32_t Value = 0;
    for (const char Digit : Text) {
        const std::optional<int> D = DigitValue(Digit, Base);
        if (!D) return std::nullopt;
        Value = Value * Base + *D;
        if (Value > 32768) Value = 32769;
    }
    return Value;
}

// The name test of the reader: greater than " " byte by byte, unsigned.
bool IsAcceptableName(std::string_view Name) {
    if (Name.empty()) return false;
    const auto First = static_cast<unsigned char>(Name.front());
    return First > ' ' || (First == ' ' && Name.size() > 1);
}

char FirstCharOrBlank(std::string_view Field) { return Field.empty() ? ' ' : Field.front(); }

void AppendQuoted(std::string& Line, std::string_view Text) {
    Line += '"';
    for (const char C : Text) {
        if (C == '"') Line += '"';
        Line += C;
    }
    Line += '"';
}

}  // namespace

std::int16_t ReadNumber(std::string_view Text) {
    const std::size_t Start = Text.find_first_not_of(' ');
    Text.remove_prefix(Start == std::string_view::npos ? Text.size() : Start);
    bool Negative = false;
    if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
        Negative = Text.front() == '-';
        Text.remove_prefix(1);
    }
    int Base = 10;
    if (!Text.empty() && Text.front() == '$') {
        Base = 16;
        Text.remove_prefix(1);
    }
    const std::optional<std::int32_t> Magnitude = DigitsValue(Text, Base);
    if (!Magnitude) return 0;
    const std::int32_t Value = Negative ? -*Magnitude : *Magnitude;
    if (Value < INT16_MIN || Value > INT16_MAX) return 0;
    return static_cast<std::int16_t>(Value);
}

namespace {

// The first Quote or zero byte in [At, End), or End; a word at a time while
// a whole word is left, as names are most of a line.
const char* FindQuoteOrZero(const char* At, const char* End, char Quote) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Ones = 0x0101010101010101ULL;
        constexpr std::uint64_t Highs = 0x8080808080808080ULL;
        const std::uint64_t Quotes = Ones * static_cast<unsigned char>(Quote);
        while (End - At >= 8) {
            std::uint64_t Word;
            std::memcpy(&Word, At, sizeof Word);
            const std::uint64_t Quoted = Word ^ Quotes;
            // The lowest high bit set marks the first zero byte of either
            // word; bits above it may be set falsely.
            const std::uint64_t Found =
                (((Word - Ones) & ~Word) | ((Quoted - Ones) & ~Quoted)) & Highs;
            if (Found != 0) return At + __builtin_ctzll(Found) / 8;
            At += sizeof Word;
        }
    }
    while (At != End && *At != Quote && *At != '\0') ++At;
    return At;
}

// The fields of a line as exports write them (plain numbers, texts in
// quotes without quotes or zero bytes inside, no blanks around), cut in
// one scan; anything else is left to the general splitter.
class TPlainFields {
public:
    explicit TPlainFields(std::string_view Line)
        : At(Line.data()), End(Line.data() + Line.size()) {}

    // False when the field is not plain.
    bool Next(std::string_view& Field) {
        if (At == End) {
            Field = std::string_view();
            return true;
        }
        const char Quote = QuoteChar;
        if (*At == Quote) {
            const char* Text = ++At;
            At = FindQuoteOrZero(At, End, Quote);
            if (At == End || *At != Quote || (At + 1 != End && At[1] != ','))
                return false;  // no closing quote, a doubled quote, a zero byte or text after it
            Field = std::string_view(Text, static_cast<std::size_t>(At - Text));
            ++At;
        } else {
            const char* Text = At;
            while (At != End && *At != ',' && *At != Quote && *At != ' ' && *At != '\0') ++At;
            if (At != End && *At != ',') return false;
            Field = std::string_view(Text, static_cast<std::size_t>(At - Text));
        }
        if (At != End) ++At;  // the comma
        return true;
    }

private:
    const char* At;
    const char* End;
};

// A number of one to four decimal digits and nothing else, or -1.
int PlainNumber(std::string_view Field) {
    if (Field.empty() || Field.size() > 4) return -1;
    int Value = 0;
    for (const char Digit : Field) {
        if (Digit < '0' || Digit > '9') return -1;
        Value = Value * 10 + (Digit - '0');
    }
    return Value;
}

enum class TPlainRead { Spell, NoSpell, NotPlain };

TPlainRead ReadPlainLine(std::string_view Line, TSpellFieldViews& Fields) {
    TPlainFields Split(Line);
    std::string_view Field;
    if (!Split.Next(Field)) return TPlainRead::NotPlain;
    const int Level = PlainNumber(Field);
    if (Level < 0) return TPlainRead::NotPlain;
    Fields.Level = static_cast<std::int16_t>(Level);
    if (Level < MinSpellLevel || Level > MaxSpellLevel) return TPlainRead::NoSpell;
    if (!Split.Next(Fields.Name)) return TPlainRead::NotPlain;
    if (!IsAcceptableName(Fields.Name)) return TPlainRead::NoSpell;
    if (!Split.Next(Field)) return TPlainRead::NotPlain;
    Fields.BookCode = FirstCharOrBlank(Field);
    if (!Split.Next(Field)) return TPlainRead::NotPlain;
    const int Page = Field.empty() ? 0 : PlainNumber(Field);
    if (Page < 0) return TPlainRead::NotPlain;
    Fields.Page = static_cast<std::int16_t>(Page);
    if (!Split.Next(Field)) return TPlainRead::NotPlain;
    Fields.Common = FirstCharOrBlank(Field);
    if (!Split.Next(Fields.School)) return TPlainRead::NotPlain;
    return TPlainRead::Spell;
}

}  // namespace

bool TSpellLineReader::Read(std::string_view Line, TSpellFieldViews& Fields) {
    const TPlainRead Plain = ReadPlainLine(Line, Fields);
    if (Plain != TPlainRead::NotPlain) return Plain == TPlainRead::Spell;
    TFieldSplitter Split(Line);
    std::string_view Field;
    Split.Next(Field, Scratch);
    Fields.Level = ReadNumber(Field);
    if (Fields.Level < MinSpellLevel || Fields.Level > MaxSpellLevel) return false;
    Split.Next(Field, NameScratch);
    // A spell keeps its texts up to a zero byte; test the name it will keep.
    Fields.Name = AsRecordText(Field);
    if (!IsAcceptableName(Fields.Name)) return false;
    Split.Next(Field, Scratch);
    Fields.BookCode = FirstCharOrBlank(Field);
    Split.Next(Field, Scratch);
    Fields.Page = ReadNumber(Field);
    Split.Next(Field, Scratch);
    Fields.Common = FirstCharOrBlank(Field);
    Split.Next(Field, SchoolScratch);
    Fields.School = AsRecordText(Field);
    return true;
}

std::unique_ptr<TSpell> SpellFromLine(std::string_view Line) {
    TSpellLineReader Reader;
    TSpellFieldViews Fields;
    if (!Reader.Read(Line, Fields)) return nullptr;
    return std::make_unique<TSpell>(Fields.Level, Fields.Name, Fields.BookCode, Fields.Page,
                                    Fields.Common, Fields.School);
}

std::string SpellLine(const TSpell& Spell) {
    std::string Line = std::to_string(Spell.Level);
    Line += ',';
    AppendQuoted(Line, Spell.Name);
    Line += ',';
    AppendQuoted(Line, std::string_view(&Spell.BookCode, 1));
    Line += ',';
    Line += std::to_string(Spell.Page);
    Line += ',';
    AppendQuoted(Line, std::string_view(&Spell.Common, 1));
    Line += ',';
    AppendQuoted(Line, Spell.School);
    Line += "\r\n";
    return Line;
}
