/*
 * Reviews one spell file and prints each finding as it turns up, with the rules of a wizard added
 * when one is given. The exit status is settled afterwards from the state of the output, the
 * reading, a leftover backup and the count of findings, in that order.
 */
#include "cli/check_command.h"

#include <array>
#include <string>

#include "cli/arguments.h"
#include "cli/caster_options.h"
#include "cli/exit_status.h"
#include "cli/file_review.h"
#include "cli/result_text.h"
#include "cli/spell_input.h"
#include "spells/in_place_backup.h"

namespace {

constexpr std::string_view kCommand = "check";

constexpr const char* kUsage =
    "Usage: quillory check FILE [--level N --intelligence N --specialty NAME]\n"
    "Lists every line of the spell file FILE that is read as no spell, and why,\n"
    "one finding per line as FILE:LINE: reason. Given a wizard, it also lists\n"
    "every spell that breaks the wizard's rules. Exit status 0 when nothing was\n"
    "found, 1 when something was, 2 for a bad argument or an unreadable file.\n"
    "\n"
    "  --level N          caster level, 1 to 29: spells of levels not castable\n"
    "  --intelligence N   intelligence, 9 to 21 (it limits no spell of a book)\n"
    "  --specialty NAME   spells of schools opposed to the specialty\n";

constexpr std::array kOptions = {kLevelOption, kIntelligenceOption, kSpecialtyOption};
constexpr TCommandSyntax kSyntax{kOptions, 1, TValueKind::File};

// Options left out keep the defaults of TCasterRules. Intelligence is checked for its range by
// ReadCasterOptions but goes no further, as the usage text says it limits no spell of a book.
TCasterRules RulesFrom(const TCasterOptions& caster) {
    TCasterRules rules;
    if (caster.Level) rules.CasterLevel = *caster.Level;
    if (caster.Specialty) rules.Specialty = *caster.Specialty;
    return rules;
}

// Each finding is written as it is found, so that a long file shows its
// faults at once and nothing of it is kept.
int ReviewAndReport(const std::string& fileName, const TCasterRules& rules, std::ostream& out,
                    std::ostream& err) {
    const TSpellFileSource file(fileName, kCommandLineKinds);
    if (!file.IsReadableFile())
        throw TArgumentError(Quoted(fileName) + " " + UnreadableReason(file));
    const TReviewSummary review =
        ReviewSpellFile(file, rules, [&](long line, std::string_view reason) {
            out << Escaped(fileName) << ':' << line << ": " << reason << '\n';
            // Tells the review whether the line could be written, so that it learns of a closed or
            // full output.
            return out.good();
        });
    // Flushed before the test, since buffered findings may fail only here. The output is judged
    // before the findings, as a list that did not get out whole must not end in success or plain
    // findings.
    out.flush();
    if (!out.good()) {
        ReportError(err, kCommand, "cannot write to standard output");
        return kExitWriteFailed;
    }
    if (review.ReadFailed) {
        ReportError(
            err, kCommand,
            Quoted(fileName) + ": reading failed after line " + std::to_string(review.LinesRead));
        return kExitBadArgument;
    }
    // A write in place that was cut short: the file may be part new, part old.
    if (const std::string backup = LeftBackupOf(fileName); !backup.empty()) {
        ReportError(err, kCommand, LeftBackupText(fileName, backup));
        return kExitFindings;
    }
    return review.Findings == 0 ? kExitSuccess : kExitFindings;
}

}  // namespace

const TCommandSyntax& CheckSyntax() { return kSyntax; }

int RunCheckCommand(std::span<char* const> args, std::ostream& out, std::ostream& err) {
    try {
        const TArguments arguments(args, kSyntax);
        if (arguments.HelpWanted()) {
            out << kUsage;
            return kExitSuccess;
        }
        // The parser lets a missing FILE through, so it is caught here, before front() is called
        // on an empty list.
        if (arguments.Positionals().empty())
            throw TArgumentError("FILE is required: the spell file to check");
        const std::string& fileName = arguments.Positionals().front();
        const TCasterRules rules = RulesFrom(ReadCasterOptions(arguments));
        return ReviewAndReport(fileName, rules, out, err);
    } catch (const TArgumentError& error) {
        ReportError(err, kCommand, error.what());
        return kExitBadArgument;
    }
}
