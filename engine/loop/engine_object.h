#pragma once
// The base of what the engine's tree owns (scene objects and components).
// Every such object is made by std::make_shared and owned by the tree, so
// shared_from_this works and weak holders (handles, timed actions, routines,
// the data layer's events) see it go. Destruction happens in two moments:
// the object is first marked destroyed (from then on it counts as gone for
// every checked holder, even while its own destroy hooks still run), and
// released when the tree lets go of it.
//
// Main-thread values: the mark is read and written on the engine's thread only.

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class EngineObject : public std::enable_shared_from_this<EngineObject> {
public:
    virtual ~EngineObject() = default;

    bool IsDestroyed() const noexcept { return destroyed_; }
    // Where the object sits, for log lines ("Root/Panel/Row").
    virtual std::string DescribeForLog() const = 0;

protected:
    EngineObject() = default;
    // A copy is a new object: it is not destroyed, whatever the original is.
    EngineObject(const EngineObject&) noexcept : std::enable_shared_from_this<EngineObject>() {}
    EngineObject& operator=(const EngineObject&) = delete;

    void MarkDestroyed() noexcept { destroyed_ = true; }

private:
    bool destroyed_ = false;
};

// The owning pointer of an engine object as its own type (for subscribing
// a component to events that hold their subscribers weakly).
template <class T>
    requires std::is_base_of_v<EngineObject, T>
std::shared_ptr<T> SharedFrom(T& object) {
    return std::static_pointer_cast<T>(static_cast<EngineObject&>(object).shared_from_this());
}

template <class T>
    requires std::is_base_of_v<EngineObject, T>
std::weak_ptr<T> WeakFrom(T& object) {
    return SharedFrom(object);
}

// Whether a weak holder's target still counts as alive: not released and not
// marked destroyed.
template <class T>
std::shared_ptr<T> LockAlive(const std::weak_ptr<T>& target) {
    std::shared_ptr<T> locked = target.lock();
    if (locked && static_cast<const EngineObject&>(*locked).IsDestroyed()) locked.reset();
    return locked;
}

}  // namespace engine
