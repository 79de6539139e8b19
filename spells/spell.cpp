#include "spells/spell.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

// The fields in 8 bytes, the name right after them, and no padding that a
// spell's bytes would have to leave room for.
static_assert(offsetof(TSpell, Name) == TSpell::kHeadBytes, "the name follows 8 bytes of fields");
static_assert(offsetof(TSpell, School) + sizeof(TSpellSchool) == offsetof(TSpell, Name),
              "the school's field finds the name right after it");
static_assert(alignof(TSpell) == 2 && sizeof(TSpell) <= TSpell::kHeadBytes + 2,
              "a spell is its fields, aligned for its 16-bit ones");

namespace {

// Writes Text and its zero at To; gives the byte after them.
char* StoreText(char* to, std::string_view text) {
    TSpellText::Store(to, text);
    return to + TSpellText::StoredSize(text);
}

}  // namespace

std::string_view AsRecordText(std::string_view text) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    return text.substr(0, kMaxTextLength);
}

void* TSpell::operator new(std::size_t size, TRoom room) {
    void* storage = std::malloc(std::max(size, room.Bytes));
    if (storage == nullptr) throw std::bad_alloc();
    return storage;
}

void TSpell::operator delete(void* spell, TRoom) { std::free(spell); }

void TSpell::operator delete(void* spell) { std::free(spell); }

TSpell* TSpell::FillAt(void* at, std::int16_t level, char bookCode, std::int16_t page, char common,
                       std::uint16_t school) {
    // The bytes become a spell as they are written: no constructor runs,
    // so nothing can take the texts already there for dead.
    auto* spell = static_cast<TSpell*>(at);
    spell->Level = level;
    spell->Page = page;
    spell->BookCode = bookCode;
    spell->Common = common;
    spell->School.reference_ = school;
    return spell;
}

std::unique_ptr<TSpell> TSpell::Make(std::int16_t level, std::string_view name, char bookCode,
                                     std::int16_t page, char common, std::string_view school) {
    name = AsRecordText(name);
    school = AsRecordText(school);
    const std::size_t bytes =
        kHeadBytes + TSpellText::StoredSize(name) + TSpellText::StoredSize(school);
    std::unique_ptr<TSpell> spell(new (TRoom{bytes}) TSpell);
    FillAt(spell.get(), level, bookCode, page, common, kSchoolInRecord);
    char* const texts = reinterpret_cast<char*>(spell.get()) + kHeadBytes;
    StoreText(StoreText(texts, name), school);
    return spell;
}

std::size_t TSpell::RecordBytes() const {
    const std::size_t nameBytes = TSpellText::StoredSize(Name.view());
    const std::size_t schoolBytes =
        School.Reference() == kSchoolInRecord ? TSpellText::StoredSize(School.view()) : 0;
    // Never less than the fixed part, which an empty name would leave.
    return std::max(kHeadBytes + nameBytes + schoolBytes, sizeof(TSpell));
}

TSpell* TSpell::CopyTo(void* to, const TSpell& other) {
    // Every byte of the spell is its own: a copy is the bytes.
    std::memcpy(to, &other, other.RecordBytes());
    return static_cast<TSpell*>(to);
}

std::unique_ptr<TSpell> TSpell::Copy(const TSpell& other) {
    std::unique_ptr<TSpell> spell(new (TRoom{other.RecordBytes()}) TSpell);
    CopyTo(spell.get(), other);
    return spell;
}
