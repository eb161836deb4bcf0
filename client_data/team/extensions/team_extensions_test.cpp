// The preparation of a team over squads and club records served by the
// loopback services: the weighted energy, morale and injury parts, the
// senior trainings of the current cycle (a bot reads no club), and the
// first failing step.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/team/data/team_manager.h"
#include "client_data/team/extensions/team_extensions.h"
#include "network/config/league/league_document.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/club/facilities.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/squad.h"

namespace client_data::team::extensions::test {
namespace {

using network::core::status::RequestStatus;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::player_data::Member;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;
namespace Club = ::Message::Services::Club;

// Exact binary fractions, so the sums compare exactly.
constexpr float E = 0.25f, M = 0.125f, F = 0.0625f, X = 0.03125f, I = 0.5f;

// Gives the tests a loaded league configuration, a way to serve a club under a team's id, and the
// configuration records that GetPreparation takes.
class PreparationTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        // The answer is set up before LeagueConfig is read below, and both come after the base
        // class's SetUp, since they use the inherited `config`.
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        // A fatal failure in SetUp keeps googletest from running the test body, so no row is
        // judged without a league configuration.
        ASSERT_TRUE(::Config::LeagueConfig::Get().Get().first.IsSuccess());
    }

    // With `withTraining` false the club has no training facility, which is not the same as a
    // facility without sessions: the first scores 0, the second only loses the training shares.
    void ServeClub(const std::string& id, const std::vector<Target>& targets, bool withTraining = true) {
        test_kit::player_data::ServeClubWithTrainings(service, id, targets, withTraining);
    }

    // The order is client, club, player, simulator. GetPreparation takes the weights from the
    // first and the training cycle from the second.
    PreparationConfigs Config() const {
        auto club = test_kit::player_data::ClubWithFacilityValues();
        // Set before ClubDocument takes the record, so that the document says 24 hours whether or
        // not it keeps a copy.
        club->TrainingFacility->CycleLengthHours = 24;
        return PreparationConfigs(::Config::ClientConfig::FromResponse(*test_kit::player_data::ClientWithPreparation()),
                                  test_kit::player_data::ClubDocument(club), test_kit::player_data::SquadPlayerConfig(),
                                  test_kit::player_data::IdentityEnergySimulator());
    }
};

// Worked sums: one senior training gives 0.25 + 0.125 + 0.5 + 0.0625 = 0.9375, where the injured
// bench player costs nothing, and a second training adds 0.03125. Half the energy and morale with
// an injured field player give 0.125 + 0.0625 + 0 + 0.0625 = 0.25. The bot row gives 1 + 0.5,
// because its training share fills up what the energy and morale weights leave of 1.
TEST_F(PreparationTest, TheWeightedPartsOfTheLineUpAndTheSeniorTrainingsOfTheCycle) {
    struct Row {
        const char* name;
        std::vector<Member> members;
        bool bot;
        std::optional<std::vector<Target>> trainings;  // none: a club without training facility
        float expected;
        bool readsClub;
    };
    const std::vector<Row> rows{
        {"one senior training", {{}, {.slot = test_kit::player_data::FormationSlot::BENCH, .injuryLeft = TimeSpan::FromDays(1)}},
         false, std::vector{Target::TEAM_SENIORS, Target::TEAM_JUNIORS}, E + M + I + F, true},
        {"two senior trainings", {{}}, false, std::vector{Target::TEAM_SENIORS, Target::PLAYER, Target::TEAM_SENIORS},
         E + M + I + F + X, true},
        {"no senior training", {{}}, false, std::vector{Target::TEAM_JUNIORS}, E + M + I, true},
        {"an injured field player and half the energy and morale",
         {{.energy = 0.5, .morale = 0.5, .injuryLeft = TimeSpan::FromDays(1)}}, false, std::vector{Target::TEAM_SENIORS},
         0.5f * E + 0.5f * M + F, true},
        {"a bot, whatever its trainings", {{}}, true, std::vector{Target::TEAM_SENIORS, Target::TEAM_SENIORS}, 1 + I, false},
        {"a club without training facility", {{}}, false, std::nullopt, 0.0f, true},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new id for each row keeps its cached team and club, and the count of its club calls,
        // apart from those of the other rows.
        const std::string id = Id("t" + std::to_string(index++));
        test_kit::player_data::ServeSquad(service, id, row.members, row.bot);
        // The bot row gets a club with two senior trainings as well, so its result shows that they
        // are ignored, not that they are absent.
        ServeClub(id, row.trainings.value_or(std::vector<Target>{}), row.trainings.has_value());
        const auto [status, preparation] =
            GetPreparation(data::TeamManager::Teams()->GetOrCreate(id), Config()).Get();
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_FLOAT_EQ(preparation, row.expected);
        EXPECT_EQ(Calls(test_kit::player_data::GetClubPath({id})), row.readsClub ? 1u : 0u);
    }
}

// Every row starts from a squad and a club that would score, then breaks one reply, so the 503 can
// only come from the path under test.
TEST_F(PreparationTest, EachFailingStepGivesItsStatusAndZero) {
    struct Row {
        const char* name;
        // Takes the id as an argument because the path to break depends on it, and the id is made
        // only inside the loop.
        std::function<void(test_kit::http::ServiceDouble&, const std::string&)> fail;
    };
    const std::vector<Row> rows{
        {"the player list", [](auto& service, const std::string& id) {
             service.Route(test_kit::player_data::GetPlayerByOwnerPath(id), Reply{.status = 503});
         }},
        {"the team record", [](auto& service, const std::string& id) {
             service.Route(test_kit::player_data::GetTeamPath({id}), Reply{.status = 503});
         }},
        {"the club record", [](auto& service, const std::string& id) {
             service.Route(test_kit::player_data::GetClubPath({id}), Reply{.status = 503});
         }},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string id = Id("t" + std::to_string(index++));
        test_kit::player_data::ServeSquad(service, id, {{}});
        ServeClub(id, {Target::TEAM_SENIORS});
        // Runs after the good replies are served, so that the 503 takes the place of the one for
        // its path, and before the first read of the team.
        row.fail(service, id);
        const auto [status, preparation] =
            GetPreparation(data::TeamManager::Teams()->GetOrCreate(id), Config()).Get();
        EXPECT_EQ(static_cast<int>(status.Code()), 503);
        // Compared exactly, since a failing step returns a literal 0 and not a partly added score.
        EXPECT_EQ(preparation, 0.0f);
    }
}

}  // namespace
}  // namespace client_data::team::extensions::test
