/*
 * Builds a fish completion script as one string and returns it; nothing is written out here. Fixed
 * shell functions come first, then the test for the screen program's line, then complete lines
 * made from the option and subcommand tables. Each of those lines carries a condition that calls
 * one of the shell functions by name, so renaming a function means changing the strings that use
 * it too.
 */
#include "cli/fish_completion.h"

#include <vector>

#include "cli/completion_words.h"
#include "cli/format_option.h"
#include "spells/book_file.h"

namespace {

// commandline -opc gives the finished words before the cursor, so a count of 1 means that only the
// program's name stands there. The last line turns file names off everywhere; later lines must ask
// for them again with -F.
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

// True on the screen program's line: the first word, or later words when
// the first is neither a subcommand nor an option that stands alone.
std::string ScreenCondition() {
    // For "quillory book " the second word is in the list, so the condition fails. The "--" in the
    // script keeps a second word that starts with a dash from being read as an option of contains.
    std::vector<std::string> names = SubcommandNames();
    for (const std::string& name : OptionNames(StandAloneOptions())) names.push_back(name);
    return "\nfunction __quillory_screen\n    set -l words (commandline -opc)\n"
           "    test (count $words) -eq 1; and return 0\n    not contains -- $words[2] " +
           Joined(names, " ") + "\nend\n";
}

// Book files first, then folders, then the other files, in that order.
std::string BookFileLine() {
    // Without -k fish would sort the candidates and lose this order.
    return "complete -c quillory -n __quillory_screen -k -a '(__fish_complete_suffix " +
           std::string(kBookExtension) + ")'\n";
}

// The flags of complete(1) that complete the option's value.
std::string ValueFlags(const TOptionSpec& option) {
    // No flags: fish then expects no value after the option.
    if (!option.TakesValue) return "";
    switch (option.Kind) {
        case TValueKind::File:
            // -F brings back the file names that the header turned off.
            return " -r -F";
        case TValueKind::Specialty:
            return " -x -a '" + Joined(SpecialtyNames(), " ") + "'";
        case TValueKind::Queue:
            // The single quotes delay lpstat until the moment of completion, so the queues are
            // current ones, and its errors stay off the command line.
            return " -x -a '(lpstat -e 2>/dev/null)'";
        case TValueKind::Format:
            return " -x -a '" + Joined(ReportFormatWords(), " ") + "'";
        case TValueKind::Number:
        case TValueKind::Word:
            break;
    }
    // Numbers and free words get here: -x demands a value and offers neither files nor words.
    return " -x";
}

std::string OptionLine(const std::string& condition, const TOptionSpec& option) {
    // fish's -l takes a long option's name without its dashes.
    return "complete -c quillory -n '" + condition + "' -l " +
           std::string(WithoutDashes(option.Name)) + ValueFlags(option) + "\n";
}

std::string SubcommandLines(const TSubcommand& subcommand) {
    const std::string condition = "__quillory_in " + std::string(subcommand.Name);
    std::string text = "\n";
    for (const TOptionSpec& option : SubcommandOptions(subcommand))
        text += OptionLine(condition, option);
    const TCommandSyntax& syntax = subcommand.Syntax();
    // Only a subcommand whose positional arguments are files gets file names back.
    if (syntax.MaxPositionals > 0 && syntax.PositionalKind == TValueKind::File)
        text += "complete -c quillory -n '" + condition + "' -F\n";
    return text;
}

}  // namespace

std::string FishCompletionScript() {
    std::string script = kHeader + ScreenCondition();
    script += "\ncomplete -c quillory -n __quillory_first_word -a '" +
              Joined(SubcommandNames(), " ") + "'\n";
    for (const TOptionSpec& option : StandAloneOptions())
        script += OptionLine("__quillory_first_word", option);
    // This condition also holds at the first word, so these options are offered there beside the
    // subcommands.
    for (const TOptionSpec& option : kScreenOptions)
        script += OptionLine("__quillory_screen", option);
    script += BookFileLine();
    for (const TSubcommand& subcommand : Subcommands()) script += SubcommandLines(subcommand);
    return script;
}
