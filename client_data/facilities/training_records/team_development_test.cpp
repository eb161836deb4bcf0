// The team's development on values built here, its factories over the player
// map against the loopback player service, and the latest performed training.
//
// Developments use the kit's player document: the main position
// CENTER_MIDFIELDER weighs FINISHING alone, so a player's achieved average is
// the whole part of that skill.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/translation/translation_manager.h"
#include "platform/errors/errors.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/player_config.h"

namespace client_data::facilities {
namespace {

using ::testing::ElementsAre;
using player::containers::PlayerDevelopmentType;
using SkillType = ::Enum::Services::Player::SkillType;
using Language = ::Enum::Shared::TranslationLanguage;
using Record = TeamDevelopmentDataContainer;
namespace P = ::Message::Services::Player;

std::shared_ptr<const ::Config::PlayerConfig> PlayerDocument() {
    return test_kit::player_data::ContainerPlayerConfig();
}
// Only the number of best players is filled in. The default of 20 leaves ten of the squad's thirty
// outside the average, so a change of order can bring another player in.
DevelopmentTeamConfigs TeamConfig(std::uint32_t bestPlayers = 20) {
    auto config = std::make_shared<::Config::TeamConfig>();
    config->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    config->AverageSkill->BestPlayers = bestPlayers;
    return DevelopmentTeamConfigs(config);
}

// The defaults describe a player with no skill change, so a test names only the fields it is
// about.
struct Dev {
    std::string guid;
    std::string lastName = "Smith";
    double finishingAfter = 61.5;  // the achieved average is its whole part
    // The skill before is finishingAfter less this: 61.5 with a change of 1.0 was 60.5, so the
    // achieved average rose from 60 to 61. With 61.9 and 0.6 it was 61.3 and the whole part did
    // not move.
    double finishingChange = 0;
    // Passing has no weight in the main position, so this moves the summed gains but never the
    // achieved average.
    double passingChange = 0;
    bool academy = false;
    float energy = 0.1f;
};

PlayerDevelopmentDataContainer Development(const Dev& d) {
    P::PlayerResponse player;
    // The values are the skills after the development. All but finishing stay at 40, and the
    // document gives them no weight.
    test_kit::player_data::GiveSkills(player, {40, 40, 40, d.finishingAfter, 40, 40, 40, 40, 40, 40});
    return PlayerDevelopmentDataContainer(
        player::containers::PlayerDocumentConfig(PlayerDocument()), d.guid, "First", d.lastName, 1, nullptr,
        player.Skills,
        test_kit::player_data::SkillChanges({{SkillType::FINISHING, d.finishingChange}, {SkillType::PASSING, d.passingChange}}),
        ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER, d.academy, d.energy, PlayerDevelopmentType::TRAINING,
        {});
}
// Keeps the given order, so the order seen in a record comes from its own sorting.
Developments Developed(const std::vector<Dev>& devs) {
    auto made = std::make_shared<std::vector<PlayerDevelopmentDataContainer>>();
    for (const Dev& d : devs) made->push_back(Development(d));
    return made;
}

// Thirty players "p0" to "p29" at 40 to 69: the best 20 sum to 1190, 59 and 10 of 20.
DevelopmentPlayerSkills Squad() {
    // The pairs need not agree with the skills in a Dev: p29 stands at 69 here while his
    // development achieves 61. The record uses only the difference between his two averages, which
    // is taken off the 69.
    auto skills = std::make_shared<std::vector<DevelopmentPlayerSkill>>();
    for (int i = 0; i < 30; ++i) skills->emplace_back("p" + std::to_string(i), 40 + i);
    return skills;
}

// Joins both figures in one value, so a single expectation compares the whole part and the
// progress together.
std::pair<std::int32_t, std::int32_t> Average(const player::containers::AverageSkillDataContainer& average) {
    return {average.AchievedSkill(), average.ProgressToNextSkill()};
}

// Each case feeds the same squad as the skills after the development, so the new average stays at
// 59 and 10, and the cases differ in the average before and in the sums.
TEST(TeamDevelopmentTest, SumsAveragesAndEnergy) {
    using Pair = std::pair<std::int32_t, std::int32_t>;
    // Two sessions for p29 take his pair from 69 to 67, so the best 20 sum to 1188, which is 59
    // and 8. Two gains of 0.6 add up to 1.2 and are cut to 1, for seniors or juniors alike.
    const struct {
        const char* name;
        // The outer list holds sessions and the inner one the players of a session.
        std::vector<std::vector<Dev>> sessions;
        // Also picks the factory: the flag can be given to FromTraining, while Combined passes
        // false on its own.
        bool unchanged;
        Pair previous;
        std::int32_t seniors;
        std::int32_t juniors;
    } cases[] = {
        {"a rise of 1 lowers the pair by 1", {{{.guid = "p29", .finishingChange = 1.0}}}, false, {59, 9}, 1, 0},
        // p10 (50) falls to 47 and p9 (49) takes his place: 1189, not 1187.
        {"the best 20 are chosen anew", {{{.guid = "p10", .finishingChange = 3.0}}}, false, {59, 9}, 3, 0},
        {"float gains alone change only the sums",
         {{{.guid = "p29", .finishingAfter = 61.9, .finishingChange = 0.6, .passingChange = 0.6}}}, false, {59, 10}, 1, 0},
        {"a loss of 0.4 gives 0", {{{.guid = "p29", .passingChange = -0.4}}}, false, {59, 10}, 0, 0},
        {"academy gains go to the juniors",
         {{{.guid = "p29", .finishingAfter = 61.9, .finishingChange = 0.6, .passingChange = 0.6, .academy = true}}},
         false, {59, 10}, 0, 1},
        {"average skill unchanged", {{{.guid = "p29", .finishingChange = 1.0}}}, true, {59, 10}, 1, 0},
        {"a player without a pair lowers nothing", {{{.guid = "stranger", .finishingChange = 1.0}}}, false, {59, 10}, 1, 0},
        {"a player of two sessions counts twice",
         {{{.guid = "p29", .finishingChange = 1.0}}, {{.guid = "p29", .finishingChange = 1.0}}}, false, {59, 8}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Developments> sessions;
        for (const auto& session : c.sessions) sessions.push_back(Developed(session));
        // FromTraining takes one list, so a case with the flag set uses its first session only.
        const Record record =
            c.unchanged ? Record::FromTraining(TeamAndPlayerConfigs(TeamConfig().Value1(), PlayerDocument()),
                                               TrainingSessionSnapshot(), sessions.front(), Squad(), nullptr, true)
                        : Record::Combined(TeamConfig(), sessions, Squad(), nullptr);
        EXPECT_EQ(Average(record.NewAverageSkill()), (Pair{59, 10}));
        EXPECT_EQ(Average(record.PreviousAverageSkill()), c.previous);
        EXPECT_EQ(record.SumIndividualSkillUpsSeniors(), c.seniors);
        EXPECT_EQ(record.SumIndividualSkillUpsJuniors(), c.juniors);
        EXPECT_EQ(record.AverageMoraleDifference(), 0);
        // Holds because every session in the table has exactly one player; a session with more
        // would need a real count.
        EXPECT_EQ(record.PlayerDevelopments()->size(), c.sessions.size());
        // The null progress list passed in must come back as an empty one. A fatal check, since
        // the next line dereferences it.
        ASSERT_NE(record.DailyChallengeProgress(), nullptr);
        EXPECT_TRUE(record.DailyChallengeProgress()->empty());
    }
}

TEST(TeamDevelopmentTest, EnergyMeanMoraleAndEdges) {
    // The energies add up to -0.31, and half of that is the mean. A negative mean is used because
    // it tells cutting toward zero from rounding down, which would give -16.
    const Record record = Record::FromMatchDevelopment(
        TeamConfig(), Developed({{.guid = "a", .energy = -0.11f}, {.guid = "b", .energy = -0.2f}}), Squad());
    EXPECT_EQ(record.AverageEnergyDifference(), -15) << "a mean of -0.155";
    EXPECT_EQ(record.AverageMoraleDifference(), 0);

    // One empty session goes straight to the constructor, while no sessions at all take the
    // joining path; both must end in the same error.
    EXPECT_THROW(Record::Combined(TeamConfig(), {Developed({})}, Squad(), nullptr), platform::errors::InvalidOperationError)
        << "the mean energy of nobody";
    EXPECT_THROW(Record::Combined(TeamConfig(), {}, Squad(), nullptr), platform::errors::InvalidOperationError);

    // Cleared first, so that the warning found below can only come from the record built next.
    test_kit::logging::LogCapture::Instance().Clear();
    // The player has a rise of 1 but no pair to lower, so both averages are built from zero
    // players.
    const Record noPairs = Record::Combined(TeamConfig(), {Developed({{.guid = "p1", .finishingChange = 1.0}})},
                                            std::make_shared<std::vector<DevelopmentPlayerSkill>>(), nullptr);
    EXPECT_EQ(noPairs.NewAverageSkill().AchievedSkill(), 0);
    EXPECT_EQ(noPairs.PreviousAverageSkill().AchievedSkill(), 0);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("invalid stepsRequired"));

    const auto progress = std::make_shared<std::vector<TrainingRewardTrackProgressDataContainer>>(
        1, TrainingRewardTrackProgressDataContainer("Train", 2));
    // Compares the pointers, not the contents: a list that was given is kept and shared, not
    // copied.
    const Record withProgress = Record::Combined(TeamConfig(), {Developed({{.guid = "p1"}})}, Squad(), progress);
    EXPECT_EQ(withProgress.DailyChallengeProgress(), progress);

    // A default record must be readable without null checks, since callers receive it after a
    // failure.
    const Record empty;
    EXPECT_TRUE(empty.PlayerDevelopments()->empty());
    EXPECT_TRUE(empty.DailyChallengeProgress()->empty());
    EXPECT_EQ(empty.AverageEnergyDifference(), 0);
}

TEST(TeamDevelopmentTest, LastNamesByTheCurrentLanguagesCollation) {
    // The interface language is process-wide state, so it is saved here and put back at the end
    // for the tests that follow. The checks between are non-fatal, so a mismatch still reaches the
    // last line.
    const Language previous = translation::TranslationSettings::CurrentLanguage();
    // Gives back the ids in record order. The language must be set before the record is built,
    // because the sorting happens in the constructor. In the names, the literal is split after the
    // escaped letter, since the d, e or b that follows would be read as further hex digits.
    const auto names = [](Language language) {
        translation::TranslationSettings::SetCurrentLanguage(language);
        // Ödegaard, Zola, Åberg, Eriksson.
        const Record record = Record::Combined(
            TeamConfig(),
            {Developed({{.guid = "1", .lastName = "\xC3\x96" "degaard"}, {.guid = "2", .lastName = "Zola"},
                        {.guid = "3", .lastName = "\xC3\x85" "berg"}, {.guid = "4", .lastName = "Eriksson"}})},
            Squad(), nullptr);
        std::vector<std::string> order;
        for (const auto& development : *record.PlayerDevelopments()) order.push_back(development.GUID());
        return order;
    };
    EXPECT_THAT(names(Language::NONE), ElementsAre("3", "4", "1", "2")) << "root: accents are secondary";
    EXPECT_THAT(names(Language::SWEDISH), ElementsAre("4", "2", "3", "1")) << "Å and Ö follow Z";
    translation::TranslationSettings::SetCurrentLanguage(previous);
}

// The stored record belongs to the process, so the first check relies on no earlier test having
// left one behind.
TEST(LatestPerformedTrainingTest, SetReadAsACopyAndCleared) {
    Record none;
    EXPECT_FALSE(Record::TryGetLatestPerformedTraining(none));

    const Record record = Record::Combined(TeamConfig(), {Developed({{.guid = "p29", .finishingChange = 1.0}})}, Squad(), nullptr);
    Record::SetLatestPerformedTraining(record);
    // Read into a separate variable, so the values checked below must have come out of the store.
    Record read;
    ASSERT_TRUE(Record::TryGetLatestPerformedTraining(read));
    EXPECT_EQ(read.PlayerDevelopments()->front().GUID(), "p29");
    EXPECT_EQ(read.SumIndividualSkillUpsSeniors(), 1);

    // The logout's clearing.
    Record::SetLatestPerformedTraining(std::nullopt);
    // The variable still holds p29's record from the read above, which shows that a failed read
    // replaces it instead of leaving it alone.
    EXPECT_FALSE(Record::TryGetLatestPerformedTraining(read));
    EXPECT_TRUE(read.PlayerDevelopments()->empty()) << "the empty record";
}

// ---- the factories over the player map ----

class DevelopmentFactoryTest : public test_kit::player_data::CachedDataTest {
protected:
    // Player config first, then team config, as the asynchronous factories expect them.
    DevelopmentConfigs Configs() const { return DevelopmentConfigs(PlayerDocument(), TeamConfig().Value1()); }

