#pragma once
// The process-wide queue that carries a finished request's callback, with its
// arguments, from any thread to the main thread.
//
// Callbacks are std::function<void(Args...)>; an empty function is an absent
// callback. Every Enqueue form takes the callback first and the calling
// function's name second, before the values (C++ cannot deduce a parameter
// pack that is followed by further parameters):
//   CallbackQueue::Enqueue(callback, "RequestGetArenaName", std::pair{status, name});
//
// When SaveCallingFunction is set and an entry's first argument is a
// RequestStatus, the queued status is a new one: a status with values is
// combined with SUCCESS (a success code becomes 200, a failure keeps its code),
// then "caller" is set to the calling function's name. The producer's status
// is never changed.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "client_data/callbacks/match_connect_status.h"
#include "network/core/status/request_status.h"

namespace client_data::callbacks {

using network::core::status::RequestStatus;

// The argument that EnqueueDefault gives a callback parameter of type T (T
// decayed): the status for RequestStatus, DISCONNECT_FAILED_CONNECT for
// MatchConnectStatus, a present U{} for std::optional<U> (an optional count is
// 0, not absent) but an absent std::optional<std::string>, and the
// value-initialised T{} for everything else (zero, false, enumeration 0, zero
// times, default value records, null pointers, empty texts and containers).
// A type without a default does not compile.
template <class T>
struct CallbackDefault {
    static T Make(const RequestStatus&)
        requires std::is_default_constructible_v<T>
    {
        return T{};
    }
};
template <>
struct CallbackDefault<RequestStatus> {
    static RequestStatus Make(const RequestStatus& status) { return status; }
};
template <>
struct CallbackDefault<MatchConnectStatus> {
    static MatchConnectStatus Make(const RequestStatus&) { return MatchConnectStatus::DISCONNECT_FAILED_CONNECT; }
};
template <class U>
struct CallbackDefault<std::optional<U>> {
    static std::optional<U> Make(const RequestStatus&)
        requires std::is_default_constructible_v<U>
    {
        return U{};
    }
};
template <>
struct CallbackDefault<std::optional<std::string>> {
    static std::optional<std::string> Make(const RequestStatus&) { return std::nullopt; }
};

class CallbackQueue {
public:
    // One queued entry: the callback (may be empty) and its stored arguments.
    class CallbackObject {
    public:
        template <class... Args>
        CallbackObject(std::function<void(Args...)> callback, std::tuple<std::decay_t<Args>...> parameters)
            : entry_(std::make_unique<Entry<Args...>>(std::move(callback), std::move(parameters))) {}

        bool HasCallback() const noexcept { return entry_->HasCallback(); }
        // The first argument when it is a RequestStatus, else null.
        const RequestStatus* Status() const noexcept { return entry_->Status(); }
        RequestStatus* Status() noexcept { return entry_->Status(); }
        // Calls the callback with the stored arguments; nothing without one.
        void Invoke() { entry_->Invoke(); }

    private:
        struct EntryBase {
            virtual ~EntryBase() = default;
            virtual bool HasCallback() const noexcept = 0;
            virtual RequestStatus* Status() noexcept = 0;
            virtual void Invoke() = 0;
        };
        template <class... Args>
        struct Entry final : EntryBase {
            Entry(std::function<void(Args...)> c, std::tuple<std::decay_t<Args>...> p)
                : callback(std::move(c)), parameters(std::move(p)) {}
            bool HasCallback() const noexcept override { return static_cast<bool>(callback); }
            RequestStatus* Status() noexcept override {
                if constexpr (sizeof...(Args) > 0) {
                    if constexpr (std::is_same_v<std::tuple_element_t<0, std::tuple<std::decay_t<Args>...>>,
                                                 RequestStatus>) {
                        return &std::get<0>(parameters);
                    }
                }
                return nullptr;
            }
            void Invoke() override {
                if (callback) std::apply(callback, parameters);
            }
            std::function<void(Args...)> callback;
            std::tuple<std::decay_t<Args>...> parameters;
        };

        std::unique_ptr<EntryBase> entry_;
    };

    CallbackQueue() = delete;

    // Plain forms: zero to four values, in the callback's parameter order.
    template <class... Args>
        requires(sizeof...(Args) <= 4)
    static void Enqueue(const std::function<void(Args...)>& callback, std::string_view callingFunction,
                        std::type_identity_t<std::decay_t<Args>>... values) {
        LockCheckQueue(CallbackObject(callback, std::tuple<std::decay_t<Args>...>(std::move(values)...)),
                       callingFunction);
    }

    // Status and one, two or three results.
    template <class T1>
    static void Enqueue(const std::function<void(RequestStatus, T1)>& callback, std::string_view callingFunction,
                        std::pair<RequestStatus, std::decay_t<T1>> result) {
        Enqueue(callback, callingFunction, std::move(result.first), std::move(result.second));
    }
    template <class T1, class T2>
    static void Enqueue(const std::function<void(RequestStatus, T1, T2)>& callback, std::string_view callingFunction,
                        std::tuple<RequestStatus, std::decay_t<T1>, std::decay_t<T2>> result) {
        std::apply([&](auto&&... values) { Enqueue(callback, callingFunction, std::move(values)...); },
                   std::move(result));
    }
    template <class T1, class T2, class T3>
    static void Enqueue(const std::function<void(RequestStatus, T1, T2, T3)>& callback,
                        std::string_view callingFunction,
                        std::tuple<RequestStatus, std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>> result) {
        std::apply([&](auto&&... values) { Enqueue(callback, callingFunction, std::move(values)...); },
                   std::move(result));
    }

    // Two status pairs: the combined status, then both results.
    template <class T1, class T2>
    static void Enqueue(const std::function<void(RequestStatus, T1, T2)>& callback, std::string_view callingFunction,
                        std::pair<RequestStatus, std::decay_t<T1>> first,
                        std::pair<RequestStatus, std::decay_t<T2>> second) {
        Enqueue(callback, callingFunction, first.first + second.first,
                std::move(first.second), std::move(second.second));
    }

    // Queues the callback with a default for each parameter (CallbackDefault);
    // an empty callback queues nothing.
    template <class... Args>
    static void EnqueueDefault(const std::function<void(Args...)>& callback, const RequestStatus& status,
                               std::string_view callingFunction) {
        if (!callback) return;
        LockCheckQueue(CallbackObject(callback, std::tuple<std::decay_t<Args>...>(
                                                    CallbackDefault<std::decay_t<Args>>::Make(status)...)),
                       callingFunction);
    }

    // Stamps the entry's status (see the top of this file) and appends it.
    static void LockCheckQueue(CallbackObject entry, std::string_view callingFunction);

    // Copies of the status arguments of every queued entry, oldest first;
    // nothing is removed.
    static std::vector<RequestStatus> GetRequestStatuses();
    // Main thread: runs everything queued so far, in queue order. A callback
    // that throws is logged; the rest of the batch still runs.
    static void RunQueuedCallbacks();
    // Drops every queued entry without running it.
    static void ClearQueuedCallbacks();

    static bool SaveCallingFunction() noexcept { return saveCallingFunction_.load(std::memory_order_relaxed); }
    static void SetSaveCallingFunction(bool save) noexcept {
        saveCallingFunction_.store(save, std::memory_order_relaxed);
    }

private:
    static inline std::atomic<bool> saveCallingFunction_{true};
};

}  // namespace client_data::callbacks
