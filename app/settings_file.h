// The settings the user chose, kept in quillory.conf as "key = value"
// lines. Every key is one line of kSettingKeys; a key ending in '.' is a
// family (folder.import-from, folder.get-master-list, ...).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TSettingKind {
    Number,  // a whole number from Least to Most
    Bytes,   // hexadecimal digits, two a byte (the palette)
    Folder,  // an absolute path
    Queue,   // a print queue's name: printable, no space, '/' or '#'
};

struct TSettingKey {
    std::string_view Name;
    TSettingKind Kind;
    int Least = 0;
    int Most = 0;
};

inline constexpr TSettingKey kSettingKeys[] = {
    {"video", TSettingKind::Number, 0, 0xFFFF},
    {"colors", TSettingKind::Bytes},
    {"book-print.destination", TSettingKind::Number, 0, 3},
    {"book-print.columns", TSettingKind::Number, 1, 4},
    {"book-print.references", TSettingKind::Number, 0, 1},
    {"book-print.format", TSettingKind::Number, 0, 5},
    {"book-print.memorised", TSettingKind::Number, 0, 1},
    {"scroll-print.destination", TSettingKind::Number, 0, 3},
    {"scroll-print.columns", TSettingKind::Number, 1, 4},
    {"scroll-print.references", TSettingKind::Number, 0, 1},
    {"scroll-print.format", TSettingKind::Number, 0, 5},
    {"print-queue.lpt1", TSettingKind::Queue},
    {"print-queue.lpt2", TSettingKind::Queue},
    {"print-queue.lpt3", TSettingKind::Queue},
    {"folder.", TSettingKind::Folder},
};

class TSettings {
public:
    // The value of a number key, when set and good.
    std::optional<int> Number(std::string_view key) const;
    // The text of a key; empty when unset.
    std::string Text(std::string_view key) const;
    // False, and nothing set, for a key or value the table does not take.
    bool Set(std::string_view key, std::string value);
    bool SetNumber(std::string_view key, int value) { return Set(key, std::to_string(value)); }

    const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }
    friend bool operator==(const TSettings&, const TSettings&) = default;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

struct TSettingsRead {
    TSettings Settings;
    std::vector<long> BadLines;  // unknown keys and bad values too
};

std::string SettingsText(const TSettings& settings);
TSettingsRead ParseSettings(std::string_view text);

// The key of a file dialog's last folder, from its title:
// "Import From . . ." gives "folder.import-from".
std::string FolderKey(std::string_view dialogTitle);

// Bytes as hexadecimal digits and back; nothing for text that is not.
std::string HexOfBytes(std::string_view bytes);
std::optional<std::string> BytesOfHex(std::string_view hex);
