// The player's statistics of every season and rating history against the
// loopback player, team and match services, on the fixture's manual clock:
// the season groups, the teams of each season from one bulk team read, the
// rated, benched and missed matches of the owner's history, and the failures;
// the transfer details and the academy records with the owning team's name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/player/data/player_manager.h"
#include "client_data/player/extensions/player_record_extensions.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/records.h"
#include "platform/errors/errors.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"

namespace client_data::player::extensions::test {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using RecordType = ::Enum::Services::Player::PlayerRecordType;
using StatList = std::vector<containers::PlayerStatDataContainer>;
namespace P = ::Message::Services::Player;

// Fixture for the season statistics. It builds a league whose start lies 40 days back, so a
// contract's day offset decides which season groups it falls into, and keeps the three
// configurations that the calls under test need in `configs`.
class SeasonStatsTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        // GoogleTest calls just the most derived SetUp, so the base fixture's must be run by hand,
        // and first, before its members are used below.
        CachedDataTest::SetUp();
        // The team records read the league document in the background.
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        // Day 0 of every offset given to Contract. Today is day 40, which lies in days 28-42 and
        // so makes 3 the current season.
        seasonStart = ServerTime::UtcNow() - TimeSpan::FromDays(40);
        auto league = std::make_shared<::Config::LeagueConfig>();
        league->Seasons = std::make_shared<::Config::SeasonValues>();
        // Fortnights from 40 days ago: the current season is the third.
        league->Seasons->StartTime = seasonStart;
        // 1440 minutes make a round one day long, so the day offsets of the contracts count rounds
        // as well.
        league->Seasons->RoundLengthMinutes = 1440;
        league->Seasons->SeasonLengthRounds = 13;
        configs = SeasonStatConfigs(test_kit::player_data::TranslationMap({}), test_kit::player_data::ContainerPlayerConfig(),
                                    league);
    }

    // Team `owner`'s contract from `day` days after the first season's start.
    std::shared_ptr<P::PlayerContract> Contract(const std::string& owner, double day) const {
        // The length is a nominal 60 days, longer than the whole 40 days since the league began.
        // What ends a contract in these tests is therefore the start of the next newer one, not
        // its own length.
        return std::make_shared<P::PlayerContract>(Id(owner), ContractType::PAID, seasonStart + TimeSpan::FromDays(day),
                                                   TimeSpan::FromDays(60), 100);
    }
    // The two record sets get different amounts so that a sum which leaves one out shows. The
    // league set holds `goals` and the challenge set one more: `goals` 2 gives 2 + 1 = 3 in total.
    static std::shared_ptr<P::PlayerRecordsGroup> Group(std::int32_t season, std::uint32_t goals = 0) {
        auto group = std::make_shared<P::PlayerRecordsGroup>();
        group->Season = season;
        group->RecordsLeague = P::PlayerRecords::Create();
        group->RecordsLeague->AddRecord(RecordType::SHOT_SUCCESS, goals);
        group->RecordsChallenge = P::PlayerRecords::Create();
        group->RecordsChallenge->AddRecord(RecordType::SHOT_SUCCESS, 1);
        return group;
    }
    // A player at 63.9 in every position whose season groups are `seasons`,
    // newest first, and whose contracts are `contracts`, the current first.
    std::shared_ptr<data::PlayerData> Cached(const std::vector<std::int32_t>& seasons,
                                             std::vector<std::shared_ptr<P::PlayerContract>> contracts) {
        auto player = Player("p1", Id("t1"));
        test_kit::player_data::GiveSkills(*player, 63.9);
        player->SeasonRecords = std::make_shared<std::vector<std::shared_ptr<P::PlayerRecordsGroup>>>();
        // The season number doubles as the league goals, so each group has its own total: season 3
        // has 3 + 1 = 4 goals, season 2 has 3 and a group numbered 0 has just the challenge goal.
        for (const std::int32_t season : seasons) player->SeasonRecords->push_back(Group(season, season));
        // Guards `front()` and `begin() + 1`, which are undefined on an empty vector.
        if (!contracts.empty()) {
            player->Contract = contracts.front();
            // The history holds the older contracts without the current one, so the code under
            // test must join both to see them all.
            player->ContractHistory =
                std::make_shared<std::vector<std::shared_ptr<P::PlayerContract>>>(contracts.begin() + 1, contracts.end());
        }
        ServePlayers({player});
        // Puts the record into the cache together with its response. The player read is then
        // answered without a request, which is why the tests can count team requests alone.
        return data::PlayerManager::Players()->AddOrRefreshData(player);
    }
    // The path of one request for all three teams together. A test that relies on it must give the
    // player contracts with all three owners, because a read of fewer teams asks for a different
    // path.
    std::string TeamsPath() const { return test_kit::player_data::GetTeamPath({Id("t1"), Id("t2"), Id("t3")}); }
    void ServeTeams() {
        service.Route(TeamsPath(), Answer(std::vector{test_kit::player_data::Team(Id("t1"), "Lions"),
                                                      test_kit::player_data::Team(Id("t2"), "Tigers"),
                                                      test_kit::player_data::Team(Id("t3"), "Bears")}));
    }
    // Turns a missing list into the entry "(none)", so that `IsEmpty` passes just for a list that
    // is present and empty. Without this a null list would be dereferenced.
    static std::vector<std::string> Teams(const containers::PlayerStatDataContainer& stat) {
        return stat.TeamsPlayedFor() ? *stat.TeamsPlayedFor() : std::vector<std::string>{"(none)"};
    }

    // Set in SetUp and read by Contract, so contracts can be built in the test bodies but not in
    // member initialisers.
    DateTime seasonStart;
    // The tuple passed to the functions under test, not to be confused with the `config` inherited
    // from the base fixture, which serves the season answers.
    SeasonStatConfigs configs;
};

