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

struct TOptionSpec {
    std::string_view Name;  // with its dashes, as "--level"
    bool TakesValue;
    // The value may be left out ("--print" alone): the next word is taken
    // only when it is no option. Left out, the value is empty.
    bool ValueOptional = false;
};

class TArguments {
public:
    // Splits Args (the words after the subcommand's name). A value follows
    // its option as the next word or after "="; "--" ends the options.
    // Throws TArgumentError for an unknown option, a missing value, a value
    // given to a flag, an option given twice, or more than MaxPositionals
    // other words, unless "--help" stands among the options: then HelpWanted
    // is true and nothing is thrown.
    TArguments(std::span<char* const> Args, std::span<const TOptionSpec> Known,
               std::size_t MaxPositionals);

    bool HelpWanted() const { return Help; }
    bool Has(std::string_view Option) const;
    std::optional<std::string> Value(std::string_view Option) const;
    const std::vector<std::string>& Positionals() const { return Words; }

    // The option's whole number, checked to lie in Min..Max; nothing when
    // the option was not given.
    std::optional<std::int64_t> Number(std::string_view Option, std::int64_t Min,
                                       std::int64_t Max) const;
    // The option's value; throws when the option was not given.
    std::string Required(std::string_view Option) const;
    std::int64_t RequiredNumber(std::string_view Option, std::int64_t Min, std::int64_t Max) const;

private:
    void Take(std::span<char* const> Args, std::span<const TOptionSpec> Known,
              std::size_t MaxPositionals);

    std::map<std::string, std::string, std::less<>> Options;  // a flag maps to ""
    std::vector<std::string> Words;
    bool Help = false;
};

// A whole number written in decimal, with an optional sign and nothing else,
// checked to lie in Min..Max. What names the value in the message.
std::int64_t ParseNumber(std::string_view Text, std::string_view What, std::int64_t Min,
                         std::int64_t Max);
