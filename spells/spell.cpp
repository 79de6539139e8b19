/*
 * Cuts a spell's texts to record form and stores them in a single block that the spell owns. Both
 * constructors here go through CopyTexts, so copying a spell with borrowed texts gives one that
 * owns its own.
 */
#include "spells/spell.h"

std::string_view AsRecordText(std::string_view Text) {
    const std::size_t Zero = Text.find('\0');
    if (Zero != std::string_view::npos) Text = Text.substr(0, Zero);
    return Text.substr(0, MaxTextLength);
}

TSpell::TSpell(std::int16_t level, std::string_view name, char bookCode, std::int16_t page,
               char common, std::string_view school)
    : Level(level), BookCode(bookCode), Common(common), Page(page) {
    CopyTexts(AsRecordText(name), AsRecordText(school));
}

TSpell::TSpell(const TSpell& Other)
    : TObject(),
      Level(Other.Level),
      BookCode(Other.BookCode),
      Common(Other.Common),
      Page(Other.Page) {
    CopyTexts(Other.Name, Other.School);
}

TSpell::~TSpell() {
    // Name points at the start of the block, so this frees School's bytes too.
    if (OwnsTexts_) delete[] Name.data();
}

void TSpell::CopyTexts(std::string_view NameText, std::string_view SchoolText) {
    // Both texts in one block, the name first: one allocation per spell.
    const std::size_t NameBytes = TSpellText::StoredSize(NameText);
    // "Light" and "Evocation" take 6 + 10 = 16 bytes, with School starting at offset 6.
    char* Block = new char[NameBytes + TSpellText::StoredSize(SchoolText)];
    Name = TSpellText::Store(Block, NameText);
    School = TSpellText::Store(Block + NameBytes, SchoolText);
    OwnsTexts_ = true;
}
