#include "cli/bash_completion.h"

#include <utility>
#include <vector>

#include "cli/completion_words.h"
#include "cli/format_option.h"

namespace {

constexpr const char* kHelpers =
    R"sh(# bash completion for quillory, made by the build from the option tables the
# program reads its command line with.

_quillory_words() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$2")
}

_quillory_files() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

# The print queues CUPS knows; none when it is not there.
_quillory_queues() {
    mapfile -t COMPREPLY < <(compgen -W "$(lpstat -e 2>/dev/null)" -- "$1")
}
)sh";

constexpr const char* kDispatchStart = R"sh(
_quillory() {
    local cur prev words cword split
    if declare -F _init_completion >/dev/null 2>&1; then
        _init_completion -s || return
    else
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
        cur=${words[cword]}
        prev=${words[cword - 1]}
        # Where "=" breaks words, "--book=x" arrives as "--book" "=" "x".
        if [[ $cur == = ]]; then
            cur=
        elif [[ $prev == = ]] && ((cword > 2)); then
            prev=${words[cword - 2]}
        fi
    fi
    COMPREPLY=()
)sh";

// What completes a value of the kind, as shell code.
std::string ValueAction(TValueKind kind) {
    switch (kind) {
        case TValueKind::File:
            return R"(_quillory_files "$cur")";
        case TValueKind::Specialty:
            return "_quillory_words '" + Joined(SpecialtyNames(), " ") + R"(' "$cur")";
        case TValueKind::Queue:
            return R"(_quillory_queues "$cur")";
        case TValueKind::Format:
            return "_quillory_words '" + Joined(ReportFormatWords(), " ") + R"(' "$cur")";
        case TValueKind::Number:
        case TValueKind::Word:
            break;
    }
    return "";  // nothing to offer, and no option either
}

std::string PositionalAction(TValueKind kind) {
    const std::string action = ValueAction(kind);
    return action.empty() ? ":" : action;
}

std::string OptionWords(const std::vector<TOptionSpec>& options) {
    std::vector<std::string> names;
    for (const TOptionSpec& option : options) names.emplace_back(option.Name);
    return Joined(names, " ");
}

// One case arm for the options whose values complete alike. An optional
// value gives way to an option the user starts to type.
std::string ValueArm(const std::vector<std::string>& names, TValueKind kind, bool optional) {
    const std::string pattern = "        " + Joined(names, "|") + ")";
    const std::string action = ValueAction(kind);
    if (action.empty()) return pattern + " return ;;\n";
    if (optional) return pattern + " if [[ $cur != -* ]]; then " + action + "; return; fi ;;\n";
    return pattern + " " + action + "; return ;;\n";
}

std::string ValueArms(const std::vector<TOptionSpec>& options) {
    std::vector<std::pair<TOptionSpec, std::vector<std::string>>> groups;
    for (const TOptionSpec& option : options) {
        if (!option.TakesValue) continue;
        auto group = groups.begin();
        while (group != groups.end() && (group->first.Kind != option.Kind ||
                                         group->first.ValueOptional != option.ValueOptional))
            ++group;
        if (group == groups.end()) group = groups.insert(group, {option, {}});
        group->second.emplace_back(option.Name);
    }
    std::string arms;
    for (const auto& [sample, names] : groups)
        arms += ValueArm(names, sample.Kind, sample.ValueOptional);
    return arms;
}

std::string SubcommandFunction(const TSubcommand& subcommand) {
    const std::vector<TOptionSpec> options = SubcommandOptions(subcommand);
    const TCommandSyntax& syntax = subcommand.Syntax();
    std::string text = "\n_quillory_" + std::string(subcommand.Name) + "() {\n";
    text += "    case $prev in\n" + ValueArms(options) + "    esac\n";
    const std::string offerOptions = "_quillory_words '" + OptionWords(options) + R"(' "$cur")";
    if (syntax.MaxPositionals == 0) {
        text += "    " + offerOptions + "\n";
    } else {
        text += "    if [[ $cur == -* ]]; then\n        " + offerOptions + "\n    else\n        " +
                PositionalAction(syntax.PositionalKind) + "\n    fi\n";
    }
    return text + "}\n";
}

}  // namespace

std::string BashCompletionScript() {
    std::string script = kHelpers;
    std::vector<std::string> first;
    for (const TSubcommand& subcommand : Subcommands()) {
        script += SubcommandFunction(subcommand);
        first.emplace_back(subcommand.Name);
    }
    for (const TOptionSpec& option : kProgramOptions) first.emplace_back(option.Name);
    script += kDispatchStart;
    script += "    if ((cword == 1)); then\n        _quillory_words '" + Joined(first, " ") +
              R"(' "$cur")" + "\n        return\n    fi\n";
    script += "    case ${words[1]} in\n";
    for (const TSubcommand& subcommand : Subcommands())
        script += "        " + std::string(subcommand.Name) + ") _quillory_" +
                  std::string(subcommand.Name) + " ;;\n";
    script += "    esac\n}\n\ncomplete -F _quillory quillory\n";
    return script;
}