TEST_F(SeasonStatsTest, EachSeasonListsTheTeamsOfItsContractsNewestFirst) {
    ServeTeams();
    // Seasons are days 0-14, 14-28 and 28-42: in the third two contracts
    // with the Lions after the Tigers; in the second Tigers, Bears, Tigers.
    const auto player = Cached({3, 2, 1, 0}, {Contract("t1", 35), Contract("t1", 30), Contract("t2", 20),
                                              Contract("t3", 17), Contract("t2", 15)});
    // The contracts cover days 35 on (t1), 30-35 (t1), 20-30 (t2), 17-20 (t3) and 15-17 (t2), as
    // each ends where the next newer one starts.
    const auto [status, stats] = GetAllSeasonalPlayerStatDataContainersAsync(player, configs, true).Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_EQ(stats.size(), 4u);
    // Season 3 starts on day 28, so the Tigers' contract of days 20-30 still reaches into it,
    // while the Bears' ended on day 20. The two Lions contracts follow each other and give one
    // name.
    EXPECT_THAT(Teams(stats[0]), ElementsAre("Lions", "Tigers"));
    // Just neighbouring repeats are merged: the Tigers appear twice because the Bears' contract
    // lies between their two. The Lions are absent, as their first contract starts on day 30,
    // after the season's end on day 28.
    EXPECT_THAT(Teams(stats[1]), ElementsAre("Tigers", "Bears", "Tigers"));
    // The oldest contract starts on day 15, one day after season 1 ended.
    EXPECT_THAT(Teams(stats[2]), IsEmpty());
    EXPECT_THAT(Teams(stats[3]), IsEmpty()) << "a group without season number lists no teams";
    EXPECT_EQ(stats[0].Season(), 3);
    EXPECT_EQ(stats[1].Season(), 2);
    EXPECT_EQ(stats[2].Season(), 1);
    EXPECT_EQ(stats[3].Season(), 3) << "labelled with the current season";
    // The total also shows that the player came from the cache; a player request would make it 2.
    EXPECT_EQ(service.RequestCount(), 1u) << "the owners come from one bulk team read";
    EXPECT_EQ(Calls(TeamsPath()), 1u);

    // League and challenge records together; the exact average.
    EXPECT_EQ(stats[1].Goals(), 3);
    for (const auto& stat : stats) {
        // The average keeps its fraction, while the achieved skill below is the whole part: 63.9
        // gives 63, not the rounded 64.
        EXPECT_DOUBLE_EQ(stat.AverageSkillValue().UnconvertedSkillAverage(), 63.9);
        EXPECT_EQ(stat.AverageSkillValue().AchievedSkill(), 63);
        EXPECT_EQ(stat.GUID(), Id("p1"));
        EXPECT_EQ(stat.Skills()->size(), 20u);
    }
}

