/*
 * Tests the clock through a fixture whose source lists a named piece until a marker record for it
 * is in the store. Running a piece notes its name in ran and then puts the marker, while a name
 * starting with "fails" throws before the marker is written and so stays listed. The tests fill
 * pieces, call Open and hand explicit times to RunDue, so they need neither the tick nor real
 * waiting.
 */
#include "tools/local_service/rules/clock/service_clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/messages/game_account/game_account.h"
#include "testing/fs/temporary_folder.h"

namespace tools::local_service::rules {
namespace {

using ::Message::Services::GameAccount::GameAccountResponse;
using platform::time::DateTime;
using platform::time::TimeSpan;

const DateTime kStart = DateTime::FromCivil(2020, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
DateTime At(int seconds) { return kStart + TimeSpan::FromTicks(seconds * TimeSpan::kTicksPerSecond); }

// Work named by identifier and due time; a piece is done when its marker
// record is in the world, so the world alone says what is left.
class ClockFixture : public ::testing::Test {
protected:
    void Open(std::optional<std::filesystem::path> folder) {
        // The old clock holds a reference to the old store, so it has to go before the store is
        // replaced. Opening the same folder again acts as a restart: the markers come from the
        // records, while the clock's own retries and drops start empty.
        clock.reset();
        store = std::make_unique<world::WorldStore>(
            folder, std::vector<const world::MessageClass*>{&world::kMessageClass<GameAccountResponse>});
        store->Create("user", kStart);
        clock = std::make_unique<ServiceClock>(*store, [this](const std::string& line) { lines.push_back(line); });
        clock->AddSource([this](const world::Transaction& world) {
            std::vector<DueWork> work;
            for (const auto& [identifier, time] : pieces) {
                if (world.Find(GameAccountResponse::Desc(), "done-" + identifier)) continue;
                work.push_back({identifier, time, [this, identifier](world::Transaction& w, DateTime) {
                                    // Noted before the throw, so ran counts attempts and not just
                                    // successes.
                                    ran.push_back(identifier);
                                    if (identifier.starts_with("fails")) throw std::runtime_error("broken");
                                    GameAccountResponse marker;
                                    marker.Identifier = "done-" + identifier;
                                    w.Put(marker);
                                }});
            }
            return work;
        });
    }

    std::map<std::string, DateTime> pieces;
    std::vector<std::string> ran;
    std::vector<std::string> lines;
    std::unique_ptr<world::WorldStore> store;
    // Declared after store so that it is destroyed first, as it refers to the store.
    std::unique_ptr<ServiceClock> clock;
};

TEST_F(ClockFixture, DueWorkRunsOnceInTimeOrderAlsoAcrossARestart) {
    test_kit::fs::TemporaryFolder data;
    pieces = {{"c", At(30)}, {"a", At(10)}, {"b", At(20)}, {"d", At(100)}};
    Open(data.Path());
    clock->RunDue("user", At(25));
    EXPECT_THAT(ran, ::testing::ElementsAre("a", "b"));
    clock->RunDue("user", At(25));
    EXPECT_THAT(ran, ::testing::ElementsAre("a", "b"));
    // At second 25 "a" (10) and "b" (20) have run; "c" (30) and "d" (100) are still listed though
    // not yet due.
    EXPECT_EQ(clock->Pending("user").Events->size(), 2u);

    // The service was down past "c" and "d": the first pass after the start runs both.
    Open(data.Path());
    ran.clear();
    clock->RunDue("user", At(200));
    EXPECT_THAT(ran, ::testing::ElementsAre("c", "d"));
    EXPECT_TRUE(clock->Pending("user").Events->empty());
    clock->RunDue("nobody", At(200));
}

TEST_F(ClockFixture, RaisingWorkIsRetriedThenDroppedWithItsLine) {
    pieces = {{"fails", At(0)}, {"later", At(1)}};
    Open(std::nullopt);
    clock->RunDue("user", At(1));
    // The failure does not hold up the next piece, and waits its retry delay.
    EXPECT_THAT(ran, ::testing::ElementsAre("fails", "later"));
    clock->RunDue("user", At(2));
    EXPECT_EQ(ran.size(), 2u);
    const auto pending = clock->Pending("user");
    ASSERT_EQ(pending.Events->size(), 1u);
    EXPECT_EQ(pending.Events->front()->Attempt, 1);
    // The piece failed in the pass at second 1, and its retry is set five seconds after that pass,
    // not after its due time of 0.
    EXPECT_EQ(pending.Events->front()->Time, At(6));

    // Passes at seconds 6, 11 and so on up to 96. The ten runs are the first one at second 1 and
    // nine retries; the passes left over show that a dropped piece does not come back.
    for (int i = 1; i < 20; ++i) clock->RunDue("user", At(1 + 5 * i));
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "fails"), 10);
    EXPECT_THAT(lines, ::testing::ElementsAre("Local service: dropped fails of user after 10 attempts: broken"));
    EXPECT_TRUE(clock->Pending("user").Events->empty());
}

}  // namespace
}  // namespace tools::local_service::rules