    // Only builds the player. He is neither served nor put in the map until a test does so.
    std::shared_ptr<P::PlayerResponse> Skilled(std::string_view id) {
        auto player = Player(id, Id("t1"));
        test_kit::player_data::GiveSkills(*player, 61.5);
        return player;
    }
    // Puts the player in the map and has the service answer for him too, in contrast to a player
    // who is served alone and must be fetched.
    void Cached(std::string_view id) {
        auto player = Skilled(id);
        ServePlayers({player});
        player::data::PlayerManager::Players()->AddOrRefreshData(player);
    }
    // Answers 503 for a request that asks for this one id. The player is left out of the map, so
    // his conversion has to ask the service.
    void Failing(std::string_view id) {
        service.Route(test_kit::player_data::GetPlayerPath({Id(id)}), test_kit::http::Reply{.status = 503});
    }
    // Carries a finishing change only, so the first updated skill of the resulting development is
    // that change.
    std::shared_ptr<::Message::Services::Match::ProcessedMatchReportPlayer> Report(std::string_view id, double finishing) {
        auto report = std::make_shared<::Message::Services::Match::ProcessedMatchReportPlayer>();
        report->Identifier = Id(id);
        report->SkillChanges = test_kit::player_data::SkillChanges({{SkillType::FINISHING, finishing}});
        return report;
    }
    MatchDevelopmentSnapshots Reports(std::vector<std::shared_ptr<::Message::Services::Match::ProcessedMatchReportPlayer>> reports) {
        return std::make_shared<std::vector<std::shared_ptr<::Message::Services::Match::ProcessedMatchReportPlayer>>>(
            std::move(reports));
    }
};

// The failed fetch must come back as a status. Building a record from the missing developments
// would throw instead.
TEST_F(DevelopmentFactoryTest, FromTrainingPassesAFailureOnWithTheEmptyRecord) {
    Failing("p1");
    auto session = std::make_shared<TrainingSessionSnapshot>();
    auto trained = std::make_shared<P::PlayerDevelopResponse>();
    trained->Identifier = Id("p1");
    session->TrainedPlayers = std::make_shared<std::vector<std::shared_ptr<P::PlayerDevelopResponse>>>(1, trained);
    const auto [status, record] = Record::FromTrainingAsync(Configs(), session, Squad(), nullptr, false).Get();
    EXPECT_EQ(test_kit::client_data::Code(status), 503);
    EXPECT_TRUE(record.PlayerDevelopments()->empty());
}

TEST_F(DevelopmentFactoryTest, FromAMatchEachPlayerTakesHisFirstSnapshot) {
    // The two players differ on purpose: p1 is already in the map, while p2 is known to the
    // service alone.
    Cached("p1");
    ServePlayers({Skilled("p2")});
    // Without this check, finding p2 in the map afterwards would not prove that the call put him
    // there.
    ASSERT_FALSE(player::data::PlayerManager::Players()->Contains(Id("p2")));

    const auto [status, record] =
        Record::FromMatchDevelopmentAsync(Configs(), Reports({Report("p1", 0.5), Report("p2", 1.0), Report("p1", 2.0)}),
                                          Squad())
            .Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_TRUE(player::data::PlayerManager::Players()->Contains(Id("p2"))) << "made and fetched";
    // Three snapshots give three developments: the repeated p1 is not merged into one.
    ASSERT_EQ(record.PlayerDevelopments()->size(), 3u);
    std::vector<std::pair<std::string, float>> changes;
    for (const auto& development : *record.PlayerDevelopments()) {
        changes.emplace_back(development.GUID(), development.UpdatedSkills()->front().FloatSkillDifference());
        EXPECT_EQ(development.Type(), PlayerDevelopmentType::MATCH_SKILLUP);
    }
    // The record is ordered by last name, so the pairs are sorted by id and change to make the
    // comparison independent of that.
    std::sort(changes.begin(), changes.end());
    // The 2.0 of p1's second snapshot must not appear: both of his developments use the 0.5 of the
    // first.
    EXPECT_THAT(changes, ElementsAre(std::pair{Id("p1"), 0.5f}, std::pair{Id("p1"), 0.5f}, std::pair{Id("p2"), 1.0f}));

    // One failing player is enough: p1 can be converted, yet the whole result is a failure and his
    // development is not handed out.
    Failing("p3");
    const auto [failed, empty] =
        Record::FromMatchDevelopmentAsync(Configs(), Reports({Report("p1", 0.5), Report("p3", 1.0)}), Squad()).Get();
    EXPECT_EQ(test_kit::client_data::Code(failed), 503);
    EXPECT_TRUE(empty.PlayerDevelopments()->empty());
}

}  // namespace
}  // namespace client_data::facilities
