// How long a player record stays valid, and the energy that regenerates
// between fetches: both on a manual clock whose server clock runs ahead.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/data/player_test_support.h"
#include "client_data/runner/tracked_task.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/simulator/simulator_player.h"
#include "network/config/values/curves.h"
#include "platform/errors/errors.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/client_data/headless_loop.h"

namespace client_data::player::data::test {
namespace {

using network::cache::entry::MakeEntry;
using test_kit::cache::FakeDataExpirationSource;

// ---------------------------------------------------------------------------
// Expiry.

class PlayerExpiryTest : public PlayerDataTest {
protected:
    // A record holding `response` as fetched now, its condition computed.
    std::shared_ptr<PlayerData> Held(std::shared_ptr<PlayerResponse> response) {
        // The service gets the same response that the entry is made from, so a later refetch finds
        // an answer for this player.
        ServePlayers({response});
        auto player = MakeEntry<PlayerData>(response);
        EXPECT_TRUE(player->HasResponseAsync().Get().IsSuccess());
        return player;
    }
    // Whether a read `sinceStore` after the record was held fetches again.
    bool FetchesAt(const std::shared_ptr<PlayerData>& player, TimeSpan sinceStore) {
        // The time is set from storedAt rather than advanced, so several calls for one record
        // don't add up. For an end of 2 hours, the two calls of the test read at 1:59:59 and at
        // 2:00:01 after the store.
        clock.SetUtcNow(storedAt + sinceStore);
        // Only the difference in the read count matters, so requests made while the record was set
        // up don't disturb the answer.
        const std::size_t before = PlayerReads({player->Key()});
        // The read has to succeed whether it is answered from the record or by a fetch; only the
        // count tells the two apart.
        EXPECT_TRUE(player->HasResponseAsync().Get().IsSuccess());
        return PlayerReads({player->Key()}) > before;
    }

