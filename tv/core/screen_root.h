#pragma once
// The root of the view tree as the views see it: the group that owns the
// screen buffer and the event queue. The program is the only real one; the
// views reach it through this small interface so that the core does not
// depend on the program above it.

#include <cstdint>
#include <memory>

#include "tv/core/group.h"
#include "tv/core/window.h"
#include "tv/term/terminal.h"

class TScreenRoot : public TGroup {
public:
    using TGroup::TGroup;

    // The cells the views write into, row by row, ScreenSize().x wide.
    virtual TScreenCell* ScreenBuffer() = 0;
    virtual TPoint ScreenSize() const = 0;
    // True when an event is waiting; never blocks.
    virtual bool PeekEvent() = 0;
    // Keeps a view taken out of its owner until the event loop next asks
    // for an event, then destroys it (a window closing itself).
    virtual void DestroyLater(std::unique_ptr<TView> view) = 0;
    // Runs the dialog modally: SetData(data) first when data is given,
    // GetData(data) afterwards unless it ended with cmCancel. Returns the
    // command that ended it.
    virtual std::uint16_t ExecuteDialog(std::unique_ptr<TDialog> dialog, void* data) = 0;
};

// The root now running (set by the program), or nullptr.
extern TScreenRoot* ScreenRoot;
// The desktop of the running root, or nullptr.
extern TDeskTop* DeskTop;
