#pragma once
// Binding<Interface>: one process-wide, replaceable implementation of an
// interface, for the seams where a lower layer calls code that an upper layer
// (or a test) installs. Bind swaps under a lock and hands back what was bound
// before, so a test fake can restore it; Get copies the handle under the same
// lock, so a caller keeps the implementation it got while another is bound.

#include <memory>
#include <mutex>
#include <utility>

#include "platform/errors/errors.h"

namespace common::singleton {

template <class Interface>
class Binding {
public:
    using Ptr = std::shared_ptr<Interface>;

    // Binds `value` (none unbinds) and returns what was bound before.
    static Ptr Bind(Ptr value) {
        State& state = TheState();
        std::lock_guard guard(state.lock);
        std::swap(state.value, value);
        return value;
    }
    // The bound implementation, none when nothing is bound.
    static Ptr Get() {
        State& state = TheState();
        std::lock_guard guard(state.lock);
        return state.value;
    }
    // The bound implementation; InvalidOperationError with `unboundMessage`
    // when nothing is bound, which is a wiring fault.
    static Ptr Require(const char* unboundMessage) {
        Ptr value = Get();
        if (!value) throw platform::errors::InvalidOperationError(unboundMessage);
        return value;
    }

    Binding() = delete;

private:
    struct State {
        std::mutex lock;
        Ptr value;
    };
    static State& TheState() {
        // Never destroyed: work still on a pool thread at exit may read it.
        static State& state = *new State();
        return state;
    }
};

}  // namespace common::singleton
