// The player's builders against the loopback services on the fixture's
// manual clock: the player record with its scout check, loan and
// regenerated energy, the skills map, the analysis and development records,
// and the development records of a training session.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/data/player_development.h"
#include "client_data/player/data/player_test_support.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/player_contract.h"
#include "testing/http/service_double.h"
#include "testing/player_data/fake_scout_reservation.h"
#include "testing/player_data/player_config.h"

namespace client_data::player::data::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using test_kit::player_data::ClaimedSlot;
using test_kit::player_data::FakeScoutReservation;
using ::testing::ElementsAre;
using SkillType = ::Enum::Services::Player::SkillType;
using SpecialAbilityType = ::Enum::Services::Player::SpecialAbilityType;
using TransferLoanState = ::Enum::Services::Club::TransferLoanState;
using Loans = std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferLoanResponse>>;


// Extends the player fixture with one config document and helpers that put a player into the map
// either with a response or with a failing route.
class PlayerBuildersTest : public PlayerDataTest {
protected:
    PlayerBuildersTest() {
        auto document = test_kit::player_data::ContainerPlayerConfig();
        // The energy test's figures rest on this rate: 0.4 a day is 0.1 in six hours. It is set
        // while the document is still mutable, before it is stored as a pointer to const.
        document->Resources->EnergyRegenPerDay = 0.4;
        playerConfig = document;
        // The same document goes into the container configs, so tests may pass `configs` or
        // `playerConfig` and get matching results.
        configs = PlayerData::ContainerConfigs(test_kit::player_data::TranslationMap({}), playerConfig,
                                               test_kit::player_data::FortnightLeague());
    }

    // A player of team t1 with every position's average at 61.5.
    std::shared_ptr<PlayerResponse> Skilled(std::string_view id, double energy = 0.5) {
        auto player = Player(id, Id("t1"), energy);
        test_kit::player_data::GiveSkills(*player, 61.5);
        return player;
    }
    // Routes the player and also files the record in the map, so later reads find a cached
    // response and need no request.
    std::shared_ptr<PlayerData> Cached(const std::shared_ptr<PlayerResponse>& player) {
        ServePlayers({player});
        return PlayerManager::Players()->AddOrRefreshData(player);
    }
    // Creates the entry without a response, so a read has to fetch and meets the 503, which the
    // tests see as UNAVAILABLE.
    std::shared_ptr<PlayerData> Failing(std::string_view id) {
        service.Route(test_kit::player_data::GetPlayerPath({Id(id)}), Reply{.status = 503});
        return PlayerManager::Players()->GetOrCreate(Id(id));
    }
    // `player` lent out under loan `loanId`.
    static void OnLoan(PlayerResponse& player, const std::string& loanId) {
        // Replaces the whole contract, so other contract fields have to be set after this call.
        player.Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
        player.Contract->TransferLoan = loanId;
    }

    std::shared_ptr<const ::Config::PlayerConfig> playerConfig;
    PlayerData::ContainerConfigs configs;
};

// ---------------------------------------------------------------------------
// The player record.

TEST_F(PlayerBuildersTest, WithoutLoanOrReservationTheRecordHasNeither) {
    const auto [status, player] = Cached(Skilled("p1"))->GetPlayerDataContainerAsync(configs).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(player.GUID(), Id("p1"));
    EXPECT_FALSE(player.HasScoutReservation());
    EXPECT_EQ(player.LoanDataContainer().GUID(), "");
    EXPECT_FALSE(player.HasActiveLoan());
    // Zero requests shows two things at once: the player came from the cache, and neither a loan
    // nor a reservation was looked up.
    EXPECT_EQ(service.RequestCount(), 0u) << "nothing more is read";
}

