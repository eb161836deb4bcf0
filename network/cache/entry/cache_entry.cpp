/*
 * Holds the part of a cache entry that does not depend on its response type: class names for log
 * lines, entering and leaving the cache registry, and the text of timestamp warnings. RegisterSelf
 * runs during construction; if a construction step throws, MakeEntry calls DeregisterAfterFailure,
 * which acts only on an entry that got registered. Retire is the ordinary way out.
 */
#include "network/cache/entry/cache_entry.h"

#include <cstdint>
#include <typeinfo>

#include "common/containers/type_name.h"
#include "network/core/time/server_time.h"
#include "platform/text/format.h"
#include "platform/time/time_span.h"

namespace network::cache::entry {

namespace {
// The invariant long time "HH:mm:ss".
std::string LongTime(platform::time::DateTime time) {
    // Only eight characters are written and no terminator, hence the explicit length below.
    char text[9];
    const int parts[3] = {time.Hour(), time.Minute(), time.Second()};
    for (int i = 0; i < 3; ++i) {
        text[i * 3] = static_cast<char>('0' + parts[i] / 10);
        text[i * 3 + 1] = static_cast<char>('0' + parts[i] % 10);
        if (i < 2) text[i * 3 + 2] = ':';
    }
    return std::string(text, 8);
}
}  // namespace

std::string CacheEntry::ShortClassName() const { return common::containers::TypeShortName(typeid(*this)); }

std::string CacheEntry::ToString() const { return common::containers::TypeFullName(typeid(*this)); }

void CacheEntry::RegisterSelf(std::shared_ptr<registry::ICache> self) {
    registry::CacheManager::Register(std::move(self));
    // Set only after Register returns, so a throwing Register leaves nothing to undo.
    registered_ = true;
}

void CacheEntry::Retire() {
    registry::CacheManager::Deregister(*this);
    OnRetired();
}

void CacheEntry::DeregisterAfterFailure() noexcept {
    if (!registered_) return;
    registered_ = false;
    try {
        registry::CacheManager::Deregister(*this);
    } catch (...) {
        // Registered means its class has a list; nothing else can fail here.
    }
}

std::string CacheEntry::TimestampLogString(platform::time::DateTime oldTimestamp,
                                           platform::time::DateTime newTimestamp) {
    // Dividing as float keeps fractions: 25000 ticks give 2.5. It is negative when the new
    // timestamp is later.
    const float diff = static_cast<float>(oldTimestamp.Ticks() - newTimestamp.Ticks()) / 10000.0f;
    const std::int64_t offset =
        network::core::time::ServerTime::ServerOffset().Ticks() / platform::time::TimeSpan::kTicksPerMillisecond;
    return platform::text::Format("old ts {0}, new ts: {1} (diff: {2}ms) (ServerTime offset is {3}ms",
                                  LongTime(oldTimestamp), LongTime(newTimestamp), diff, offset);
}

}  // namespace network::cache::entry
