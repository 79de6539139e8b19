// Names and values that try to take over the terminal, fed through every
// message and finding line of the command line: what reaches the terminal
// holds no control byte but the line ends (C0, DEL, C1 raw or UTF-8 encoded)
// and only valid UTF-8, and still shows the name, escaped.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "tests/cli/cli_fixture.h"
#include "tests/terminal_safety/hostile_names.h"

namespace {

// Where Text would steer a terminal: the offset and the reason, or "" when
// every byte is printable UTF-8 or a line end.
std::string Unsafe(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::string at = " at byte " + std::to_string(i);
        if (byte == '\n') {
            ++i;
            continue;
        }
        if (byte < 0x20 || byte == 0x7f) return "C0 or DEL" + at;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 0;
        if (length == 0 || byte > 0xf4 || i + length > text.size()) return "invalid UTF-8" + at;
        unsigned code = byte & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return "invalid UTF-8" + at;
            code = (code << 6) | (next & 0x3f);
        }
        static constexpr unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return "invalid UTF-8" + at;
        if (code <= 0x9f) return "C1 control" + at;
        i += length;
    }
    return "";
}

class HostileOutput : public TCliTest {
protected:
    // Everything the run wrote is safe, and the message names the payload.
    void ExpectSafe(const TRunResult& result, const std::string& payload,
                    const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(Unsafe(result.Out), "") << result.Out;
        EXPECT_EQ(Unsafe(result.Err), "") << result.Err;
        EXPECT_NE((result.Out + result.Err).find(Escaped(payload)), std::string::npos)
            << "the name is not shown: " << result.Out << result.Err;
    }
};

TEST_F(HostileOutput, EveryMessageAndFindingEscapesHostileNames) {
    const std::vector<std::string> book = {"book", "--level",  "5",         "--intelligence",
                                           "12",   "--master", "master.dat"};
    for (const THostileName& name : HostileNames()) {
        SCOPED_TRACE(name.Label);
        const std::string& p = name.Payload;
        const auto with = [](std::vector<std::string> words,
                             std::initializer_list<std::string> more) {
            words.insert(words.end(), more);
            return words;
        };
        // A spell file named with the payload, whose lines name it too: a
        // level that is no number, a name that begins with it, and a spell
        // above the caster's levels.
        const std::string file = "spells " + p + ".dat";
        Write(file, "x" + p + ",\"Amber\",\"P\",1,\" \",\"alt\"\r\n" + "1,\"" + p +
                        "\",\"P\",1,\" \",\"alt\"\r\n" + "9,\"Late " + p +
                        "\",\"P\",1,\" \",\"alt\"\r\n");
        const TRunResult findings = Run({"check", file, "--level", "1"});
        EXPECT_EQ(findings.Status, 1);
        ExpectSafe(findings, p, "check findings");
        for (std::size_t start = 0; start < findings.Out.size();) {
            const std::size_t end = findings.Out.find('\n', start);
            EXPECT_TRUE(findings.Out.compare(start, Escaped(file).size(), Escaped(file)) == 0)
                << "a line that is no finding of the file: "
                << findings.Out.substr(start, end - start);
            start = end == std::string::npos ? end : end + 1;
        }

        ExpectSafe(Run({"check", "missing " + p}), p, "check of a missing file");
        // Any other first word is a book file for the screen program.
        ExpectSafe(Run({"-" + p}), p, "unknown first argument");
        ExpectSafe(Run(with(book, {"--x" + p})), p, "unknown option");
        ExpectSafe(Run(with(book, {p})), p, "unexpected argument");
        ExpectSafe(Run(with(book, {"--specialty", p})), p, "--specialty");
        ExpectSafe(Run({"book", "--level", p, "--intelligence", "12"}), p, "--level");
        ExpectSafe(Run({"book", "--level", "5", "--intelligence", "12", "--master", p}), p,
                   "--master");
        ExpectSafe(Run(with(book, {"--output", "missing/" + p})), p, "--output");
        ExpectSafe(Run({"scroll", "--book", "master.dat", "--counts", p}), p, "--counts");
    }
}

