#include "spells/spell.h"

#include <utility>

namespace {

// The record keeps zero-terminated texts of at most 255 characters.
std::string AsRecordText(std::string Text)
{
    const std::size_t End = Text.find('\0');
    if (End != std::string::npos)
        Text.resize(End);
    if (Text.size() > MaxTextLength)
        Text.resize(MaxTextLength);
    return Text;
}

}  // namespace

TSpell::TSpell(std::int16_t Level, std::string Name, char BookCode, std::int16_t Page, char Common,
               std::string School)
    : Level(Level),
      Name(AsRecordText(std::move(Name))),
      BookCode(BookCode),
      Page(Page),
      Common(Common),
      School(AsRecordText(std::move(School)))
{
}