TEST_F(PlayerBuildersTest, TheLoanIsEmbeddedAndAFailedLoanReadLeavesItEmpty) {
    const struct {
        const char* name;
        std::optional<TransferLoanState> state;  // none: the read fails
        bool active;
    } rows[] = {
        {"a running loan", TransferLoanState::SIGNED, true},
        {"an ended loan", TransferLoanState::EXPIRED, false},
        // The empty loan record is an open one: a loan id whose read failed still bars a transfer.
        {"a failed read", std::nullopt, true},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs its own ids, since all rows share one player map and a reused id would
        // meet the previous row's entries. The index is raised on the next line, after the loan id
        // is formed, so the first row pairs l0 with p0.
        const std::string loanId = Id("l" + std::to_string(index));
        auto record = Skilled("p" + std::to_string(index++));
        OnLoan(*record, loanId);
        // The route has to be in place before the build below, which is what triggers the loan
        // read.
        service.Route(test_kit::player_data::GetPlayerLoanPath({loanId}),
                      row.state ? Answer(Loans{test_kit::player_data::Loan(loanId, Id("t1"), *record->Identifier, *row.state)})
                                : Reply{.status = 503});

        const auto [status, player] = Cached(record)->GetPlayerDataContainerAsync(configs).Get();
        EXPECT_TRUE(status.IsSuccess()) << "the loan read's status is not passed on";
        // The loan id comes from the player's contract and survives a failed read, whereas the
        // loan record's own GUID is empty in that case.
        EXPECT_EQ(player.LoanGUID(), loanId);
        EXPECT_EQ(player.LoanDataContainer().GUID(), row.state ? loanId : "");
        EXPECT_EQ(player.HasActiveLoan(), row.active);
    }
}

TEST_F(PlayerBuildersTest, TheScoutReservationCountsWhenItsCheckSucceeds) {
    const struct {
        const char* name;
        // The status the fake check answers with; it is the only thing that differs between the
        // rows.
        RequestStatus check;
        bool reserved;
    } rows[] = {{"fetched", RequestStatus::SUCCESS, true}, {"no longer fetched", RequestStatus(UNAVAILABLE), false}};
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto entry = Cached(Skilled("p" + std::to_string(index++)));
        const auto reservation = std::make_shared<FakeScoutReservation>(row.check);
        // Set on the cached entry and not on the response, because the builder asks the entry for
        // its reservation.
        entry->SetScoutReservation(reservation);
        const auto [status, player] = entry->GetPlayerDataContainerAsync(configs).Get();
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(player.HasScoutReservation(), row.reserved);
        // One build makes exactly one check, also when that check fails.
        EXPECT_EQ(reservation->Checks(), 1);
    }
}

TEST_F(PlayerBuildersTest, EnergyRegeneratesUntilTheRecordIsBuilt) {
    const auto entry = Cached(Skilled("p1", 0.5));
    // Moves the manual clock, so the elapsed time is exact and the energies can be compared as
    // whole numbers: 0.5 + 0.1 is shown as 60.
    clock.Advance(TimeSpan::FromHours(6));
    // 0.4 a day: 0.1 in six hours.
    EXPECT_EQ(entry->GetPlayerDataContainerAsync(configs).Get().second.Energy(), 60);
    // The clock already stands six hours past the entry's last update, so going back another
    // twelve makes 18 hours: 0.5 + 18 / 24 * 0.4 = 0.8. The entry's own moment would give 60
    // again.
    const auto built = PlayerData::CreatePlayerDataContainer(configs, entry->Response(),
                                                             entry->LastEnergyUpdate() - TimeSpan::FromHours(12), false, {});
    EXPECT_EQ(built.Energy(), 80) << "from the given moment";
}

TEST_F(PlayerBuildersTest, AFailedReadGivesItsStatusAndEmptyRecords) {
    const auto entry = Failing("p1");
    const auto [status, player] = entry->GetPlayerDataContainerAsync(configs).Get();
    EXPECT_EQ(status.Code(), UNAVAILABLE);
    // The accessors below run on a default record that was built without any config, so they have
    // to cope with its absence and return plain empty values.
    EXPECT_EQ(player.GUID(), "");
    EXPECT_EQ(player.SpecialAbilities(), nullptr);
    EXPECT_FALSE(player.IsInjured());
    EXPECT_EQ(player.GetAverageSkillAtSlot(FormationSlot::BENCH).AchievedSkill(), 0);

    const auto withSkills = entry->GetPlayerAndSkillsDataContainerAsync(configs).Get();
    EXPECT_EQ(withSkills.first.Code(), UNAVAILABLE);
    // Null, not an empty map: the skills were never built.
    EXPECT_EQ(withSkills.second.Skills(), nullptr);
    const auto analysis = entry->GetPlayerAnalysisDataContainerAsync(playerConfig).Get();
    EXPECT_EQ(analysis.first.Code(), UNAVAILABLE);
    EXPECT_EQ(analysis.second.MaxAnalysisSteps(), 0);
}

