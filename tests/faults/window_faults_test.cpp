// The same faults met through the windows: Export and Print Book in a book
// window of the whole program. The user is told, the old file stays, and
// nothing is left behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "fault_places.h"
#include "tests/support/app_session.h"
#include "tests/support/files.h"
#include "tv/base/keys.h"
#include "tv/dialogs/filedialog.h"
#include "tv/program/program.h"

namespace {

struct TFlow {
    const char* Name;
    const char* Failure;  // the first line of the error box
    // The keys that lead from an open book window to the file dialog.
    std::function<void(TMemoryTerminal&)> OpenFileDialog;
};

const std::vector<TFlow>& Flows() {
    static const std::vector<TFlow> kFlows = {
        {"Export", "Could not write the file",
         [](TMemoryTerminal& t) {
             t.Key(kbAltF);
             t.Type("e");
         }},
        {"Print Book", "Could not print to",
         [](TMemoryTerminal& t) {
             t.Key(kbAltP);
             t.Key(kbEnter);  // Print Options: To File, as it opens
         }},
    };
    return kFlows;
}

bool IsModalFileDialog() {
    return DeskTop != nullptr && dynamic_cast<TFileDialog*>(DeskTop->Current) != nullptr &&
           DeskTop->Current->GetState(sfModal);
}

bool IsModal(const TView* view) { return view != nullptr && view->GetState(sfModal); }

}  // namespace

TEST(WindowFaults, ExportAndPrintTellTheUserAndLoseNothing) {
    TFaultPlaces places;
    for (const char* name :
         {"full device", "full disk", "read-only directory", "vanished directory",
          "old file that may not be replaced", "/proc", "pipe without a reader"}) {
        if (!places.Has(name)) {
            std::printf("left out here: %s\n", name);
            continue;
        }
        const TFaultPlace& place = places.Named(name);
        for (const TFlow& flow : Flows()) {
            SCOPED_TRACE(std::string(flow.Name) + " to " + place.Name + " (" + place.Path + ")");
            TAppSession s;
            s.WriteMasterList(
                {{1, "Amber Spark"}, {1, "Blue Lantern"}, {1, "Cinder Mote"}, {2, "Ember Step"}});
            TMemoryTerminal& t = s.Term();
            std::vector<std::string> before;
            std::string errorBox;
            // The program asks before it replaces anything that exists and is no directory.
            struct stat info {};
            const bool asks = stat(place.Path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
            t.Key(kbF4);
            t.Key(kbEnter);  // the book of the defaults
            flow.OpenFileDialog(t);
            t.Then([&] { ASSERT_TRUE(IsModalFileDialog()) << t.Text(); });
            t.Type(place.Path);
            t.Then([&] {
                if (!place.WatchDir.empty()) before = Listing(place.WatchDir);
                if (!asks) place.Arm();
            });
            t.Key(kbEnter);
            if (asks) {
                t.Then([&] {
                    EXPECT_TRUE(t.Contains("already Exists! OK to Overwrite ?")) << t.Text();
                    place.Arm();
                });
                t.Key(kbAltK);  // OK: Enter would keep the file
            }
            t.Then([&] {
                place.Disarm();
                errorBox = t.Text();
            });
            t.Key(kbEnter);
            t.Then([&] {
                EXPECT_FALSE(IsModal(DeskTop->Current)) << "a dialog stayed open:\n" << t.Text();
            });
            s.Quit();
            ASSERT_TRUE(s.Run());
            EXPECT_NE(errorBox.find(flow.Failure), std::string::npos) << "the user was not told:\n"
                                                                      << errorBox;
            if (place.Name == "pipe without a reader") {
                // The box wraps its text: look for the reason across the rows.
                std::string words;
                std::istringstream rows(errorBox);
                for (std::string word; rows >> word;)
                    if (word != "\u2551") words += word + " ";
                EXPECT_NE(words.find(std::strerror(ENXIO)), std::string::npos)
                    << "no reason given:\n"
                    << errorBox;
            }
            if (!place.OldFile.empty()) {
                EXPECT_EQ(ReadFile(place.OldFile), place.OldBytes);
            }
            if (!place.WatchDir.empty()) {
                EXPECT_EQ(Listing(place.WatchDir), before) << "something was left behind";
            }
        }
    }
}
