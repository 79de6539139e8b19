// The application's settings and its desktop between runs.

#include <sys/stat.h>

#include <filesystem>

#include "app/desktop_keeper.h"
#include "app/kept_folders.h"
#include "app/key_value_text.h"
#include "app/spell_app.h"
#include "print/destination.h"
#include "tv/dialogs/filedialog.h"
#include "tv/widgets/msgbox.h"
#include "views/print_flow.h"
#include "views/result_text.h"

namespace {

// Larger than any settings file a person writes; a larger one is refused.
constexpr std::size_t kLargestSettingsFile = 256 * 1024;

// The setting names of one print options record. ReadPrintOptions and WritePrintOptions take the
// same table, so a choice is read back from the key it was written under.
struct TPrintKeys {
    const char* Destination;
    const char* Columns;
    const char* References;
    const char* Format;
    const char* Memorised;  // nullptr where Print Options offers no day
};
constexpr TPrintKeys kBookPrintKeys{"book-print.destination", "book-print.columns",
                                    "book-print.references", "book-print.format",
                                    "book-print.memorised"};
constexpr TPrintKeys kScrollPrintKeys{"scroll-print.destination", "scroll-print.columns",
                                      "scroll-print.references", "scroll-print.format", nullptr};

// The record's fields count columns from 0 and say "without references" as 1.
void ReadPrintOptions(const TSettings& settings, const TPrintKeys& keys, TPrintOptions& options) {
    // A key with no number leaves its field as the caller filled it, so LoadSettings puts the
    // defaults in first.
    if (auto v = settings.Number(keys.Destination))
        options.Destination = static_cast<std::int16_t>(*v);
    // "columns = 2" in the file becomes 1 in the record; WritePrintOptions adds the one back.
    if (auto v = settings.Number(keys.Columns)) options.Columns = static_cast<std::int16_t>(*v - 1);
    if (auto v = settings.Number(keys.References))
        options.BookPage = static_cast<std::int16_t>(1 - *v);
    if (auto v = settings.Number(keys.Format)) options.Format = static_cast<std::int16_t>(*v);
    if (keys.Memorised != nullptr)
        if (auto v = settings.Number(keys.Memorised))
            options.Memorised = static_cast<std::int16_t>(*v);
}

void WritePrintOptions(TSettings& settings, const TPrintKeys& keys, const TPrintOptions& options) {
    settings.SetNumber(keys.Destination, options.Destination);
    settings.SetNumber(keys.Columns, options.Columns + 1);
    // Every BookPage other than 0 is written as 0, so the file holds just 0 or 1 here.
    settings.SetNumber(keys.References, options.BookPage == 0 ? 1 : 0);
    settings.SetNumber(keys.Format, options.Format);
    // Keeps the lowest bit alone: 3 is written as 1.
    if (keys.Memorised != nullptr) settings.SetNumber(keys.Memorised, options.Memorised & 1);
}

// stat follows symbolic links, so a link to a folder counts; a path that cannot be looked up does
// not.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The ports' queues from the settings; none when nothing was read.
void KeepPortQueues(const TSettings& settings) {
    // Each port is set, even one the settings do not mention, so that no queue from an earlier
    // call stays behind.
    for (int port = 1; port <= 3; ++port)
        SetKeptPortQueue(port, settings.Text("print-queue.lpt" + std::to_string(port)));
}

}  // namespace

