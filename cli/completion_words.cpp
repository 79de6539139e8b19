/*
 * Turns the option and subcommand tables into the word lists that completion scripts are made
 * from. Everything is copied out of those tables when asked for, so a new table entry shows up
 * without a change here.
 */
#include "cli/completion_words.h"

#include <algorithm>

#include "rules/wizard_kind.h"

std::vector<TOptionSpec> SubcommandOptions(const TSubcommand& subcommand) {
    const std::span<const TOptionSpec> table = subcommand.Syntax().Options;
    std::vector<TOptionSpec> options(table.begin(), table.end());
    options.push_back(kHelpOption);
    return options;
}

std::vector<std::string> SubcommandNames() {
    std::vector<std::string> names;
    for (const TSubcommand& subcommand : Subcommands()) names.emplace_back(subcommand.Name);
    return names;
}

std::vector<TOptionSpec> StandAloneOptions() {
    std::vector<TOptionSpec> options;
    for (const TOptionSpec& option : kProgramOptions) {
        // Matched by name. Of the four program options, --master and --no-restore are found among
        // the screen's and dropped, leaving --help and --version.
        const bool read = std::ranges::any_of(
            kScreenOptions, [&](const TOptionSpec& screen) { return screen.Name == option.Name; });
        if (!read) options.push_back(option);
    }
    return options;
}

std::vector<std::string> OptionNames(std::span<const TOptionSpec> options) {
    std::vector<std::string> names;
    for (const TOptionSpec& option : options) names.emplace_back(option.Name);
    return names;
}

std::vector<std::string> SpecialtyNames() {
    std::vector<std::string> names;
    for (int value = 0; value < kSpecialtyCount; ++value)
        names.push_back(SpecialtyName(static_cast<TSpecialty>(value)));
    return names;
}

std::string_view WithoutDashes(std::string_view option) {
    // The result points into the caller's characters. The option needs a character other than a
    // dash: for "--" the search gives npos and substr throws.
    return option.substr(option.find_first_not_of('-'));
}

std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string text;
    for (const std::string& word : words) {
        // Tests the text, not the position, so empty words at the front get no separator.
        if (!text.empty()) text += separator;
        text += word;
    }
    return text;
}
