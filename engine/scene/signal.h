#pragma once
// A small listener list for the engine's own events. Listeners are called in
// adding order; adding or removing during a raise takes effect at the next
// raise. A listener that throws is logged and the others still run.
//
// Main-thread values.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/logging/logger.h"

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // `name` appears in the log line of a listener that throws.
    explicit Signal(std::string name) : name_(std::move(name)) {}

    Token Add(Listener listener) {
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }
    // Answers whether the token was listening.
    bool Remove(Token token) {
        return std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; }) > 0;
    }
    std::size_t Count() const noexcept { return listeners_.size(); }

    void Raise(Args... args) const {
        const std::vector<std::pair<Token, Listener>> snapshot = listeners_;
        for (const auto& [token, listener] : snapshot) {
            try {
                listener(args...);
            } catch (...) {
                common::logging::Logger::LogException(std::current_exception(), name_,
                                                      common::logging::LogLevel::ERROR, "Signal");
            }
        }
    }

private:
    std::string name_;
    std::vector<std::pair<Token, Listener>> listeners_;
    Token lastToken_ = 0;
};

}  // namespace engine
