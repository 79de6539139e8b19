#pragma once
// A temporary directory tree for the dialog tests, removed at the end.

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillory-dlg-XXXXXX").string();
        // Canonical, so it compares equal to what getcwd reports.
        if (mkdtemp(pattern.data())) root_ = std::filesystem::canonical(pattern).string();
    }
    ~TempTree() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string Path(const std::string& rel) const { return root_ + "/" + rel; }
    void Dir(const std::string& rel) const { std::filesystem::create_directories(Path(rel)); }
    void File(const std::string& rel, const std::string& text = "x") const { std::ofstream(Path(rel)) << text; }

private:
    std::string root_;
};
