#pragma once
// Reads the three request-tracking events as the network manager delivers
// them after a frame.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace test_kit::client_data {

// Subscribes to OnRequestTriggered, OnRequestFinished and OnRequestTimeout for
// its lifetime. Deliveries are written "triggered <name> <discrete>",
// "finished <discrete>" and "timeout", the flag as true or false.
class FrameEventRecorder {
public:
    FrameEventRecorder();
    ~FrameEventRecorder();
    FrameEventRecorder(const FrameEventRecorder&) = delete;
    FrameEventRecorder& operator=(const FrameEventRecorder&) = delete;

    // Delivers the three events' queued deliveries in the frame's order and
    // returns what arrived (only this call's deliveries).
    std::vector<std::string> Deliver();

    struct Sink {
        void OnTriggered(const std::string& name, const bool& discrete);
        void OnFinished(const bool& discrete);
        void OnTimeout();

        std::mutex mutex;
        std::vector<std::string> lines;
    };

private:
    std::shared_ptr<Sink> sink_;
};

}  // namespace test_kit::client_data
