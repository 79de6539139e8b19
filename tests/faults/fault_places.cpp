#include "fault_places.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

const std::string kOldContents = "9,\"Old Spell\",\"P\",1,\" \",\"alt\"\r\n";

// The immutable flag: not even root may change, replace or add to what carries it.
bool SetImmutable(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

// Makes `path` read-only for whoever runs the tests; false when it cannot.
bool MakeReadOnly(const std::string& path, std::vector<std::string>& immutable) {
    if (geteuid() != 0) {
        chmod(path.c_str(), 0555);
        return access(path.c_str(), W_OK) != 0;
    }
    if (!SetImmutable(path, true)) return false;
    immutable.push_back(path);
    return true;
}

}  // namespace

std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TFaultPlaces::TFaultPlaces() : temp_("quillory-faults"), dir_(temp_.Str()) {
    AddFullDevice();
    AddFullDisk();
    AddReadOnlyDirectory();
    AddProc();
    AddUnderRegularFile();
    AddVanishedDirectory();
    AddLockedFile();
    AddPipeWithoutReader();
}

TFaultPlaces::~TFaultPlaces() {
    for (const std::string& path : immutable_) SetImmutable(path, false);
    std::error_code error;
    fs::permissions(dir_ + "/readonly", fs::perms::owner_all, fs::perm_options::add, error);
}  // temp_ removes the directory

bool TFaultPlaces::Has(const std::string& name) const {
    return std::any_of(places_.begin(), places_.end(),
                       [&](const TFaultPlace& p) { return p.Name == name; });
}

const TFaultPlace& TFaultPlaces::Named(const std::string& name) const {
    for (const TFaultPlace& place : places_)
        if (place.Name == name) return place;
    throw std::out_of_range("no fault place " + name);
}

void TFaultPlaces::AddFullDevice() {
    // A device node of our own for the full device, so that a writer that
    // wrongly replaced its target would replace this one, not /dev/full.
    const std::string own = dir_ + "/full";
    std::string device;
    if (mknod(own.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        device = own;
    else if (access("/dev/full", W_OK) == 0)
        device = "/dev/full";
    if (device.empty()) {
        skipped_.push_back("full device");
        return;
    }
    places_.push_back({"full device", device, "", "", device == own ? dir_ : "", [] {}, [] {}});
}

void TFaultPlaces::AddFullDisk() {
    // A file-size limit makes every write past a few bytes fail as on a full disk.
    const std::string dir = dir_ + "/disk";
    fs::create_directory(dir);
    const std::string old = dir + "/old.dat";
    WriteFile(old, kOldContents);
    auto arm = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    auto disarm = [] {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    };
    places_.push_back({"full disk", old, old, kOldContents, dir, arm, disarm});
}

void TFaultPlaces::AddReadOnlyDirectory() {
    const std::string dir = dir_ + "/readonly";
    fs::create_directory(dir);
    const std::string old = dir + "/old.dat";
    WriteFile(old, kOldContents);
    const std::string writable = dir + "/writable.dat";
    WriteFile(writable, kOldContents);
    // The old file is read-only too: a writable file in a read-only
    // directory is written in place (the atomic-file tests hold that).
    if (!MakeReadOnly(old, immutable_) || !MakeReadOnly(dir, immutable_)) {
        skipped_.push_back("read-only directory");
        return;
    }
    writableInReadOnly_ = writable;
    places_.push_back({"read-only directory", old, old, kOldContents, dir, [] {}, [] {}});
    places_.push_back({"new file in a read-only directory", dir + "/new.dat", old, kOldContents,
                       dir, [] {}, [] {}});
}

void TFaultPlaces::AddProc() {
    // Nobody may create files in /proc, not even root.
    places_.push_back({"/proc", "/proc/quillory-fault.dat", "", "", "", [] {}, [] {}});
}

void TFaultPlaces::AddUnderRegularFile() {
    const std::string plain = dir_ + "/plain.txt";
    WriteFile(plain, kOldContents);
    places_.push_back(
        {"under a regular file", plain + "/out.dat", plain, kOldContents, dir_, [] {}, [] {}});
}

void TFaultPlaces::AddVanishedDirectory() {
    // The directory goes after the file was chosen (while the program asks
    // whether to replace it); the next write comes back to the same scene.
    const std::string gone = dir_ + "/gone";
    const std::string old = gone + "/old.dat";
    auto make = [gone, old] {
        fs::create_directory(gone);
        WriteFile(old, kOldContents);
    };
    make();
    places_.push_back(
        {"vanished directory", old, "", "", dir_, [gone] { fs::remove_all(gone); }, make});
}

void TFaultPlaces::AddPipeWithoutReader() {
    // Opened without waiting: no reader is a failure, never a hang.
    const std::string dir = dir_ + "/pipe";
    fs::create_directory(dir);
    const std::string fifo = dir + "/out.fifo";
    if (mkfifo(fifo.c_str(), 0666) != 0) {
        skipped_.push_back("pipe without a reader");
        return;
    }
    places_.push_back({"pipe without a reader", fifo, "", "", dir, [] {}, [] {}});
}

void TFaultPlaces::AddLockedFile() {
    // Root may write into the directory but not replace this file: the
    // writer's temporary file is made and must go again.
    const std::string dir = dir_ + "/locked";
    fs::create_directory(dir);
    const std::string old = dir + "/old.dat";
    WriteFile(old, kOldContents);
    if (geteuid() != 0 || !SetImmutable(old, true)) {
        skipped_.push_back("old file that may not be replaced");
        return;
    }
    immutable_.push_back(old);
    places_.push_back(
        {"old file that may not be replaced", old, old, kOldContents, dir, [] {}, [] {}});
}
