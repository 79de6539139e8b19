// A spell file read line by line as LoadSpellFile reads it, with what is
// wrong with each line, told in line order.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cli/rule_breaches.h"
#include "spells/spell_file_source.h"

// Hears of one finding: the line (counted from 1, as the reader splits the
// file) and the reason. False stops the review.
using TFindingSink = std::function<bool(long line, std::string_view reason)>;

struct TReviewSummary {
    long Findings = 0;
    bool ReadFailed = false;  // the findings cover the lines before the failure
    bool Stopped = false;     // the sink asked to stop
    long LinesRead = 0;
};

// Every line the reader skips and why (its level, its name, a repeat of an
// earlier line) except the header lines of a book file, a header line that
// spoils the book, a memorised entry that names no spell of the book (told
// after the lines, as only then is it known), lines it takes other than
// meant, and every spell it takes that breaks Rules, in line order. A
// regular file is read as the loader reads it, its repeats found by one
// sort, and then read again for the findings (only when there are any); a
// pipe is read once and each finding given to Sink as its line is read.
// Keeps the name of each spell taken and nothing of the other lines. File
// must be readable (its Opened() a success).
TReviewSummary ReviewSpellFile(const TSpellFileSource& file, const TCasterRules& rules,
                               const TFindingSink& sink);
