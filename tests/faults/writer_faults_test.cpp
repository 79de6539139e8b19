// Every writer, sent to every place where writing fails: it says so, the old
// file stays byte for byte, and nothing is left beside it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "fault_places.h"
#include "print/book_report.h"
#include "print/destination.h"
#include "print/scroll_report.h"
#include "spells/book_file.h"
#include "spells/spell_file.h"
#include "tests/support/files.h"

namespace {

struct TWriter {
    const char* Name;
    std::function<bool(TSpellList&, const std::string&)> Write;
    bool ToDevice = false;  // a printer port: sent only where no regular file stands
};

const std::vector<TWriter>& Writers() {
    static const std::vector<TWriter> kWriters = {
        {"export", [](TSpellList& list,
                      const std::string& path) { return ExportSpellFile(list, path).Ok(); }},
        {"book file",
         [](TSpellList& list, const std::string& path) {
             return WriteBookFile(path, TBookHeader{}, list).Ok();
         }},
        {"book report",
         [](TSpellList& list, const std::string& path) {
             return PrintBook(list, path, 2, true).Ok();
         }},
        {"scroll report",
         [](TSpellList& list, const std::string& path) {
             return PrintScroll(list, path, false).Ok();
         }},
        {"book to a printer port",
         [](TSpellList& list, const std::string& path) {
             SetPrinterDevice(1, path);
             const bool written = PrintBook(list, "LPT1", 1, true).Ok();
             ResetPrinterDevices();
             return written;
         },
         true},
    };
    return kWriters;
}

std::unique_ptr<TSpellList> SmallBook() {
    auto book = std::make_unique<TSpellList>(5, 12, 0);
    book->InsertSpell(TSpell::Make(1, "Amber Spark", 'P', 12, 'C', "evo"));
    book->InsertSpell(TSpell::Make(2, "Ember Step", 'T', 45, ' ', "nec"));
    book->InsertSpell(TSpell::Make(3, std::string(200, 'L'), 'T', 7, ' ', "alt"));
    return book;
}

// The kind of file at `path` (regular, device, directory...), 0 when none.
mode_t KindOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

}  // namespace

TEST(WriterFaults, EveryWriterFailsCleanlyEverywhereWritingFails) {
    TFaultPlaces places;
    for (const std::string& skipped : places.Skipped())
        std::printf("left out here: %s\n", skipped.c_str());
    std::unique_ptr<TSpellList> book = SmallBook();
    for (const TFaultPlace& place : places.All()) {
        for (const TWriter& writer : Writers()) {
            // A printer port is written in place, like the device it stands for.
            if (writer.ToDevice && KindOf(place.Path) == S_IFREG) continue;
            SCOPED_TRACE(std::string(writer.Name) + " to " + place.Name + " (" + place.Path + ")");
            const std::vector<std::string> before =
                place.WatchDir.empty() ? std::vector<std::string>{} : Listing(place.WatchDir);
            const mode_t kind = KindOf(place.Path);
            place.Arm();
            const bool written = writer.Write(*book, place.Path);
            place.Disarm();
            EXPECT_FALSE(written) << "a failed write was reported as written";
            if (!place.OldFile.empty()) {
                EXPECT_EQ(ReadFile(place.OldFile), place.OldBytes);
            }
            if (!place.WatchDir.empty()) {
                EXPECT_EQ(Listing(place.WatchDir), before) << "something was left behind";
            }
            EXPECT_EQ(KindOf(place.Path), kind)
                << "the target was replaced by another kind of file";
            EXPECT_EQ(book->Count, 3);
        }
    }
}

TEST(WriterFaults, AWritableFileInAReadOnlyDirectoryIsWrittenInPlace) {
    // No temporary file can go beside it, so the writers write the file
    // itself, as programs that do not replace files would.
    TFaultPlaces places;
    const std::string& path = places.WritableInReadOnlyDirectory();
    if (path.empty()) GTEST_SKIP() << "no read-only directory here";
    std::unique_ptr<TSpellList> book = SmallBook();
    const std::string dir = path.substr(0, path.rfind('/'));
    const std::vector<std::string> before = Listing(dir);
    std::string last = ReadFile(path);
    for (const TWriter& writer : Writers()) {
        if (writer.ToDevice) continue;
        SCOPED_TRACE(writer.Name);
        EXPECT_TRUE(writer.Write(*book, path));
        const std::string now = ReadFile(path);
        EXPECT_NE(now, last);
        EXPECT_NE(now.find("Amber Spark"), std::string::npos);
        last = now;
        EXPECT_EQ(Listing(dir), before);
    }
}

TEST(WriterFaults, ADeviceIsWrittenInPlaceNeverReplaced) {
    // /dev/null takes every byte: the writers succeed and it stays a device.
    std::unique_ptr<TSpellList> book = SmallBook();
    ASSERT_TRUE(ExportSpellFile(*book, "/dev/null"));
    ASSERT_TRUE(PrintBook(*book, "/dev/null", 4, false));
    ASSERT_TRUE(PrintScroll(*book, "/dev/null", true));
    EXPECT_EQ(KindOf("/dev/null"), static_cast<mode_t>(S_IFCHR));
}
