#pragma once

// Base of the program's plain objects: whatever a list holds is destroyed
// through this virtual destructor.
class TObject {
public:
    virtual ~TObject() = default;
};
