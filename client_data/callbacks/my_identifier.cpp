/*
 * Keeps one optional identifier for the whole process behind a mutex: reads copy it out under the
 * lock, and a store replaces it there before telling the listeners.
 */
#include "client_data/callbacks/my_identifier.h"

namespace client_data::callbacks {

namespace {

struct IdentifierState {
    std::mutex lock;
    std::optional<std::string> value;
};

IdentifierState& Identifier() {
    // Never deleted, so code that runs during static destruction can still lock it.
    static IdentifierState* const state = new IdentifierState();
    return *state;
}

}  // namespace

std::optional<std::string> MyIdentifier::Value() {
    IdentifierState& state = Identifier();
    std::lock_guard lock(state.lock);
    return state.value;
}

bool MyIdentifier::TryGetValue(std::string& identifier) {
    std::optional<std::string> value = Value();
    if (!value) return false;
    identifier = std::move(*value);
    return true;
}

bool MyIdentifier::HasValue() { return Value().has_value(); }

void MyIdentifier::Set(std::optional<std::string> identifier) {
    {
        // Released before the listeners run, so one of them may call Value or Set without
        // deadlocking.
        IdentifierState& state = Identifier();
        std::lock_guard lock(state.lock);
        state.value = identifier;
    }
    ListenerManager::Instance().CallEventForAllListeners(identifier);
}

}  // namespace client_data::callbacks
