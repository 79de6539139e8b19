// How a subcommand ends on an error it cannot go past.
#pragma once

#include <ostream>
#include <string_view>

#include "cli/arguments.h"
#include "cli/book_save.h"
#include "cli/exit_status.h"
#include "cli/spell_input.h"

// Runs a subcommand's work and gives its exit status. A bad argument, a
// spell file whose lines give no spell and a book file that could not be
// saved end it with their message on Err and their own status.
template <typename TWork>
int RunReportingErrors(std::string_view command, std::ostream& err, TWork&& work) {
    try {
        return work();
    } catch (const TArgumentError& error) {
        ReportError(err, command, error.what());
        return kExitBadArgument;
    } catch (const TNoSpellsError& error) {
        ReportError(err, command, error.what());
        return kExitNoSpells;
    } catch (const TSaveError& error) {
        ReportError(err, command, error.what());
        return kExitWriteFailed;
    }
}
