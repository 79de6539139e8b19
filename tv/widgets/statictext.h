#pragma once
// Static text and parameter text: a block of text that wraps to the view's
// width. Character 13 breaks a line (13 followed by 10 counts once, a lone 10
// too); character 3 at the start of a line centres that line and the lines
// it wraps into. Long lines wrap at spaces; a word wider than the view is
// cut. The text is drawn as it stands: '~' and '%' are ordinary characters.

#include <cstdint>
#include <string>
#include <vector>

#include "tv/core/view.h"

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string text);

    std::string Text;

    void Draw() override;
    TPalette& GetPalette() override;
    // The text as drawn (for a parameter text: with its arguments filled in).
    virtual std::string GetText();

protected:
    // The text to lay out, and for every byte whether it came from data
    // (an argument): such bytes never break or centre a line.
    virtual void FormatText(std::string& text, std::vector<bool>& fromData);
};

// One slot of a parameter record. The record of a TParamText is an array of
// slots, one per directive of the format, in order:
//   %d reads the 32-bit signed Int at the start of its slot,
//   %s reads Str, a pointer to a std::string (nullptr shows nothing).
// Slots are 8 bytes so that a pointer fits. A lone std::int32_t serves as the
// record of a text with a single %d.
union TParamSlot {
    std::int32_t Int;
    const std::string* Str;
};
static_assert(sizeof(TParamSlot) == 8, "parameter slots are 8 bytes");

// Text formatted at every Draw from a record it keeps a pointer to: SetData
// stores the pointer (the record must outlive the view or be replaced), it
// does not copy. Only %d and %s are directives, and %% stands for a '%'; any
// other '%' is shown as it is. An argument is never read as a format, and
// its bytes are shown verbatim (no line breaks or centring from them).
class TParamText : public TStaticText {
public:
    TParamText(const TRect& bounds, std::string format, int paramCount);

    int ParamCount;
    const void* ParamList = nullptr;  // the record, not owned

    std::size_t DataSize() override;         // ParamCount slots
    void GetData(void* rec) override;        // the record is the caller's: nothing to copy back
    void SetData(const void* rec) override;  // keeps rec and redraws

protected:
    void FormatText(std::string& text, std::vector<bool>& fromData) override;
};
