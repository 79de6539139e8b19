/*
 * Builds the bash completion script for quillory as one string, from the same option and
 * subcommand tables that describe the command line. Fixed shell helpers come first, then a
 * function for each subcommand, one for the first word and one for the screen program, and last
 * the dispatcher that picks among them. Each generated function first tests $prev, to complete an
 * option's value, and otherwise offers options or other words. The shell functions share cur, prev
 * and COMPREPLY, which the dispatcher sets before it calls them.
 */
#include "cli/bash_completion.h"

#include <utility>
#include <vector>

#include "cli/completion_words.h"
#include "cli/format_option.h"
#include "spells/book_file.h"

namespace {

// These helpers replace COMPREPLY through mapfile, whereas _quillory_book_files appends to it, so
// a function that uses both must call the book helper last.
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

// Added to what is offered already, in the order given: book files, then
// folders, then the other files, each sorted. bash before 4.4 sorts them
// all alike.
std::string BookFilesHelper() {
    // The raw string breaks off after "*" so that kBookExtension completes the pattern. Folders
    // are tested first, so a folder whose name ends like a book stays a folder; sorting before the
    // split keeps each group sorted.
    return R"sh(
_quillory_book_files() {
    compopt -o filenames -o nosort 2>/dev/null
    local name
    local -a books folders others
    # compgen keeps the "~/" typed; -d needs the folder it stands for.
    while IFS= read -r name; do
        if [[ -d ${name/#\~\//$HOME/} ]]; then
            folders+=("$name")
        elif [[ $name == *)sh" +
           std::string(kBookExtension) + R"sh( ]]; then
            books+=("$name")
        else
            others+=("$name")
        fi
    done < <(compgen -f -- "$1" | sort)
    COMPREPLY+=("${books[@]}" "${folders[@]}" "${others[@]}")
}
)sh";
}

// Leaves the body of _quillory open for BashCompletionScript to finish. In the fallback, "quillory
// --book=x" has cword 3 and prev "=", so prev moves back to words[1], "--book". COMPREPLY is
// emptied because the book helper adds to it.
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
    // bash rejects an else branch with no command, so ":" stands in when there is nothing to
    // offer.
    const std::string action = ValueAction(kind);
    return action.empty() ? ":" : action;
}

std::string OptionWords(const std::vector<TOptionSpec>& options) {
    return Joined(OptionNames(options), " ");
}

// One case arm for the options whose values complete alike. An optional
// value gives way to an option the user starts to type.
std::string ValueArm(const std::vector<std::string>& names, TValueKind kind, bool optional) {
    const std::string pattern = "        " + Joined(names, "|") + ")";
    const std::string action = ValueAction(kind);
    // The arm is kept even with nothing to offer: its return stops the function from suggesting
    // options where a value belongs.
    if (action.empty()) return pattern + " return ;;\n";
    // When cur starts with "-" the arm does not return, and control runs on past esac to the code
    // that offers options.
    if (optional) return pattern + " if [[ $cur != -* ]]; then " + action + "; return; fi ;;\n";
    return pattern + " " + action + "; return ;;\n";
}

// Groups options by kind and by whether the value is optional, in order of first appearance: two
// File options around a Number one give two arms, the first naming both files. Flags get no arm,
// so the word after one completes as usual.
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
    // The dispatcher calls this function by the same name. A subcommand called "words", "files",
    // "queues", "book_files", "screen" or "first_word" would clash with a function of the script.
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

// What completes a value of the screen program's options, as case arms.
std::string ScreenValueArms() {
    // The first word needs these arms too: _init_completion -s keeps "--book=x" as one word, so
    // cword is 1 while prev is already "--book".
    return "    case $prev in\n" +
           ValueArms(std::vector<TOptionSpec>(kScreenOptions.begin(), kScreenOptions.end())) +
           "    esac\n";
}

// The first word: a subcommand, any of the program's own options, or the
// screen program's first book file.
std::string FirstWordFunction() {
    std::vector<std::string> words = SubcommandNames();
    for (const std::string& name : OptionNames(kProgramOptions)) words.push_back(name);
    // The word list goes first because it overwrites COMPREPLY; the book files are then added,
    // unless the user has begun an option.
    return "\n_quillory_first_word() {\n" + ScreenValueArms() + "    _quillory_words '" +
           Joined(words, " ") + R"(' "$cur")" + "\n" +
           R"(    [[ $cur == -* ]] || _quillory_book_files "$cur")" + "\n}\n";
}

// The screen program's later words: its options and book files.
std::string ScreenFunction() {
    return "\n_quillory_screen() {\n" + ScreenValueArms() +
           "    if [[ $cur == -* ]]; then\n        _quillory_words '" +
           Joined(OptionNames(kScreenOptions), " ") + R"(' "$cur")" +
           "\n    else\n        _quillory_book_files \"$cur\"\n    fi\n}\n";
}

}  // namespace

std::string BashCompletionScript() {
    std::string script = kHelpers + BookFilesHelper();
    for (const TSubcommand& subcommand : Subcommands()) script += SubcommandFunction(subcommand);
    script += FirstWordFunction() + ScreenFunction();
    script += kDispatchStart;
    // At cword 1 the word in words[1] is still being typed, so it cannot choose a subcommand yet.
    script += "    if ((cword == 1)); then\n        _quillory_first_word\n        return\n    fi\n";
    script += "    case ${words[1]} in\n";
    for (const TSubcommand& subcommand : Subcommands())
        script += "        " + std::string(subcommand.Name) + ") _quillory_" +
                  std::string(subcommand.Name) + " ;;\n";
    // Nothing follows an option that stands alone.
    const std::vector<std::string> alone = OptionNames(StandAloneOptions());
    // With no names the arm would be a bare ")", which bash cannot parse.
    if (!alone.empty()) script += "        " + Joined(alone, "|") + ") ;;\n";
    // The first matching arm wins, so the catch-all has to come last.
    script += "        *) _quillory_screen ;;\n";
    script += "    esac\n}\n\ncomplete -F _quillory quillory\n";
    return script;
}
