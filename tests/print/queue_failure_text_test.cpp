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
    const std::string NoQueue = "LPT1: no " + PrinterDevice(1) +
                                " and no print queue (set QUILLORY_LPT1 or a default printer)";
    const std::string NoDefault = "no print queue named and no default one";
    const std::string NameOne =
        "; name one with --print QUEUE or choose a default with lpoptions -d";
    const std::string Unreachable = "cannot reach the print system at ";
    struct Case {
        TResult Result;
        std::string Reason;            // what follows the queue in both
        std::string CommandLine = {};  // for a failure that names no queue
    };
    const Case Cases[] = {
        {TResult::ServerUnreachable("office", "/run/cups/gone.sock", ENOENT),
         Unreachable + "/run/cups/gone.sock: No such file or directory"},
        {TResult::ServerUnreachable("", "printhost:631", 0), Unreachable + "printhost:631",
         NoDefault + " (" + Unreachable + "printhost:631)" + NameOne},
        {TResult::QueueFailed(TQueueFailure::NoDefault, "", "No default destination."),
         "No default destination.", NoDefault + " (No default destination.)" + NameOne},
        {TResult::QueueFailed(TQueueFailure::NoDefault, "", ""), "the print system gave no reason",
         NoDefault + " (the print system gave no reason)" + NameOne},
        {TResult::QueueFailed(TQueueFailure::NoQueue, ""), "", NoDefault + NameOne},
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
    for (const Case& C : Cases) {
        const TResult& R = C.Result;
        SCOPED_TRACE(C.Reason);
        if (R.Path.empty()) {
            EXPECT_EQ(PrintProblemText("LPT1", R),
                      NoQueue + (C.Reason.empty() ? "" : ": ") + C.Reason);
            EXPECT_EQ(PrintFailureText(R), C.CommandLine);
        } else {
            EXPECT_EQ(PrintProblemText("LPT2", R),
                      "LPT2 (print queue " + R.Path + "): " + C.Reason);
            EXPECT_EQ(PrintFailureText(R), "cannot print to queue \"" + R.Path + "\": " + C.Reason);
        }
    }
}

}  // namespace