    // Device time of the store that FetchesAt measures from. A test has to set it before it calls
    // FetchesAt, and again for each new record.
    DateTime storedAt;
};

// The start lies four hours before the end: an end 2 hours ahead gives an analysis already running
// for 2 hours, and an end 1 hour back one that began 5 hours ago.
std::shared_ptr<::Message::Services::Player::AnalysisData> AnalysisEnding(DateTime end) {
    auto analysis = std::make_shared<::Message::Services::Player::AnalysisData>();
    analysis->Progress = std::make_shared<::Message::Services::Player::AnalysisProgressData>();
    analysis->Progress->Start = end - TimeSpan::FromHours(4);
    analysis->Progress->End = end;
    return analysis;
}

// Each id becomes an optional that holds a value. An empty argument gives an existing list without
// entries, not a null list.
std::shared_ptr<::Message::Services::Player::AcademyRecruitDataResponse> Recruit(std::vector<std::string> userIds) {
    auto recruit = std::make_shared<::Message::Services::Player::AcademyRecruitDataResponse>();
    recruit->UserIds = std::make_shared<std::vector<std::optional<std::string>>>(userIds.begin(), userIds.end());
    return recruit;
}

// Each row makes a record of its own and reads it one second before and one second after the
// expected end. Where several ends apply, the earliest counts: an analysis with 2 hours to go is
// cut to 5 minutes by a configured 5, while a configured 600 minutes leaves the 2 hours in force.
TEST_F(PlayerExpiryTest, EachRuleKeepsTheRecordUntilItsEarliestEnd) {
    struct Row {
        const char* name;
        // A function and not a finished response, because earlier rows move the clock by up to 30
        // days. The end of an analysis has to be worked out from the server time at the row's own
        // turn.
        std::function<void(PlayerResponse&)> shape;      // the response, stamped now on the server clock
        std::optional<FakeDataExpirationSource::Read> configuration;  // none: nothing configured
        std::optional<TimeSpan> validFor;                // none: no end of its own
    };
    const auto minutes = [](double m) { return TimeSpan::FromMinutes(m); };
    // Configured expirations count in minutes and apply by type name: with TeamData at 1 and
    // PlayerData at 5, the player record lasts 5 minutes, not 1.
    const std::vector<Row> rows{
        {"an analysis ending in 2 hours",
         [](PlayerResponse& p) { p.Analysis = AnalysisEnding(ServerTime::UtcNow() + TimeSpan::FromHours(2)); },
         std::nullopt, TimeSpan::FromHours(2)},
        {"a response stamped after its analysis ended",
         [](PlayerResponse& p) { p.Analysis = AnalysisEnding(ServerTime::UtcNow() - TimeSpan::FromHours(1)); },
         std::nullopt, std::nullopt},
        {"a recruit shown to two users, without owner",
         [](PlayerResponse& p) {
             // The one-minute limit needs both a missing owner and at least one user; the rows
             // below take away one of the two and lose the limit.
             p.Owner = std::nullopt;
             p.AcademyRecruitResponse = Recruit({"u1", "u2"});
         },
         std::nullopt, minutes(1)},
        {"that recruit with an analysis ending in 30 seconds",
         [](PlayerResponse& p) {
             p.Owner = std::nullopt;
             p.AcademyRecruitResponse = Recruit({"u1", "u2"});
             // 30 seconds is earlier than the recruit's one minute, so the analysis decides here.
             p.Analysis = AnalysisEnding(ServerTime::UtcNow() + TimeSpan::FromSeconds(30));
         },
         std::nullopt, TimeSpan::FromSeconds(30)},
        {"a recruit shown to nobody",
         [](PlayerResponse& p) {
             p.Owner = std::nullopt;
             p.AcademyRecruitResponse = Recruit({});
         },
         std::nullopt, std::nullopt},
        {"a recruit with an owner",
         [](PlayerResponse& p) { p.AcademyRecruitResponse = Recruit({"u1"}); }, std::nullopt, std::nullopt},
        {"a recruit whose owner is empty",
         [](PlayerResponse& p) {
             p.Owner = "";
             p.AcademyRecruitResponse = Recruit({"u1"});
         },
         std::nullopt, std::nullopt},
        {"a configured PlayerData expiration before the analysis ends",
         [](PlayerResponse& p) { p.Analysis = AnalysisEnding(ServerTime::UtcNow() + TimeSpan::FromHours(2)); },
         FakeDataExpirationSource::Success({{"TeamData", 1.0}, {"PlayerData", 5.0}}), minutes(5)},
        {"a configured PlayerData expiration after the analysis ends",
         [](PlayerResponse& p) { p.Analysis = AnalysisEnding(ServerTime::UtcNow() + TimeSpan::FromHours(2)); },
         FakeDataExpirationSource::Success({{"PlayerData", 600.0}}), TimeSpan::FromHours(2)},
        {"an unreadable client configuration",
         [](PlayerResponse&) {}, FakeDataExpirationSource::Failure(), TimeSpan::FromSeconds(10)},
    };
    // The margin has to stay below the shortest validity in the rows, 10 seconds, so that the
    // first read still falls after the store.
    const TimeSpan margin = TimeSpan::FromSeconds(1);
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The configuration has to be in place before the record is made and its condition
        // computed.
        if (row.configuration) expirations.SetDefault(*row.configuration);
        // A new id for each row keeps its read count and its answer apart from those of the other
        // rows.
        auto response = Player("p" + std::to_string(index++), Id("t1"));
        row.shape(*response);
        // The manual clock stands still between shaping the response and this line, so the ends
        // set by the row and storedAt are measured from one moment.
        storedAt = clock.UtcNow();
        const auto player = Held(response);
        if (row.validFor) {
            // The read before the end has to come first: the read after it fetches, and that would
            // store the record anew.
            EXPECT_FALSE(FetchesAt(player, *row.validFor - margin)) << "still valid just before its end";
            EXPECT_TRUE(FetchesAt(player, *row.validFor + margin)) << "fetched again just after it";
        } else {
            // Thirty days is far beyond the longest end in the rows, 2 hours.
            EXPECT_FALSE(FetchesAt(player, TimeSpan::FromDays(30))) << "no end of its own";
        }
        // Back to an empty configuration, or the next row without one of its own would inherit
        // this row's expiration.
        expirations.SetDefault(FakeDataExpirationSource::Success({}));
    }
}

// ---------------------------------------------------------------------------
// Energy.

class PlayerEnergyTest : public PlayerDataTest {};

// Energy is the stored value plus the rate times the days since the store, held at 1; the time to
// full is the rest divided by the rate. Half a day at 0.5 turns 0.2 into 0.45, which leaves 0.55 /
// 0.5 = 1.1 days. From 0.9, six hours would give 1.025, so the result is 1 with 0 days left. A
// clock set back counts as no time passed, so 0.3 stays 0.3.
TEST_F(PlayerEnergyTest, EnergyRegeneratesFromTheLastStoreUpToFull) {
    struct Row {
        const char* name;
        double stored;
        double regenPerDay;
        TimeSpan readAfter;  // a negative span sets the device clock back
        float energy;
        double daysToFull;
    };
    const std::vector<Row> rows{
        {"capped at full", 0.9, 0.5, TimeSpan::FromHours(6), 1.0f, 0.0},
        {"half a day", 0.2, 0.5, TimeSpan::FromHours(12), 0.45f, 1.1},
        {"right after the store", 0.2, 0.5, TimeSpan::Zero(), 0.2f, 1.6},
        {"the device clock set back", 0.3, 0.5, -TimeSpan::FromHours(5), 0.3f, 1.4},
    };
    const float tolerance = 1e-6f;
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto config = PlayerConfigWithRegen(row.regenPerDay);
        const auto player = MakeEntry<PlayerData>(Player("p" + std::to_string(index++), Id("t1"), row.stored));
        const DateTime storedAt = clock.UtcNow();
        EXPECT_EQ(player->LastEnergyUpdate(), storedAt) << "the store stamps the device clock";
        // Measured from this row's own store, since the clock keeps whatever time the row before
        // left on it.
        clock.SetUtcNow(storedAt + row.readAfter);

        const auto [status, energy] = player->GetEnergy(config).Get();
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_NEAR(energy, row.energy, tolerance);
        const auto [toFullStatus, toFull] = player->GetTimeToMaxEnergy(config).Get();
        EXPECT_TRUE(toFullStatus.IsSuccess());
        EXPECT_NEAR(toFull.TotalDays(), row.daysToFull, 1e-6);
    }
    // Both readings are worked out from the stored response, so none of the rows needs the
    // service.
    EXPECT_EQ(service.RequestCount(), 0u);
}

