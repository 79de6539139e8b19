// Message: a synchronous call into a view's HandleEvent.

#include "tv/core/event.h"

#include "tv/core/view.h"

// The answer is read back from the event after the call, so a handler that clears it can answer
// with its own InfoPtr.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent event;
    event.What = what;
    event.Message.Command = command;
    event.Message.InfoPtr = infoPtr;
    receiver->HandleEvent(event);
    return event.What == evNothing ? event.Message.InfoPtr : nullptr;
}