TEST_F(SeasonStatsTest, WithoutOwnersNoTeamIsRead) {
    // Both seasons do have contracts here, so the empty lists come from the `false` argument and
    // not from a lack of teams.
    const auto player = Cached({2, 1}, {Contract("t1", 20), Contract("t2", 5)});
    const auto [status, stats] = GetAllSeasonalPlayerStatDataContainersAsync(player, configs, false).Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_EQ(stats.size(), 2u);
    // The list is present though no owners were asked for; a null one would show as "(none)".
    EXPECT_THAT(Teams(stats[0]), IsEmpty());
    EXPECT_THAT(Teams(stats[1]), IsEmpty());
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(SeasonStatsTest, AFailingTeamReadGivesItsStatusAndNoRecords) {
    service.Route(TeamsPath(), Reply{.status = 503});
    // All three owners are needed to hit the failing route. The t3 contract covers days 10-20 and
    // misses the one season group, yet its owner belongs to the bulk read as well.
    const auto player = Cached({3}, {Contract("t1", 35), Contract("t2", 20), Contract("t3", 10)});
    const auto [status, stats] = GetAllSeasonalPlayerStatDataContainersAsync(player, configs, true).Get();
    EXPECT_EQ(static_cast<int>(status.Code()), 503);
    EXPECT_THAT(stats, IsEmpty());
}

TEST_F(SeasonStatsTest, AnOwnerTheReadDidNotBringAndMissingSeasonRecordsAreErrors) {
    // Just t1 is routed, since a contract without owner adds no id to the request. The team read
    // itself succeeds, which leaves the lookup of the second contract's owner as the step that
    // raises.
    service.Route(test_kit::player_data::GetTeamPath({Id("t1")}),
                  Answer(std::vector{test_kit::player_data::Team(Id("t1"), "Lions")}));
    // Held in a variable of its own so that the owner can be taken away after construction. It
    // covers days 30-35 and so falls into season 3, where its team name is needed.
    auto ownerless = Contract("t2", 30);
    ownerless->Owner.reset();
    const auto player = Cached({3}, {Contract("t1", 35), ownerless});
    EXPECT_THROW(GetAllSeasonalPlayerStatDataContainersAsync(player, configs, true).Get(),
                 platform::errors::InvalidOperationError);

    // Built without Cached, which would add season groups. Skills are given so that the average is
    // not what fails, and `false` below keeps the team read out of the case.
    auto bare = Player("p2", Id("t1"));
    test_kit::player_data::GiveSkills(*bare, 50);
    ServePlayers({bare});
    EXPECT_THROW(GetAllSeasonalPlayerStatDataContainersAsync(data::PlayerManager::Players()->AddOrRefreshData(bare),
                                                             configs, false)
                     .Get(),
                 platform::errors::InvalidOperationError);
}

TEST_F(SeasonStatsTest, AFailedPlayerReadGivesItsStatus) {
    service.Route(test_kit::player_data::GetPlayerPath({Id("p9")}), Reply{.status = 503});
    const auto [status, stats] =
        GetAllSeasonalPlayerStatDataContainersAsync(data::PlayerManager::Players()->GetOrCreate(Id("p9")), configs, true).Get();
    EXPECT_EQ(static_cast<int>(status.Code()), 503);
    EXPECT_THAT(stats, IsEmpty());
}

// ---------------------------------------------------------------------------
// The rating history.

class RatingHistoryTest : public test_kit::player_data::CachedDataTest {
protected:
    using EntryType = containers::PlayerRatingHistoryEntryDataContainer::EntryType;
    using MatchState = ::Enum::Services::Match::MatchState;
    using FormationSlot = ::Enum::Services::Player::FormationSlot;

    // The limit is set before the document goes into `configs`, which holds it as const. 10 is
    // more than the five matches of the longest history here, so it never cuts entries off.
    RatingHistoryTest() {
        auto document = test_kit::player_data::ContainerPlayerConfig();
        document->RatingHistory->MaxEntries = 10;
        configs = RatingHistoryConfigs(document);
    }

    // Counts back from the fixture's manual clock, so matches and contracts built at different
    // points of a test stay in exact relation to each other.
    static DateTime Ago(double days) { return ServerTime::UtcNow() - TimeSpan::FromDays(days); }
    // A finished match of t1 started `days` ago against team `opponent`
    // named `name`; t1 at home unless `away`.
    std::shared_ptr<::Message::Services::Match::MatchResponse> Match(const std::string& id, double days,
                                                                     const std::string& opponent, const std::string& name,
                                                                     bool away = false) const {
        auto match = test_kit::match_data::MatchRecord(Id(id), MatchState::RECEIVED_RESULT, Ago(days));
        auto mine = test_kit::player_data::Team(Id("t1"), "Lions");
        auto theirs = test_kit::player_data::Team(Id(opponent), name);
        // The home side comes first in both calls of each branch. The ids from SetSides and the
        // teams in MatchStart must be swapped together, or the match would name one team as home
        // and describe the other.
        if (away) {
            test_kit::match_data::SetSides(*match, Id(opponent), Id("t1"));
            match->MatchStart = test_kit::match_data::Start(theirs, mine);
        } else {
            test_kit::match_data::SetSides(*match, Id("t1"), Id(opponent));
            match->MatchStart = test_kit::match_data::Start(mine, theirs);
        }
        match->Timestamp = ServerTime::UtcNow();
        return match;
    }
    // The slot decides the entry's type: BENCH gives BENCHED, and the forward slot used here gives
    // RATED. An entry is tied to its match by the id alone.
    std::shared_ptr<P::PlayerRatingHistoryEntry> Rating(const std::string& match, FormationSlot slot, double rating) const {
        auto entry = std::make_shared<P::PlayerRatingHistoryEntry>();
        entry->MatchId = Id(match);
        entry->Slot = slot;
        entry->Rating = rating;
        return entry;
    }
    std::shared_ptr<P::PlayerContract> Contract(const std::string& owner, double daysAgo) const {
        return std::make_shared<P::PlayerContract>(Id(owner), ContractType::PAID, Ago(daysAgo), TimeSpan::FromDays(90), 100);
    }
    // Player p1 of t1: with t1 60 days ago, then t2, back with t1 10 days ago.
    std::shared_ptr<data::PlayerData> Cached(std::vector<std::shared_ptr<P::PlayerRatingHistoryEntry>> ratings,
                                             std::optional<std::string> owner) {
        // The owner is set apart from the contracts, so a test can take it away while the
        // contracts with t1 remain.
        auto player = Player("p1", std::move(owner));
        player->Contract = Contract("t1", 10);
        // Two runs with t1 are split by one with t2: days 60-30 ago, then 30-10 ago away, then t1
        // again. Listing from the current run alone would start 10 days ago instead of 60.
        player->ContractHistory = std::make_shared<std::vector<std::shared_ptr<P::PlayerContract>>>(
            std::vector<std::shared_ptr<P::PlayerContract>>{Contract("t2", 30), Contract("t1", 60)});
        player->RatingHistory = std::make_shared<std::vector<std::shared_ptr<P::PlayerRatingHistoryEntry>>>(std::move(ratings));
        ServePlayers({player});
        return data::PlayerManager::Players()->AddOrRefreshData(player);
    }

    RatingHistoryConfigs configs;
};

TEST_F(RatingHistoryTest, EachMatchSinceTheFirstContractWithTheClubIsListed) {
    test_kit::match_data::ServeHistory(service, {{Match("a", 1, "o1", "Rovers"), Match("b", 5, "o2", "United", true),
                                                  Match("c", 20, "o3", "City"), Match("d", 40, "o4", "Albion"),
                                                  Match("e", 70, "o5", "Town")}});
    // The ratings are out of match order, and "x" belongs to no match, so pairing by position
    // would fail. "e" does have a rating, so its absence from the result is due to its date: 70
    // days ago is before the contract of 60 days ago.
    const auto player = Cached({Rating("x", FormationSlot::CENTER_FORWARD_LEFT, 9), Rating("d", FormationSlot::CENTER_FORWARD_LEFT, 3),
                                Rating("a", FormationSlot::CENTER_FORWARD_LEFT, 7.5), Rating("b", FormationSlot::BENCH, 0),
                                Rating("e", FormationSlot::CENTER_FORWARD_LEFT, 8)},
                               Id("t1"));
    const auto [status, history] = GetPlayerRatingHistoryDataContainerAsync(player, configs).Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(history.MaxEntries(), 10);
    ASSERT_NE(history.Entries(), nullptr);
    // The match 70 days ago came before the player joined; the one 20 days
    // ago, while he was away, counts but has no rating of his.
    const struct {
        const char* opponent;
        EntryType type;
        float rating;
        std::optional<std::string> color;
    } expected[] = {
        {"Rovers", EntryType::RATED, 7.5f, "good"},
        {"United", EntryType::BENCHED, 0, "unrated"},
        {"City", EntryType::NOT_PARTICIPATING, 0, "unrated"},
        {"Albion", EntryType::RATED, 3, "poor"},
    };
    // An ASSERT, because the loop below indexes the entries by the expected count.
    ASSERT_EQ(history.Entries()->size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Adds the opponent's name to a failure message, which otherwise would not tell which row
        // failed.
        SCOPED_TRACE(expected[i].opponent);
        const auto& entry = (*history.Entries())[i];
        EXPECT_EQ(entry.OpposingTeamName(), expected[i].opponent);
        EXPECT_EQ(entry.Type(), expected[i].type);
        EXPECT_FLOAT_EQ(entry.Rating(), expected[i].rating);
        EXPECT_EQ(entry.Color(), expected[i].color);
    }
}

TEST_F(RatingHistoryTest, APlayerWithoutOwnerHasNoEntries) {
    const auto [status, history] = GetPlayerRatingHistoryDataContainerAsync(Cached({}, std::nullopt), configs).Get();
    EXPECT_TRUE(status.IsSuccess());
    // An empty list with SUCCESS stands for "no history"; a failed read leaves the pointer null
    // instead. Callers can tell the two apart, and must check for null before they dereference.
    ASSERT_NE(history.Entries(), nullptr);
    EXPECT_THAT(*history.Entries(), IsEmpty());
    EXPECT_EQ(service.RequestCount(), 0u) << "no history is read";
}

TEST_F(RatingHistoryTest, AFailingStepGivesItsStatusAndDropsTheEarlierEntries) {
    // A failing history read.
    service.Route(test_kit::match_data::GET_MATCH_HISTORY_PATH, Reply{.status = 503});
    const auto [failed, none] = GetPlayerRatingHistoryDataContainerAsync(Cached({}, Id("t1")), configs).Get();
    EXPECT_EQ(static_cast<int>(failed.Code()), 503);
    // The result is the default record: the list is null and the limit 0, although the
    // configuration says 10.
    EXPECT_EQ(none.Entries(), nullptr);
    EXPECT_EQ(none.MaxEntries(), 0);
}

TEST_F(RatingHistoryTest, AMatchWithoutItsStartFailsAfterAnEarlierEntry) {
    // The opponent's name is taken from the match start, so a match without it cannot become an
    // entry.
    auto broken = Match("b", 3, "o2", "United");
    broken->MatchStart.reset();
    // The intact match comes first and yields an entry before the broken one is reached. The null
    // list below shows that this entry is not handed out as a partial result.
    test_kit::match_data::ServeHistory(service, {{Match("a", 1, "o1", "Rovers"), broken}});
    const auto [status, history] = GetPlayerRatingHistoryDataContainerAsync(Cached({}, Id("t1")), configs).Get();
    EXPECT_EQ(static_cast<int>(status.Code()), 400);
    EXPECT_EQ(history.Entries(), nullptr);
}

// ---------------------------------------------------------------------------
// The transfer details and the academy records.

class OtherAreaRecordsTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        // The team records read the league document in the background.
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        auto club = test_kit::player_data::ClubWithFacilityValues();
        club->AcademyFacility->CoinCostByAnalysedSkills = std::make_shared<::Config::ConfigSegmentedLinear>();
        // Just the start value is set, and it comes back as the recruit's cost of 100 in the test
        // without contract.
        club->AcademyFacility->CoinCostByAnalysedSkills->StartY = 100;
        recruitConfigs = facilities::AcademyRecruitConfigs(playerConfig, test_kit::player_data::ClubDocument(club));
    }
    // Team `owner`'s contract, `daysAgo` days ago.
    static std::shared_ptr<P::PlayerContract> Contract(const std::string& owner, double daysAgo) {
        // Takes the complete owner id, unlike the Contract helpers of the fixtures above, which
        // apply Id themselves. Callers must pass `Id("t1")`, not "t1".
        return std::make_shared<P::PlayerContract>(owner, ContractType::PAID,
                                                   ServerTime::UtcNow() - TimeSpan::FromDays(daysAgo),
                                                   TimeSpan::FromDays(60), 100);
    }
    // A player at `skill` in every position with `contracts`, the current first.
    std::shared_ptr<data::PlayerData> Cached(std::string_view id, double skill,
                                             std::vector<std::shared_ptr<P::PlayerContract>> contracts = {}) {
        auto player = Player(id, std::nullopt);
        test_kit::player_data::GiveSkills(*player, skill);
        player->AcademyRecruitResponse = std::make_shared<P::AcademyRecruitDataResponse>();
        // Without contracts the player stays without owner too, so both fields always agree in
        // this fixture.
        if (!contracts.empty()) {
            player->Owner = contracts.front()->Owner;
            player->Contract = contracts.front();
            player->ContractHistory =
                std::make_shared<std::vector<std::shared_ptr<P::PlayerContract>>>(contracts.begin() + 1, contracts.end());
        }
        ServePlayers({player});
        // The response is only served, not put into the cache, so the first read of the player
        // costs one request. Request counts in these tests include it.
        return data::PlayerManager::Players()->GetOrCreate(*player->Identifier);
    }
    std::shared_ptr<data::PlayerData> Failing(std::string_view id) {
        service.Route(test_kit::player_data::GetPlayerPath({Id(id)}), Reply{.status = 503});
        return data::PlayerManager::Players()->GetOrCreate(Id(id));
    }

    // Static, so that it can initialise `playerConfig` without relying on a finished fixture
    // object.
    static std::shared_ptr<const ::Config::PlayerConfig> WithRenewals() {
        auto document = test_kit::player_data::ContainerPlayerConfig();
        test_kit::player_data::GiveRenewalLengths(*document, {{1, 0}, {2, 0.1}});
        return document;
    }

    // Must stay declared before `detailsConfigs`: members are initialised in declaration order,
    // and that one copies this pointer.
    std::shared_ptr<const ::Config::PlayerConfig> playerConfig = WithRenewals();
    transfer::TransferDetailsConfigs detailsConfigs{test_kit::player_data::TranslationMap({}),
                                                    test_kit::player_data::FortnightLeague(), playerConfig};
    // Filled in SetUp rather than here, because the club document has to be built first.
    facilities::AcademyRecruitConfigs recruitConfigs;
};

