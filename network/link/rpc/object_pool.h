#pragma once
// A pool that keeps up to a fixed number of reusable objects. Not
// synchronised: its owner guards it.

#include <algorithm>
#include <memory>
#include <vector>

namespace KLDMatchProtocol {

class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    // Back to the state of a new object.
    virtual void Reset() = 0;
};

// Not the screen framework's pool. T derives from IPooledObject; the class
// may be declared with T incomplete.
template <class T>
class ObjectPool {
public:
    // Starts with min(start, max) new objects.
    ObjectPool(int start, int max) : max_(std::max(max, 0)) {
        pool_.reserve(static_cast<std::size_t>(max_));
        for (int i = 0; i < std::min(start, max_); ++i) pool_.push_back(std::make_unique<T>());
    }

    // The most recently returned object, or a new one; reset either way.
    std::unique_ptr<T> Get() {
        std::unique_ptr<T> obj;
        if (pool_.empty()) {
            obj = std::make_unique<T>();
        } else {
            obj = std::move(pool_.back());
            pool_.pop_back();
        }
        static_cast<IPooledObject&>(*obj).Reset();
        return obj;
    }

    // Keeps the object, reset, unless the pool is full: then it is freed and
    // the answer is false. None is taken as kept.
    bool Return(std::unique_ptr<T> obj) {
        if (!obj)
            return true;
        if (Full())
            return false;
        static_cast<IPooledObject&>(*obj).Reset();
        pool_.push_back(std::move(obj));
        return true;
    }

    int Count() const noexcept { return static_cast<int>(pool_.size()); }
    bool Full() const noexcept { return Count() >= max_; }
    bool Empty() const noexcept { return pool_.empty(); }

private:
    std::vector<std::unique_ptr<T>> pool_;
    int max_;
};

}  // namespace KLDMatchProtocol
