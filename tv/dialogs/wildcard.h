#pragma once
// File-name wildcards as the file dialog uses them: '*' any run of
// characters, '?' any one character, letters compared without regard to
// case. A pattern ending in ".*" also matches names without an extension, so
// "*.*" matches every name, as users expect from the DOS tradition.

#include <string_view>

bool IsWildcard(std::string_view text);  // holds '*' or '?'
bool WildcardMatch(std::string_view pattern, std::string_view name);
