#pragma once
// What a backend that can lose the focus (a window) offers the layers above,
// which find it by asking the loop's backend (dynamic_cast). A backend
// without one, as the headless one, never changes the focus.

#include "engine/scene/signal.h"

namespace engine {

class FocusSource {
public:
    // Raised on the engine's thread, in the input step: true when the app
    // gains the focus, false when it loses it.
    virtual Signal<bool>& FocusChanged() = 0;

protected:
    ~FocusSource() = default;
};

}  // namespace engine
