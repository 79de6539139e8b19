#pragma once

// Base of whatever a list holds. It has no table of virtual functions, so
// that an item costs no pointer for it: a list says how its items go (see
// TLinkedList::DisposeItem), knowing their kind.
class TObject {};
