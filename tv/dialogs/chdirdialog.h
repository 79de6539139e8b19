#pragma once
// TChDirDialog: changing the process's current directory. "Directory
// ~n~ame" (an input line with history), "Directory ~t~ree" (the ancestors
// of the directory shown and its subdirectories), and the buttons O~K~,
// ~C~hdir and ~R~evert.
//
// Focusing a tree entry puts its path into the line; ~C~hdir (or Enter, a
// double click on a tree entry) moves the tree to the directory in the line;
// ~R~evert goes back to where the dialog started. O~K~ changes the current
// directory to the one in the line (relative names against the tree's); a
// directory that cannot be entered gives an error box and the dialog stays.
// No data record.

#include <cstdint>
#include <string>

#include "tv/core/window.h"

class TInputLine;
class TDirTree;

// Options.
constexpr std::uint16_t cdNormal = 0x0000;

constexpr std::uint16_t cmRevert = 1006;

class TChDirDialog : public TDialog {
public:
    TChDirDialog(std::uint16_t options, std::uint16_t historyId);

    TInputLine* DirInput = nullptr;
    TDirTree* DirTree = nullptr;

    const std::string& StartDirectory() const { return start_; }

    void HandleEvent(TEvent& event) override;
    bool Valid(std::uint16_t command) override;  // cmOK: chdir, or the error box
    std::size_t DataSize() override;             // 0
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

private:
    // The line's directory as an absolute path.
    std::string TypedDirectory() const;
    void MoveTree(const std::string& dir);

    std::string start_;
};