// ---------------------------------------------------------------------------
// Skills.

TEST_F(PlayerBuildersTest, TheSkillsMapKeepsTheLaterSkillAndAttachesBonusAbilities) {
    auto record = Skilled("p1");
    // A second SPEED entry at the end of the list, with a value far from the 61.5 of the others,
    // shows which of the two the map keeps.
    auto again = std::make_shared<::Message::Services::Player::Skill>();
    again->SkillType = SkillType::SPEED;
    again->Value = 33.5;
    record->Skills->push_back(again);
    // One claimed bonus slot. Its bonus reaches WORK_RATE and not STAMINA, so the checks below
    // also show that abilities are matched to skills by type.
    record->SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(
        1, ClaimedSlot(SpecialAbilityType::SKILL_BONUS, "boost", 1));
    const auto entry = Cached(record);

    const auto [status, skills] = entry->GetSkills(PlayerData::SkillConfigs(configs.Value1(), playerConfig)).Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(skills, nullptr);
    // The appended duplicate replaces an entry and adds none, so the size remains one per skill
    // type.
    EXPECT_EQ(skills->size(), 20u);
    EXPECT_FLOAT_EQ(skills->at(SkillType::SPEED).FloatValue(), 33.5f);
    EXPECT_TRUE(skills->at(SkillType::WORK_RATE).HasBonusSkill());
    EXPECT_FALSE(skills->at(SkillType::STAMINA).HasBonusSkill());

    // The combined read goes through its own coroutine, so the same duplicate is checked there
    // too.
    const auto [bothStatus, both] = entry->GetPlayerAndSkillsDataContainerAsync(configs).Get();
    EXPECT_TRUE(bothStatus.IsSuccess());
    EXPECT_EQ(both.Player().GUID(), Id("p1"));
    ASSERT_NE(both.Skills(), nullptr);
    EXPECT_FLOAT_EQ(both.Skills()->at(SkillType::SPEED).FloatValue(), 33.5f);

    // A failed read is told from a player without skills by the null map.
    const auto [failedStatus, none] = Failing("p2")->GetSkills(PlayerData::SkillConfigs(configs.Value1(), playerConfig)).Get();
    EXPECT_EQ(failedStatus.Code(), UNAVAILABLE);
    EXPECT_EQ(none, nullptr);
}

// ---------------------------------------------------------------------------
// Analysis.

