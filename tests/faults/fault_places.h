// Places where writing fails, each in a temporary directory of its own: a
// full device, a full disk, a read-only directory, /proc, a path under a
// regular file, a directory that vanished, an old file that may not be
// replaced, a named pipe nobody reads.
// Tests run as root too, so read-only is made with the immutable
// flag where permissions would not stop root; a place the machine cannot
// make is left out and named in Skipped().

#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

struct TFaultPlace {
    std::string Name;
    std::string Path;     // where the writer is sent
    std::string OldFile;  // a file that must stay byte for byte as it was; may be empty
    std::string OldBytes;
    std::string WatchDir;  // a directory that must hold the same names afterwards; may be empty
    std::function<void()> Arm = [] {};     // right before the write
    std::function<void()> Disarm = [] {};  // right after it
};

class TFaultPlaces {
public:
    TFaultPlaces();
    ~TFaultPlaces();  // undoes every flag and removes the directory
    TFaultPlaces(const TFaultPlaces&) = delete;
    TFaultPlaces& operator=(const TFaultPlaces&) = delete;

    const std::vector<TFaultPlace>& All() const { return places_; }
    const TFaultPlace& Named(const std::string& name) const;  // throws when left out
    bool Has(const std::string& name) const;
    const std::vector<std::string>& Skipped() const { return skipped_; }
    const std::string& Dir() const { return dir_; }
    // A file the user may write in the read-only directory; empty when that
    // directory is left out.
    const std::string& WritableInReadOnlyDirectory() const { return writableInReadOnly_; }

private:
    void AddFullDevice();
    void AddFullDisk();
    void AddReadOnlyDirectory();
    void AddProc();
    void AddUnderRegularFile();
    void AddVanishedDirectory();
    void AddLockedFile();
    void AddPipeWithoutReader();

    TTempDir temp_;
    std::string dir_;
    std::string writableInReadOnly_;
    std::vector<TFaultPlace> places_;
    std::vector<std::string> skipped_;
    std::vector<std::string> immutable_;  // paths to unlock at the end
};

// The names in a directory, sorted; empty when it does not exist (the
// Listing of tests/support/files.h throws instead).
std::vector<std::string> Listing(const std::string& dir);
