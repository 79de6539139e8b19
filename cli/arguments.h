// The command line of one subcommand: its options, checked against the
// options it knows, and the values read from them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Messages name what the user gave with Quoted and Escaped.
#include "text/escape.h"

// A bad argument. The message names the argument and fits on one line.
class TArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a value stands for. The parser takes every value as a word; shell
// completion offers what fits the kind.
enum class TValueKind {
    Word,       // free text: nothing to offer
    Number,     // a whole number: nothing to offer
    File,       // a file name
    Specialty,  // a specialty's name
    Queue,      // a print queue's name
    Format,     // a report format's word (--format)
};

struct TOptionSpec {
    std::string_view Name;  // with its dashes, as "--level"
    bool TakesValue;
    // The value may be left out ("--print" alone): the next word is taken
    // only when it is no option. Left out, the value is empty.
    bool ValueOptional = false;
    TValueKind Kind = TValueKind::Word;
};

// Asks for a subcommand's usage; every subcommand knows it without naming it.
inline constexpr TOptionSpec kHelpOption{"--help", false};

// What a subcommand's command line may hold: the options it knows and how
// many other words (of what kind) may stand among them.
struct TCommandSyntax {
    std::span<const TOptionSpec> Options;
    std::size_t MaxPositionals;
    TValueKind PositionalKind = TValueKind::Word;
};

class TArguments {
public:
    // Splits Args (the words after the subcommand's name). A value follows
    // its option as the next word or after "="; "--" ends the options.
    // Throws TArgumentError for an unknown option, a missing value, a value
    // given to a flag, an option given twice, or more than MaxPositionals
    // other words, unless "--help" stands among the options: then HelpWanted
    // is true and nothing is thrown.
    TArguments(std::span<char* const> args, std::span<const TOptionSpec> known,
               std::size_t maxPositionals);
    TArguments(std::span<char* const> args, const TCommandSyntax& syntax)
        : TArguments(args, syntax.Options, syntax.MaxPositionals) {}

    bool HelpWanted() const { return help_; }
    bool Has(std::string_view option) const;
    std::optional<std::string> Value(std::string_view option) const;
    const std::vector<std::string>& Positionals() const { return words_; }

    // The option's whole number, checked to lie in Min..Max; nothing when
    // the option was not given.
    std::optional<std::int64_t> Number(std::string_view option, std::int64_t min,
                                       std::int64_t max) const;
    // The option's value; throws when the option was not given.
    std::string Required(std::string_view option) const;
    std::int64_t RequiredNumber(std::string_view option, std::int64_t min, std::int64_t max) const;

private:
    void Take(std::span<char* const> args, std::span<const TOptionSpec> known,
              std::size_t maxPositionals);

    std::map<std::string, std::string, std::less<>> options_;  // a flag maps to ""
    std::vector<std::string> words_;
    bool help_ = false;
};

// A whole number written in decimal, with an optional sign and nothing else,
// checked to lie in Min..Max. What names the value in the message.
std::int64_t ParseNumber(std::string_view text, std::string_view what, std::int64_t min,
                         std::int64_t max);
