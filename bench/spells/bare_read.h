// The floor under any loader, built apart at -O2: reading a spell file in
// large blocks and splitting it, with nothing kept.
#pragma once

#include <cstddef>
#include <cstdint>

struct TBareTally {
    std::size_t Lines = 0;
    std::size_t Fields = 0;
    std::uint64_t Sum = 0;  // of field lengths and first bytes: the result consumed
};

// Lines at carriage returns, each line's bytes looked at once.
TBareTally BareReadLines(const char* path);
// Lines at carriage returns, each split into comma fields with quotes
// respected (a comma inside quotes is text, a doubled quote one quote).
TBareTally BareReadFields(const char* path);
