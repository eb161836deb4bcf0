#pragma once
// MultiList<T>: a read-only indexed view over an ordered series of member
// lists, read as one list without copying them. Each member list is read
// front to back or back to front, and may hold a subtype of T
// (MultiListList<Derived, T>). Member lists refer to the caller's lists, so
// changes to those show in the view at once; callers may append member lists
// to Lists() at any time, and an entry there may be null (it contributes
// nothing).
//
// The modifying operations of a list exist and always raise
// InvalidOperationError "MultiList is read only". Nothing here locks: use a
// view and its lists from one thread at a time.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/errors/errors.h"

namespace network::core::values {

// One member list as the view sees it.
template <class T>
class IMultiListList {
public:
    virtual ~IMultiListList() = default;
    virtual std::int32_t Count() const = 0;
    // The element at a position of the list's own storage order.
    virtual T Item(std::int32_t index) const = 0;
    // true: read from position 0 upward; false: from the last position down.
    virtual bool EnumerateAscending() const = 0;
};

// A member list wrapping a list of T, seen as a list of TBase (T itself by
// default). The list is held by reference; a null list counts 0.
template <class T, class TBase = T>
    requires std::convertible_to<const T&, TBase>
class MultiListList final : public IMultiListList<TBase> {
public:
    MultiListList(std::shared_ptr<std::vector<T>> list, bool enumerateAscending)
        : list_(std::move(list)), enumerate_ascending_(enumerateAscending) {}

    const std::shared_ptr<std::vector<T>>& List() const { return list_; }

    std::int32_t Count() const override { return list_ ? static_cast<std::int32_t>(list_->size()) : 0; }
    TBase Item(std::int32_t index) const override {
        if (index < 0 || index >= Count()) throw platform::errors::MakeArgumentOutOfRangeError("index");
        return (*list_)[static_cast<std::size_t>(index)];
    }
    bool EnumerateAscending() const override { return enumerate_ascending_; }

private:
    std::shared_ptr<std::vector<T>> list_;
    bool enumerate_ascending_;
};

template <class T>
class MultiList;

namespace detail {

[[noreturn]] inline void ThrowIndexOutOfRange() {
    throw platform::errors::IndexOutOfRangeError("Index was outside the bounds of the array.");
}

// Element at reading position p of a member list, in the view's order.
template <class T>
T ReadAt(const IMultiListList<T>& list, std::int32_t p) {
    return list.Item(list.EnumerateAscending() ? p : list.Count() - 1 - p);
}

}  // namespace detail

// The cursor of one enumeration of a view; it reads the view live. Steps:
// MoveNext() (false once past the end, and ever after), Current(), Reset().
template <class T>
class MultiListEnumerator {
public:
    explicit MultiListEnumerator(const MultiList<T>& list) : list_(&list) {}

    bool MoveNext() {
        const auto lists = static_cast<std::int32_t>(list_->Lists().size());
        if (list_index_ >= lists) return false;
        ++element_index_;
        std::int32_t n = 0;
        while (list_index_ < lists) {
            const IMultiListList<T>* current = CurrentList();
            n = current ? current->Count() : 0;
            if (element_index_ < n) break;
            ++list_index_;
            element_index_ = 0;
        }
        return list_index_ < lists && element_index_ < n;
    }

    // The element at the cursor; IndexOutOfRangeError before the first step,
    // past the end, or when the member list has shrunk below the position.
    T Current() const {
        const IMultiListList<T>* current = CurrentList();
        if (!current || element_index_ < 0 || element_index_ >= current->Count()) detail::ThrowIndexOutOfRange();
        return detail::ReadAt(*current, element_index_);
    }

    void Reset() {
        list_index_ = -1;
        element_index_ = -1;
    }

private:
    const IMultiListList<T>* CurrentList() const {
        const auto& lists = list_->Lists();
        if (list_index_ < 0 || static_cast<std::size_t>(list_index_) >= lists.size()) return nullptr;
        return lists[static_cast<std::size_t>(list_index_)].get();
    }

    const MultiList<T>* list_;
    std::int32_t list_index_ = -1;
    std::int32_t element_index_ = -1;
};

template <class T>
class MultiList {
public:
    using MemberList = std::shared_ptr<IMultiListList<T>>;

    MultiList() = default;
    // The member lists in view order.
    explicit MultiList(std::vector<MemberList> lists) : lists_(std::move(lists)) {}
    // One ascending member list over the caller's list.
    explicit MultiList(std::shared_ptr<std::vector<T>> list)
        : lists_{std::make_shared<MultiListList<T>>(std::move(list), true)} {}
    // One ascending member list over the given elements.
    explicit MultiList(std::vector<T> elements)
        : MultiList(std::make_shared<std::vector<T>>(std::move(elements))) {}
    MultiList(std::initializer_list<T> elements) : MultiList(std::vector<T>(elements)) {}

    // The member lists, owned by the view; append to add more.
    std::vector<MemberList>& Lists() { return lists_; }
    const std::vector<MemberList>& Lists() const { return lists_; }

