#include "cli/arguments.h"

#include <algorithm>
#include <charconv>

namespace {

const TOptionSpec* FindSpec(std::span<const TOptionSpec> Known, std::string_view Name) {
    const auto Found = std::find_if(Known.begin(), Known.end(), [Name](const TOptionSpec& Option) {
        return Option.Name == Name;
    });
    return Found == Known.end() ? nullptr : &*Found;
}

// "-5" is a value (a number out of range, say), not an option.
bool LooksLikeOption(std::string_view Word) {
    if (Word.size() < 2 || Word.front() != '-') return false;
    return Word[1] == '-' || !(Word[1] >= '0' && Word[1] <= '9');
}

std::string RangeText(std::int64_t Min, std::int64_t Max) {
    return std::to_string(Min) + " to " + std::to_string(Max);
}

}  // namespace

std::int64_t ParseNumber(std::string_view Text, std::string_view What, std::int64_t Min,
                         std::int64_t Max) {
    std::string_view Digits = Text;
    if (!Digits.empty() && Digits.front() == '+')
        Digits.remove_prefix(1);  // from_chars takes "-" but not "+"
    std::int64_t Value = 0;
    const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
    const bool AllDigits =
        !Digits.empty() && End == Digits.data() + Digits.size() && Digits.front() != '+';
    if (!AllDigits || (Error != std::errc() && Error != std::errc::result_out_of_range))
        throw TArgumentError(std::string(What) + ": " + Quoted(Text) + " is not a whole number");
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
        const auto AsksHelp = [](const char* Word) { return std::string_view(Word) == "--help"; };
        if (std::none_of(Args.begin(), Args.end(), AsksHelp)) throw;
        Help = true;
    }
}

void TArguments::Take(std::span<char* const> Args, std::span<const TOptionSpec> Known,
                      std::size_t MaxPositionals) {
    bool OptionsEnded = false;
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string_view Word = Args[I];
        if (OptionsEnded || !LooksLikeOption(Word)) {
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

bool TArguments::Has(std::string_view Option) const {
    return Options.find(Option) != Options.end();
}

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

std::string TArguments::Required(std::string_view Option) const {
    std::optional<std::string> Text = Value(Option);
    if (!Text) throw TArgumentError(std::string(Option) + " is required");
    return std::move(*Text);
}

std::int64_t TArguments::RequiredNumber(std::string_view Option, std::int64_t Min,
                                        std::int64_t Max) const {
    return ParseNumber(Required(Option), Option, Min, Max);
}
