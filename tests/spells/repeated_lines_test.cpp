#include "spells/repeated_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "spells/spell_file_source.h"
#include "tests/spells/temp_dir.h"

namespace {

class FirstLines : public TTempDirTest {};

// Lines drawn at random from Distinct names, after Sorted lines in order.
std::string Drawn(long lines, long distinct, long sorted, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes;
    for (long at = 0; at < sorted; ++at)
        bytes += "1,\"Aaa Ward " + std::to_string(1000000 + at) + "\"\r\n";
    for (long at = 0; at < lines; ++at)
        bytes += std::to_string(2 + random() % 8) + ",\"Ward of the Long Name " +
                 std::to_string(random() % static_cast<unsigned long>(distinct)) + "\"\r\n";
    return bytes;
}

// A file counts as repeating itself much when an eighth of its first
// lines repeat an earlier one: few spells drawn many times. Drawn from
// many, or in order, or too short to tell, it does not; and the file is
// left at its start for whoever reads it next.
TEST_F(FirstLines, TellAFileOfFewSpellsDrawnManyTimes) {
    const long probe = TRepeatedLines::kProbeLines;
    const struct {
        const char* What;
        std::string Bytes;
        bool Repetitive;
    } cases[] = {
        {"few spells", Drawn(3 * probe, 2000, 0, 1), true},
        {"many spells", Drawn(3 * probe, 10000000, 0, 2), false},
        {"in order", Drawn(0, 1, 3 * probe, 3), false},
        {"in order, then few spells", Drawn(3 * probe, 50, probe / 2, 4), true},
        {"shorter than the probe", Drawn(probe / 2, 20, 0, 5), false},
        {"lines without spells", std::string(4 * probe, '\n') + Drawn(probe, 20, 0, 6), false},
    };
    for (const auto& c : cases) {
        WriteFile(PathOf("probe.dat"), c.Bytes);
        const TSpellFileSource file(PathOf("probe.dat"), TSourceKinds::RegularOnly);
        EXPECT_EQ(FirstLinesRepetitive(file), c.Repetitive) << c.What;
        std::string_view first;
        TLineReader lines = file.Lines();
        ASSERT_TRUE(lines.NextLine(first));
        EXPECT_EQ(std::string(first), c.Bytes.substr(0, c.Bytes.find_first_of("\r\n"))) << c.What;
    }
}

}  // namespace