    std::int32_t Count() const {
        std::int32_t count = 0;
        for (const auto& list : lists_) {
            if (list) count += list->Count();
        }
        return count;
    }
    bool IsReadOnly() const { return true; }

    // The element at a view position; IndexOutOfRangeError outside 0..Count-1.
    // Member lists before the target are passed over by their counts.
    T Item(std::int32_t index) const {
        if (index < 0) detail::ThrowIndexOutOfRange();
        struct Search {
            bool found = false;
            std::optional<T> element;
            std::int32_t remaining = 0;
        };
        Search result = ForEach(
            [](Search s, const T& element, std::int32_t) {
                if (s.remaining == 0) return std::pair{true, Search{true, element, 0}};
                --s.remaining;
                return std::pair{false, std::move(s)};
            },
            [](Search s, const IMultiListList<T>& list) {
                if (s.remaining < list.Count()) return std::pair{false, std::move(s)};
                s.remaining -= list.Count();
                return std::pair{true, std::move(s)};
            },
            Search{false, std::nullopt, index});
        if (!result.found) detail::ThrowIndexOutOfRange();
        return std::move(*result.element);
    }

    // The view position of the first element equal to item, or -1.
    std::int32_t IndexOf(const T& item) const {
        return IndexOf([&item](const T& element) { return element == item; });
    }
    // The view position of the first element that match accepts, or -1.
    template <class Match>
        requires std::predicate<Match&, const T&>
    std::int32_t IndexOf(Match match) const {
        struct Found {
            bool found = false;
            std::int32_t position = 0;
        };
        const Found result = ForEach(
            [&match](Found, const T& element, std::int32_t running) {
                return match(element) ? std::pair{true, Found{true, running}} : std::pair{false, Found{}};
            },
            nullptr, Found{});
        return result.found ? result.position : -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // Writes the elements in view order to (*array)[arrayIndex] onward.
    // ArgumentNullError for a null array, ArgumentOutOfRangeError for a
    // negative arrayIndex, ArgumentError when fewer than Count() places
    // remain; nothing is written then.
    void CopyTo(const std::shared_ptr<std::vector<T>>& array, std::int32_t arrayIndex) const {
        if (!array) throw platform::errors::MakeArgumentNullError("array");
        if (arrayIndex < 0) {
            throw platform::errors::MakeArgumentOutOfRangeError("arrayIndex", "Non-negative number required.");
        }
        if (static_cast<std::int64_t>(array->size()) - arrayIndex < Count()) {
            throw platform::errors::MakeArgumentError(
                "Destination array is not long enough to copy all the items in the collection. Check array "
                "index and length.",
                "array");
        }
        struct None {};
        std::vector<T>& out = *array;
        ForEach(
            [&](None, const T& element, std::int32_t running) {
                out[static_cast<std::size_t>(arrayIndex + running)] = element;
                return std::pair{false, None{}};
            },
            nullptr, None{});
    }

    [[noreturn]] void SetItem(std::int32_t, const T&) { ThrowReadOnly(); }
    [[noreturn]] void Add(const T&) { ThrowReadOnly(); }
    [[noreturn]] void Insert(std::int32_t, const T&) { ThrowReadOnly(); }
    [[noreturn]] void Remove(const T&) { ThrowReadOnly(); }
    [[noreturn]] void RemoveAt(std::int32_t) { ThrowReadOnly(); }
    [[noreturn]] void Clear() { ThrowReadOnly(); }

    // A new cursor over the view, before its first element.
    MultiListEnumerator<T> GetEnumerator() const { return MultiListEnumerator<T>(*this); }

    // Range-for over the view, through an enumerator.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const MultiList& list) : cursor_(list), has_(cursor_->MoveNext()) {}
        T operator*() const { return cursor_->Current(); }
        Iterator& operator++() {
            has_ = cursor_->MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !has_; }

    private:
        std::optional<MultiListEnumerator<T>> cursor_;
        bool has_ = false;
    };
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    [[noreturn]] static void ThrowReadOnly() {
        throw platform::errors::InvalidOperationError("MultiList is read only");
    }

    // The one traversal: visits the present member lists in order (their
    // number and counts read again at every step). onList, when given, may
    // skip a member list; onElement gets (V, element, running number) and may
    // stop. Returns the V of the stop, or a default V when nothing stopped.
    template <class V, class OnElement, class OnList>
    V ForEach(OnElement onElement, OnList onList, V v) const {
        std::int32_t running = 0;
        for (std::size_t i = 0; i < lists_.size(); ++i) {
            const IMultiListList<T>* list = lists_[i].get();
            if (!list) continue;
            if constexpr (!std::is_null_pointer_v<OnList>) {
                auto [skip, next] = onList(std::move(v), *list);
                v = std::move(next);
                if (skip) continue;
            }
            for (std::int32_t p = 0; p < list->Count(); ++p) {
                auto [stop, next] = onElement(std::move(v), detail::ReadAt(*list, p), running);
                v = std::move(next);
                ++running;
                if (stop) return v;
            }
        }
        return V{};
    }

    std::vector<MemberList> lists_;
};

}  // namespace network::core::values
