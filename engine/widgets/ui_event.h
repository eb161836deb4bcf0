#pragma once
// The event of a widget (a button's click, a value change).
//
// Listeners are called in the order they were added. Adding or removing
// while the event is raised takes effect at the next raise. A listener added
// with a target is skipped once that target is destroyed, and dropped at the
// next raise. A listener that throws is logged and the others still run.
//
// The event has one slot of its own: ReplaceSlotListener removes what the
// slot added before and adds the new listener last, so a widget reused by a
// pool carries at most one listener from whoever refreshes it.
//
// A copy (for Instantiate) has no listeners: they belong to the original.
//
// Main-thread values.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/logging/logger.h"
#include "engine/loop/engine_object.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // `name` appears in the log line of a listener that throws.
    explicit UiEvent(std::string name = "UiEvent") : name_(std::move(name)) {}
    UiEvent(const UiEvent& other) : name_(other.name_) {}
    UiEvent& operator=(const UiEvent&) = delete;

    // An empty listener is not added (and gets token 0).
    Token Add(Listener listener) { return Add(std::weak_ptr<const EngineObject>(), false, std::move(listener)); }
    Token Add(const EngineObject& target, Listener listener) {
        return Add(target.weak_from_this(), true, std::move(listener));
    }
    // Answers whether the token was listening.
    bool Remove(Token token) {
        if (token == slotToken_) slotToken_ = 0;
        return std::erase_if(entries_, [token](const auto& entry) { return entry->token == token; }) > 0;
    }
    // The slot's listener; an empty one only removes the earlier one.
    void ReplaceSlotListener(Listener listener) {
        if (slotToken_ != 0) Remove(slotToken_);
        slotToken_ = Add(std::move(listener));
    }
    void RemoveAll() noexcept {
        entries_.clear();
        slotToken_ = 0;
    }
    std::size_t Count() const noexcept { return entries_.size(); }

    void Raise(Args... args) {
        std::erase_if(entries_, [](const auto& entry) { return entry->targeted && IsGone(entry->target); });
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->targeted && IsGone(entry->target)) continue;
            try {
                entry->listener(args...);
            } catch (...) {
                common::logging::Logger::LogException(std::current_exception(), name_,
                                                      common::logging::LogLevel::ERROR, "UiEvent");
            }
        }
    }

private:
    struct Entry {
        Token token;
        std::weak_ptr<const EngineObject> target;
        bool targeted;
        Listener listener;
    };

    static bool IsGone(const std::weak_ptr<const EngineObject>& target) {
        std::shared_ptr<const EngineObject> locked = target.lock();
        return !locked || locked->IsDestroyed();
    }
    Token Add(std::weak_ptr<const EngineObject> target, bool targeted, Listener listener) {
        if (!listener) return 0;
        auto entry = std::make_shared<Entry>(Entry{++lastToken_, std::move(target), targeted, std::move(listener)});
        entries_.push_back(std::move(entry));
        return lastToken_;
    }

    std::string name_;
    std::vector<std::shared_ptr<Entry>> entries_;
    Token lastToken_ = 0;
    Token slotToken_ = 0;
};

}  // namespace engine
