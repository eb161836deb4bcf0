#pragma once
// A process-wide fan-out of one kind of event to a list of listeners. It
// remembers the last event, so a listener that joins late can catch up at
// once, and drops a listener as soon as its OnEvent answers true.
//
// Listeners are held by std::shared_ptr and compared by identity. They run
// with the manager's locks held (re-entrant: a listener may add or remove
// listeners of the same manager on its own thread) and must not wait for
// another thread that uses the same manager.
//
// ListenerManager<L, E> is the singleton of that pair. A manager that supplies
// its own InitialEvent derives from it and names itself as the third argument,
// so that Instance() makes the derived class:
//   class MyIdManager : public ListenerManager<IMyIdListener, std::string, MyIdManager> {
//       friend class Singleton<MyIdManager>;
//       std::string InitialEvent() override { ... }
//   };

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "common/containers/type_name.h"
#include "common/logging/logger.h"
#include "common/singleton/singleton.h"

namespace common::singleton {

// A listener of events of type TEvent; OnEvent answers true when the listener
// is done and is to be removed.
template <class TEvent>
class IListener {
public:
    virtual ~IListener() = default;
    virtual bool OnEvent(const TEvent& eventCallback) = 0;
};

template <class TListener, class TEvent, class Derived = void>
class ListenerManager
    : public Singleton<std::conditional_t<std::is_void_v<Derived>, ListenerManager<TListener, TEvent, void>, Derived>> {
    using Self = std::conditional_t<std::is_void_v<Derived>, ListenerManager, Derived>;
    friend class Singleton<Self>;

public:
    using ListenerPtr = std::shared_ptr<TListener>;

    // Appends the listener unless it is already in the list.
    void AddListener(const ListenerPtr& listener) {
        std::lock_guard lock(list_lock_);
        for (const auto& l : listeners_) {
            if (l == listener) return;
        }
        listeners_.push_back(listener);
    }

    // Calls OnEvent with the last event at once and adds the listener unless
    // that call answered true. Holds the list lock throughout, so a broadcast
    // running meanwhile on another thread either came before the last event
    // was read or reaches the new listener too.
    void AddListenerWithInitialEvent(const ListenerPtr& listener) {
        std::lock_guard list_lock(list_lock_);
        bool done;
        {
            std::lock_guard event_lock(event_lock_);
            done = listener->OnEvent(last_event_);
        }
        if (!done) AddListener(listener);
    }

    // Removes the listener's first occurrence.
    void RemoveListener(const ListenerPtr& listener) {
        std::lock_guard lock(list_lock_);
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (*it == listener) {
                listeners_.erase(it);
                return;
            }
        }
    }

    // Stores the event as the last one, then calls every listener in list
    // order, logging "Calling listener {0} with type {1}" (position, class)
    // before each call, and removes each listener that answers true. Each
    // listener in the list is called once, also when listeners add or remove
    // others meanwhile; one removed before its turn is not called. An
    // exception of a listener ends the broadcast and reaches the caller.
    void CallEventForAllListeners(const TEvent& listenerEvent) {
        {
            std::lock_guard event_lock(event_lock_);
            last_event_ = listenerEvent;
        }
        std::lock_guard lock(list_lock_);
        // Held, not just their addresses: a listener freed meanwhile cannot
        // pass its address on to a new one.
        std::unordered_set<ListenerPtr> called;
        std::size_t i = 0;
        while (true) {
            while (i < listeners_.size() && called.contains(listeners_[i])) ++i;
            if (i == listeners_.size()) return;
            const ListenerPtr listener = listeners_[i];
            called.insert(listener);
            logging::Logger::LogInfo("Calling listener {0} with type {1}", i,
                                     containers::TypeShortName(typeid(*listener)));
            const bool done = listener->OnEvent(listenerEvent);
            // The listener may have changed the list: go on from where it is now.
            std::size_t at = i;
            if (at >= listeners_.size() || listeners_[at] != listener) {
                at = 0;
                while (at < listeners_.size() && listeners_[at] != listener) ++at;
                if (at == listeners_.size()) {  // it is gone already
                    i = 0;
                    continue;
                }
            }
            if (done) {
                // The next listener moves into its place.
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(at));
                i = at;
            } else {
                i = at + 1;
            }
        }
    }

protected:
    ListenerManager() = default;

    void Initialize() override {
        Singleton<Self>::Initialize();
        std::lock_guard event_lock(event_lock_);
        last_event_ = InitialEvent();
    }

    // The event a listener added with AddListenerWithInitialEvent gets before
    // any broadcast; none (a value-initialised TEvent) here.
    virtual TEvent InitialEvent() { return TEvent{}; }

private:
    std::recursive_mutex list_lock_;
    std::vector<ListenerPtr> listeners_;
    std::recursive_mutex event_lock_;
    TEvent last_event_{};
};

}  // namespace common::singleton
