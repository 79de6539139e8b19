#pragma once
// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes. Its path is canonical, so it
// compares equal to what getcwd reports inside it.
//
//   TTempDir dir("quillory-print");
//   WriteFile(dir / "book.dat", bytes);

#include <filesystem>
#include <string>

class TTempDir {
public:
    // The directory is named `prefix` and six random characters; throws
    // std::runtime_error when it cannot be made.
    explicit TTempDir(const std::string& prefix = "quillory-test");
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Makes the directory the working directory for the object's life, and
// goes back afterwards.
class TWorkingDir {
public:
    explicit TWorkingDir(const std::filesystem::path& dir);
    ~TWorkingDir();
    TWorkingDir(const TWorkingDir&) = delete;
    TWorkingDir& operator=(const TWorkingDir&) = delete;

private:
    std::filesystem::path old_;
};
