#pragma once
// Teaches a key decoder the key sequences the current terminal's terminfo
// entry names (the curses terminal must be set up).

class TKeyDecoder;

void TeachTerminfoKeys(TKeyDecoder& decoder);
