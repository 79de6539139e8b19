/*
 * Reads directories into sorted lists for the dialogs. ReadRaw collects the entries with their
 * stat data, and the two public readers filter that result, order it with NameLess and return
 * false if the directory cannot be opened. Both clear the caller's list first, so nothing old
 * survives a failure.
 */
#include "tv/dialogs/dir_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "tv/dialogs/file_path.h"
#include "tv/dialogs/wildcard.h"

namespace {

// Lets unique_ptr close the directory on every way out; it does not call the deleter for a null
// pointer, so a failed opendir closes nothing.
struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// Every entry of `dir` except "." and "..", with what stat says about it
// (links followed; a dangling link counts as a file of size 0).
bool ReadRaw(const std::string& dir, std::vector<TDirEntry>& out) {
    std::unique_ptr<DIR, DirCloser> d(opendir(dir.c_str()));
    if (!d) return false;
    while (const dirent* e = readdir(d.get())) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        TDirEntry entry;
        entry.Name = name;
        struct stat st {};
        // The name is joined to the directory because stat would otherwise look in the process's
        // current directory.
        if (stat(JoinPath(dir, name).c_str(), &st) == 0) {
            entry.IsDirectory = S_ISDIR(st.st_mode);
            entry.Size = entry.IsDirectory ? 0 : static_cast<std::uintmax_t>(st.st_size);
            entry.ModTime = st.st_mtime;
        }
        out.push_back(std::move(entry));
    }
    return true;
}

void SortByName(std::vector<TDirEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const TDirEntry& a, const TDirEntry& b) { return NameLess(a.Name, b.Name); });
}

}  // namespace

unsigned char NameFold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Compares folded bytes up to the shorter length, then puts the shorter name first, then falls
// back to the raw bytes. So "abc" comes before "ABCD", and "README" before "readme", whose folds
// are equal.
bool NameLess(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = NameFold(static_cast<unsigned char>(a[i]));
        unsigned char y = NameFold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

bool ReadFileList(const std::string& dir, const std::string& wildcard,
                  std::vector<TDirEntry>& entries) {
    entries.clear();
    std::vector<TDirEntry> raw;
    if (!ReadRaw(dir, raw)) return false;
    // A wildcard such as ".c*" asks for hidden names, and then hidden directories are listed too.
    bool showHidden = !wildcard.empty() && wildcard.front() == '.';
    std::vector<TDirEntry> dirs, files;
    for (TDirEntry& e : raw) {
        if (e.Name.front() == '.' && !showHidden) continue;
        // Directories skip the wildcard, so a filter like "*.cpp" still leaves the subdirectories
        // to move through.
        if (e.IsDirectory)
            dirs.push_back(std::move(e));
        else if (WildcardMatch(wildcard, e.Name))
            files.push_back(std::move(e));
    }
    SortByName(dirs);
    SortByName(files);
    // ReadRaw dropped "..", so it is made here, with no modification time. Adding it outside the
    // sorted parts keeps it first.
    if (NormalizePath(dir) != "/") {
        TDirEntry parent;
        parent.Name = "..";
        parent.IsDirectory = true;
        entries.push_back(parent);
    }
    entries.insert(entries.end(), std::make_move_iterator(dirs.begin()),
                   std::make_move_iterator(dirs.end()));
    entries.insert(entries.end(), std::make_move_iterator(files.begin()),
                   std::make_move_iterator(files.end()));
    return true;
}

bool ReadSubdirectories(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    std::vector<TDirEntry> raw;
    if (!ReadRaw(dir, raw)) return false;
    SortByName(raw);
    // Links to directories count as well, since stat followed them.
    for (TDirEntry& e : raw)
        if (e.IsDirectory && e.Name.front() != '.') names.push_back(std::move(e.Name));
    return true;
}
