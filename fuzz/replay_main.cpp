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

void Replay(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    const std::vector<char> Bytes{std::istreambuf_iterator<char>(In),
                                  std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "replay %s (%zu bytes)\n", File.c_str(), Bytes.size());
    FUZZ_TARGET(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
}

// Hidden files (a .gitkeep) are no inputs.
bool IsInput(const fs::directory_entry& Entry) {
    return Entry.is_regular_file() && Entry.path().filename().string().front() != '.';
}

}  // namespace

int main(int argc, char** argv) {
    int Replayed = 0;
    for (int I = 1; I < argc; ++I) {
        const fs::path Arg(argv[I]);
        if (!fs::is_directory(Arg)) {
            Replay(Arg);
            ++Replayed;
            continue;
        }
        std::vector<fs::path> Files;
        for (const fs::directory_entry& Entry : fs::directory_iterator(Arg))
            if (IsInput(Entry)) Files.push_back(Entry.path());
        std::sort(Files.begin(), Files.end());
        for (const fs::path& File : Files) Replay(File);
        Replayed += static_cast<int>(Files.size());
    }
    std::printf("replayed %d inputs\n", Replayed);
    return 0;
}
