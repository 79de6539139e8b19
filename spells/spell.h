#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "spells/object.h"
#include "spells/school_table.h"

// The longest text a spell field or a file line holds.
inline constexpr std::size_t kMaxTextLength = 255;

// The reading side of a spell's texts, shared by the kinds below: each
// gives data(), a zero-terminated string of at most 255 bytes.
template <typename TText>
class TTextReading {
public:
    const char* c_str() const { return Data(); }
    std::size_t size() const { return std::strlen(Data()); }
    std::size_t length() const { return size(); }
    bool empty() const { return Data()[0] == '\0'; }
    char operator[](std::size_t at) const { return Data()[at]; }
    char front() const { return Data()[0]; }
    const char* begin() const { return Data(); }
    const char* end() const { return Data() + size(); }
    std::string_view view() const { return {Data(), size()}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

private:
    const char* Data() const { return static_cast<const TText*>(this)->data(); }
};

// A spell's text as the record keeps it: a zero-terminated string of at
// most 255 bytes. It only refers to the bytes; whoever made it keeps them.
class TSpellText : public TTextReading<TSpellText> {
public:
    TSpellText() = default;
    // Text is zero-terminated.
    explicit TSpellText(const char* text) : text_(text) {}

    const char* data() const { return text_; }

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

class TSpell;

// A spell's name: the last field of the spell, whose bytes run on past the
// spell's fixed part to their zero. Read it in place; it is never copied.
class TSpellName : public TTextReading<TSpellName> {
public:
    TSpellName(const TSpellName&) = delete;
    TSpellName& operator=(const TSpellName&) = delete;

    const char* data() const { return reinterpret_cast<const char*>(this); }
    operator TSpellText() const { return TSpellText(data()); }

private:
    friend class TSpell;
    TSpellName() = default;
    [[maybe_unused]] char first_;  // the name's first byte (its zero when empty)
};

// A spell's school: a reference into the process's table of schools
// (school_table.h), or, when the table is full, the text that follows the
// name in the spell's own bytes.
class TSpellSchool : public TTextReading<TSpellSchool> {
public:
    TSpellSchool(const TSpellSchool&) = delete;
    TSpellSchool& operator=(const TSpellSchool&) = delete;

    const char* data() const {
        return reference_ != kSchoolInRecord ? SharedSchoolText(reference_) : AfterName();
    }
    operator TSpellText() const { return TSpellText(data()); }
    std::uint16_t Reference() const { return reference_; }

private:
    friend class TSpell;
    TSpellSchool() = default;
    // The name follows this field at once (TSpell says so).
    const char* AfterName() const {
        const char* name = reinterpret_cast<const char*>(this) + sizeof(TSpellSchool);
        return name + std::strlen(name) + 1;
    }
    std::uint16_t reference_;
};

template <typename TText>
concept CSpellText = std::same_as<TText, TSpellText> || std::same_as<TText, TSpellName> ||
    std::same_as<TText, TSpellSchool>;

template <CSpellText A, CSpellText B>
bool operator==(const A& a, const B& b) {
    return a.view() == b.view();
}
template <CSpellText A>
bool operator==(const A& a, std::string_view b) {
    return a.view() == b;
}
template <CSpellText B>
bool operator==(std::string_view a, const B& b) {
    return a == b.view();
}
template <CSpellText A>
bool operator==(const A& a, const char* b) {
    return a.view() == std::string_view(b);
}
template <CSpellText B>
std::string operator+(const std::string& a, const B& b) {
    return std::string(a).append(b.view());
}
template <CSpellText B>
std::string operator+(std::string&& a, const B& b) {
    return std::move(a.append(b.view()));
}
template <CSpellText B>
std::string operator+(const char* a, const B& b) {
    return std::string(a).append(b.view());
}
template <CSpellText A>
std::string operator+(const A& a, const std::string& b) {
    return std::string(a.view()) + b;
}
template <CSpellText A>
std::string operator+(const A& a, const char* b) {
    return std::string(a.view()) + b;
}
template <CSpellText A>
std::string operator+(const A& a, char b) {
    return std::string(a.view()) + b;
}
template <CSpellText A>
std::ostream& operator<<(std::ostream& out, const A& text) {
    return out << text.view();
}

// A text cut as the record keeps it: at its first zero byte and after 255
// bytes.
std::string_view AsRecordText(std::string_view text);

// One spell of a spell list: 8 bytes of fields, then the name's bytes and
// their zero (and, when the process's table of schools is full, the
// school's). A spell is made only where its bytes have room: on the heap
// by Make and Copy, or in a list's text store by the list. It is never
// copied or moved as a value, and goes with delete when it is on the heap.
class TSpell : public TObject {
public:
    // A spell of its own on the heap; the texts are cut as AsRecordText
    // cuts them. Its school is kept in it, not in the table.
    static std::unique_ptr<TSpell> Make(std::int16_t level, std::string_view name, char bookCode,
                                        std::int16_t page, char common, std::string_view school);
    // A copy of Other on the heap, with its own texts.
    static std::unique_ptr<TSpell> Copy(const TSpell& other);

    TSpell(const TSpell&) = delete;
    TSpell& operator=(const TSpell&) = delete;

    // The bytes before the name.
    static constexpr std::size_t kHeadBytes = 8;
    // The bytes a copy of this spell takes.
    std::size_t RecordBytes() const;
    // A copy of Other in To (2-byte aligned, RecordBytes() of Other's bytes).
    static TSpell* CopyTo(void* to, const TSpell& other);
    // The spell whose bytes begin at At (2-byte aligned, with room for its
    // texts): writes its fields and nothing of the texts, which stand, or
    // are to stand, after its first kHeadBytes bytes.
    static TSpell* FillAt(void* at, std::int16_t level, char bookCode, std::int16_t page,
                          char common, std::uint16_t school);

    // The room Make takes from the heap for a spell and its texts, and how
    // it goes back.
    struct TRoom {
        std::size_t Bytes;
    };
    static void* operator new(std::size_t size, TRoom room);
    static void operator delete(void* spell, TRoom room);
    static void operator delete(void* spell);

    std::int16_t Level;
    std::int16_t Page;
    char BookCode;
    char Common;  // 'C' or 'c' marks a common spell
    TSpellSchool School;
    TSpellName Name;  // last: its bytes run on after the spell

private:
    TSpell() = default;
};

using PSpell = TSpell*;
