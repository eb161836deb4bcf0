// Any bytes as a body the push server sent: read through a reader limited to
// them, decoded as a push and dispatched to the landed receiver, exactly as
// the push client's message handler runs on its receive thread. A body that
// is no push is dropped quietly; a push whose message its handler cannot read
// raises the reader's own errors, which the socket client catches and logs
// (the push is lost, the connection stays) - caught here the same way.
// Anything else escaping, or a crash, is a finding.

#include <cstddef>
#include <cstdint>
#include <span>

#include "client_data/push/client/push_service.h"
#include "live_match/serialization/word_bytes.h"
#include "platform/errors/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static live_match::serialization::ReceiveBuffer buffer;
    auto reader = buffer.Load(std::span<const std::uint8_t>(data, size));
    try {
        client_data::push::PushService::HandlePushBody(reader, static_cast<std::uint32_t>(size));
    } catch (const platform::errors::Error&) {
        // what the socket client's handler guard logs
    }
    return 0;
}