// What the program writes to standard output when that is a terminal (a
// pseudo-terminal in raw mode, so its bytes arrive as written), with
// standard error in a file. An argument "{tty}" names that terminal.
std::string StandardOutputOnATerminal(const std::string& dir,
                                      const std::vector<std::string>& args) {
    const std::string program = std::filesystem::absolute(ProgramUnderTest()).string();
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no pty";
    const std::string slave = ptsname(master);
    std::vector<std::string> words = {program};
    for (const std::string& arg : args) words.push_back(arg == "{tty}" ? slave : arg);
    const pid_t child = fork();
    if (child == 0) {
        const int tty = open(slave.c_str(), O_RDWR | O_NOCTTY);
        const int err = open((dir + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (tty < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(120);
        termios raw{};
        tcgetattr(tty, &raw);
        cfmakeraw(&raw);
        tcsetattr(tty, TCSANOW, &raw);
        dup2(tty, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(121);
    }
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO once the program is gone and the slave closed
        out.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    return out;
}

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Spell names in a book or scroll report shown on a terminal are escaped as
// the messages are; the same report to a file keeps every byte of them.
TEST_F(HostileOutput, ReportsOnATerminalEscapeSpellNames) {
    std::string master;
    for (const THostileName& name : HostileNames())
        master += "1,\"Spell " + name.Payload + " end\",\"P\",12,\" \",\"alt\"\r\n";
    Write("hostile.dat", master);
    const std::vector<std::vector<std::string>> runs = {
        {"book", "--level", "1", "--intelligence", "18", "--master", "hostile.dat", "--seed", "7"},
        {"scroll", "--book", "hostile.dat", "--counts", "8,0,0,0,0,0,0,0,0", "--seed", "7"},
    };
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(run[0]);
        const std::string shown = StandardOutputOnATerminal(dir_.string(), run);
        EXPECT_EQ(Unsafe(WithoutCarriageReturns(shown)), "") << shown;
        EXPECT_NE(shown.find("\r\n"), std::string::npos) << "the line ends stay";
        const TRunResult toFile = Run(run, PathOf("report.txt"));
        EXPECT_EQ(toFile.Status, 0);
        const std::string file = Read("report.txt");
        for (const THostileName& name : HostileNames()) {
            EXPECT_NE(shown.find("Spell " + Escaped(name.Payload) + " end"), std::string::npos)
                << name.Label << " is not shown: " << shown;
            EXPECT_NE(file.find("Spell " + name.Payload + " end"), std::string::npos)
                << name.Label << " is not in the file as it was";
        }
    }
    // A terminal named as the output file is a terminal too.
    std::vector<std::string> toTty = runs[0];
    toTty.insert(toTty.end(), {"--output", "{tty}"});
    const std::string shown = StandardOutputOnATerminal(dir_.string(), toTty);
    EXPECT_EQ(Unsafe(WithoutCarriageReturns(shown)), "") << shown;
    for (const THostileName& name : HostileNames())
        EXPECT_NE(shown.find("Spell " + Escaped(name.Payload) + " end"), std::string::npos)
            << name.Label << " is not shown: " << shown;
}

// The terminal type from the environment, in "cannot use terminal type".
// Standard input and output are a pseudo-terminal, as the screen program
// wants; standard error goes to a file.
TEST_F(HostileOutput, TheTerminalTypeIsEscaped) {
    const std::string program = ProgramUnderTest();
    for (const THostileName& name : HostileNames()) {
        SCOPED_TRACE(name.Label);
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        const std::string slave = ptsname(master);
        const std::string errPath = PathOf("err.txt");
        const pid_t child = fork();
        if (child == 0) {
            setsid();  // the pseudo-terminal becomes the controlling one: the program opens
                       // /dev/tty
            const int tty = open(slave.c_str(), O_RDWR);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (tty < 0 || err < 0) _exit(120);
            dup2(tty, STDIN_FILENO);
            dup2(tty, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            setenv("TERM", name.Payload.c_str(), 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(121);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(master);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        TRunResult result;
        result.Err = Read("err.txt");
        EXPECT_NE(result.Err.find("cannot use terminal type"), std::string::npos) << result.Err;
        ExpectSafe(result, name.Payload, "TERM");
    }
}

}  // namespace
