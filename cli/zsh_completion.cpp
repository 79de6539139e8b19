#include "cli/zsh_completion.h"

#include <vector>

#include "cli/completion_words.h"
#include "cli/format_option.h"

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

constexpr const char* kDispatchStart = R"sh(
_quillory() {
    if (( CURRENT == 2 )); then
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

// The program's own options stand alone, in place of a subcommand.
std::string FirstWordLines() {
    std::string text = "        _arguments";
    for (const TOptionSpec& option : kProgramOptions)
        text += " '(- 1)" + std::string(option.Name) + "'";
    std::vector<std::string> names;
    for (const TSubcommand& subcommand : Subcommands()) names.emplace_back(subcommand.Name);
    return text + " '1:subcommand:(" + Joined(names, " ") + ")'\n        return\n    fi\n";
}

}  // namespace

std::string ZshCompletionScript() {
    std::string script = kHeader;
    for (const TSubcommand& subcommand : Subcommands()) script += SubcommandFunction(subcommand);
    script += kDispatchStart;
    script += FirstWordLines();
    // The subcommand's words as if it were the command.
    script += "    local subcommand=$words[2]\n    shift words\n    (( CURRENT-- ))\n";
    script += "    case $subcommand in\n";
    for (const TSubcommand& subcommand : Subcommands())
        script += "        " + std::string(subcommand.Name) + ") _quillory_" +
                  std::string(subcommand.Name) + " ;;\n";
    script += "    esac\n}\n\n_quillory \"$@\"\n";
    return script;
}
