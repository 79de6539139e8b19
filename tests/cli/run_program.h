// Runs the program under test as a child process and collects what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TRunResult {
    int Status = -1;  // the exit status; -1 when it did not exit normally
    std::string Out;
    std::string Err;
};

// The program: $QUILLORY_BIN when set (the real quillory, once its main runs
// the subcommands), else the test driver.
std::string ProgramUnderTest();

// Runs the program with Args after its name, in Dir, with standard input
// from /dev/null. Standard output goes to StdoutPath when one is given (it is
// then not collected).
TRunResult RunProgram(const std::filesystem::path& dir, const std::vector<std::string>& args,
                      const std::string& stdoutPath = {});
