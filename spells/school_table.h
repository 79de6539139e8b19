// The schools of all spells loaded in this process, each distinct text kept
// once: a spell holds a 16-bit reference to its school instead of the text.
// Schools are few and shared by many spells; a file that names more of them
// than the table holds keeps the rest in its spells themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The reference a spell holds when its school is not in the table: the text
// then follows the spell's name in the spell's own bytes.
inline constexpr std::uint16_t kSchoolInRecord = UINT16_MAX;
// How many distinct schools the table holds at most: every reference but
// kSchoolInRecord.
inline constexpr std::size_t kSharedSchools = kSchoolInRecord;

// The zero-terminated text of a shared school, for a reference that
// SharedSchool gave. Safe while other threads add schools: a text never
// moves once added.
const char* SharedSchoolText(std::uint16_t reference);

// The reference of School (at most 255 bytes, no zero byte), added to the
// table when it is new; kSchoolInRecord when the table is full. Takes a
// lock: a caller that looks up many schools keeps the answers.
std::uint16_t SharedSchool(std::string_view school);
