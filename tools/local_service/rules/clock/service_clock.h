#pragma once
// The service clock's timed work. Rules add sources: each lists, from a
// world's records, the work that world has waiting (an upgrade's end, an
// auction's end, a shop rotation), so the list survives a restart with the
// records and what fell due while the service was down runs at the start.
//
// RunDue runs an account's work due by `now`, earliest first (equal times by
// identifier), each piece in a transaction of its own that is committed when
// it returns. A piece runs once: the records it changes no longer list it
// (and a pass never runs the same identifier and time twice). A piece that
// raises is tried again after the retry delay, then dropped after its last
// attempt with the line "Local service: dropped <identifier> of <account>
// after <n> attempts: <what>".

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "network/core/messages/event_list.h"
#include "platform/time/date_time.h"
#include "tools/local_service/push/push_server.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {

struct DueWork {
    std::string identifier;  // unique in its world, e.g. "facility-upgrade/TRANSFER"
    platform::time::DateTime time;
    // Does the work in the world's transaction; `time` is when it fell due.
    std::function<void(world::Transaction& world, platform::time::DateTime time)> run;
};

// The work a world has waiting, due or not.
using WorkSource = std::function<std::vector<DueWork>(const world::Transaction& world)>;

class ServiceClock {
public:
    using Log = std::function<void(const std::string&)>;

    // `store` outlives the clock; `log` may be empty.
    ServiceClock(world::WorldStore& store, Log log);
    // Stops the tick.
    ~ServiceClock();
    ServiceClock(const ServiceClock&) = delete;
    ServiceClock& operator=(const ServiceClock&) = delete;

    // Before the first RunDue.
    void AddSource(WorkSource source);
    // Where the pushes a piece queued go once its transaction has committed
    // and ended (null: dropped). Before the first RunDue.
    void PublishPushesWith(push::PushPublisher* publisher) { publisher_ = publisher; }

    // Runs the account's work due by `now`; nothing for an unknown account.
    void RunDue(std::string_view account, platform::time::DateTime now);
    // Runs every account's due work at the service clock's time once a second.
    void StartTicking();

    // The account's waiting work (retries at their retry time), earliest first.
    ::Message::Shared::EventList Pending(std::string_view account);

private:
    struct Entry {
        DueWork work;
        platform::time::DateTime at;  // the work's time, or its retry's
    };
    std::vector<Entry> Waiting(const world::Transaction& world);
    std::string Key(std::string_view account, const std::string& identifier) const;

    world::WorldStore& store_;
    const Log log_;
    std::vector<WorkSource> sources_;
    push::PushPublisher* publisher_ = nullptr;
    std::mutex mutex_;
    // By account and identifier: the failed pieces' next attempt.
    std::map<std::string, std::shared_ptr<::Message::Shared::EventData>> retries_;  // guarded by mutex_
    std::set<std::string> dropped_;                                                 // guarded by mutex_
    std::condition_variable stopping_;
    bool stop_ = false;  // guarded by mutex_
    std::thread tick_;
};

}  // namespace tools::local_service::rules
