#include "client_data/callbacks/my_identifier.h"

namespace client_data::callbacks {

namespace {

struct State {
    std::mutex lock;
    std::optional<std::string> value;
};

State& Identifier() {
    static State* const state = new State();
    return *state;
}

}  // namespace

std::optional<std::string> MyIdentifier::Value() {
    State& state = Identifier();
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
        State& state = Identifier();
        std::lock_guard lock(state.lock);
        state.value = identifier;
    }
    ListenerManager::Instance().CallEventForAllListeners(identifier);
}

}  // namespace client_data::callbacks
