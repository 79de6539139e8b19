#pragma once
// TInputLine: a one-line text editor for dialogs. Its text (Data) holds at
// most MaxLen bytes; it scrolls sideways when the text is wider than the line
// (arrows at the ends show there is more). Keys: insert or overwrite (Ins
// toggles, overwrite shows a block cursor), Home, End, Left, Right,
// Ctrl+Left/Right by words, Backspace, Del, Ctrl+Y clears; Shift with the
// movement keys, or dragging the mouse, selects; typing replaces the
// selection. The whole text is selected when the line gets the focus.
//
// Data record: MaxLen + 1 bytes, the text NUL-terminated.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/controls/validator.h"
#include "tv/core/view.h"

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator = nullptr);
    ~TInputLine() override;

    std::string Data;  // the text, bytes
    int MaxLen;        // the most bytes Data may hold
    // Byte offsets into Data, always on character boundaries.
    int CurPos = 0;    // the cursor
    int FirstPos = 0;  // the first byte shown
    int SelStart = 0;  // the selection is [SelStart, SelEnd)
    int SelEnd = 0;

    TValidator* GetValidator() const { return validator_.get(); }
    void SetValidator(std::unique_ptr<TValidator> validator);

    // Selects the whole text (cursor at its end) or nothing (cursor at 0).
    void SelectAll(bool enable);
    // Replaces the text (cut to MaxLen on a character boundary) and selects it.
    void SetText(const std::string& text);

    // --- TView ------------------------------------------------------------------
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    std::size_t DataSize() override;  // MaxLen + 1
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void SetState(std::uint16_t aState, bool enable) override;
    // For any command but cmCancel and cmValid: asks the validator; when it
    // refuses, the line becomes the selected view with its text selected,
    // and the answer is false.
    bool Valid(std::uint16_t command) override;
    TPalette& GetPalette() override;  // passive, active, selected text, arrows

protected:
    // Editing steps for derived lines.
    bool HasSelection() const { return SelStart < SelEnd; }
    void DeleteSelection();
    void InsertText(const std::string& chars);

private:
    struct Snapshot {
        std::string Data;
        int CurPos, FirstPos, SelStart, SelEnd, Anchor;
    };
    Snapshot Save() const;
    void Restore(const Snapshot& s);
    bool CheckValid(bool suppressFill);
    bool HandleKey(TEvent& event);
    bool MoveCursor(std::uint16_t keyCode, bool extend);
    void TrackMouse(TEvent& event);
    int PosAtColumn(int x) const;  // view column -> byte offset
    int PrevChar(int pos) const;
    int NextChar(int pos) const;
    int PrevWord(int pos) const;
    int NextWord(int pos) const;
    int Width(int from, int to) const;  // cells taken by Data[from, to)
    bool CanScroll(int delta) const;
    void AdjustFirstPos();
    // The longest prefix of whole characters of at most maxBytes bytes.
    static std::string_view FitBytes(std::string_view text, int maxBytes);

    std::unique_ptr<TValidator> validator_;
    int anchor_ = 0;  // the fixed end of a selection being extended
};