TEST_F(OtherAreaRecordsTest, TheAcademyEntryHasTheTruncatedRoleAverageAndTheGoodPositions) {
    const auto player = Cached("p1", 57.9, {Contract(Id("t1"), 3)});
    const auto [status, entry] = GetAcademyEntryDataContainerAsync(player, AcademyEntryConfigs(playerConfig)).Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(entry.GUID(), Id("p1"));
    // 57.9 is cut to 57. Unlike the season statistics, which keep 63.9 exactly, the entry drops
    // the fraction, so the progress below is 0 and not 0.9.
    EXPECT_EQ(entry.AverageSkill().AchievedSkill(), 57);
    EXPECT_EQ(entry.AverageSkill().ProgressToNextSkill(), 0) << "the whole number only";
    // Taken after the call, whose read has filled in the response. The expected positions are
    // computed from it by the shared rule instead of being written out.
    const auto response = player->Response();
    ASSERT_TRUE(entry.PlayingPositions());
    EXPECT_EQ(*entry.PlayingPositions(),
              P::PlayerResponseExtensions::GetSidedPlayingPositions(response, AcademyEntryConfigs(playerConfig),
                                                                    ::Enum::Services::Player::ComfortLevel::GOOD));
    // Two empty lists would also pass the comparison above.
    EXPECT_FALSE(entry.PlayingPositions()->empty());
}

