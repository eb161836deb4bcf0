/*
 * Checks the offset, the conversions and the measurement on a manual clock that moves only when a
 * test advances it. The measuring tests start the task, then answer its requests one by one
 * through a fake service, and read the result once the answers are in. Because the fake advances
 * the clock with each answer, round trips and stamps are exact and the expected offset can be
 * calculated to the tick.
 */
#include "network/core/time/server_time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "network/core/message/network_response.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace network::core::time {
namespace {

using network::core::requests::Request;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::TaskCompletionSource;

TimeSpan Ms(std::int64_t ms) {
    return TimeSpan(ms * TimeSpan::kTicksPerMillisecond);
}
TimeSpan Minutes(std::int64_t m) {
    return TimeSpan(m * TimeSpan::kTicksPerMinute);
}

const DateTime kNow = DateTime::FromCivil(2024, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);

class ServerTimeTest : public ::testing::Test {
protected:
    // The offset is shared by the whole process, and the first test expects it to start at zero.
    ~ServerTimeTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    platform::time::ManualClock clock{kNow};
    platform::time::ScopedClockOverride clockOverride{clock};
};

TEST_F(ServerTimeTest, OffsetAndNow) {
    EXPECT_EQ(ServerTime::ServerOffset(), TimeSpan::Zero());
    ServerTime::SetServerOffset(Minutes(5));
    EXPECT_EQ(ServerTime::ServerOffset(), Minutes(5));
    EXPECT_EQ(ServerTime::UtcNow(), kNow + Minutes(5));
    EXPECT_EQ(ServerTime::UtcNow().Kind(), DateTimeKind::Utc);

    // An offset as long as the whole date range carries the 2024 clock past the largest date.
    ServerTime::SetServerOffset(TimeSpan(DateTime::kMaxTicks));
    EXPECT_THROW(ServerTime::UtcNow(), platform::errors::ArgumentOutOfRangeError);  // no clamp here
}

TEST_F(ServerTimeTest, ConversionsAreInverseAndClampAtTheEnds) {
    // Kind Local differs from the UTC of the clock, so the check further down can tell a kept kind
    // from a replaced one.
    const DateTime local = DateTime::FromCivil(2024, 1, 2, 3, 4, 5, 6, DateTimeKind::Local);
    struct ConversionCase {
        const char* name;
        TimeSpan offset;
        DateTime in;
        DateTime toServer;
        DateTime toLocal;
    };
    const DateTime max = DateTime::MaxValue();
    const DateTime min = DateTime::MinValue();
    // Only the direction that would leave the range is clamped: with +5 min the largest time stays
    // put toward the server but moves back 5 minutes toward local. Subtracting the most negative
    // offset moves a time up, so it ends at the largest date.
    const std::vector<ConversionCase> cases = {
        {"+5 min", Minutes(5), local, local + Minutes(5), local - Minutes(5)},
        {"-5 min", Minutes(-5), local, local - Minutes(5), local + Minutes(5)},
        {"largest, positive offset", Minutes(5), max, max, max - Minutes(5)},
        {"smallest, positive offset", Minutes(5), min, min + Minutes(5), min},
        {"largest, negative offset", Minutes(-5), max, max - Minutes(5), max},
        {"smallest, negative offset", Minutes(-5), min, min, min + Minutes(5)},
        {"extreme offset", TimeSpan::MinValue(), local, min, max},
        {"extreme positive offset", TimeSpan::MaxValue(), local, max, min},
    };
    for (const ConversionCase& c : cases) {
        ServerTime::SetServerOffset(c.offset);
        EXPECT_EQ(ServerTime::ToServerUtc(c.in), c.toServer) << c.name;
        EXPECT_EQ(ServerTime::ToLocalUtc(c.in), c.toLocal) << c.name;
        EXPECT_EQ(LocalToServerTimeUtc(c.in), c.toServer) << c.name;
        EXPECT_EQ(ServerToLocalTimeUtc(c.in), c.toLocal) << c.name;
    }
    ServerTime::SetServerOffset(Minutes(5));
    // The round trip restores the time only because neither step clamps; from the largest date it
    // would come back 5 minutes early.
    EXPECT_EQ(ServerTime::ToLocalUtc(ServerTime::ToServerUtc(local)), local);
    EXPECT_EQ(ServerTime::ToServerUtc(local).Kind(), DateTimeKind::Local);  // the kind is kept
    EXPECT_EQ(ServerTime::ToServerUtc(max).Kind(), max.Kind());  // a clamp gives the limit itself
}

TEST_F(ServerTimeTest, TheOffsetMayBeReplacedWhileOtherThreadsConvert) {
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) ServerTime::SetServerOffset(Minutes(i % 2 == 0 ? 5 : -5));
        stop = true;
    });
    const DateTime local = DateTime::FromCivil(2024, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc);
    while (!stop) {
        const TimeSpan shift = ServerTime::ToServerUtc(local) - local;
        // Zero is allowed because this loop may convert before the writer's first store. Another
        // value would mean that a reader saw something that was never set.
        EXPECT_TRUE(shift == Minutes(5) || shift == Minutes(-5) || shift == TimeSpan::Zero());
    }
    writer.join();
}

// ---- Measuring the offset ----

// A response as the services send it: made at the service's clock.
struct Pong {
    DateTime Timestamp;
};
struct PongWithAccessor {
    DateTime stamp;
    DateTime Timestamp() const { return stamp; }
};
static_assert(TimestampedResponse<Pong>);
static_assert(TimestampedResponse<PongWithAccessor>);
static_assert(TimestampedResponse<network::core::message::NetworkResponse>);
// An int has neither a Timestamp member nor an accessor, so the concept must refuse it.
static_assert(!TimestampedResponse<int>);

