#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "spells/object.h"

// The longest text a spell field or a file line holds.
inline constexpr std::size_t MaxTextLength = 255;

// A spell's text as the record keeps it: a zero-terminated string of at
// most 255 bytes. It only refers to the bytes; whoever made it keeps them
// (the spell itself, or the text store of the list the spell stands in).
class TSpellText {
public:
    TSpellText() = default;
    // Text is zero-terminated.
    explicit TSpellText(const char* Text) : Text_(Text) {}

    const char* data() const { return Text_; }
    const char* c_str() const { return Text_; }
    std::size_t size() const { return std::strlen(Text_); }
    std::size_t length() const { return size(); }
    bool empty() const { return Text_[0] == '\0'; }
    char operator[](std::size_t At) const { return Text_[At]; }
    char front() const { return Text_[0]; }
    const char* begin() const { return Text_; }
    const char* end() const { return Text_ + size(); }
    std::string_view view() const { return {Text_, size()}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

    // Bytes a stored text takes: the text and its zero.
    static std::size_t StoredSize(std::string_view Text) { return Text.size() + 1; }
    // Writes Text (at most 255 bytes, no zero byte) as a stored text at To
    // and gives the text that refers to it.
    static TSpellText Store(char* To, std::string_view Text) {
        if (!Text.empty()) std::memcpy(To, Text.data(), Text.size());
        To[Text.size()] = '\0';
        return TSpellText(To);
    }

private:
    const char* Text_ = "";
};

inline bool operator==(TSpellText A, TSpellText B) { return A.view() == B.view(); }
inline bool operator==(TSpellText A, std::string_view B) { return A.view() == B; }
inline bool operator==(std::string_view A, TSpellText B) { return A == B.view(); }
inline bool operator==(TSpellText A, const char* B) { return A.view() == std::string_view(B); }
inline std::string operator+(const std::string& A, TSpellText B) {
    return std::string(A).append(B.view());
}
inline std::string operator+(std::string&& A, TSpellText B) {
    return std::move(A.append(B.view()));
}
inline std::string operator+(const char* A, TSpellText B) {
    return std::string(A).append(B.view());
}
inline std::string operator+(TSpellText A, const std::string& B) {
    return std::string(A.view()) + B;
}
inline std::string operator+(TSpellText A, const char* B) { return std::string(A.view()) + B; }
inline std::string operator+(TSpellText A, char B) { return std::string(A.view()) + B; }
inline std::ostream& operator<<(std::ostream& Out, TSpellText Text) { return Out << Text.view(); }

// A text cut as the record keeps it: at its first zero byte and after 255
// bytes.
std::string_view AsRecordText(std::string_view Text);

// One spell of a spell list. A spell made here keeps its own texts in one
// block; a spell that a list makes (a loaded or a copied one) refers to
// texts in that list's text store.
class TSpell : public TObject {
public:
    // The texts are cut as AsRecordText cuts them.
    TSpell(std::int16_t Level, std::string_view Name, char BookCode, std::int16_t Page, char Common,
           std::string_view School);
    // A spell of its own, with its own copies of the texts.
    TSpell(const TSpell& Other);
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
    bool OwnsTexts_ = false;  // here, where it costs no room

public:
    TSpellText Name;
    TSpellText School;

private:
    void CopyTexts(std::string_view NameText, std::string_view SchoolText);
};

using PSpell = TSpell*;
