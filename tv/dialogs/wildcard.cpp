/*
 * Matches names against patterns without escapes, so a '*' or '?' in a pattern cannot stand for
 * itself alone. WildcardMatch tries the whole pattern first and then, for a name without a dot,
 * the pattern less its final ".*". Case folding covers ASCII letters only.
 */
#include "tv/dialogs/wildcard.h"

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Greedy matching with one backtrack point per '*': linear in practice and
// never recursive, so a long name cannot blow the stack.
bool GlobMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // The last '*' takes one more character and matching restarts behind it: "*ab" on
            // "aab" fails at the second 'a', then succeeds from there.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool IsWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (GlobMatch(pattern, name)) return true;
    // "*.*" fails on "Makefile" as it stands, then matches as "*".
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return GlobMatch(pattern.substr(0, pattern.size() - 2), name);
    return false;
}
