/*
 * Parses arbitrary bytes as settings and checks what was kept against the key table: Set must
 * accept each pair, and each number must lie within its key's limits. The settings are then
 * written and parsed again, which must neither lose nor change anything.
 */
#include <string>
#include <string_view>

#include "app/key_value_text.h"
#include "app/settings_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

void FuzzSettings(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TSettingsRead read = ParseSettings(text);
    for (std::size_t i = 1; i < read.BadLines.size(); ++i)
        Require(read.BadLines[i - 1] < read.BadLines[i], "bad lines out of order");
    // Every value kept is one the table takes, numbers within their range.
    for (const auto& [key, value] : read.Settings.Values()) {
        // A fresh object for each pair, so that the answer of Set cannot depend on the other
        // pairs.
        TSettings alone;
        Require(alone.Set(key, value), "a value kept that the table refuses");
    }
    for (const TSettingKey& key : kSettingKeys) {
        if (key.Kind != TSettingKind::Number) continue;
        if (const std::optional<int> number = read.Settings.Number(key.Name))
            Require(*number >= key.Least && *number <= key.Most, "a number out of range");
    }
    // Applies when the text decodes as hex; the lengths are compared, not the characters.
    if (const std::optional<std::string> colors = BytesOfHex(read.Settings.Text("colors")))
        Require(HexOfBytes(*colors).size() == read.Settings.Text("colors").size(),
                "a palette that does not read as written");

    const std::string written = SettingsText(read.Settings);
    const TSettingsRead again = ParseSettings(written);
    Require(again.BadLines.empty(), "written settings have bad lines");
    Require(again.Settings == read.Settings, "written settings read back otherwise");
    Require(SettingsText(again.Settings) == written, "settings written twice differ");
}