void TSpellApp::LoadSettings() {
    // Nothing of an earlier application object's choices stays (tests run several).
    PrintChoices() = TPrintChoices{};
    // Done before the early returns below, so the ports follow this object's settings even when no
    // file is read.
    KeepPortQueues(settings_);
    if (places_.ConfigFolder.empty()) return;
    const std::string path = SettingsFilePath(places_.ConfigFolder);
    const TKeptFileRead file = ReadKeptFile(path, kLargestSettingsFile);
    if (!file.Result) {
        MessageBox(FailureText("Could not read the settings", path, file.Result),
                   mfError | mfOKButton);
        return;
    }
    TSettingsRead read = ParseSettings(file.Text);
    settings_ = std::move(read.Settings);
    // Again, now that settings_ holds what the file says.
    KeepPortQueues(settings_);
    if (!read.BadLines.empty())
        MessageBox(
            "Left out of " + path + ", not understood: line " + LineNumberList(read.BadLines),
            mfWarning | mfOKButton);

    // A palette of another length belongs to another version: left alone.
    const std::optional<std::string> colors = BytesOfHex(settings_.Text("colors"));
    if (colors && !colors->empty() && colors->size() == GetPalette().Size()) {
        GetPalette().Assign(*colors);
        // The cached images of the views still show the old colours, so they are dropped before
        // the redraw, as in ChangeColors.
        DoneMemory();
        ReDraw();
    }
    if (const std::optional<int> video = settings_.Number("video")) {
        // ToggleVideo stores the whole screen mode, but just the font bit is taken from it; the
        // other bits stay as the running screen has them.
        const auto mode =
            static_cast<std::uint16_t>((ScreenMode & ~smFont8x8) | (*video & smFont8x8));
        if (mode != ScreenMode) SetScreenMode(mode);
    }
    TPrintChoices& choices = PrintChoices();
    choices.Remember = true;
    choices.Book = kBookPrintDefaults;
    choices.Scroll = kScrollPrintDefaults;
    ReadPrintOptions(settings_, kBookPrintKeys, choices.Book);
    ReadPrintOptions(settings_, kScrollPrintKeys, choices.Scroll);
    // Writes both records whichever one changed. The callback holds `this`, so it may run only
    // while this application object lives; the reset at the top of LoadSettings drops an earlier
    // one.
    choices.Chosen = [this] {
        WritePrintOptions(settings_, kBookPrintKeys, PrintChoices().Book);
        WritePrintOptions(settings_, kScrollPrintKeys, PrintChoices().Scroll);
        SaveSettings();
    };
}

// Writes all the settings anew at each call; a failure to make the folder or to write the file
// ends in the same message.
void TSpellApp::SaveSettings() {
    if (places_.ConfigFolder.empty()) return;
    TResult written = MakeKeptFolder(places_.ConfigFolder);
    if (written)
        written = WriteKeptFile(SettingsFilePath(places_.ConfigFolder), SettingsText(settings_));
    if (written || !settingsWritable_) return;
    // Once: the next change would only say it again.
    settingsWritable_ = false;
    MessageBox(FailureText("Could not keep the settings in", written.Path, written),
               mfError | mfOKButton);
}

// Each dialog title has its own key, so every kind of request remembers its own folder:
// "/books/a.qbk" stores "/books" under the title's key.
void TSpellApp::RememberFolder(const std::string& dialogTitle, const std::string& chosenFile) {
    if (places_.ConfigFolder.empty()) return;
    const std::string folder = std::filesystem::path(chosenFile).parent_path().string();
    const std::string key = FolderKey(dialogTitle);
    // An unchanged folder costs no write to disk, and neither does one that Set refuses.
    if (folder == settings_.Text(key) || !settings_.Set(key, folder)) return;
    SaveSettings();
}

// Takes the same title as RememberFolder, or the key will not match. A folder that has gone since
// is passed over, and the dialog stays where it opened.
void TSpellApp::OpenInRememberedFolder(TFileDialog& dialog, const std::string& dialogTitle) {
    const std::string folder = settings_.Text(FolderKey(dialogTitle));
    if (!folder.empty() && IsFolder(folder)) dialog.ReadDirectory(folder, dialog.WildCard());
}

void TSpellApp::RestoreDesktopAtStart() {
    // The callback reads MasterList when it is called, so restored windows also find a list loaded
    // later.
    const TDesktopRestore restore =
        RestoreDesktop(*this, places_.StateFolder, [this] { return MasterList.get(); });
    if (!restore.Problem.empty())
        MessageBox("Could not read the kept desktop: " + restore.Problem, mfError | mfOKButton);
    if (restore.LeftOut.empty()) return;
    std::string text = "Left out of the desktop:";
    constexpr std::size_t kNamed = 4;
    // With six windows left out, four are named and the last line says "and 2 more".
    for (std::size_t i = 0; i < restore.LeftOut.size() && i < kNamed; ++i)
        text += "\r" + restore.LeftOut[i];
    if (restore.LeftOut.size() > kNamed)
        text += "\rand " + std::to_string(restore.LeftOut.size() - kNamed) + " more";
    MessageBox(text, mfWarning | mfOKButton);
}

// Does not ask KeepsDesktop itself: callers must, or a start with --no-restore would write over
// the kept desktop.
TResult TSpellApp::SaveDesktopNow() { return SaveDesktop(*this, places_.StateFolder); }

// The result is dropped on purpose: no message box is opened while the process is ending.
void TSpellApp::KeepBeforeEnding() {
    if (places_.KeepsDesktop()) (void)SaveDesktopNow();
}