// A service whose clock runs 300 s ahead of the manual clock; each call is
// answered when the test says so, after the time the test lets pass.
class AheadService {
public:
    explicit AheadService(platform::time::ManualClock& clock) : clock_(clock) {}

    std::function<std::shared_ptr<Request<std::shared_ptr<Pong>>>()> Creator() {
        // The creator and its requests hold a plain pointer to this service, so it has to outlive
        // the measurement.
        return [this] {
            return std::make_shared<Request<std::shared_ptr<Pong>>>([this] {
                // Runs when a request is sent, not when it is created, so Pending() counts calls
                // that are really under way.
                pending_.emplace_back();
                return pending_.back().GetTask();
            });
        };
    }
    std::size_t Pending() const { return pending_.size() - answered_; }
    void Answer(TimeSpan after, RequestStatusCode code = RequestStatusCode::OK) {
        clock_.Advance(after);
        // The stamp is taken after the clock has advanced, as if the service made its response at
        // the end of the wait.
        auto pong = std::make_shared<Pong>(Pong{clock_.UtcNow() + kAhead});
        pending_[answered_++].SetResult({RequestStatus(code), pong});
    }
    void Fail(const std::string& message) {
        pending_[answered_++].SetException(std::make_exception_ptr(std::runtime_error(message)));
    }

    static constexpr TimeSpan kAhead{300 * TimeSpan::kTicksPerSecond};

private:
    platform::time::ManualClock& clock_;
    // A deque keeps its elements in place when one is added at the back, so a source that is
    // already waiting is not moved by a later request.
    std::deque<TaskCompletionSource<std::pair<RequestStatus, std::shared_ptr<Pong>>>> pending_;
    // Also the index of the next source to settle: answers and failures go out in the order the
    // requests were sent.
    std::size_t answered_ = 0;
};

TEST_F(ServerTimeTest, MeasuresAServiceThatIsAhead) {
    AheadService service(clock);
    auto measuring = ServerTime::DetermineServerOffsetAsync<Pong>(service.Creator(), 5);
    ASSERT_EQ(service.Pending(), 1u);  // the warm-up goes alone
    service.Answer(Ms(400));
    ASSERT_EQ(service.Pending(), 5u);
    for (int i = 0; i < 5; ++i)
        service.Answer(Ms(10));  // uneven: stamps 10..50 ms into a 50 ms round trip
    ServerOffsetMeasurement m = measuring.Get();
    EXPECT_TRUE(m.Measured);
    // The 400 ms warm-up must stay outside the round trip. If it were included, half the trip
    // would be 225 ms instead of 25, and the error 30 + 225 - 50 = 205 ms would break this bound.
    EXPECT_LE(std::llabs((m.Offset - AheadService::kAhead).Ticks()), Ms(100).Ticks());
    EXPECT_EQ(m.Offset,
              AheadService::kAhead + Ms(5));  // average 30 ms + half of 50 ms, minus 50 ms
}

TEST_F(ServerTimeTest, AFailedMeasurementIsReportedAsSuch) {
    AheadService service(clock);
    auto measuring = ServerTime::DetermineServerOffsetAsync<Pong>(service.Creator(), 3);
    service.Answer(Ms(10),
                   RequestStatusCode::HttpServiceUnavailable);  // the warm-up's outcome is ignored
    service.Answer(Ms(10));
    // One failed answer among three is enough to drop the whole measurement; the two good stamps
    // are not averaged on their own.
    service.Answer(Ms(10), RequestStatusCode::HttpServiceUnavailable);
    service.Answer(Ms(10));
    ServerOffsetMeasurement m = measuring.Get();
    EXPECT_FALSE(m.Measured);
    EXPECT_EQ(m.Offset, TimeSpan::Zero());
}

TEST_F(ServerTimeTest, NothingToMeasure) {
    AheadService service(clock);
    for (const int count : {0, -1}) {
        auto m = ServerTime::DetermineServerOffsetAsync<Pong>(service.Creator(), count).Get();
        EXPECT_FALSE(m.Measured);
        EXPECT_EQ(m.Offset, TimeSpan::Zero());
    }
    // The count is checked before the creator is called, so not even the warm-up goes out.
    EXPECT_EQ(service.Pending(), 0u);
    EXPECT_FALSE(ServerTime::DetermineServerOffsetAsync<Pong>(nullptr, 5).Get().Measured);
}

TEST_F(ServerTimeTest, AnErrorOfARequestFailsTheTask) {
    AheadService service(clock);
    auto measuring = ServerTime::DetermineServerOffsetAsync<Pong>(service.Creator(), 2);
    service.Answer(Ms(10));
    // The warm-up has succeeded by now, so this error belongs to the first request of the group
    // and has to pass through the group to the measuring task.
    service.Fail("connection reset");
    service.Answer(Ms(10));
    EXPECT_THROW(measuring.Get(), std::runtime_error);
}

TEST_F(ServerTimeTest, ManyAnswersAverageWithoutOverflow) {
    // Twenty present-day tick counts sum beyond 64 bits.
    AheadService service(clock);
    auto measuring = ServerTime::DetermineServerOffsetAsync<Pong>(service.Creator(), 20);
    service.Answer(Ms(1));
    for (int i = 0; i < 20; ++i) service.Answer(Ms(2));
    // Stamps 2..40 ms into a 40 ms round trip: average 21, plus 20, minus 40.
    EXPECT_EQ(measuring.Get().Offset, AheadService::kAhead + Ms(1));
}

}  // namespace
}  // namespace network::core::time