// Each store replaces the energy and its time stamp together. If the old stamp survived the
// refetch, the 0.3 would read as 0.55 after the 12 hours already passed.
TEST_F(PlayerEnergyTest, ARefetchRestartsFromTheNewlyStoredEnergy) {
    const auto config = PlayerConfigWithRegen(0.5);
    const auto stored = Player("p1", Id("t1"), 0.2);
    ServePlayers({stored});
    // The entry comes from the map, so that the later AddOrRefreshData for the same id reaches
    // this very object.
    const auto player = PlayerManager::Players()->GetOrCreate(Id("p1"));
    ASSERT_TRUE(player->HasResponseAsync().Get().IsSuccess());
    clock.Advance(TimeSpan::FromHours(12));
    EXPECT_NEAR(player->GetEnergy(config).Get().second, 0.45f, 1e-6f);

    ServePlayers({Player("p1", Id("t1"), 0.3)});
    player->RefreshCacheRequest()->SendAsync().Get();
    // The response keeps the energy as it was fetched; regeneration is added on reading and not
    // written back.
    EXPECT_EQ(player->Response()->Energy, 0.3);
    EXPECT_NEAR(player->GetEnergy(config).Get().second, 0.3f, 1e-6f) << "from the fetched value, not the regenerated one";
    clock.Advance(TimeSpan::FromHours(6));
    // Six hours after the refetch the old value would read 0.425. The new store gives 0.6 at once,
    // not 0.6 plus the 0.125 of those hours.
    PlayerManager::Players()->AddOrRefreshData(Player("p1", Id("t1"), 0.6));
    EXPECT_NEAR(player->GetEnergy(config).Get().second, 0.6f, 1e-6f) << "a store through the map restamps too";
}

