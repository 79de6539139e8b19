#include "print/report_text.h"

std::string CurrentReference(const TSpellList& List)
{
    std::string Reference = " [";
    Reference += List.CurrentBookCode();
    Reference += ' ';
    Reference += std::to_string(List.CurrentPage());
    Reference += ']';
    return Reference;
}
