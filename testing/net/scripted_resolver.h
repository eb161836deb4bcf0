#pragma once
// A resolver that answers what the test gave it, and can hold look-ups until
// the test releases them. A host it was given no answer for resolves as an
// address text or to nothing, as the system's does.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/resolver.h"

namespace test_kit::net {

class ScriptedResolver final : public platform::net::Resolver {
public:
    void Answer(const std::string& host, std::vector<platform::net::IpAddress> addresses);
    // Look-ups from now on wait until Release.
    void Hold();
    void Release();
    // True once `count` look-ups in all are waiting; false at the deadline.
    bool WaitUntilHeld(std::size_t count = 1, std::chrono::milliseconds deadline = std::chrono::seconds(10));
    // Runs on the looking-up thread at every look-up, before it is answered
    // (and outside the resolver's lock): a step a test takes just then.
    void OnLookUp(std::function<void(const std::string& host)> step);
    // Every host asked for, in order.
    std::vector<std::string> LookUps() const;

    std::vector<platform::net::IpAddress> Resolve(const std::string& host) override;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::vector<platform::net::IpAddress>> answers_;
    std::vector<std::string> lookUps_;
    bool held_ = false;
    std::function<void(const std::string&)> onLookUp_;
    std::size_t waiting_ = 0;
};

}  // namespace test_kit::net