// Regeneration comes first and the curve after it: 0.2 grows to 0.45 in half a day, and the curve
// gives 0.5 + 0.5 * 0.45 = 0.725.
TEST_F(PlayerEnergyTest, EffectiveEnergyFollowsTheConfiguredCurve) {
    auto simulator = std::make_shared<::Config::SimulatorConfig>();
    simulator->Player = std::make_shared<::Config::SimulatorPlayer>();
    // 0.5 at no energy, rising linearly to 1 at full energy.
    auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
    curve->StartX = 0;
    curve->StartY = 0.5;
    // A segment holds distances from the point before it, so this one runs from (0, 0.5) to (1,
    // 1).
    auto segment = std::make_shared<::Config::ConfigLinearSegment>();
    segment->DeltaX = 1;
    segment->DeltaY = 0.5;
    curve->Segments = std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>(1, segment);
    simulator->Player->EnergyEffect = curve;
    // The player configuration supplies the regeneration rate, the simulator configuration the
    // curve.
    const PlayerData::EnergyConfigs config(PlayerConfigWithRegen(0.5), simulator);

    const auto player = MakeEntry<PlayerData>(Player("p1", Id("t1"), 0.2));
    clock.Advance(TimeSpan::FromHours(12));
    const auto [status, effective] = player->GetEffectiveEnergy(config).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_NEAR(effective, 0.725f, 1e-6f) << "the curve at 0.45";
}

// A request body that reads the time to full energy without regeneration.
Task<> TimeToFullWithoutRegeneration(std::shared_ptr<PlayerData> player) {
    // The player is a by-value parameter, so the coroutine's frame keeps the entry alive while it
    // waits. At a rate of 0 the await throws, and the exception leaves this body.
    Task<std::pair<RequestStatus, TimeSpan>> reading = player->GetTimeToMaxEnergy(PlayerConfigWithRegen(0.0));
    (void)co_await reading;
}

TEST_F(PlayerEnergyTest, NoRegenerationHasNoTimeToFullAndARequestAroundItAnswersFail) {
    const auto player = MakeEntry<PlayerData>(Player("p1", Id("t1"), 0.4));
    // The missing 0.6 is not reached at a rate of 0 or below, so both rates throw instead of
    // giving a time.
    for (const double regenPerDay : {0.0, -0.5}) {
        EXPECT_THROW(player->GetTimeToMaxEnergy(PlayerConfigWithRegen(regenPerDay)).Get(), platform::errors::OverflowError);
    }
    EXPECT_NEAR(player->GetEnergy(PlayerConfigWithRegen(0.0)).Get().second, 0.4f, 1e-6f) << "energy itself still reads";

    test_kit::client_data::HeadlessLoop loop;
    std::vector<RequestStatus> answers;
    // The body above returns no value, yet the callback expects a time span as well; what is
    // checked is that the exception arrives here as a FAIL status.
    const std::function<void(RequestStatus, TimeSpan)> callback = [&answers](RequestStatus status, TimeSpan) {
        answers.push_back(status);
    };
    (void)runner::TrackedTask::Run(
        callback, [player] { return TimeToFullWithoutRegeneration(player); }, false, {},
        std::string("RequestGetTimeToMaxEnergy"));
    EXPECT_TRUE(loop.WaitUntil([&] { return !answers.empty(); }));
    // The callback has to be answered exactly once, also when the body throws.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Code(), RequestStatus::FAIL.Code());
}

}  // namespace
}  // namespace client_data::player::data::test
