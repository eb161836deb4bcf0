/*
 * Subscribes a private sink to OnLogout on construction, takes it off again on destruction, and
 * hands out copies of what arrived in between. The sink's mutex guards the list, as events may
 * arrive on one thread while a test reads on another.
 */
#pragma once
// Every delivery of OnLogout while the recorder lives: status, forced, thread.

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "network/core/status/request_status.h"

namespace test_kit::session {

class LogoutRecorder {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Events = ::client_data::events::SubscribableEventManager;
    struct Call {
        RequestStatus status;
        bool forced;
        std::thread::id thread;
    };
    LogoutRecorder() { Events::OnLogout().Subscribe(sink_, &Sink::On); }
    ~LogoutRecorder() { Events::OnLogout().Desubscribe(sink_, &Sink::On); }
    // A copy would share the sink, and whichever object died first would desubscribe it for both.
    LogoutRecorder(const LogoutRecorder&) = delete;
    LogoutRecorder& operator=(const LogoutRecorder&) = delete;

    std::vector<Call> Calls() const {
        std::lock_guard lock(sink_->mutex);
        return sink_->calls;
    }

private:
    struct Sink {
        void On(RequestStatus status, bool forced) {
            std::lock_guard lock(mutex);
            // The thread id is taken inside the handler, so it names the delivering thread.
            calls.push_back(Call{std::move(status), forced, std::this_thread::get_id()});
        }
        mutable std::mutex mutex;
        std::vector<Call> calls;
    };
    std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

}  // namespace test_kit::session
