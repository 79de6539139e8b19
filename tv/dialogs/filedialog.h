#pragma once
// TFileDialog: choosing a file by name. An input line (with an input
// history) for the name, the list of the directory shown (".." first, then
// the subdirectories, then the files matching the wildcard), an information
// pane, and the buttons O~K~ and Cancel.
//
// Enter or O~K~ with the input line holding
//   - a wildcard ("*.dat", "sub/*.txt"): shows that directory, filtered;
//   - a directory ("sub", "../", "/tmp"): shows that directory;
//   - anything else: a file in an existing directory, which ends the dialog
//     with that file's absolute path (relative names are taken against the
//     directory shown). A missing or unreadable directory gives an error box
//     and the dialog stays.
// Focusing an entry of the list puts its name into the input line.
//
// Data record: a std::string (paths have any length, so no fixed buffer).
// SetData reads the initial text ("*.*": a wildcard becomes the filter; a
// file's path shows its directory with its name typed, selected, so that
// Enter takes it again and typing replaces it); GetData writes the absolute
// path chosen.
//
//   std::string name = "*.*";
//   if (Application->ExecuteDialog(std::make_unique<TFileDialog>("*.*", "Open",
//           "~F~ile Name", fdOKButton, 1), &name) != cmCancel) use(name);

#include <cstdint>
#include <string>

#include "tv/core/window.h"

class TInputLine;
class TFileList;
class TFileInfoPane;

// Options.
constexpr std::uint16_t fdOKButton = 0x0001;    // "O~K~", cmOK
constexpr std::uint16_t fdOpenButton = 0x0002;  // "~O~pen", cmFileOpen

// The commands that accept a name (the dialog ends with the one used).
constexpr std::uint16_t cmFileOpen = 1001;

class TFileDialog : public TDialog {
public:
    TFileDialog(std::string wildcard, std::string title, std::string inputLabel,
                std::uint16_t options, std::uint16_t historyId);

    TInputLine* FileName = nullptr;
    TFileList* FileList = nullptr;
    TFileInfoPane* InfoPane = nullptr;

    const std::string& Directory() const { return directory_; }
    const std::string& WildCard() const { return wildcard_; }
    // The absolute path accepted last ("" before any).
    const std::string& FileNameChosen() const { return chosen_; }

    // Shows `dir` filtered by `wildcard`; false (nothing changes) when the
    // directory cannot be read.
    bool ReadDirectory(const std::string& dir, const std::string& wildcard);

    void HandleEvent(TEvent& event) override;
    // cmOK / cmFileOpen: acts on the input line as described above; true
    // only when a file name was accepted.
    bool Valid(std::uint16_t command) override;
    std::size_t DataSize() override;         // sizeof(std::string)
    void GetData(void* rec) override;        // rec: std::string*
    void SetData(const void* rec) override;  // rec: const std::string*

private:
    enum class Outcome { Accepted, Stay, BadDirectory };
    Outcome TakeInput(const std::string& text);
    void ShowFocusedEntry();
    void ResetLine();

    std::string directory_;
    std::string wildcard_;
    std::string chosen_;
};