TEST_F(OtherAreaRecordsTest, TheRecruitNamesTheTeamOfItsOldestContract) {
    // Just the owner of the contract from 90 days ago is routed. Choosing the current team t1 or
    // the previous one t2 would ask for another path and not find the Bears.
    service.Route(test_kit::player_data::GetTeamPath({Id("t3")}),
                  Answer(std::vector{test_kit::player_data::Team(Id("t3"), "Bears")}));
    const auto player = Cached("p1", 50, {Contract(Id("t1"), 3), Contract(Id("t2"), 30), Contract(Id("t3"), 90)});
    const auto [status, recruit] = GetAcademyRecruitDataContainerAsync(player, recruitConfigs).Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(recruit.GUID(), Id("p1"));
    EXPECT_EQ(recruit.NewOwnerName(), "Bears");
    EXPECT_FALSE(recruit.CanBeRecruited()) << "he has had a contract";
    EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({Id("t3")})), 1u) << "only the oldest owner is read";
}

TEST_F(OtherAreaRecordsTest, ARecruitWithoutContractHasNoOwnerNameAndSucceeds) {
    const auto player = Cached("p1", 50);
    const auto [status, recruit] = GetAcademyRecruitDataContainerAsync(player, recruitConfigs).Get();
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    EXPECT_EQ(recruit.GUID(), Id("p1"));
    // A missing name reads as the empty string, the same as in a failed answer, so the status and
    // the GUID must be used to tell them apart.
    EXPECT_EQ(recruit.NewOwnerName(), "");
    EXPECT_TRUE(recruit.CanBeRecruited());
    EXPECT_EQ(recruit.Cost(), 100);
    EXPECT_EQ(service.RequestCount(), 1u) << "the player read only, no team";
}

