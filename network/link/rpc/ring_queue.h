#pragma once
// A first-in-first-out queue over one growing ring of slots: once it has
// grown to its busiest length, pushing and popping allocate nothing (a
// std::deque allocates and frees blocks as a steady stream passes through).
// Not synchronised: its owner guards it.

#include <cstddef>
#include <utility>
#include <vector>

namespace network::link::rpc {

template <class T>
class RingQueue {
public:
    std::size_t Size() const noexcept { return count_; }
    bool Empty() const noexcept { return count_ == 0; }

    void Push(T value) {
        if (count_ == slots_.size())
            Grow();
        slots_[(head_ + count_) % slots_.size()] = std::move(value);
        ++count_;
    }

    // The oldest entry; the queue must not be empty.
    T Pop() {
        T value = std::exchange(slots_[head_], T());
        head_ = (head_ + 1) % slots_.size();
        --count_;
        return value;
    }

private:
    void Grow() {
        std::vector<T> bigger(slots_.empty() ? 16 : slots_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i)
            bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_.swap(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace network::link::rpc
