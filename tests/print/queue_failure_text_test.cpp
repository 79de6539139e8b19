// Every way a print queue fails, in the screen's words for a port and in the
// command line's: both say what kind of failure it was in the same words,
// and the print system's own words travel as they came.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "cli/result_text.h"
#include "print/destination.h"
#include "spells/result.h"
#include "views/result_text.h"

namespace {

TEST(QueueFailureText, EachKindInTheScreensWordsAndTheCommandLines) {
    const std::string noQueue = "LPT1: no " + PrinterDevice(1) +
                                " and no print queue (set QUILLORY_LPT1 or a default printer)";
    const std::string noDefault = "no print queue named and no default one";
    const std::string nameOne =
        "; name one with --print QUEUE or choose a default with lpoptions -d";
    const std::string unreachable = "cannot reach the print system at ";
    struct Case {
        TResult Result;
        std::string Reason;            // what follows the queue in both
        std::string CommandLine = {};  // for a failure that names no queue
    };
    const Case cases[] = {
        {TResult::ServerUnreachable("office", "/run/cups/gone.sock", ENOENT),
         unreachable + "/run/cups/gone.sock: No such file or directory"},
        {TResult::ServerUnreachable("", "printhost:631", 0), unreachable + "printhost:631",
         noDefault + " (" + unreachable + "printhost:631)" + nameOne},
        {TResult::QueueFailed(TQueueFailure::NoDefault, "", "No default destination."),
         "No default destination.", noDefault + " (No default destination.)" + nameOne},
        {TResult::QueueFailed(TQueueFailure::NoDefault, "", ""), "the print system gave no reason",
         noDefault + " (the print system gave no reason)" + nameOne},
        {TResult::QueueFailed(TQueueFailure::NoQueue, ""), "", noDefault + nameOne},
        {TResult::QueueFailed(TQueueFailure::NoSuchQueue, "nowhere",
                              "The printer or class does not exist."),
         "The printer or class does not exist."},
        {TResult::QueueFailed(TQueueFailure::Stopped, "cellar", "Out of paper"),
         "the queue is stopped: Out of paper"},
        {TResult::QueueFailed(TQueueFailure::Stopped, "cellar", ""), "the queue is stopped"},
        {TResult::QueueFailed(TQueueFailure::Refused, "office",
                              "Destination \"office\" is not accepting jobs."),
         "Destination \"office\" is not accepting jobs."},
        {TResult::QueueFailed(TQueueFailure::Refused, "office", ""),
         "the print system gave no reason"},
        // The print system's words are its own, even where they look like ours.
        {TResult::QueueFailed(TQueueFailure::Refused, "office", "the queue is stopped"),
         "the queue is stopped"},
    };
    for (const Case& c : cases) {
        const TResult& r = c.Result;
        SCOPED_TRACE(c.Reason);
        if (r.Path.empty()) {
            EXPECT_EQ(PrintProblemText("LPT1", r),
                      noQueue + (c.Reason.empty() ? "" : ": ") + c.Reason);
            EXPECT_EQ(PrintFailureText(r), c.CommandLine);
        } else {
            EXPECT_EQ(PrintProblemText("LPT2", r),
                      "LPT2 (print queue " + r.Path + "): " + c.Reason);
            EXPECT_EQ(PrintFailureText(r), "cannot print to queue \"" + r.Path + "\": " + c.Reason);
        }
    }
}

}  // namespace
