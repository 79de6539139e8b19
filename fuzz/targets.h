// The fuzz targets, as plain functions: libFuzzer calls them through
// LLVMFuzzerTestOneInput, the corpus replayer of the test suite directly.
#pragma once

#include <cstddef>
#include <cstdint>

// The spell-file reader over arbitrary bytes, held against the reference
// reading, then exported and read back.
void FuzzSpellFile(const std::uint8_t* data, std::size_t size);
// The book-file reader over arbitrary bytes: its spells are the spell
// reader's, and a good header written again reads back the same.
void FuzzBookFile(const std::uint8_t* data, std::size_t size);
// The book and scroll reports, the documents for other programs, the print
// destinations and the export over a list read from the bytes after a small
// header of caster values and options.
void FuzzWriters(const std::uint8_t* data, std::size_t size);
// The terminal input decoder: events safe, every byte consumed, split reads
// decoding as one, control strings yielding nothing.
void FuzzKeyDecoder(const std::uint8_t* data, std::size_t size);
// The kept desktop's reader over arbitrary text: windows in bounds, at most
// the most, clamped onto any desktop, and what was read written and read
// back the same.
void FuzzDesktopState(const std::uint8_t* data, std::size_t size);
// The settings reader over arbitrary text: only values the table takes,
// and what was read written and read back the same.
void FuzzSettings(const std::uint8_t* data, std::size_t size);
