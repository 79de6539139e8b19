// Names and values that try to take over the terminal, fed through every
// message and finding line of the command line: what reaches the terminal
// holds no control byte but the line ends (C0, DEL, C1 raw or UTF-8 encoded)
// and only valid UTF-8, and still shows the name, escaped.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "tests/cli/cli_fixture.h"
#include "tests/terminal_safety/hostile_names.h"

namespace {

// Where Text would steer a terminal: the offset and the reason, or "" when
// every byte is printable UTF-8 or a line end.
std::string Unsafe(const std::string& Text) {
    for (std::size_t I = 0; I < Text.size();) {
        const auto Byte = static_cast<unsigned char>(Text[I]);
        const std::string At = " at byte " + std::to_string(I);
        if (Byte == '\n') {
            ++I;
            continue;
        }
        if (Byte < 0x20 || Byte == 0x7f) return "C0 or DEL" + At;
        if (Byte < 0x80) {
            ++I;
            continue;
        }
        std::size_t Length = Byte >= 0xf0 ? 4 : Byte >= 0xe0 ? 3 : Byte >= 0xc0 ? 2 : 0;
        if (Length == 0 || Byte > 0xf4 || I + Length > Text.size()) return "invalid UTF-8" + At;
        unsigned Code = Byte & (0x7f >> Length);
        for (std::size_t K = 1; K < Length; ++K) {
            const auto Next = static_cast<unsigned char>(Text[I + K]);
            if ((Next & 0xc0) != 0x80) return "invalid UTF-8" + At;
            Code = (Code << 6) | (Next & 0x3f);
        }
        static constexpr unsigned Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (Code < Least[Length] || Code > 0x10ffff || (Code >= 0xd800 && Code <= 0xdfff))
            return "invalid UTF-8" + At;
        if (Code <= 0x9f) return "C1 control" + At;
        I += Length;
    }
    return "";
}

class HostileOutput : public TCliTest {
protected:
    // Everything the run wrote is safe, and the message names the payload.
    void ExpectSafe(const TRunResult& Result, const std::string& Payload,
                    const std::string& Where) {
        SCOPED_TRACE(Where);
        EXPECT_EQ(Unsafe(Result.Out), "") << Result.Out;
        EXPECT_EQ(Unsafe(Result.Err), "") << Result.Err;
        EXPECT_NE((Result.Out + Result.Err).find(Escaped(Payload)), std::string::npos)
            << "the name is not shown: " << Result.Out << Result.Err;
    }
};

TEST_F(HostileOutput, EveryMessageAndFindingEscapesHostileNames) {
    const std::vector<std::string> Book = {"book", "--level",  "5",         "--intelligence",
                                           "12",   "--master", "master.dat"};
    for (const THostileName& Name : HostileNames()) {
        SCOPED_TRACE(Name.Label);
        const std::string& P = Name.Payload;
        const auto With = [](std::vector<std::string> Words,
                             std::initializer_list<std::string> More) {
            Words.insert(Words.end(), More);
            return Words;
        };
        // A spell file named with the payload, whose lines name it too: a
        // level that is no number, a name that begins with it, and a spell
        // above the caster's levels.
        const std::string File = "spells " + P + ".dat";
        Write(File, "x" + P + ",\"Amber\",\"P\",1,\" \",\"alt\"\r\n" + "1,\"" + P +
                        "\",\"P\",1,\" \",\"alt\"\r\n" + "9,\"Late " + P +
                        "\",\"P\",1,\" \",\"alt\"\r\n");
        const TRunResult Findings = Run({"check", File, "--level", "1"});
        EXPECT_EQ(Findings.Status, 1);
        ExpectSafe(Findings, P, "check findings");
        for (std::size_t Start = 0; Start < Findings.Out.size();) {
            const std::size_t End = Findings.Out.find('\n', Start);
            EXPECT_TRUE(Findings.Out.compare(Start, Escaped(File).size(), Escaped(File)) == 0)
                << "a line that is no finding of the file: "
                << Findings.Out.substr(Start, End - Start);
            Start = End == std::string::npos ? End : End + 1;
        }

        ExpectSafe(Run({"check", "missing " + P}), P, "check of a missing file");
        ExpectSafe(Run({P}), P, "unknown first argument");
        ExpectSafe(Run(With(Book, {"--x" + P})), P, "unknown option");
        ExpectSafe(Run(With(Book, {P})), P, "unexpected argument");
        ExpectSafe(Run(With(Book, {"--specialty", P})), P, "--specialty");
        ExpectSafe(Run({"book", "--level", P, "--intelligence", "12"}), P, "--level");
        ExpectSafe(Run({"book", "--level", "5", "--intelligence", "12", "--master", P}), P,
                   "--master");
        ExpectSafe(Run(With(Book, {"--output", "missing/" + P})), P, "--output");
        ExpectSafe(Run({"scroll", "--book", "master.dat", "--counts", P}), P, "--counts");
    }
}

// The terminal type from the environment, in "cannot use terminal type".
// Standard input and output are a pseudo-terminal, as the screen program
// wants; standard error goes to a file.
TEST_F(HostileOutput, TheTerminalTypeIsEscaped) {
    const std::string Program = ProgramUnderTest();
    for (const THostileName& Name : HostileNames()) {
        SCOPED_TRACE(Name.Label);
        const int Master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(Master, 0);
        ASSERT_EQ(grantpt(Master), 0);
        ASSERT_EQ(unlockpt(Master), 0);
        const std::string Slave = ptsname(Master);
        const std::string ErrPath = PathOf("err.txt");
        const pid_t Child = fork();
        if (Child == 0) {
            setsid();  // the pseudo-terminal becomes the controlling one: the program opens
                       // /dev/tty
            const int Tty = open(Slave.c_str(), O_RDWR);
            const int Err = open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (Tty < 0 || Err < 0) _exit(120);
            dup2(Tty, STDIN_FILENO);
            dup2(Tty, STDOUT_FILENO);
            dup2(Err, STDERR_FILENO);
            setenv("TERM", Name.Payload.c_str(), 1);
            execl(Program.c_str(), Program.c_str(), static_cast<char*>(nullptr));
            _exit(121);
        }
        int Status = 0;
        ASSERT_EQ(waitpid(Child, &Status, 0), Child);
        close(Master);
        ASSERT_TRUE(WIFEXITED(Status));
        EXPECT_EQ(WEXITSTATUS(Status), 1);
        TRunResult Result;
        Result.Err = Read("err.txt");
        EXPECT_NE(Result.Err.find("cannot use terminal type"), std::string::npos) << Result.Err;
        ExpectSafe(Result, Name.Payload, "TERM");
    }
}

}  // namespace
