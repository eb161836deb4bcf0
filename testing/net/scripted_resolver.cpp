/*
 * Answers look-ups from a table under one mutex, with a single condition variable serving both
 * directions: a held look-up announces itself to WaitUntilHeld, and Release wakes the look-ups.
 */
#include "testing/net/scripted_resolver.h"

namespace test_kit::net {

void ScriptedResolver::Answer(const std::string& host, std::vector<platform::net::IpAddress> addresses) {
    std::lock_guard lock(mutex_);
    answers_[host] = std::move(addresses);
}

void ScriptedResolver::Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void ScriptedResolver::Release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

bool ScriptedResolver::WaitUntilHeld(std::size_t count, std::chrono::milliseconds deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, deadline, [&] { return waiting_ >= count; });
}

std::vector<std::string> ScriptedResolver::LookUps() const {
    std::lock_guard lock(mutex_);
    return lookUps_;
}

void ScriptedResolver::OnLookUp(std::function<void(const std::string& host)> step) {
    std::lock_guard lock(mutex_);
    onLookUp_ = std::move(step);
}

std::vector<platform::net::IpAddress> ScriptedResolver::Resolve(const std::string& host) {
    std::function<void(const std::string&)> step;
    {
        std::lock_guard lock(mutex_);
        // Copied out so that the step runs unlocked and may itself call Hold or Answer without
        // deadlocking.
        step = onLookUp_;
    }
    if (step) step(host);
    std::unique_lock lock(mutex_);
    lookUps_.push_back(host);
    if (held_) {
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !held_; });
        --waiting_;
    }
    // Searched only after the hold ends, so an answer given during the hold still counts. A
    // scripted empty list also wins over parsing the host as an address.
    if (const auto found = answers_.find(host); found != answers_.end())
        return found->second;
    if (const auto literal = platform::net::IpAddress::Parse(host))
        return {*literal};
    return {};
}

}  // namespace test_kit::net
