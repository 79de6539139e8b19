/*
 * Holds settings as checked text under known keys and turns them to and from the lines of the
 * settings file. ParseSettings stores through Set like any other caller: FindKey looks up the
 * key's rule in kSettingKeys and Takes tests the value against it, so a value that breaks its rule
 * is not stored. Number parses the stored text anew on each call. FolderKey makes a key out of a
 * dialog's title, and the hex functions carry raw bytes through the text file.
 */
#include "app/settings_file.h"

#include <algorithm>

#include "app/key_value_text.h"

namespace {

const TSettingKey* FindKey(std::string_view name) {
    for (const TSettingKey& key : kSettingKeys) {
        const bool family = key.Name.ends_with('.');
        // A table name ending in '.' stands for a family and matches longer names that start with
        // it, but not the bare prefix: a family "folder." takes "folder.open" and refuses
        // "folder.".
        if (family ? name.starts_with(key.Name) && name.size() > key.Name.size() : name == key.Name)
            return &key;
    }
    return nullptr;
}

// As the print system names its queues.
bool IsQueueName(std::string_view name) {
    constexpr std::size_t kLongestQueueName = 127;
    if (name.empty() || name.size() > kLongestQueueName) return false;
    // Bytes from 0x80 up are refused whether char is signed or not: negative they fall below ' ',
    // positive they lie above '~'.
    for (const char c : name)
        if (c <= ' ' || c > '~' || c == '/' || c == '#') return false;
    return true;
}

bool Takes(const TSettingKey& key, std::string_view value) {
    switch (key.Kind) {
        case TSettingKind::Number:
            return ParseKeptNumber(value, key.Least, key.Most).has_value();
        case TSettingKind::Bytes:
            // 1024 hex digits make 512 bytes. The test for empty is needed because BytesOfHex
            // reads an empty text as no bytes, which is a success.
            return !value.empty() && value.size() <= 1024 && BytesOfHex(value).has_value();
        case TSettingKind::Folder:
            return !value.empty() && value.front() == '/' && IsKeptValue(value);
        case TSettingKind::Queue:
            return IsQueueName(value);
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<int> TSettings::Number(std::string_view key) const {
    const TSettingKey* known = FindKey(key);
    const auto found = values_.find(key);
    if (known == nullptr || found == values_.end()) return std::nullopt;
    return ParseKeptNumber(found->second, known->Least, known->Most);
}

std::string TSettings::Text(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

bool TSettings::Set(std::string_view key, std::string value) {
    const TSettingKey* known = FindKey(key);
    // A family accepts any ending, so IsKeptKey must still keep out an '=' or a space that would
    // not read back. A refused value leaves the earlier one in place; of repeated lines the last
    // accepted one counts.
    if (known == nullptr || !IsKeptKey(key) || !Takes(*known, value)) return false;
    values_.insert_or_assign(std::string(key), std::move(value));
    return true;
}

std::string SettingsText(const TSettings& settings) {
    std::string text =
        "# Quillory's settings, written when one changes. See quillory(1), CONFIGURATION.\n";
    for (const auto& [key, value] : settings.Values()) text += key + " = " + value + "\n";
    return text;
}

TSettingsRead ParseSettings(std::string_view text) {
    TKeyValueText lines = ParseKeyValueText(text);
    TSettingsRead read;
    read.BadLines = std::move(lines.BadLines);
    for (TKeyValue& entry : lines.Entries)
        if (!read.Settings.Set(entry.Key, std::move(entry.Value)))
            read.BadLines.push_back(entry.Line);
    // Lines refused by Set were added after the malformed ones; sorting puts the numbers back in
    // file order.
    std::sort(read.BadLines.begin(), read.BadLines.end());
    return read;
}

std::string FolderKey(std::string_view dialogTitle) {
    std::string key = "folder.";
    bool gap = false;
    for (const char c : dialogTitle) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const bool capital = c >= 'A' && c <= 'Z';
        if (!letter && !capital) {
            gap = true;
            continue;
        }
        // A run of other characters becomes one '-', written only once a letter or digit follows
        // and something already stands after the 7 characters of "folder.": "Save Book As..."
        // gives "folder.save-book-as".
        if (gap && key.size() > 7) key += '-';
        gap = false;
        key += capital ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // IsKeptKey refuses keys longer than 64, so the key is cut; titles that agree that far share
    // one key.
    return key.size() > 64 ? key.substr(0, 64) : key;
}

std::string HexOfBytes(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // A negative char would give a negative index into kDigits. Byte 0xE9 gives 'e' (14), then
        // '9'.
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::optional<std::string> BytesOfHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}
