#include "app/wait_window.h"

#include <memory>

#include "tv/widgets/statictext.h"

TWaitWindow::TWaitWindow() : TWindow(TRect(1, 1, 30, 4), "", wnNoNumber) {
    // Not selectable: it never takes the focus from the window the user works in.
    Options = ofFramed | ofPreProcess | ofCenterX | ofCenterY;
    Flags = 0;
    GrowMode = 0;
    Insert(std::make_unique<TStaticText>(TRect(2, 1, 28, 2), "Working....  Please Wait"));
}
