#include "spells/spell.h"

std::string_view AsRecordText(std::string_view text) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    return text.substr(0, kMaxTextLength);
}

TSpell::TSpell(std::int16_t level, std::string_view name, char bookCode, std::int16_t page,
               char common, std::string_view school)
    : Level(level), BookCode(bookCode), Common(common), Page(page) {
    CopyTexts(AsRecordText(name), AsRecordText(school));
}

TSpell::TSpell(const TSpell& other)
    : TObject(),
      Level(other.Level),
      BookCode(other.BookCode),
      Common(other.Common),
      Page(other.Page) {
    CopyTexts(other.Name, other.School);
}

TSpell::~TSpell() {
    if (ownsTexts_) delete[] Name.data();
}

void TSpell::CopyTexts(std::string_view nameText, std::string_view schoolText) {
    // Both texts in one block, the name first: one allocation per spell.
    const std::size_t nameBytes = TSpellText::StoredSize(nameText);
    char* block = new char[nameBytes + TSpellText::StoredSize(schoolText)];
    Name = TSpellText::Store(block, nameText);
    School = TSpellText::Store(block + nameBytes, schoolText);
    ownsTexts_ = true;
}
