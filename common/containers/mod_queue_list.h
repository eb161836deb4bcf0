#pragma once
// ModQueueList<T>: a list guarded by its own lock whose readers work on a
// copy, so code run over it (listeners, typically) may add or remove entries
// of the same list meanwhile; those changes reach the next pass, not the one
// running. The lock is never held while caller code runs. Meant for short
// lists: every Use, ForEach and Contains copies the whole list.

#include <algorithm>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/containers/type_name.h"
#include "platform/errors/errors.h"

namespace common::containers {

template <class T>
class ModQueueList {
public:
    ModQueueList() : list(std::make_shared<std::vector<T>>()) {}
    // Adopts `storage` itself (no copy); it must not change behind the
    // container's back. Null raises ArgumentNullError.
    explicit ModQueueList(std::shared_ptr<std::vector<T>> storage) : list(std::move(storage)) {
        if (!list) throw platform::errors::MakeArgumentNullError("list");
    }

    ModQueueList(const ModQueueList&) = delete;
    ModQueueList& operator=(const ModQueueList&) = delete;

    void Add(T entry) {
        std::lock_guard lock(lockObj);
        list->push_back(std::move(entry));
    }

    // Adds `entry` unless the list holds it, in one locked step; true when added.
    bool AddIfAbsent(T entry) {
        std::lock_guard lock(lockObj);
        if (std::find(list->begin(), list->end(), entry) != list->end()) return false;
        list->push_back(std::move(entry));
        return true;
    }

    void Add(std::span<const T> entries) {
        std::lock_guard lock(lockObj);
        list->insert(list->end(), entries.begin(), entries.end());
    }

    // Removes the first occurrence, if any.
    void Remove(const T& entry) {
        std::lock_guard lock(lockObj);
        auto it = std::find(list->begin(), list->end(), entry);
        if (it != list->end()) list->erase(it);
    }

    // Removes every occurrence of each of `entries`.
    void Remove(std::span<const T> entries) {
        std::lock_guard lock(lockObj);
        std::erase_if(*list, [&](const T& e) { return std::find(entries.begin(), entries.end(), e) != entries.end(); });
    }

    // Copies the list under the lock, then runs `fn` on the copy without it
    // and returns what `fn` returns.
    template <class F>
    decltype(auto) Use(F&& fn) const {
        std::vector<T> copy = Snapshot();
        return std::forward<F>(fn)(copy);
    }

    template <class F>
    void ForEach(F&& action) const {
        Use([&](std::vector<T>& copy) {
            for (auto& entry : copy) action(entry);
        });
    }

    bool Contains(const T& entry) const {
        return Use([&](const std::vector<T>& copy) { return std::find(copy.begin(), copy.end(), entry) != copy.end(); });
    }

    int Count() const {
        std::lock_guard lock(lockObj);
        return static_cast<int>(list->size());
    }

    // "ModQueueList, list:<count>. Type: <full type name>".
    std::string ToString() const {
        return "ModQueueList, list:" + std::to_string(Count()) + ". Type: " + TypeFullName(typeid(*this));
    }

private:
    std::vector<T> Snapshot() const {
        std::lock_guard lock(lockObj);
        return *list;
    }

    mutable std::mutex lockObj;
    std::shared_ptr<std::vector<T>> list;
};

}  // namespace common::containers
