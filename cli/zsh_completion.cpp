#include "cli/zsh_completion.h"

#include <vector>

#include "cli/completion_words.h"
#include "cli/format_option.h"
#include "spells/book_file.h"

namespace {

constexpr const char* kHeader = R"sh(#compdef quillory
# zsh completion for quillory, made by the build from the option tables the
# program reads its command line with.

# The print queues CUPS knows; none when it is not there.
_quillory_queues() {
    local -a queues
    queues=(${(f)"$(lpstat -e 2>/dev/null)"})
    _wanted queues expl 'print queue' compadd -a queues
}
)sh";

// The message and action of a value of the kind, as _arguments takes them.
std::string ValueSpec(TValueKind kind) {
    switch (kind) {
        case TValueKind::File:
            return "file:_files";
        case TValueKind::Specialty:
            return "specialty:(" + Joined(SpecialtyNames(), " ") + ")";
        case TValueKind::Queue:
            return "print queue:_quillory_queues";
        case TValueKind::Format:
            return "format:(" + Joined(ReportFormatWords(), " ") + ")";
        case TValueKind::Number:
            return "number: ";
        case TValueKind::Word:
            break;
    }
    return "value: ";
}

// "--master" may take its value after "=" or as the next word; "::" marks
// a value that may be left out.
std::string OptionSpec(const TOptionSpec& option) {
    const std::string name(option.Name);
    if (!option.TakesValue) return "'" + name + "'";
    return "'" + name + "=" + (option.ValueOptional ? "::" : ":") + ValueSpec(option.Kind) + "'";
}

std::string SubcommandFunction(const TSubcommand& subcommand) {
    std::string text = "\n_quillory_" + std::string(subcommand.Name) + "() {\n    _arguments";
    for (const TOptionSpec& option : SubcommandOptions(subcommand))
        text += " \\\n        " + OptionSpec(option);
    const TCommandSyntax& syntax = subcommand.Syntax();
    for (std::size_t position = 1; position <= syntax.MaxPositionals; ++position)
        text += " \\\n        '" + std::to_string(position) + ":" +
                ValueSpec(syntax.PositionalKind) + "'";
    return text + "\n}\n";
}

// The book files' alternatives: book files first, then folders, then the
// other files, each a group of its own where the group-name style asks.
std::string BookFileAlternatives() {
    const std::string books = std::string("*") + kBookExtension;
    return " \\\n        'book-files:book file:_path_files -g \"" + books + "(-.)\"'" +
           " \\\n        'directories:folder:_path_files -/'" +
           " \\\n        'other-files:other file:_path_files -g \"^" + books + "(^-/)\"'";
}

std::string BookFileFunctions() {
    return "\n_quillory_book_files() {\n    _alternative" + BookFileAlternatives() +
           "\n}\n\n_quillory_first_word() {\n    _alternative \\\n        "
           "'subcommands:subcommand:(" +
           Joined(SubcommandNames(), " ") + ")'" + BookFileAlternatives() + "\n}\n";
}

// The screen program's line after its first word: its options among book files.
std::string ScreenFunction() {
    std::string text = "\n_quillory_screen() {\n    _arguments";
    for (const TOptionSpec& option : kScreenOptions) text += " \\\n        " + OptionSpec(option);
    return text + " \\\n        '*:book file:_quillory_book_files'\n}\n";
}

// The first word: a subcommand, a book file, or an option; an option that
// stands alone leaves nothing to follow.
std::string FirstWordLines() {
    std::string text = "    if (( CURRENT == 2 )); then\n        _arguments";
    for (const TOptionSpec& option : StandAloneOptions())
        text += " '(- 1)" + std::string(option.Name) + "'";
    for (const TOptionSpec& option : kScreenOptions) text += " " + OptionSpec(option);
    return text + " '1:subcommand or book file:_quillory_first_word'\n        return\n    fi\n";
}

// The subcommand's words as if it were the command.
std::string SubcommandLines() {
    std::string text = "    local subcommand=$words[2]\n    case $subcommand in\n        " +
                       Joined(SubcommandNames(), "|") +
                       ")\n            shift words\n            (( CURRENT-- ))\n"
                       "            _quillory_$subcommand ;;\n";
    const std::vector<std::string> alone = OptionNames(StandAloneOptions());
    if (!alone.empty()) text += "        " + Joined(alone, "|") + ") ;;\n";
    return text + "        *) _quillory_screen ;;\n    esac\n";
}

}  // namespace

std::string ZshCompletionScript() {
    std::string script = kHeader;
    for (const TSubcommand& subcommand : Subcommands()) script += SubcommandFunction(subcommand);
    script += BookFileFunctions() + ScreenFunction();
    script +=
        "\n_quillory() {\n" + FirstWordLines() + SubcommandLines() + "}\n\n_quillory \"$@\"\n";
    return script;
}
