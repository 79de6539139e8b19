#pragma once
// Palettes map a view's colour indices (1-based) to its owner's indices, up
// to the application's palette, whose entries are colour attributes.

#include <cstdint>
#include <string>

class TPalette {
public:
    TPalette() = default;
    explicit TPalette(std::string entries) : data_(std::move(entries)) {}
    TPalette(const char* entries, std::size_t length) : data_(entries, length) {}

    std::size_t Size() const { return data_.size(); }
    // Entry i, counted from 1.
    std::uint8_t operator[](std::size_t i) const { return static_cast<std::uint8_t>(data_[i - 1]); }
    void Set(std::size_t i, std::uint8_t value) { data_[i - 1] = static_cast<char>(value); }
    // The entries as bytes: the colour dialog edits the application palette
    // through this as its data record.
    std::uint8_t* Data() { return reinterpret_cast<std::uint8_t*>(data_.data()); }
    const std::string& Entries() const { return data_; }
    void Assign(std::string entries) { data_ = std::move(entries); }

private:
    std::string data_;
};

// The layout of the application palette (entries counted from 1):
//   1          desktop background
//   2..7       menus and status line: normal, disabled, shortcut, selected,
//              selected disabled, selected shortcut
//   8..15      blue window, 16..23 cyan window, 24..31 grey window:
//              frame passive, frame active, frame icon, scroll bar page,
//              scroll bar controls, scroller normal, scroller selected, reserved
//   32..63     grey dialog, 64..95 blue dialog, 96..127 cyan dialog, each:
//     +0 frame passive      +1 frame active       +2 frame icon
//     +3 scroll bar page    +4 scroll bar controls +5 static text
//     +6 label normal       +7 label selected     +8 label shortcut
//     +9 button normal      +10 button default    +11 button selected
//     +12 button disabled   +13 button shortcut   +14 button shadow
//     +15 cluster normal    +16 cluster selected  +17 cluster shortcut
//     +18 input normal      +19 input selected    +20 input arrow
//     +21 history button    +22 history sides     +23 history bar page
//     +24 history bar icons +25 list normal       +26 list focused
//     +27 list selected     +28 list divider      +29 information pane
//     +30 cluster disabled  +31 button selected shortcut
// A dialog's own palette has 32 entries, one per line above, mapping to its
// range; controls in a dialog map into those 32.
constexpr int apDesktop = 1;
constexpr int apMenu = 2;
constexpr int apBlueWindow = 8, apCyanWindow = 16, apGrayWindow = 24;
constexpr int apGrayDialog = 32, apBlueDialog = 64, apCyanDialog = 96;
constexpr int apSize = 127;

// Application palettes.
enum { apColor = 0, apBlackWhite = 1, apMonochrome = 2 };
