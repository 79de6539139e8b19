// An invented master list as an editor on Linux writes it: a line feed
// alone at the end of each line.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Count spells (at most 4096, every name different), levels 1 to 9 in turn.
inline std::string LinuxSpellList(int count) {
    constexpr std::array<std::string_view, 16> kHeads = {"Am",  "Bel", "Cor", "Dun", "El",  "Fen",
                                                         "Gal", "Hob", "Ir",  "Jas", "Kel", "Lum",
                                                         "Mor", "Nim", "Ost", "Pel"};
    constexpr std::array<std::string_view, 16> kTails = {"ber", "dra", "fen", "gor", "is",   "ket",
                                                         "lo",  "mir", "nar", "os",  "quin", "rith",
                                                         "sel", "tor", "ul",  "wyn"};
    constexpr std::array<std::string_view, 16> kKinds = {
        "Ward",   "Veil",  "Step",  "Lantern", "Knot",  "Spark", "Gate",  "Bolt",
        "Murmur", "Glass", "Thorn", "Tide",    "Crown", "Mote",  "Chant", "Hollow"};
    constexpr std::array<std::string_view, 5> kSchools = {"abj", "alt", "div", "ill", "nec"};
    std::string text;
    for (int at = 0; at < count; ++at) {
        const auto spell = static_cast<std::size_t>(at);
        text += std::to_string(1 + at % 9) + ",\"" + std::string(kHeads[spell % 16]) +
                std::string(kTails[spell / 16 % 16]) + " " + std::string(kKinds[spell / 256 % 16]) +
                "\",\"" + "PTW"[spell % 3] + "\"," + std::to_string(1 + at % 400) + ",\"" +
                (at % 2 == 0 ? 'C' : ' ') + "\",\"" + std::string(kSchools[spell % 5]) + "\"\n";
    }
    return text;
}
