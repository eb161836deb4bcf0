#pragma once
// What a backend with a back request (Escape on a desktop, the back key on
// a phone) offers the layers above, which find it by asking the loop's
// backend (dynamic_cast). A backend without one never asks to go back.

#include "engine/scene/signal.h"

namespace engine {

class BackSource {
public:
    // Raised on the engine's thread, in the input step.
    virtual Signal<>& BackRequested() = 0;

protected:
    ~BackSource() = default;
};

}  // namespace engine
