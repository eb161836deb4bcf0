#pragma once
// Cancellation sources and tokens, over std::stop_source / std::stop_token.

#include <functional>
#include <memory>
#include <stop_token>

#include "platform/time/time_span.h"

namespace platform::async {

// An infinite time-out (-1 ms): Delay waits until cancelled; CancelAfter disarms.
inline constexpr time::TimeSpan kInfiniteTimeout{-time::TimeSpan::kTicksPerMillisecond};

// A callback registered on a token; unregisters it when destroyed or reset.
// Destroying it while the callback runs on another thread waits for the callback.
class CancellationRegistration {
public:
    CancellationRegistration() noexcept = default;
    void Reset() noexcept { callback_.reset(); }

private:
    friend class CancellationToken;
    using Callback = std::stop_callback<std::function<void()>>;
    explicit CancellationRegistration(std::unique_ptr<Callback> callback) noexcept : callback_(std::move(callback)) {}
    std::unique_ptr<Callback> callback_;
};

// Tells work that its result is no longer wanted. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() noexcept = default;
    explicit CancellationToken(std::stop_token token) noexcept : token_(std::move(token)) {}
    static CancellationToken None() noexcept { return {}; }

    bool IsCancellationRequested() const noexcept { return token_.stop_requested(); }
    bool CanBeCanceled() const noexcept { return token_.stop_possible(); }
    // Raises OperationCanceledError once cancellation has been requested.
    void ThrowIfCancellationRequested() const;

    // Runs `callback` once when cancellation is requested: inside Cancel, on the
    // cancelling thread, or at once when it already was. The callback must not throw.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    const std::stop_token& StopToken() const noexcept { return token_; }

private:
    std::stop_token token_;
};

// The side that cancels. Copies share one source.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Cancels itself after `delay` (CancelAfter).
    explicit CancellationTokenSource(time::TimeSpan delay);

    CancellationToken Token() const noexcept;
    bool IsCancellationRequested() const noexcept;
    // Requests cancellation and runs the registered callbacks on this thread
    // before returning; later calls do nothing.
    void Cancel() noexcept;
    // Cancels on the default timer queue after `delay`, replacing the time set by
    // an earlier call; kInfiniteTimeout disarms it. A negative delay other than
    // kInfiniteTimeout raises ArgumentOutOfRangeError. The queue must outlive the source.
    void CancelAfter(time::TimeSpan delay);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform::async
