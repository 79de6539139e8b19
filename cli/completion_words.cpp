#include "cli/completion_words.h"

#include "rules/wizard_kind.h"

std::vector<TOptionSpec> SubcommandOptions(const TSubcommand& subcommand) {
    const std::span<const TOptionSpec> table = subcommand.Syntax().Options;
    std::vector<TOptionSpec> options(table.begin(), table.end());
    options.push_back(kHelpOption);
    return options;
}

std::vector<std::string> SpecialtyNames() {
    std::vector<std::string> names;
    for (int value = 0; value < kSpecialtyCount; ++value)
        names.push_back(SpecialtyName(static_cast<TSpecialty>(value)));
    return names;
}

std::string_view WithoutDashes(std::string_view option) {
    return option.substr(option.find_first_not_of('-'));
}

std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += separator;
        text += word;
    }
    return text;
}
