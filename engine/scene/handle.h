#pragma once
// Checked handles to scene objects and components.
//
// A Handle never keeps its target alive and never dangles: it reads empty as
// soon as the target is marked destroyed (already inside the target's own
// OnDestroyed), and all copies go empty together. Handles to one target
// compare equal, also after it is gone.
//
// Instantiate remaps handles: while a template's subtree is being copied,
// every handle made inside the copied components is tracked, and the ones
// that point into the template's subtree are pointed at the matching copy;
// the others keep their target.
//
// Main-thread values (copying one elsewhere is fine; reading it is not).

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/loop/engine_object.h"
#include "platform/errors/errors.h"

namespace engine {

namespace detail {

// The copy of one subtree in progress, on the engine's thread.
class HandleRemap {
public:
    using Fix = void (*)(void* handle, const HandleRemap& remap);

    HandleRemap();
    ~HandleRemap();
    HandleRemap(const HandleRemap&) = delete;
    HandleRemap& operator=(const HandleRemap&) = delete;

    // The remap in progress on this thread, if any.
    static HandleRemap* Active() noexcept { return active_; }

    void Map(const EngineObject& original, std::shared_ptr<EngineObject> copy);
    std::shared_ptr<EngineObject> CopyOf(const EngineObject* original) const;

    void Track(void* handle, Fix fix) { tracked_[handle] = fix; }
    void Untrack(void* handle) noexcept { tracked_.erase(handle); }
    // Points every tracked handle at its target's copy and ends the tracking.
    void Apply();

private:
    static thread_local HandleRemap* active_;
    HandleRemap* previous_;
    std::unordered_map<const EngineObject*, std::shared_ptr<EngineObject>> copies_;
    std::unordered_map<void*, Fix> tracked_;
};

}  // namespace detail

// T is a scene object or component type (it may be incomplete where the
// handle is declared, so a component can hold a handle to its own kind).
template <class T>
class Handle {
public:
    Handle() noexcept = default;
    Handle(T& target) : target_(WeakFrom(target)) { Track(); }  // NOLINT: a target converts to its handle
    Handle(T* target) : target_(target != nullptr ? WeakFrom(*target) : std::weak_ptr<T>()) { Track(); }  // NOLINT
    template <class U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : target_(other.target_) {  // NOLINT: as pointers convert
        Track();
    }
    Handle(const Handle& other) : target_(other.target_) { Track(); }
    Handle(Handle&& other) noexcept : target_(std::move(other.target_)) { Track(); }
    Handle& operator=(const Handle& other) {
        target_ = other.target_;
        Track();
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        target_ = std::move(other.target_);
        Track();
        return *this;
    }
    ~Handle() {
        if (detail::HandleRemap* remap = detail::HandleRemap::Active()) remap->Untrack(this);
    }

    // The target, or null once it is marked destroyed. The pointer stays
    // valid until the target is destroyed.
    T* Get() const noexcept { return LockAlive(target_).get(); }
    bool IsEmpty() const noexcept { return Get() == nullptr; }
    explicit operator bool() const noexcept { return !IsEmpty(); }
    // InvalidOperationError when empty.
    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }
    void Reset() noexcept { target_.reset(); }

    template <class U>
    bool operator==(const Handle<U>& other) const noexcept {
        return !target_.owner_before(other.target_) && !other.target_.owner_before(target_);
    }

private:
    template <class U>
    friend class Handle;

    T& Checked() const {
        T* target = Get();
        if (target == nullptr) throw platform::errors::InvalidOperationError("The handle's target is destroyed");
        return *target;
    }
    void Track() {
        if (detail::HandleRemap* remap = detail::HandleRemap::Active()) remap->Track(this, &Fix);
    }
    static void Fix(void* self, const detail::HandleRemap& remap) {
        auto& handle = *static_cast<Handle*>(self);
        if (std::shared_ptr<T> target = handle.target_.lock()) {
            if (std::shared_ptr<EngineObject> copy = remap.CopyOf(target.get())) {
                handle.target_ = std::static_pointer_cast<T>(std::move(copy));
            }
        }
    }

    std::weak_ptr<T> target_;
};

template <class T>
Handle(T&) -> Handle<T>;
template <class T>
Handle(T*) -> Handle<T>;

}  // namespace engine
