// Writes the shell completion scripts into the folder given, under the names
// each shell looks for: quillory (bash), _quillory (zsh), quillory.fish.
// The build runs it, so that the scripts follow the option tables.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "cli/bash_completion.h"
#include "cli/fish_completion.h"
#include "cli/zsh_completion.h"

namespace {

bool WriteScript(const std::string& fileName, const std::string& script) {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file << script;
    file.close();
    if (file) return true;
    std::cerr << "write_completions: cannot write " << fileName << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: write_completions FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const bool written = WriteScript(folder + "/quillory", BashCompletionScript()) &&
                         WriteScript(folder + "/_quillory", ZshCompletionScript()) &&
                         WriteScript(folder + "/quillory.fish", FishCompletionScript());
    return written ? 0 : 1;
}
