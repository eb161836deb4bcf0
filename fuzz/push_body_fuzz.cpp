// Any bytes as a body the push server sent: read through a reader limited to
// them, decoded as a push and dispatched to the client's push handlers, exactly
// as the push client's message handler runs on its receive thread, with a user
// signed in. Every address points at a port that refuses connections and no
// configuration service is bound, so the caches' fetches fail at once. A body
// that is no push is dropped quietly; a push whose message its handler cannot
// read raises the reader's own errors, and a handler that meets missing data
// raises InvalidOperationError; the socket client catches and logs both (the
// push is lost, the connection stays) - caught here the same way. Anything
// else escaping, or a crash, is a finding.

#include <cstddef>
#include <cstdint>
#include <span>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/push/client/push_service.h"
#include "live_match/push_handlers/push_callbacks.h"
#include "common/settings/address_settings.h"
#include "network/link/serialization/word_bytes.h"
#include "platform/errors/errors.h"
#include "testing/http/service_double.h"

namespace {

bool SetUp() {
    static test_kit::http::RefusingPort refusing;
    const std::string nowhere = refusing.Url("/");
    common::settings::AddressSettings::OverrideAllEnvironments(
        {nowhere, "tcp://127.0.0.1:" + std::to_string(refusing.Port()), nowhere});
    client_data::callbacks::MyIdentifier::Set("fuzz-user");
    live_match::push_handlers::InstallPushCallbacks();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    static network::link::serialization::ReceiveBuffer buffer;
    auto reader = buffer.Load(std::span<const std::uint8_t>(data, size));
    try {
        client_data::push::PushService::HandlePushBody(reader, static_cast<std::uint32_t>(size));
    } catch (const platform::errors::Error&) {
        // what the socket client's handler guard logs
    }
    return 0;
}