TEST_F(OtherAreaRecordsTest, AFailingOwnerNameReadGivesItsStatusAndTheEmptyRecruit) {
    service.Route(test_kit::player_data::GetTeamPath({Id("t2")}), Reply{.status = 503});
    // t2's contract, 30 days old, is the oldest, so its owner is the one whose read fails.
    const auto player = Cached("p1", 50, {Contract(Id("t1"), 3), Contract(Id("t2"), 30)});
    const auto [status, recruit] = GetAcademyRecruitDataContainerAsync(player, recruitConfigs).Get();
    EXPECT_EQ(static_cast<int>(status.Code()), 503);
    // The player read had succeeded, yet his id is dropped too: the recruit is answered whole or
    // empty.
    EXPECT_EQ(recruit.GUID(), "");
    EXPECT_EQ(recruit.NewOwnerName(), "");
}

TEST_F(OtherAreaRecordsTest, TheTransferDetailsPassTheReadsStatus) {
    const auto player = Cached("p1", 61.6, {Contract(Id("t1"), 3)});
    const auto [status, details] = GetTransferPlayerDetailsDataContainerAsync(player, detailsConfigs).Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(details.GUID(), Id("p1"));
    EXPECT_EQ(details.TeamGUID(), Id("t1"));
    // The whole part of 61.6; rounding would give 62.
    EXPECT_EQ(details.AverageSkill().AchievedSkill(), 61);
    EXPECT_EQ(details.FirstName(), "John");

    // A second player is used because p1 now has a response in the cache and would not be
    // requested again.
    const auto [failed, empty] = GetTransferPlayerDetailsDataContainerAsync(Failing("p2"), detailsConfigs).Get();
    EXPECT_EQ(static_cast<int>(failed.Code()), 503);
    EXPECT_EQ(empty.GUID(), "");
}

TEST_F(OtherAreaRecordsTest, AFailedPlayerReadGivesItsStatusAndEmptyAcademyRecords) {
    const auto [entryStatus, entry] =
        GetAcademyEntryDataContainerAsync(Failing("p8"), AcademyEntryConfigs(playerConfig)).Get();
    EXPECT_EQ(static_cast<int>(entryStatus.Code()), 503);
    EXPECT_EQ(entry.GUID(), "");
    const auto [recruitStatus, recruit] = GetAcademyRecruitDataContainerAsync(Failing("p9"), recruitConfigs).Get();
    EXPECT_EQ(static_cast<int>(recruitStatus.Code()), 503);
    EXPECT_EQ(recruit.GUID(), "");
    // One request for each of the two players. Neither failed read is repeated or followed by
    // another.
    EXPECT_EQ(service.RequestCount(), 2u) << "no team is read";
}

}  // namespace
}  // namespace client_data::player::extensions::test
