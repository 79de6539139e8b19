#include "cli/fish_completion.h"

#include <vector>

#include "cli/completion_words.h"
#include "cli/format_option.h"

namespace {

constexpr const char* kHeader =
    R"sh(# fish completion for quillory, made by the build from the option tables the
# program reads its command line with.

# True when the word after the program's name is the subcommand $argv[1]:
# a value such as "--book book" names none.
function __quillory_in
    set -l words (commandline -opc)
    test (count $words) -ge 2; and test "$words[2]" = "$argv[1]"
end

function __quillory_first_word
    test (count (commandline -opc)) -eq 1
end

# File names only where a file is asked for.
complete -c quillory -f
)sh";

// The flags of complete(1) that complete the option's value.
std::string ValueFlags(const TOptionSpec& option) {
    if (!option.TakesValue) return "";
    switch (option.Kind) {
        case TValueKind::File:
            return " -r -F";
        case TValueKind::Specialty:
            return " -x -a '" + Joined(SpecialtyNames(), " ") + "'";
        case TValueKind::Queue:
            return " -x -a '(lpstat -e 2>/dev/null)'";
        case TValueKind::Format:
            return " -x -a '" + Joined(ReportFormatWords(), " ") + "'";
        case TValueKind::Number:
        case TValueKind::Word:
            break;
    }
    return " -x";
}

std::string OptionLine(const std::string& condition, const TOptionSpec& option) {
    return "complete -c quillory -n '" + condition + "' -l " +
           std::string(WithoutDashes(option.Name)) + ValueFlags(option) + "\n";
}

std::string SubcommandLines(const TSubcommand& subcommand) {
    const std::string condition = "__quillory_in " + std::string(subcommand.Name);
    std::string text = "\n";
    for (const TOptionSpec& option : SubcommandOptions(subcommand))
        text += OptionLine(condition, option);
    const TCommandSyntax& syntax = subcommand.Syntax();
    if (syntax.MaxPositionals > 0 && syntax.PositionalKind == TValueKind::File)
        text += "complete -c quillory -n '" + condition + "' -F\n";
    return text;
}

}  // namespace

std::string FishCompletionScript() {
    std::string script = kHeader;
    std::vector<std::string> names;
    for (const TSubcommand& subcommand : Subcommands()) names.emplace_back(subcommand.Name);
    script += "\ncomplete -c quillory -n __quillory_first_word -a '" + Joined(names, " ") + "'\n";
    for (const TOptionSpec& option : kProgramOptions)
        script += OptionLine("__quillory_first_word", option);
    for (const TSubcommand& subcommand : Subcommands()) script += SubcommandLines(subcommand);
    return script;
}
