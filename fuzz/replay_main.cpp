// Runs a fuzz target over saved inputs without libFuzzer: every file named,
// and every file inside a directory named. Used by the test suite to replay
// the seed corpus and the crashers; a failing input aborts the run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/targets.h"

namespace fs = std::filesystem;

namespace {

void Replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "replay %s (%zu bytes)\n", file.c_str(), bytes.size());
    FUZZ_TARGET(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Hidden files (a .gitkeep) are no inputs.
bool IsInput(const fs::directory_entry& entry) {
    return entry.is_regular_file() && entry.path().filename().string().front() != '.';
}

}  // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg(argv[i]);
        if (!fs::is_directory(arg)) {
            Replay(arg);
            ++replayed;
            continue;
        }
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(arg))
            if (IsInput(entry)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) Replay(file);
        replayed += static_cast<int>(files.size());
    }
    std::printf("replayed %d inputs\n", replayed);
    return 0;
}
