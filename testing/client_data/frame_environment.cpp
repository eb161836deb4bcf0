#include "testing/client_data/frame_environment.h"

#include "network/core/transport/service_communication.h"
#include "platform/http/exchanges_under_way.h"

namespace test_kit::client_data {

FrameEnvironment::FrameEnvironment(platform::time::DateTime start) : clock_(start) {}

FrameEnvironment::~FrameEnvironment() {
    // An exchange still under way (its service gone with the test) would hand
    // its end to this pool from the network thread while the pool goes. The
    // shared client is replaced instead, which ends them all and hands them
    // here at once; they run here, so what awaited them finishes rather than
    // staying suspended (and leaked) with the pool. An end may send again.
    for (int round = 0; round < 3 && platform::http::ExchangesUnderWay() > 0; ++round) {
        network::core::transport::ServiceCommunication::ResetHttpClient();
        pool_.RunAll();
    }
}

void FrameEnvironment::Advance(platform::time::TimeSpan span) {
    timers_.Advance(span);
    pool_.RunAll();
}

}  // namespace test_kit::client_data
