#include "network/cache/registry/cache_lock.h"

namespace network::cache::registry {

namespace {
// Never destroyed: entries live until the end of the process and may be
// used while static objects are torn down.
std::recursive_mutex& ProcessCacheMutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}
}  // namespace

CacheLock::CacheLock() noexcept : mutex_(&ProcessCacheMutex()) {}

}  // namespace network::cache::registry
