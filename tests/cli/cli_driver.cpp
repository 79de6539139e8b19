// The subcommands as a program of their own, so the tests run them as the
// real program does without depending on how its main is wired.
#include <iostream>

#include "cli/command_line.h"

int main(int argc, char** argv)
{
    const int Status = RunCommandLine(argc, argv, std::cout, std::cerr);
    if (Status != NotASubcommand)
        return Status;
    std::cerr << "cli_driver: not a subcommand\n" << "Usage: cli_driver COMMAND ...\n" << CommandLineSummary;
    return 2;
}
