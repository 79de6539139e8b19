/*
 * Fills the directives of a format string from a caller's record each time the text is needed.
 * SetData only stores the record's address and redraws; FormatText then reads the slots and marks
 * which bytes came from them, for the layout in TStaticText.
 */
#include <cstring>

#include "tv/widgets/statictext.h"

TParamText::TParamText(const TRect& bounds, std::string format, int paramCount)
    : TStaticText(bounds, std::move(format)), ParamCount(paramCount < 0 ? 0 : paramCount) {}

std::size_t TParamText::DataSize() {
    return static_cast<std::size_t>(ParamCount) * sizeof(TParamSlot);
}

void TParamText::GetData(void*) {}

void TParamText::SetData(const void* rec) {
    ParamList = rec;
    DrawView();
}

// Keeps one flag per byte of text. "Level %d: 100%%" with 5 becomes "Level 5: 100%", and only the
// 5 is flagged as data.
void TParamText::FormatText(std::string& text, std::vector<bool>& fromData) {
    text.clear();
    fromData.clear();
    auto append = [&](std::string_view piece, bool data) {
        text.append(piece);
        fromData.insert(fromData.end(), piece.size(), data);
    };
    int next = 0;
    const std::string& format = Text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Stays 0 for a '%' at the very end, which is then shown as it is.
        char directive = i + 1 < format.size() && c == '%' ? format[i + 1] : 0;
        if (directive == '%') {
            append("%", false);
            ++i;
        } else if (directive == 'd' || directive == 's') {
            ++i;
            // Counted even when nothing is shown. A missing record or a directive beyond
            // ParamCount leaves a blank instead of reading past the record.
            int index = next++;
            if (ParamList == nullptr || index >= ParamCount) continue;
            // Read only the bytes the directive needs: a %d record may be a bare int32_t.
            const auto* base = static_cast<const unsigned char*>(ParamList) +
                               static_cast<std::size_t>(index) * sizeof(TParamSlot);
            if (directive == 'd') {
                std::int32_t value;
                std::memcpy(&value, base, sizeof value);
                append(std::to_string(value), true);
            } else {
                const std::string* str;
                std::memcpy(&str, base, sizeof str);
                if (str != nullptr) append(*str, true);
            }
        } else {
            append(std::string_view(&format[i], 1), false);
        }
    }
}
