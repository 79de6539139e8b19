// The book as one self-contained HTML page, for a browser and for printing
// on A4 or Letter: the sheet (a table per spell level) and the cards (one
// per spell, never split across pages), then the spells memorised for the
// day. No script, no link to anything outside the page; every text from the
// book is escaped, with bytes that are no UTF-8 shown as U+FFFD. A page of
// several books is its start, each book's article, and its end, so that a
// long run of books is written one at a time.
#pragma once

#include <string>

#include "print/document_parts.h"

// The page up to its first book, titled after that book (the first of
// several, which share their caster).
std::string HtmlPageStart(const TDocumentBook& first);

// One book, from the top of a page of its own when another came before.
std::string HtmlBookArticle(const TDocumentBook& book, bool showReferences);

inline constexpr const char* kHtmlPageEnd = "</body>\n</html>\n";
