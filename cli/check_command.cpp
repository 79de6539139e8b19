#include "cli/check_command.h"

#include <array>
#include <string>

#include "cli/arguments.h"
#include "cli/caster_options.h"
#include "cli/exit_status.h"
#include "cli/file_review.h"
#include "cli/result_text.h"
#include "cli/spell_input.h"

namespace {

constexpr std::string_view Command = "check";

constexpr const char* Usage =
    "Usage: quillory check FILE [--level N --intelligence N --specialty NAME]\n"
    "Lists every line of the spell file FILE that is read as no spell, and why,\n"
    "one finding per line as FILE:LINE: reason. Given a wizard, it also lists\n"
    "every spell that breaks the wizard's rules. Exit status 0 when nothing was\n"
    "found, 1 when something was, 2 for a bad argument or an unreadable file.\n"
    "\n"
    "  --level N          caster level, 1 to 29: spells of levels not castable\n"
    "  --intelligence N   intelligence, 9 to 21 (it limits no spell of a book)\n"
    "  --specialty NAME   spells of schools opposed to the specialty\n";

constexpr std::array Options = {LevelOption, IntelligenceOption, SpecialtyOption};

TCasterRules RulesFrom(const TCasterOptions& Caster) {
    TCasterRules Rules;
    if (Caster.Level) Rules.CasterLevel = *Caster.Level;
    if (Caster.Specialty) Rules.Specialty = *Caster.Specialty;
    return Rules;
}

// Each finding is written as it is found, so that a long file shows its
// faults at once and nothing of it is kept.
int ReviewAndReport(const std::string& FileName, const TCasterRules& Rules, std::ostream& Out,
                    std::ostream& Err) {
    const TSpellFileSource File(FileName, CommandLineKinds);
    if (!File.IsReadableFile())
        throw TArgumentError(Quoted(FileName) + " " + UnreadableReason(File));
    const TReviewSummary Review =
        ReviewSpellFile(File, Rules, [&](long Line, std::string_view Reason) {
            Out << Escaped(FileName) << ':' << Line << ": " << Reason << '\n';
            return Out.good();
        });
    Out.flush();
    if (!Out.good()) {
        ReportError(Err, Command, "cannot write to standard output");
        return ExitWriteFailed;
    }
    if (Review.ReadFailed) {
        ReportError(
            Err, Command,
            Quoted(FileName) + ": reading failed after line " + std::to_string(Review.LinesRead));
        return ExitBadArgument;
    }
    return Review.Findings == 0 ? ExitSuccess : ExitFindings;
}

}  // namespace

int RunCheckCommand(std::span<char* const> Args, std::ostream& Out, std::ostream& Err) {
    try {
        const TArguments Arguments(Args, Options, 1);
        if (Arguments.HelpWanted()) {
            Out << Usage;
            return ExitSuccess;
        }
        if (Arguments.Positionals().empty())
            throw TArgumentError("FILE is required: the spell file to check");
        const std::string& FileName = Arguments.Positionals().front();
        const TCasterRules Rules = RulesFrom(ReadCasterOptions(Arguments));
        return ReviewAndReport(FileName, Rules, Out, Err);
    } catch (const TArgumentError& Error) {
        ReportError(Err, Command, Error.what());
        return ExitBadArgument;
    }
}
