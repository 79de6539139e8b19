/*
 * Sorts the words after a subcommand into a map of options and a list of other words, then answers
 * lookups from them. The constructor has Take do the sorting against the caller's option table,
 * and the lookups only read what it stored. Numbers stay text until Number or RequiredNumber
 * passes them to ParseNumber, so a bad number is reported at the lookup, after the caller could
 * act on --help. Mistakes are thrown as TArgumentError, with text of unknown content escaped
 * before it enters a message.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>

namespace {

// The result points into the caller's table and is valid only as long as that is. The whole name
// must match: "--out" does not find "--output".
const TOptionSpec* FindSpec(std::span<const TOptionSpec> Known, std::string_view Name) {
    const auto Found = std::find_if(Known.begin(), Known.end(), [Name](const TOptionSpec& Option) {
        return Option.Name == Name;
    });
    return Found == Known.end() ? nullptr : &*Found;
}

// "-5" is a value (a number out of range, say), not an option.
bool LooksLikeOption(std::string_view Word) {
    // A lone "-" is too short and counts as an ordinary word. "--" does pass as an option, which
    // is why Take tests for it after this call.
    if (Word.size() < 2 || Word.front() != '-') return false;
    return Word[1] == '-' || !(Word[1] >= '0' && Word[1] <= '9');
}

std::string RangeText(std::int64_t Min, std::int64_t Max) {
    return std::to_string(Min) + " to " + std::to_string(Max);
}

}  // namespace

namespace {

// The length of the valid UTF-8 sequence at the start of Text, 0 when the
// first byte starts none (a stray continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF, a sequence cut short).
std::size_t Utf8Length(std::string_view Text) {
    // Text must not be empty, as the first byte is read unchecked. The cast matters where char is
    // signed: 0xc2 would compare as a negative number.
    const auto Byte = [&Text](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(0);
    std::size_t Length = 0;
    unsigned char Low = 0x80;
    unsigned char High = 0xbf;  // the range of the second byte
    // 0xc0 and 0xc1 are left out: they could only encode values below 0x80, which fit in one byte.
    if (Lead >= 0xc2 && Lead <= 0xdf) {
        Length = 2;
    } else if (Lead >= 0xe0 && Lead <= 0xef) {
        Length = 3;
        // E0 A0 80 is U+0800, the first to need three bytes, so a lower second byte is overlong.
        // ED 9F BF is U+D7FF, the last before the surrogates.
        Low = Lead == 0xe0 ? 0xa0 : 0x80;
        High = Lead == 0xed ? 0x9f : 0xbf;
    } else if (Lead >= 0xf0 && Lead <= 0xf4) {
        Length = 4;
        // F0 90 80 80 is U+10000, the first to need four bytes; F4 8F BF BF is U+10FFFF, the last
        // there is.
        Low = Lead == 0xf0 ? 0x90 : 0x80;
        High = Lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The size test has to stand first, since it keeps Byte(1) from reading past the end.
    if (Text.size() < Length || Byte(1) < Low || Byte(1) > High) return 0;
    for (std::size_t I = 2; I < Length; ++I) {
        if (Byte(I) < 0x80 || Byte(I) > 0xbf) return 0;
    }
    return Length;
}

void AppendEscape(std::string& Result, unsigned char Byte) {
    static constexpr char Hex[] = "0123456789abcdef";
    Result += "\\x";
    Result += Hex[Byte >> 4];
    Result += Hex[Byte & 15];
}

// Every byte that could steer a terminal becomes \xNN: C0 controls and DEL,
// C1 controls raw (0x9b is CSI on an 8-bit terminal) and UTF-8 encoded
// (U+0080 to U+009F), and bytes that are no valid UTF-8. The backslash and,
// when QuoteToo, the double quote are escaped with a backslash.
std::string Escape(std::string_view Text, bool QuoteToo) {
    std::string Result;
    Result.reserve(Text.size());
    std::size_t I = 0;
    while (I < Text.size()) {
        const auto Byte = static_cast<unsigned char>(Text[I]);
        // ASCII is dealt with here, so Utf8Length is called only for bytes from 0x80 up.
        if (Byte < 0x80) {
            if (Byte == '\\' || (QuoteToo && Byte == '"')) {
                Result += '\\';
                Result += static_cast<char>(Byte);
            } else if (Byte < 0x20 || Byte == 0x7f) {
                AppendEscape(Result, Byte);
            } else {
                Result += static_cast<char>(Byte);
            }
            ++I;
            continue;
        }
        const std::size_t Length = Utf8Length(Text.substr(I));
        // U+009B arrives as C2 9B and leaves as \xc2\x9b, while C2 A0 is copied unchanged. Length
        // == 2 also guarantees that the byte at I + 1 exists.
        const bool EncodedC1 =
            Length == 2 && Byte == 0xc2 && static_cast<unsigned char>(Text[I + 1]) <= 0x9f;
        if (Length == 0) {
            // Only one byte is passed over, so a broken sequence cannot swallow what follows: E2
            // before "A" gives \xe2 and then A.
            AppendEscape(Result, Byte);
            ++I;
        } else if (EncodedC1) {
            AppendEscape(Result, Byte);
            AppendEscape(Result, static_cast<unsigned char>(Text[I + 1]));
            I += 2;
        } else {
            Result.append(Text.substr(I, Length));
            I += Length;
        }
    }
    return Result;
}

}  // namespace

std::string Quoted(std::string_view Text) { return "\"" + Escape(Text, true) + "\""; }

std::string Escaped(std::string_view Text) { return Escape(Text, false); }

std::int64_t ParseNumber(std::string_view Text, std::string_view What, std::int64_t Min,
                         std::int64_t Max) {
    std::string_view Digits = Text;
    if (!Digits.empty() && Digits.front() == '+')
        Digits.remove_prefix(1);  // from_chars takes "-" but not "+"
    std::int64_t Value = 0;
    const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
    // End must reach the last character, so "12x" fails. The empty test is needed because nothing
    // parsed from nothing also ends at the end. A number too large for 64 bits still has all its
    // digits consumed and gets the range message below.
    const bool AllDigits =
        !Digits.empty() && End == Digits.data() + Digits.size() && Digits.front() != '+';
    if (!AllDigits || (Error != std::errc() && Error != std::errc::result_out_of_range))
        throw TArgumentError(std::string(What) + ": " + Quoted(Text) + " is not a whole number");
    // On overflow from_chars leaves Value at 0, which could lie within Min..Max, so the error code
    // is tested as well.
    if (Error == std::errc::result_out_of_range || Value < Min || Value > Max)
        throw TArgumentError(std::string(What) + ": " + std::string(Text) + " is outside " +
                             RangeText(Min, Max));
    return Value;
}

TArguments::TArguments(std::span<char* const> Args, std::span<const TOptionSpec> Known,
                       std::size_t MaxPositionals) {
    // Help wins over any mistake on the same line, so a user who asks for
    // it always gets it.
    try {
        Take(Args, Known, MaxPositionals);
    } catch (const TArgumentError&) {
        // Take stops at the first mistake and may not have reached the word, so the line is
        // searched again.
        const auto AsksHelp = [](const char* Word) { return std::string_view(Word) == "--help"; };
        if (std::none_of(Args.begin(), Args.end(), AsksHelp)) throw;
        // Options and Words keep what Take stored before it threw, possibly only part of the line.
        // Callers must therefore ask HelpWanted before reading values.
        Help = true;
    }
}

void TArguments::Take(std::span<char* const> Args, std::span<const TOptionSpec> Known,
                      std::size_t MaxPositionals) {
    bool OptionsEnded = false;
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string_view Word = Args[I];
        if (OptionsEnded || !LooksLikeOption(Word)) {
            // With MaxPositionals 0 the first ordinary word is already refused.
            if (Words.size() == MaxPositionals)
                throw TArgumentError("unexpected argument " + Quoted(Word));
            Words.emplace_back(Word);
            continue;
        }
        if (Word == "--") {
            OptionsEnded = true;
            continue;
        }
        if (Word == "--help") {
            Help = true;
            continue;
        }
        // Only the first "=" splits: "--output=a=b" has the value "a=b". Without one, Equals is
        // npos and substr yields the whole word.
        const std::size_t Equals = Word.find('=');
        const std::string_view Name = Word.substr(0, Equals);
        const TOptionSpec* Found = FindSpec(Known, Name);
        if (Found == nullptr) throw TArgumentError("unknown option " + Quoted(Name));
        if (Options.contains(Name)) throw TArgumentError(std::string(Name) + " is given twice");
        std::string OptionValue;
        if (Equals != std::string_view::npos) {
            if (!Found->TakesValue) throw TArgumentError(std::string(Name) + " takes no value");
            OptionValue = Word.substr(Equals + 1);
        } else if (Found->TakesValue) {
            // A following option is no value: "--output --count 3" lacks one.
            const bool ValueFollows = I + 1 < Args.size() && !LooksLikeOption(Args[I + 1]);
            if (ValueFollows)
                OptionValue = Args[++I];
            else if (!Found->ValueOptional)
                throw TArgumentError(std::string(Name) + " needs a value");
        }
        Options.emplace(Name, std::move(OptionValue));
    }
}

// True also for an option whose value is empty or was left out.
bool TArguments::Has(std::string_view Option) const {
    return Options.find(Option) != Options.end();
}

// An empty string means given without a value; nullopt means not given.
std::optional<std::string> TArguments::Value(std::string_view Option) const {
    const auto Found = Options.find(Option);
    if (Found == Options.end()) return std::nullopt;
    return Found->second;
}

std::optional<std::int64_t> TArguments::Number(std::string_view Option, std::int64_t Min,
                                               std::int64_t Max) const {
    const std::optional<std::string> Text = Value(Option);
    if (!Text) return std::nullopt;
    return ParseNumber(*Text, Option, Min, Max);
}

// Only absence throws; an empty value, as from "--output=", is returned.
std::string TArguments::Required(std::string_view Option) const {
    std::optional<std::string> Text = Value(Option);
    if (!Text) throw TArgumentError(std::string(Option) + " is required");
    // The move avoids a copy: *Text is not a plain local name, so return would not move it by
    // itself.
    return std::move(*Text);
}

// An absent option fails in Required, so its message differs from that for a bad number. The
// temporary string lives until ParseNumber returns.
std::int64_t TArguments::RequiredNumber(std::string_view Option, std::int64_t Min,
                                        std::int64_t Max) const {
    return ParseNumber(Required(Option), Option, Min, Max);
}
