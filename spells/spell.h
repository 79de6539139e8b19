#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "spells/object.h"

// The longest text a spell field or a file line holds.
inline constexpr std::size_t kMaxTextLength = 255;

// A spell's text as the record keeps it: a zero-terminated string of at
// most 255 bytes. It only refers to the bytes; whoever made it keeps them
// (the spell itself, or the text store of the list the spell stands in).
class TSpellText {
public:
    TSpellText() = default;
    // Text is zero-terminated.
    explicit TSpellText(const char* text) : text_(text) {}

    const char* data() const { return text_; }
    const char* c_str() const { return text_; }
    std::size_t size() const { return std::strlen(text_); }
    std::size_t length() const { return size(); }
    bool empty() const { return text_[0] == '\0'; }
    char operator[](std::size_t at) const { return text_[at]; }
    char front() const { return text_[0]; }
    const char* begin() const { return text_; }
    const char* end() const { return text_ + size(); }
    std::string_view view() const { return {text_, size()}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

    // Bytes a stored text takes: the text and its zero.
    static std::size_t StoredSize(std::string_view text) { return text.size() + 1; }
    // Writes Text (at most 255 bytes, no zero byte) as a stored text at To
    // and gives the text that refers to it.
    static TSpellText Store(char* to, std::string_view text) {
        if (!text.empty()) std::memcpy(to, text.data(), text.size());
        to[text.size()] = '\0';
        return TSpellText(to);
    }

private:
    const char* text_ = "";
};

inline bool operator==(TSpellText a, TSpellText b) { return a.view() == b.view(); }
inline bool operator==(TSpellText a, std::string_view b) { return a.view() == b; }
inline bool operator==(std::string_view a, TSpellText b) { return a == b.view(); }
inline bool operator==(TSpellText a, const char* b) { return a.view() == std::string_view(b); }
inline std::string operator+(const std::string& a, TSpellText b) {
    return std::string(a).append(b.view());
}
inline std::string operator+(std::string&& a, TSpellText b) {
    return std::move(a.append(b.view()));
}
inline std::string operator+(const char* a, TSpellText b) {
    return std::string(a).append(b.view());
}
inline std::string operator+(TSpellText a, const std::string& b) {
    return std::string(a.view()) + b;
}
inline std::string operator+(TSpellText a, const char* b) { return std::string(a.view()) + b; }
inline std::string operator+(TSpellText a, char b) { return std::string(a.view()) + b; }
inline std::ostream& operator<<(std::ostream& out, TSpellText text) { return out << text.view(); }

// A text cut as the record keeps it: at its first zero byte and after 255
// bytes.
std::string_view AsRecordText(std::string_view text);

// One spell of a spell list. A spell made here keeps its own texts in one
// block; a spell that a list makes (a loaded or a copied one) refers to
// texts in that list's text store.
class TSpell : public TObject {
public:
    // The texts are cut as AsRecordText cuts them.
    TSpell(std::int16_t level, std::string_view name, char bookCode, std::int16_t page, char common,
           std::string_view school);
    // A spell of its own, with its own copies of the texts.
    TSpell(const TSpell& other);
    TSpell& operator=(const TSpell&) = delete;
    ~TSpell() override;

    // A spell whose texts are kept elsewhere, for as long as it lives.
    struct TBorrowed {};
    TSpell(TBorrowed, std::int16_t level, TSpellText name, char bookCode, std::int16_t page,
           char common, TSpellText school)
        : Level(level),
          BookCode(bookCode),
          Common(common),
          Page(page),
          Name(name),
          School(school) {}

    // The small fields first, so that the spell takes 32 bytes.
    std::int16_t Level;
    char BookCode;
    char Common;  // 'C' or 'c' marks a common spell
    std::int16_t Page;

private:
    bool ownsTexts_ = false;  // here, where it costs no room

public:
    TSpellText Name;
    TSpellText School;

private:
    void CopyTexts(std::string_view nameText, std::string_view schoolText);
};

using PSpell = TSpell*;
