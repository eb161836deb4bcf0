/*
 * Fills a buffer from getrandom, looping until every byte is written or a failure other than an
 * interrupted call is raised.
 */
#include "common/random/strong_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/errors/errors.h"

namespace common::random::detail {

void FillStrongRandom(std::span<std::byte> out) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t n = getrandom(out.data() + filled, out.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw platform::errors::Error(std::string("The strong random source failed: ") + std::strerror(errno));
        }
        // getrandom may return fewer bytes than asked, so the next pass continues after those
        // already written.
        filled += static_cast<std::size_t>(n);
    }
}

}  // namespace common::random::detail
