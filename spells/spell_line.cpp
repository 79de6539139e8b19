#include "spells/spell_line.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "spells/csv_field.h"
#include "spells/spell_file.h"
#include "spells/spell_list.h"

namespace {

std::optional<int> DigitValue(char digit, int base) {
    int value = 0;
    if (digit >= '0' && digit <= '9')
        value = digit - '0';
    else if (base == 16 && digit >= 'a' && digit <= 'f')
        value = digit - 'a' + 10;
    else if (base == 16 && digit >= 'A' && digit <= 'F')
        value = digit - 'A' + 10;
    else
        return std::nullopt;
    return value;
}

// The value of a non-empty run of digits that is all of Text, or nothing.
// Growth stops just past the 16-bit range so no overflow can happen.
std::optional<std::int32_t> DigitsValue(std::string_view text, int base) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    for (const char digit : text) {
        const std::optional<int> d = DigitValue(digit, base);
        if (!d) return std::nullopt;
        value = value * base + *d;
        if (value > 32768) value = 32769;
    }
    return value;
}

// The name test of the reader: greater than " " byte by byte, unsigned.
bool IsAcceptableName(std::string_view name) {
    if (name.empty()) return false;
    const auto first = static_cast<unsigned char>(name.front());
    return first > ' ' || (first == ' ' && name.size() > 1);
}

char FirstCharOrBlank(std::string_view field) { return field.empty() ? ' ' : field.front(); }

}  // namespace

std::int16_t ReadNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    const std::optional<std::int32_t> magnitude = DigitsValue(text, base);
    if (!magnitude) return 0;
    const std::int32_t value = negative ? -*magnitude : *magnitude;
    if (value < INT16_MIN || value > INT16_MAX) return 0;
    return static_cast<std::int16_t>(value);
}

namespace {

// The first Quote or zero byte in [At, End), or End; a word at a time while
// a whole word is left, as names are most of a line.
const char* FindQuoteOrZero(const char* at, const char* end, char quote) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        const std::uint64_t quotes = ones * static_cast<unsigned char>(quote);
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            const std::uint64_t quoted = word ^ quotes;
            // The lowest high bit set marks the first zero byte of either
            // word; bits above it may be set falsely.
            const std::uint64_t found =
                (((word - ones) & ~word) | ((quoted - ones) & ~quoted)) & highs;
            if (found != 0) return at + __builtin_ctzll(found) / 8;
            at += sizeof word;
        }
    }
    while (at != end && *at != quote && *at != '\0') ++at;
    return at;
}

// The fields of a line as exports write them (plain numbers, texts in
// quotes without quotes or zero bytes inside, no blanks around), cut in
// one scan; anything else is left to the general splitter.
class TPlainFields {
public:
    explicit TPlainFields(std::string_view line)
        : at_(line.data()), end_(line.data() + line.size()) {}

    // False when the field is not plain.
    bool Next(std::string_view& field) {
        if (at_ == end_) {
            field = std::string_view();
            return true;
        }
        const char quote = QuoteChar;
        if (*at_ == quote) {
            const char* text = ++at_;
            at_ = FindQuoteOrZero(at_, end_, quote);
            if (at_ == end_ || *at_ != quote || (at_ + 1 != end_ && at_[1] != ','))
                return false;  // no closing quote, a doubled quote, a zero byte or text after it
            field = std::string_view(text, static_cast<std::size_t>(at_ - text));
            ++at_;
        } else {
            const char* text = at_;
            while (at_ != end_ && *at_ != ',' && *at_ != quote && *at_ != ' ' && *at_ != '\0')
                ++at_;
            if (at_ != end_ && *at_ != ',') return false;
            field = std::string_view(text, static_cast<std::size_t>(at_ - text));
        }
        if (at_ != end_) ++at_;  // the comma
        return true;
    }

private:
    const char* at_;
    const char* end_;
};

// A number of one to four decimal digits and nothing else, or -1.
int PlainNumber(std::string_view field) {
    if (field.empty() || field.size() > 4) return -1;
    int value = 0;
    for (const char digit : field) {
        if (digit < '0' || digit > '9') return -1;
        value = value * 10 + (digit - '0');
    }
    return value;
}

enum class TPlainRead { Spell, NoSpell, NotPlain };

TPlainRead ReadPlainLine(std::string_view line, TSpellFieldViews& fields) {
    TPlainFields split(line);
    std::string_view field;
    if (!split.Next(field)) return TPlainRead::NotPlain;
    const int level = PlainNumber(field);
    if (level < 0) return TPlainRead::NotPlain;
    fields.Level = static_cast<std::int16_t>(level);
    if (level < kMinSpellLevel || level > kMaxSpellLevel) return TPlainRead::NoSpell;
    if (!split.Next(fields.Name)) return TPlainRead::NotPlain;
    if (!IsAcceptableName(fields.Name)) return TPlainRead::NoSpell;
    if (!split.Next(field)) return TPlainRead::NotPlain;
    fields.BookCode = FirstCharOrBlank(field);
    if (!split.Next(field)) return TPlainRead::NotPlain;
    const int page = field.empty() ? 0 : PlainNumber(field);
    if (page < 0) return TPlainRead::NotPlain;
    fields.Page = static_cast<std::int16_t>(page);
    if (!split.Next(field)) return TPlainRead::NotPlain;
    fields.Common = FirstCharOrBlank(field);
    if (!split.Next(fields.School)) return TPlainRead::NotPlain;
    return TPlainRead::Spell;
}

}  // namespace

bool TSpellLineReader::Read(std::string_view line, TSpellFieldViews& fields) {
    const TPlainRead plain = ReadPlainLine(line, fields);
    if (plain != TPlainRead::NotPlain) return plain == TPlainRead::Spell;
    TFieldSplitter split(line);
    std::string_view field;
    split.Next(field, scratch_);
    fields.Level = ReadNumber(field);
    if (fields.Level < kMinSpellLevel || fields.Level > kMaxSpellLevel) return false;
    split.Next(field, nameScratch_);
    // A spell keeps its texts up to a zero byte; test the name it will keep.
    fields.Name = AsRecordText(field);
    if (!IsAcceptableName(fields.Name)) return false;
    split.Next(field, scratch_);
    fields.BookCode = FirstCharOrBlank(field);
    split.Next(field, scratch_);
    fields.Page = ReadNumber(field);
    split.Next(field, scratch_);
    fields.Common = FirstCharOrBlank(field);
    split.Next(field, schoolScratch_);
    fields.School = AsRecordText(field);
    return true;
}

std::unique_ptr<TSpell> SpellFromLine(std::string_view line) {
    TSpellLineReader reader;
    TSpellFieldViews fields;
    if (!reader.Read(line, fields)) return nullptr;
    return TSpell::Make(fields.Level, fields.Name, fields.BookCode, fields.Page, fields.Common,
                        fields.School);
}

std::string SpellLine(const TSpell& spell) {
    std::string line = std::to_string(spell.Level);
    line += ',';
    AppendQuoted(line, spell.Name);
    line += ',';
    AppendQuoted(line, std::string_view(&spell.BookCode, 1));
    line += ',';
    line += std::to_string(spell.Page);
    line += ',';
    AppendQuoted(line, std::string_view(&spell.Common, 1));
    line += ',';
    AppendQuoted(line, spell.School);
    line += "\r\n";
    return line;
}
