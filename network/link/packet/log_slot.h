#pragma once
// The log callback of a packet client or server: set from any thread, called
// from every thread of the link. A failing callback never ends a connection
// or a receive loop, so its errors are swallowed.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "network/link/packet/callbacks.h"
#include "platform/text/format.h"

namespace network::link::packet {

class LogSlot {
public:
    void Set(LogMessage logger) {
        auto stored = logger ? std::make_shared<const LogMessage>(std::move(logger)) : nullptr;
        std::lock_guard lock(mutex_);
        logger_ = std::move(stored);
    }

    bool IsSet() const {
        std::lock_guard lock(mutex_);
        return logger_ != nullptr;
    }

    void Log(LogType type, const std::string& message) const {
        std::shared_ptr<const LogMessage> logger;
        {
            std::lock_guard lock(mutex_);
            logger = logger_;
        }
        if (!logger)
            return;
        try {
            (*logger)(type, message);
        } catch (...) {
            // see the header
        }
    }

    // Composite formatting, done only when a callback is set.
    template <class A0, class... A>
    void Log(LogType type, std::string_view format, const A0& arg0, const A&... args) const {
        if (IsSet())
            Log(type, platform::text::Format(format, arg0, args...));
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const LogMessage> logger_;
};

}  // namespace network::link::packet
