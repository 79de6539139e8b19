#pragma once
// A temporary directory tree for the dialog tests, removed at the end.

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

class TempTree {
public:
    // Canonical, so it compares equal to what getcwd reports.
    const std::string& Root() const { return root_; }
    std::string Path(const std::string& rel) const { return root_ + "/" + rel; }
    void Dir(const std::string& rel) const { std::filesystem::create_directories(Path(rel)); }
    void File(const std::string& rel, const std::string& text = "x") const {
        WriteFile(Path(rel), text);
    }

private:
    TTempDir dir_{"quillory-dlg"};
    std::string root_ = dir_.Str();
};
