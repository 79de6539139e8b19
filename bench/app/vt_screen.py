"""A small xterm screen model: enough of the output of ncurses on
xterm-256color to know what the terminal shows: the characters and, for each
cell, the colours and video attributes it was drawn with.

The interactive benchmark uses it to tell when a screen is complete (the
status line drawn, no waiting box) and that a key really changed the screen.
"""

import codecs
import unicodedata

# DEC special graphics, for text drawn after ESC ( 0.
_DEC_GRAPHICS = dict(zip("`afgjklmnopqrstuvwxyz{|}~",
                         "◆▒°±┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"))


# SGR parameters that set and clear the flag bits of the pen.
_FLAG_ON = {1: 1, 2: 2, 3: 4, 4: 8, 5: 16, 7: 32, 8: 64}
_FLAG_OFF = {22: 1 | 2, 23: 4, 24: 8, 25: 16, 27: 32, 28: 64}


def _cell_width(ch):
    if unicodedata.combining(ch):
        return 0
    return 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1


class Screen:
    def __init__(self, width=80, height=25):
        self.width = width
        self.height = height
        self._decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self._pen = (39, 49, 0)   # foreground, background, flag bits
        self._main = self._blank()
        self._alternate = None
        self.rows = self._main
        self.attrs = self._blank_attrs()
        self.x = self.y = 0
        self._saved = (0, 0)
        self._wrap_pending = False
        self._top, self._bottom = 0, height - 1
        self._charsets = ["B", "B"]
        self._shift = 0
        self._last = " "
        self._state = "text"      # text, esc, csi, osc, charset
        self._seq = ""

    def _blank(self):
        return [[" "] * self.width for _ in range(self.height)]

    def _blank_attrs(self):
        return [[self._pen] * self.width for _ in range(self.height)]

    # --- reading -------------------------------------------------------------

    def line(self, y):
        return "".join(ch for ch in self.rows[y] if ch is not None)

    def text(self):
        return "\n".join(self.line(y) for y in range(self.height))

    def snapshot(self):
        """Characters and attributes of every cell, for comparing screens."""
        return [list(row) for row in self.rows], [list(row) for row in self.attrs]

    # --- feeding -------------------------------------------------------------

    def feed(self, data):
        for ch in self._decoder.decode(data):
            self._feed_char(ch)

    def _feed_char(self, ch):
        state = self._state
        if state == "text":
            if ch == "\x1b":
                self._state, self._seq = "esc", ""
            elif ch < " " or ch == "\x7f":
                self._control(ch)
            else:
                self._print(ch)
        elif state == "esc":
            self._escape(ch)
        elif state == "csi":
            if "\x40" <= ch <= "\x7e":
                self._state = "text"
                self._csi(self._seq, ch)
            else:
                self._seq += ch
        elif state == "osc":
            if ch == "\x07" or (ch == "\\" and self._seq.endswith("\x1b")):
                self._state = "text"
            else:
                self._seq += ch
        elif state == "charset":
            self._charsets[self._seq] = ch
            self._state = "text"

    def _control(self, ch):
        if ch == "\r":
            self.x, self._wrap_pending = 0, False
        elif ch in "\n\x0b\x0c":
            self._line_feed()
        elif ch == "\b":
            self.x, self._wrap_pending = max(0, self.x - 1), False
        elif ch == "\t":
            self.x = min(self.width - 1, (self.x // 8 + 1) * 8)
        elif ch == "\x0e":
            self._shift = 1
        elif ch == "\x0f":
            self._shift = 0

    def _escape(self, ch):
        self._state = "text"
        if ch == "[":
            self._state, self._seq = "csi", ""
        elif ch == "]":
            self._state, self._seq = "osc", ""
        elif ch in "()":
            self._state, self._seq = "charset", "()".index(ch)
        elif ch == "7":
            self._saved = (self.x, self.y)
        elif ch == "8":
            self.x, self.y = self._saved
        elif ch == "D":
            self._line_feed()
        elif ch == "E":
            self.x = 0
            self._line_feed()
        elif ch == "M":
            if self.y == self._top:
                self._scroll_down(1)
            else:
                self.y = max(0, self.y - 1)
        elif ch == "c":
            self.__init__(self.width, self.height)

    def _print(self, ch):
        if self._charsets[self._shift] == "0":
            ch = _DEC_GRAPHICS.get(ch, ch)
        width = _cell_width(ch)
        if width == 0:
            return
        if self._wrap_pending:
            self.x = 0
            self._line_feed()
        if width == 2 and self.x == self.width - 1:
            self.x = 0
            self._line_feed()
        row = self.rows[self.y]
        row[self.x] = ch
        self.attrs[self.y][self.x] = self._pen
        if width == 2:
            row[self.x + 1] = None
            self.attrs[self.y][self.x + 1] = self._pen
        self._last = ch
        if self.x + width >= self.width:
            self.x = self.width - 1
            self._wrap_pending = True
        else:
            self.x += width

    def _line_feed(self):
        self._wrap_pending = False
        if self.y == self._bottom:
            self._scroll_up(1)
        elif self.y < self.height - 1:
            self.y += 1

    def _scroll_up(self, n):
        for _ in range(n):
            del self.rows[self._top]
            self.rows.insert(self._bottom, [" "] * self.width)
            del self.attrs[self._top]
            self.attrs.insert(self._bottom, [self._pen] * self.width)

    def _scroll_down(self, n):
        for _ in range(n):
            del self.rows[self._bottom]
            self.rows.insert(self._top, [" "] * self.width)
            del self.attrs[self._bottom]
            self.attrs.insert(self._top, [self._pen] * self.width)

    def _blank_cells(self, y, xs):
        row, attrs = self.rows[y], self.attrs[y]
        for x in xs:
            row[x] = " "
            attrs[x] = self._pen

    def _sgr(self, params):
        fg, bg, flags = self._pen
        params = params or [0]
        i = 0
        while i < len(params):
            p = params[i]
            if p == 0:
                fg, bg, flags = 39, 49, 0
            elif p in _FLAG_ON:
                flags |= _FLAG_ON[p]
            elif p in _FLAG_OFF:
                flags &= ~_FLAG_OFF[p]
            elif 30 <= p <= 37 or 90 <= p <= 97 or p == 39:
                fg = p
            elif 40 <= p <= 47 or 100 <= p <= 107 or p == 49:
                bg = p
            elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                if p == 38:
                    fg = ("256", params[i + 2])
                else:
                    bg = ("256", params[i + 2])
                i += 2
            i += 1
        self._pen = (fg, bg, flags)

    def _csi(self, seq, final):
        private = seq[:1] in ("?", ">", "=")
        body = seq[1:] if private else seq
        params = [int(p) if p.isdigit() else 0 for p in body.split(";")] if body else []

        def arg(i, default=1):
            return params[i] if len(params) > i and params[i] > 0 else default

        if private:
            if final in "hl" and 1049 in params:
                self._alternate_screen(final == "h")
            return
        if final == "m":
            self._sgr(params)
            return
        self._wrap_pending = False
        if final in "Hf":
            self.y = min(self.height, arg(0)) - 1
            self.x = min(self.width, arg(1)) - 1
        elif final == "A":
            self.y = max(0, self.y - arg(0))
        elif final in "Be":
            self.y = min(self.height - 1, self.y + arg(0))
        elif final in "Ca":
            self.x = min(self.width - 1, self.x + arg(0))
        elif final == "D":
            self.x = max(0, self.x - arg(0))
        elif final == "E":
            self.x, self.y = 0, min(self.height - 1, self.y + arg(0))
        elif final == "F":
            self.x, self.y = 0, max(0, self.y - arg(0))
        elif final in "G`":
            self.x = min(self.width, arg(0)) - 1
        elif final == "d":
            self.y = min(self.height, arg(0)) - 1
        elif final == "J":
            self._erase_display(arg(0, 0))
        elif final == "K":
            self._erase_line(arg(0, 0))
        elif final == "X":
            self._blank_cells(self.y, range(self.x, min(self.width, self.x + arg(0))))
        elif final == "b":
            for _ in range(arg(0)):
                self._print(self._last)
        elif final == "@":
            n = min(arg(0), self.width - self.x)
            for row, blank in ((self.rows[self.y], " "), (self.attrs[self.y], self._pen)):
                row[self.x:] = [blank] * n + row[self.x:self.width - n]
        elif final == "P":
            n = min(arg(0), self.width - self.x)
            for row, blank in ((self.rows[self.y], " "), (self.attrs[self.y], self._pen)):
                row[self.x:] = row[self.x + n:] + [blank] * n
        elif final in "LM" and self._top <= self.y <= self._bottom:
            top, self._top = self._top, self.y
            (self._scroll_down if final == "L" else self._scroll_up)(arg(0))
            self._top = top
        elif final == "S":
            self._scroll_up(arg(0))
        elif final == "T" and not params[1:]:
            self._scroll_down(arg(0))
        elif final == "r":
            self._top = arg(0) - 1
            self._bottom = min(self.height, arg(1, self.height)) - 1
            self.x = self.y = 0
        elif final == "s":
            self._saved = (self.x, self.y)
        elif final == "u":
            self.x, self.y = self._saved

    def _erase_line(self, mode):
        span = {0: range(self.x, self.width), 1: range(0, self.x + 1), 2: range(self.width)}.get(mode, ())
        self._blank_cells(self.y, span)

    def _erase_display(self, mode):
        if mode == 0:
            self._erase_line(0)
            rows = range(self.y + 1, self.height)
        elif mode == 1:
            self._erase_line(1)
            rows = range(0, self.y)
        else:
            rows = range(self.height)
        for y in rows:
            self._blank_cells(y, range(self.width))

    def _alternate_screen(self, on):
        # The attributes are not kept per screen: only the alternate one is read.
        if on and self._alternate is None:
            self._alternate = self._blank()
            self.rows = self._alternate
            self.attrs = self._blank_attrs()
        elif not on and self._alternate is not None:
            self._alternate = None
            self.rows = self._main
