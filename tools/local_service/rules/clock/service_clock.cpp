/*
 * Runs the timed work that the added sources list for an account, one piece per transaction, and
 * keeps retries and drops in memory. RunDue opens a transaction, has Waiting gather and sort the
 * pieces, runs the first one due, commits, delivers its pushes and starts over until nothing is
 * due. Pending turns the same list into events without running it, and the tick thread calls
 * RunDue for the store's accounts. One mutex guards retries, drops and the stop flag; sources and
 * publisher are read without it, so they must be set before the first pass.
 */
#include "tools/local_service/rules/clock/service_clock.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "platform/time/clock.h"
#include "tools/local_service/push/push_outbox.h"

namespace tools::local_service::rules {

using platform::time::DateTime;
using ::Message::Shared::EventData;

ServiceClock::ServiceClock(world::WorldStore& store, Log log) : store_(store), log_(std::move(log)) {}

ServiceClock::~ServiceClock() {
    {
        // The block gives the mutex back before the join, because the tick thread has to take it
        // again to see stop_ and end.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopping_.notify_all();
    if (tick_.joinable()) tick_.join();
}

void ServiceClock::AddSource(WorkSource source) { sources_.push_back(std::move(source)); }

std::string ServiceClock::Key(std::string_view account, const std::string& identifier) const {
    return std::string(account) + '\n' + identifier;
}

std::vector<ServiceClock::Entry> ServiceClock::Waiting(const world::Transaction& world) {
    std::vector<Entry> waiting;
    for (const WorkSource& source : sources_) {
        for (DueWork& work : source(world)) {
            const std::string key = Key(world.Account(), work.identifier);
            DateTime at = work.time;
            {
                std::lock_guard lock(mutex_);
                // Drops are held in this object alone, so a new clock over the same records lists
                // the piece again.
                if (dropped_.contains(key)) continue;
                if (const auto retry = retries_.find(key); retry != retries_.end()) at = retry->second->Time;
            }
            waiting.push_back({std::move(work), at});
        }
    }
    std::sort(waiting.begin(), waiting.end(), [](const Entry& a, const Entry& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.work.identifier < b.work.identifier;
    });
    return waiting;
}

void ServiceClock::RunDue(std::string_view account, DateTime now) {
    if (sources_.empty()) return;
    // Entered before a piece runs, so a failed piece is not tried twice in one pass and a piece
    // that leaves its records unchanged cannot keep the loop going. The time is the due time, not
    // the retry time.
    std::set<std::pair<std::string, std::int64_t>> ran;
    for (;;) {
        // Before the transaction, so that it ends first: the piece's pushes go out after.
        push::Outbox outbox;
        std::optional<world::Transaction> world = store_.Begin(account);
        if (!world) return;
        // Listed again each time: a piece may end or add others.
        std::vector<Entry> waiting = Waiting(*world);
        const auto next = std::find_if(waiting.begin(), waiting.end(), [&](const Entry& entry) {
            return entry.at <= now && !ran.contains({entry.work.identifier, entry.work.time.Ticks()});
        });
        if (next == waiting.end()) return;
        ran.insert({next->work.identifier, next->work.time.Ticks()});
        const std::string key = Key(account, next->work.identifier);
        try {
            next->work.run(*world, next->work.time);
            world->Commit(now);
            outbox.Seal();
            world.reset();
            outbox.DeliverTo(publisher_);
            std::lock_guard lock(mutex_);
            retries_.erase(key);
        } catch (const std::exception& error) {
            std::lock_guard lock(mutex_);
            // A first failure creates a null entry here, and failed then starts as attempt 0 at
            // now. failed is a shared pointer of its own, so the log line can still read it after
            // the erase has destroyed what retry refers to.
            auto& retry = retries_[key];
            const auto failed = retry ? retry : std::make_shared<EventData>(next->work.identifier, now, 0);
            if (failed->IsLastAttempt()) {
                retries_.erase(key);
                dropped_.insert(key);
                if (log_) {
                    log_("Local service: dropped " + next->work.identifier + " of " + std::string(account) + " after " +
                         std::to_string(failed->Attempt + 1) + " attempts: " + error.what());
                }
            } else {
                retry = failed->Retry();
            }
        }
    }
}

void ServiceClock::StartTicking() {
    tick_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!stopping_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
            // RunDue locks the same mutex, which is not recursive, so holding it across the pass
            // would deadlock.
            lock.unlock();
            const DateTime now = platform::time::CurrentClock().UtcNow();
            for (const std::string& account : store_.Accounts()) RunDue(account, now);
            lock.lock();
        }
    });
}

::Message::Shared::EventList ServiceClock::Pending(std::string_view account) {
    ::Message::Shared::EventList list;
    std::optional<world::Transaction> world = store_.Begin(account);
    if (!world) return list;
    for (const Entry& entry : Waiting(*world)) {
        std::uint8_t attempt = 0;
        {
            std::lock_guard lock(mutex_);
            if (const auto retry = retries_.find(Key(account, entry.work.identifier)); retry != retries_.end())
                attempt = retry->second->Attempt;
        }
        list.Events->push_back(std::make_shared<EventData>(entry.work.identifier, entry.at, attempt));
    }
    return list;
}

}  // namespace tools::local_service::rules
