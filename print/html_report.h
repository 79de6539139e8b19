// The book as one self-contained HTML page, for a browser and for printing
// on A4 or Letter: the sheet (a table per spell level) and the cards (one
// per spell, never split across pages), then the spells memorised for the
// day. No script, no link to anything outside the page; every text from the
// book is escaped, with bytes that are no UTF-8 shown as U+FFFD.
#pragma once

#include <span>
#include <string>

#include "print/document_parts.h"

// One page holding every book, each from the top of a page of its own.
std::string FormatHtmlReport(std::span<const TDocumentBook> books, bool showReferences);
