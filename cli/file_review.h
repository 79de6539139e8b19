// A spell file read line by line as LoadSpellFile reads it, with what is
// wrong with each line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/rule_breaches.h"

struct TFinding {
    int Line;  // counted from 1, as the reader splits the file
    std::string Reason;
};

struct TFileReview {
    std::vector<TFinding> Findings;  // in line order
    bool ReadFailed = false;         // the findings cover the lines before the failure
    int LinesRead = 0;
};

// Every line the reader skips and why (its level, its name, a repeat of an
// earlier line), lines it takes other than meant, and every spell it takes
// that breaks Rules. Nothing when the file cannot be opened.
std::optional<TFileReview> ReviewSpellFile(const std::string& FileName, const TCasterRules& Rules);
