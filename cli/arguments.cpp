/*
 * Turns a subcommand's words into options with values and other words, checked against a table of
 * known options, and reads whole numbers out of them. The constructor has Take walk the words once
 * to fill options_, words_ and help_; the const lookups then read options_ alone. A mistake leaves
 * as a TArgumentError, either from the constructor or from the lookups that check a number or
 * require an option.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>

namespace {

const TOptionSpec* FindSpec(std::span<const TOptionSpec> known, std::string_view name) {
    const auto found = std::find_if(known.begin(), known.end(), [name](const TOptionSpec& option) {
        return option.Name == name;
    });
    return found == known.end() ? nullptr : &*found;
}

// "-5" is a value (a number out of range, say), not an option.
bool LooksLikeOption(std::string_view word) {
    // A lone "-" is too short to be an option and counts as a value, while "--" passes as an
    // option and so reaches its own test in Take.
    if (word.size() < 2 || word.front() != '-') return false;
    return word[1] == '-' || !(word[1] >= '0' && word[1] <= '9');
}

std::string RangeText(std::int64_t min, std::int64_t max) {
    return std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

std::int64_t ParseNumber(std::string_view text, std::string_view what, std::int64_t min,
                         std::int64_t max) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);  // from_chars takes "-" but not "+"
    std::int64_t value = 0;
    // On overflow from_chars still reads past all the digits, so End tells whether the text is a
    // number and Error whether it fits: "12x" stops at the x and is no whole number, while
    // "99999999999999999999" reaches the end and is reported as outside the range.
    const auto [End, Error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool allDigits =
        !digits.empty() && End == digits.data() + digits.size() && digits.front() != '+';
    if (!allDigits || (Error != std::errc() && Error != std::errc::result_out_of_range))
        throw TArgumentError(std::string(what) + ": " + Quoted(text) + " is not a whole number");
    if (Error == std::errc::result_out_of_range || value < min || value > max)
        throw TArgumentError(std::string(what) + ": " + std::string(text) + " is outside " +
                             RangeText(min, max));
    return value;
}

TArguments::TArguments(std::span<char* const> args, std::span<const TOptionSpec> known,
                       std::size_t maxPositionals) {
    // Help wins over any mistake on the same line, so a user who asks for
    // it always gets it.
    try {
        Take(args, known, maxPositionals);
    } catch (const TArgumentError&) {
        const auto asksHelp = [](const char* word) {
            return std::string_view(word) == kHelpOption.Name;
        };
        // Without "--help" the error goes on to the caller. With it, options_ and words_ keep what
        // Take stored before the mistake, so they may hold just part of the line.
        if (std::none_of(args.begin(), args.end(), asksHelp)) throw;
        help_ = true;
    }
}

void TArguments::Take(std::span<char* const> args, std::span<const TOptionSpec> known,
                      std::size_t maxPositionals) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (optionsEnded || !LooksLikeOption(word)) {
            if (words_.size() == maxPositionals)
                throw TArgumentError("unexpected argument " + Quoted(word));
            words_.emplace_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        if (word == kHelpOption.Name) {
            help_ = true;
            continue;
        }
        const std::size_t equals = word.find('=');
        // Without "=" equals is npos and the name is the whole word. The first "=" splits, so
        // "--a=b=c" has the value "b=c".
        const std::string_view name = word.substr(0, equals);
        const TOptionSpec* found = FindSpec(known, name);
        if (found == nullptr) throw TArgumentError("unknown option " + Quoted(name));
        if (options_.contains(name)) throw TArgumentError(std::string(name) + " is given twice");
        std::string optionValue;
        if (equals != std::string_view::npos) {
            if (!found->TakesValue) throw TArgumentError(std::string(name) + " takes no value");
            optionValue = word.substr(equals + 1);
        } else if (found->TakesValue) {
            // A following option is no value: "--output --count 3" lacks one.
            const bool valueFollows = i + 1 < args.size() && !LooksLikeOption(args[i + 1]);
            // ++i consumes the value, or the loop would read it again as a word of its own. A
            // value such as "-x" has to follow "=" instead.
            if (valueFollows)
                optionValue = args[++i];
            else if (!found->ValueOptional)
                throw TArgumentError(std::string(name) + " needs a value");
        }
        options_.emplace(name, std::move(optionValue));
    }
}

bool TArguments::Has(std::string_view option) const {
    return options_.find(option) != options_.end();
}

std::optional<std::string> TArguments::Value(std::string_view option) const {
    const auto found = options_.find(option);
    if (found == options_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::int64_t> TArguments::Number(std::string_view option, std::int64_t min,
                                               std::int64_t max) const {
    const std::optional<std::string> text = Value(option);
    // An option given with an empty value is not absent: ParseNumber gets "" and throws.
    if (!text) return std::nullopt;
    return ParseNumber(*text, option, min, max);
}

std::string TArguments::Required(std::string_view option) const {
    std::optional<std::string> text = Value(option);
    if (!text) throw TArgumentError(std::string(option) + " is required");
    return std::move(*text);
}

std::int64_t TArguments::RequiredNumber(std::string_view option, std::int64_t min,
                                        std::int64_t max) const {
    return ParseNumber(Required(option), option, min, max);
}
