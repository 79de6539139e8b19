// The wizard's specialty: how code names and checks the value that books,
// dialog records and the command line keep as a 16-bit number.
#pragma once

#include <cstdint>
#include <string>

// The index order, the value stored: the Generalist 0, then the specialists
// 1 to 8 as the Specialist radio buttons of the Spell Book Parameters dialog
// number their choices. The dialog does not show them in that order when
// read across: its buttons fill two columns of five from the top down, so
// the screen shows
//     Generalist   Necromancer
//     Illusionist  Abjurer
//     Invoker      Enchanter
//     Diviner      Transmuter
//     Conjurer
// and the choice beside the Generalist, Necromancer, is 5, not 1. Number by
// the columns, never by the rows.
//
// Scoped, on the 16 bits the value is kept in: a number read from a file or
// a record becomes a specialty only where a cast says so, every 16-bit value
// converts (a book file may hold one outside the table), and the names take
// nothing from the enclosing namespace.
enum class TSpecialty : std::int16_t {
    Generalist = 0,
    Illusionist = 1,
    Invoker = 2,
    Diviner = 3,
    Conjurer = 4,
    Necromancer = 5,
    Abjurer = 6,
    Enchanter = 7,
    Transmuter = 8,
};

inline constexpr int kSpecialtyCount = static_cast<int>(TSpecialty::Transmuter) + 1;

// The name every header, report, job title and command line uses; an empty
// text for a value outside the table. The text lives as long as the program.
const std::string& SpecialtyName(TSpecialty specialty);