TEST_F(PlayerBuildersTest, TheAnalysisRecordOfEachState) {
    // Ten known skills complete two steps of five.
    const auto record = [this](std::string_view id, std::optional<TimeSpan> endFromNow, bool free) {
        auto player = Skilled(id);
        // Ten known maxima at five a step make 10 / 5 = 2 completed steps, the count expected of
        // each row below.
        for (int i = 0; i < 10; ++i) player->Skills->at(static_cast<std::size_t>(i))->MaximumKnown = true;
        // Gives all skills one maximum, so the upper end of the potential range is exactly 70
        // whatever the weights of a role.
        for (auto& skill : *player->Skills) skill->Maximum = 70;
        player->Analysis = std::make_shared<::Message::Services::Player::AnalysisData>();
        player->Analysis->Special = std::make_shared<::Message::Services::Player::AnalysisSpecialData>();
        player->Analysis->Special->FreeAnalysis = free;
        // Without an end there is no Progress object at all, which is what the not started row
        // relies on.
        if (endFromNow) {
            player->Analysis->Progress = std::make_shared<AnalysisProgressData>();
            // The stage after the two that are already completed.
            player->Analysis->Progress->TargetStage = 3;
            // Relative to the server time, so a positive span is still running and a negative one
            // has already ended, which makes the analysis claimable.
            player->Analysis->Progress->End = ServerTime::UtcNow() + *endFromNow;
        }
        return player;
    };
    // All four players are built when this array is initialised, before the loop; the ends stay
    // valid because the fixture's clock stands still meanwhile.
    const struct {
        const char* name;
        std::shared_ptr<PlayerResponse> player;
        AnalysisState state;
        TimeSpan next;
        // Nonzero in one row only: finishing early costs coins while a paid analysis runs, and
        // nothing when it is free, ended or not started.
        std::int32_t cost;
        // Follows the presence of Progress and not the state, so a claimable analysis still counts
        // as analysing.
        bool analysing;
    } rows[] = {
        {"not started", record("a1", std::nullopt, false), AnalysisState::NOT_STARTED, TimeSpan::FromMinutes(60), 0, false},
        {"running, paid", record("a2", TimeSpan::FromHours(2), false), AnalysisState::IN_PROGRESS, TimeSpan::FromMinutes(60),
         20, true},
        {"running, free", record("a3", TimeSpan::FromHours(2), true), AnalysisState::IN_PROGRESS, TimeSpan::FromMinutes(60), 0,
         true},
        {"claimable", record("a4", -TimeSpan::FromMinutes(1), false), AnalysisState::CLAIMABLE, TimeSpan::MinValue(), 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [status, analysis] = Cached(row.player)->GetPlayerAnalysisDataContainerAsync(playerConfig).Get();
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(analysis.PlayerGUID(), *row.player->Identifier);
        EXPECT_EQ(analysis.CurrentAnalysisState(), row.state);
        EXPECT_EQ(analysis.NextAnalysisLevelTime(), row.next);
        EXPECT_EQ(analysis.CurrentAnalysisFinishCoinCost(), row.cost);
        EXPECT_EQ(analysis.CurrentlyAnalysing(), row.analysing);
        EXPECT_EQ(analysis.MaxAnalysisSteps(), 4);
        EXPECT_EQ(analysis.CompletedAnalysisSteps(), 2);
        EXPECT_FALSE(analysis.AnalysisCompleteBonusClaimed()) << "no ability slots";
        EXPECT_EQ(analysis.PotentialRange().Max().Potential(), 70);
    }

    // A player without any Analysis part: the start falls back to the earliest time and the end to
    // the latest, and the missing Special part reads as not free.
    const auto [status, none] = Cached(Skilled("a5"))->GetPlayerAnalysisDataContainerAsync(playerConfig).Get();
    EXPECT_EQ(none.CurrentAnalysisStartTime(), DateTime::MinValue());
    EXPECT_EQ(none.CurrentAnalysisEndTime(), DateTime::MaxValue());
    EXPECT_EQ(none.CurrentAnalysisFinishCoinCost(), 0);
    EXPECT_FALSE(none.AnalysisFree());
}

// ---------------------------------------------------------------------------
// Development.


TEST_F(PlayerBuildersTest, TheMatchFormTakesTheCachedRecordAndTheReportsChanges) {
    const auto entry = Cached(Skilled("p1"));
    auto report = std::make_shared<ProcessedMatchReportPlayer>();
    // The report carries just the change; the skills themselves come from the cached record.
    report->SkillChanges = test_kit::player_data::SkillChanges({{SkillType::FINISHING, 0.5}});
    const auto [status, development] = entry->GetPlayerDevelopmentDataContainerAsync(playerConfig, report).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(development.GUID(), Id("p1"));
    EXPECT_EQ(development.Type(), containers::PlayerDevelopmentType::MATCH_SKILLUP);
    // The cached record stands for the state after the match, so the earlier average is worked
    // back from it: 61.5 - 0.5 = 61.0.
    EXPECT_DOUBLE_EQ(development.PreviousAverageSkill().UnconvertedSkillAverage(), 61.0);

    // The report is valid here, so the empty record comes from the failed player read alone.
    const auto [failed, empty] = Failing("p2")->GetPlayerDevelopmentDataContainerAsync(playerConfig, report).Get();
    EXPECT_EQ(failed.Code(), UNAVAILABLE);
    EXPECT_EQ(empty.GUID(), "");
}

// Adds training answers and the session that groups them; the order of the session's list is the
// order the results are compared with.
class TrainingTest : public PlayerBuildersTest {
protected:
    // The training answer of player `id`: every position at 61.5 after
    // FINISHING rose by `change`.
    std::shared_ptr<PlayerDevelopResponse> Trained(std::string_view id, double change = 0.5) {
        auto develop = std::make_shared<PlayerDevelopResponse>();
        develop->Identifier = Id(id);
        // Taken from a freshly built player, so the answer has its own skill list and a test can
        // alter it without touching the cached record.
        develop->Skills = Skilled(id)->Skills;
        develop->MainPlayingPosition = ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER;
        develop->SkillChanges = test_kit::player_data::SkillChanges({{SkillType::FINISHING, change}});
        return develop;
    }
    std::shared_ptr<TrainingSessionSnapshot> Session(std::vector<std::shared_ptr<PlayerDevelopResponse>> trained) {
        auto session = std::make_shared<TrainingSessionSnapshot>();
        // The vector is moved but its elements are shared pointers, so the session refers to the
        // same answer objects the test holds.
        session->TrainedPlayers = std::make_shared<std::vector<std::shared_ptr<PlayerDevelopResponse>>>(std::move(trained));
        return session;
    }
};

TEST_F(TrainingTest, TheTrainingFormTakesTheAnswerAndTheCachedAcademyFlag) {
    auto record = Skilled("p1");
    record->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
    // The junior contract is what makes the cached player an academy player; the answer is given
    // no contract here, so the flag can only come from the cache.
    record->Contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
    record->FirstName = "Cached";
    const auto entry = Cached(record);
    auto develop = Trained("p1");
    // Different first names on the two sides show which of them the record was built from.
    develop->FirstName = "Trained";
    const auto [status, development] =
        entry->GetPlayerDevelopmentDataContainerAsync(playerConfig, develop, Session({develop})).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(development.FirstName(), "Trained");
    EXPECT_TRUE(development.IsAcademyPlayer());
    EXPECT_EQ(development.Type(), containers::PlayerDevelopmentType::TRAINING);
}

TEST_F(TrainingTest, RecordsComeBackInTrainedOrderWhateverOrderTheFetchesEnd) {
    Cached(Skilled("p2"));
    Cached(Skilled("p3"));
    // p1 is not cached: its fetch ends last.
    Reply slow = Answer(Players{Skilled("p1")});
    // p2 and p3 can be served from the cache while p1 waits for this reply, so a list filled in
    // order of completion would end with p1 and fail the order check.
    slow.delay = std::chrono::milliseconds(200);
    service.Route(test_kit::player_data::GetPlayerPath({Id("p1")}), slow);

    // Each player has a different change, so an answer paired with the wrong player would show in
    // the values.
    const auto [status, records] =
        FromTrainingAsync(playerConfig, Session({Trained("p1", 0.1), Trained("p2", 0.2), Trained("p3", 0.3)})).Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(records, nullptr);
    std::vector<std::string> ids;
    for (const auto& record : *records) ids.push_back(record.GUID());
    EXPECT_THAT(ids, ElementsAre(Id("p1"), Id("p2"), Id("p3")));
    // Index 2 is p3, whose change is 0.3; the tolerance covers the conversion from double to
    // float.
    EXPECT_NEAR(records->at(2).UpdatedSkills()->front().FloatSkillDifference(), 0.3f, 1e-5f) << "each with its own answer";
    EXPECT_TRUE(PlayerManager::Players()->Contains(Id("p1"))) << "the missing player joins the map";
}

TEST_F(TrainingTest, AFailingPlayerGivesItsStatusAndNoList) {
    Cached(Skilled("p1"));
    // Called for its route and map entry; the returned pointer is not needed. p1 is fine on its
    // own, so one failing player is enough to lose the whole list.
    Failing("p2");
    const auto [status, records] = FromTrainingAsync(playerConfig, Session({Trained("p1"), Trained("p2")})).Get();
    EXPECT_EQ(status.Code(), UNAVAILABLE);
    EXPECT_EQ(records, nullptr);

    // A change of a skill the answer lacks cannot be built: FAIL.
    Cached(Skilled("p3"));
    auto broken = Trained("p3");
    // The position depends on the order in which GiveSkills fills the list. The answer's changes
    // still name FINISHING, so removing any other skill would not leave a change without its
    // skill.
    broken->Skills->erase(broken->Skills->begin() + 3);  // FINISHING
    const auto [failed, none] = FromTrainingAsync(playerConfig, Session({Trained("p1"), broken})).Get();
    // The player reads succeed this time; the failure to build a record comes back as a status,
    // with the plain Fail code in place of UNAVAILABLE, and Get does not throw.
    EXPECT_EQ(failed.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace client_data::player::data::test
