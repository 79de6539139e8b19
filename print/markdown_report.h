// The book as Markdown: a heading with the wizard, then a table of each
// spell level's spells, then the spells memorised for the day. Every cell
// is escaped, so no name can break its table or bring in markup.
#pragma once

#include <string>

#include "print/document_parts.h"

std::string FormatMarkdownReport(const TDocumentBook& book, bool showReferences);

// What parts two books in one Markdown file: a thematic break.
inline constexpr const char* kMarkdownRule = "\n---\n\n";
