/*
 * Plays a league season to its end in a fresh world, runs FinishSeasonIfComplete on it and checks
 * what is then stored, paid and pushed. Documents() cuts a sample league document down to a known
 * ladder, Played() commits a finished group whose table is fixed in advance by the user's
 * placement, and Finish() runs the season end in its own transaction and keeps its pushes. The
 * checks then read the committed world through new transactions, so Played() has to come before
 * Finish(), and a test that loops over cases gives each case a new store. FixtureTeams both builds
 * the played fixtures and has a test of its own.
 */
#include "tools/local_service/rules/season/season_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/league/league_extensions.h"
#include "network/core/messages/shared.h"
#include "network/core/push/push_types.h"
#include "network/message_rules/league_match_maker/league_tracker_values_extensions.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/inbox/inbox.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/season_matches_result.h"
#include "network/messages/team/team_response.h"
#include "network/rules/league/league_match_maker_utils.h"
#include "testing/records/record_makers.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/samples.h"
#include "tools/local_service/world/message_class.h"

namespace tools::local_service::season {
namespace {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using ::Enum::Services::GameAccount::TransactionLabel;
using ::Enum::Services::LeagueMatchMaker::LeagueMovement;
using ::Enum::Services::Match::MatchOutcome;
using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Inbox::InboxMessageResponse;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Match::MatchResult;
using ::Message::Services::Match::SeasonSummaryResponse;
using ::Message::Services::Team::TeamResponse;
using platform::time::DateTime;
using platform::time::TimeSpan;
using PushType = network::core::push::PushType;

// One id serves as the account, the game account, the team and the league user, so every lookup of
// the user's records goes by it.
constexpr const char* kUser = "user";
constexpr const char* kTop = "league-top";
// Tests spell this value out in literals such as "league-1 name" and "league-1-s2-g0", so a new
// value has to be carried over to them.
constexpr const char* kMiddle = "league-1";
constexpr const char* kLow = "league-low";
// Both the teams of the group and, through Documents(), the rounds of a season. The placement
// rules count in the season length, so the two must stay equal for the relegation places to fall
// on the last places of the table.
constexpr int kTeams = 8;

// Loaded once, on first use, and shared by the whole test process; the set is const, and tests
// that need other values change a Copy.
const SampleSet& Samples() {
    static const SampleSet samples = LoadSamples(KLD_SEASON_TEST_SAMPLES);
    return samples;
}

// Finds a sample by its document name. The reference points into the static set and so stays
// valid. A sample of another type throws std::bad_cast from the reference cast, and an unknown
// name throws as well, so a wrong name never yields an empty document.
template <class Response>
const Response& SampleOf(const std::string& name) {
    for (const auto& document : Samples().documents)
        if (document.name == name) return dynamic_cast<const Response&>(*document.content);
    throw std::runtime_error("no sample " + name);
}

// A deep copy by way of JSON: copying the object itself would share its nested pointers, and an
// edit such as clearing the leagues would reach the shared samples and every later test.
template <class T>
std::shared_ptr<T> Copy(const T& value) {
    return common::json::Deserializer::Deserialize<T>(common::json::Serializer::Serialize(value));
}

// The sample league document with a ladder of three group leagues, each
// promoting and relegating two, and a season of eight rounds, so the rules'
// group size is the group's eight teams.
SeasonDocuments Documents() {
    auto league = Copy(SampleOf<::Config::LeagueConfigResponse>("LeagueConfig"));
    league->Seasons->SeasonLengthRounds = kTeams;
    // Holds its own pointer to the first league, so the template outlives the clear() below.
    const auto sample = (*league->Leagues)[0];
    league->Leagues->clear();
    league->GroupLeagues->clear();
    std::uint32_t skill = 60;
    // Order is rank: the first entry is the top of the ladder and the last its bottom. Base skills
    // fall with it, to 60, 45 and 30.
    for (const char* id : {kTop, kMiddle, kLow}) {
        auto values = Copy(*sample);
        values->Identifier = id;
        values->Name = std::string(id) + " name";
        values->BaseTeamSkill = skill;
        skill -= 15;
        league->Leagues->push_back(values);
        auto tracker = std::make_shared<::Config::LeagueMatchMaker::GroupLeagueTrackerValues>();
        tracker->LeagueIdentifier = id;
        // No promotion amount is set here, yet the placement cases expect two places to go up from
        // the middle league as well as two to go down.
        tracker->DemotionAmount = 2;
        tracker->GroupAmount = 1;
        league->GroupLeagues->push_back(tracker);
    }
    SeasonDocuments documents;
    // The edits above must come before this conversion, as the season end is handed the converted
    // document and not the response.
    documents.league = ::Config::LeagueConfig::FromResponse(*league);
    documents.player = ::Config::PlayerConfig::FromResponse(SampleOf<::Config::PlayerConfigResponse>("PlayerConfig"));
    documents.account =
        ::Config::AccountConfig::FromResponse(SampleOf<::Config::AccountConfigResponse>("AccountConfig"));
    return documents;
}

// Bots are numbered from 1 to kTeams - 1; the user takes the remaining place of the group.
std::string Bot(int i) { return "bot-" + std::to_string(i); }

// Keeps the order of the ids, which matters because the pairing of fixtures goes by a user's
// index. Every id other than kUser becomes a bot.
LMM::LeagueGroupMatchup::Users UsersOf(const std::vector<std::string>& ids) {
    auto users = std::make_shared<std::vector<std::shared_ptr<LMM::LeagueUser>>>();
    for (const auto& id : ids) {
        auto user = std::make_shared<LMM::LeagueUser>();
        user->Identifier = id;
        user->IsBot = id != kUser;
        users->push_back(user);
    }
    return users;
}

// One team's half of a result. The goals go in as the successful-shot record, next to the outcome
// that is passed in; nothing here checks that the two agree, so the caller has to keep them
// consistent.
std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam> Side(const std::string& id, MatchOutcome outcome,
                                                                          std::uint32_t goals) {
    using RecordType = ::Enum::Services::Player::PlayerRecordType;
    auto side = test_kit::records::ProcessedReport({{{RecordType::SHOT_SUCCESS, goals}}}, {}, outcome);
    side->Identifier = id;
    return side;
}

// Holds one world store and what the last Finish() left behind. The documents and both times are
// constant, so two runs of the same season start from equal input.
class SeasonEndTest : public ::testing::Test {
protected:
    const DateTime start = DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
    // Before the planned start of the last two rounds, which were played ahead of it.
    const DateTime now = start + TimeSpan::FromDays(5);
    const SeasonDocuments documents = Documents();
    // The store is given the message classes that the season end writes and the tests read; a test
    // that stores a record of another class has to add it here.
    static std::unique_ptr<world::WorldStore> NewStore() {
        return std::make_unique<world::WorldStore>(
            std::nullopt,
            std::vector<const world::MessageClass*>{
                &world::kMessageClass<GameAccountResponse>, &world::kMessageClass<CurrencyTransactionResponse>,
                &world::kMessageClass<TeamResponse>, &world::kMessageClass<MatchResponse>,
                &world::kMessageClass<SeasonSummaryResponse>, &world::kMessageClass<LMM::LeagueTrackerResponse>,
                &world::kMessageClass<LMM::TrackedGroupLeagueResponse>, &world::kMessageClass<InboxMessageResponse>});
    }
    std::unique_ptr<world::WorldStore> store = NewStore();

    // A season of `league` played to its end but for `unplayed` fixtures: one
    // round robin (every team meets every other once) in which the user
    // finishes at `placement`, every team beating each one placed below.
    void Played(const std::string& league, int placement, int unplayed = 0, const std::string& highest = "") {
        // The final table, decided before a fixture is played: bots in number order with the user
        // inserted at the placement, which must lie from 1 to kTeams. For placement 3 it reads
        // bot-1, bot-2, user, bot-3 and so on to bot-7.
        std::vector<std::string> ranking;
        for (int i = 1; i < kTeams; ++i) ranking.push_back(Bot(i));
        ranking.insert(ranking.begin() + (placement - 1), kUser);
        // Index in the final table from 0, so the lower value is the better team.
        const auto rank = [&](const std::string& id) { return std::find(ranking.begin(), ranking.end(), id) - ranking.begin(); };

        store->Create(kUser, start);
        auto world = store->Begin(kUser);
        GameAccountResponse account;
        account.Identifier = kUser;
        account.Cash = 1000;
        world->Put(account);
        // The user comes first. With an even number of teams this makes the user's fixture matchup
        // 0 of every round, and the case of a group without the user relies on it by renaming
        // entry 0.
        std::vector<std::string> ids = {kUser};
        for (int i = 1; i < kTeams; ++i) ids.push_back(Bot(i));
        for (const auto& id : ids) {
            TeamResponse team;
            team.Identifier = id;
            team.TeamName = id == kUser ? "Local FC" : id + " FC";
            team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
            team.League->CurrentId = league;
            team.League->CurrentSeason = 1;
            // By default the user has reached no league above the present one, so a promotion
            // counts as the first. Passing a higher league makes the same promotion a repeated
            // one.
            team.League->HighestId = highest.empty() ? league : highest;
            world->Put(team);
        }
        // The snapshot is taken from the same document the season end receives, so the ladder
        // stored in the world and the ladder of the rules agree.
        const auto tracker = [&] {
            LMM::LeagueTrackerResponse made;
            made.Identifier = "league-tracker";
            made.Season = 1;
            // The tracker already stands at the full season length, even when fixtures are left
            // unplayed. The test with one fixture left thus shows that the missing result decides,
            // not the round counter.
            made.Round = kTeams;
            made.GroupLeaguesConfigSnapshot =
                std::make_shared<std::vector<std::shared_ptr<LMM::GroupLeagueTrackerValues>>>();
            for (const auto& entry : *documents.league->GroupLeagues)
                made.GroupLeaguesConfigSnapshot->push_back(LMM::GroupLeagueTrackerValuesExtensions::Create(entry));
            return made;
        }();
        world->Put(tracker);
        LMM::TrackedGroupLeagueResponse tracked;
        // League, season and group form the id, as in league-1-s1-g0, and the tests look the
        // record up by it. The teams above keep their default group, which has to match the g0.
        tracked.Identifier = league + "-s1-g0";
        tracked.Season = 1;
        tracked.LeagueIdentifier = league;
        tracked.Users = UsersOf(ids);
        tracked.DeterministicRounds = std::make_shared<std::vector<std::shared_ptr<LMM::LeagueGroupDeterministicRound>>>();
        // One round robin of 8 teams has 7 * 8 / 2 = 28 fixtures. The count runs down in playing
        // order, so the fixtures without a result are the last ones: with unplayed = 1 the first
        // 27 get a result and m-6-3 stays open.
        int left = (kTeams - 1) * kTeams / 2 - unplayed;
        for (int r = 0; r < kTeams - 1; ++r) {
            auto round = std::make_shared<LMM::LeagueGroupDeterministicRound>();
            round->Matchups = std::make_shared<std::vector<std::shared_ptr<LMM::LeagueGroupBaseMatchup>>>();
            for (int k = 0; k < kTeams / 2; ++k) {
                // Teams come from the function that the season end's bot fixtures are read with,
                // so a result names the same sides as the fixture it belongs to.
                const auto [home, away] = FixtureTeams(tracked.Users, r, k);
                auto matchup = std::make_shared<LMM::LeagueGroupBaseMatchup>();
                matchup->MatchId = "m-" + std::to_string(r) + "-" + std::to_string(k);
                matchup->StartTime = start + TimeSpan::FromDays(r);
                if (left-- > 0) {
                    // The better placed team wins, 2-0 at home or 1-0 away, and there are no
                    // draws. Every team therefore has a different number of wins, kTeams -
                    // placement, and no tie-break can disturb the intended table.
                    const bool homeWins = rank(*home) < rank(*away);
                    matchup->Result = std::make_shared<MatchResult>();
                    matchup->Result->TeamHome = Side(*home, homeWins ? MatchOutcome::WIN : MatchOutcome::LOSS, homeWins ? 2 : 0);
                    matchup->Result->TeamAway = Side(*away, homeWins ? MatchOutcome::LOSS : MatchOutcome::WIN, homeWins ? 0 : 1);
                }
                round->Matchups->push_back(matchup);
            }
            tracked.DeterministicRounds->push_back(round);
        }
        world->Put(tracked);
        world->Commit(start);
    }

    // Runs the season end as its caller would: the outbox exists before the call, because pushes
    // are queued to the thread's outbox, and it is sealed and read only after the commit. The
    // commit also runs when nothing was staged, so tests use `changed` to tell whether the world
    // was touched.
    SeasonEnd Finish() {
        push::Outbox outbox;
        auto world = store->Begin(kUser);
        const SeasonEnd end = FinishSeasonIfComplete(*world, documents, now);
        // Read before the commit, while the transaction still holds what was staged.
        changed = world->Changed();
        world->Commit(now);
        outbox.Seal();
        pushes.clear();
        for (const auto& push : outbox.Take()) pushes.push_back(static_cast<PushType>(push.request.MessageType));
        return end;
    }

    // Reads the committed state through a new transaction. A record of another type comes back as
    // null from the cast, so tests assert the pointer before they rely on it.
    template <class R>
    std::shared_ptr<R> Stored(const std::string& id) {
        return std::dynamic_pointer_cast<R>(store->Begin(kUser)->Find(R::Desc(), id));
    }
    // Every committed record of one type, so a test can also show that no extra ones were written,
    // such as payments to bots.
    template <class R>
    std::vector<std::shared_ptr<R>> All() {
        std::vector<std::shared_ptr<R>> all;
        const auto world = store->Begin(kUser);
        const auto records = world->All(R::Desc());
        for (const auto& record : records) all.push_back(std::dynamic_pointer_cast<R>(record));
        return all;
    }
    std::vector<std::shared_ptr<CurrencyTransactionResponse>> Transactions(TransactionLabel label) {
        std::vector<std::shared_ptr<CurrencyTransactionResponse>> found;
        for (const auto& transaction : All<CurrencyTransactionResponse>())
            if (transaction->Label == label) found.push_back(transaction);
        return found;
    }
    // Works out the expected bonuses with the shared rule and the same ladder, apart from the
    // season end. The entry for a placement is at index placement - 1.
    network::rules::LeagueMatchMakerUtils::PlacementCash Bonuses(const std::string& league) {
        auto ladder = std::make_shared<std::vector<network::rules::LeagueMatchMakerUtils::Tracker>>();
        for (const auto& entry : *documents.league->GroupLeagues)
            ladder->push_back(LMM::GroupLeagueTrackerValuesExtensions::Create(entry));
        return network::rules::LeagueMatchMakerUtils::PlacementBonusCash(
            ladder, {documents.league, documents.player, documents.account}, league);
    }

    // Both describe the latest Finish() only; the next call replaces them.
    bool changed = false;
    std::vector<PushType> pushes;
};

TEST_F(SeasonEndTest, ThePlacementMovesTheUserByTheLadder) {
    struct Case {
        const char* league;
        int placement;
        LeagueMovement movement;
        const char* next;
    };
    // With eight places and two relegated, a team goes down when its placement is above 8 - 2 = 6,
    // so 6 stays and 7 falls. The cases sit on both sides of each border and at both ends of the
    // ladder, where the move has nowhere to go.
    const Case cases[] = {
        {kMiddle, 1, LeagueMovement::PROMOTE, kTop},  // the top of the table
        {kMiddle, 2, LeagueMovement::PROMOTE, kTop},  // the last promotion place
        {kMiddle, 3, LeagueMovement::STAY, kMiddle},
        {kMiddle, 6, LeagueMovement::STAY, kMiddle},  // the last safe place
        {kMiddle, 7, LeagueMovement::DEMOTE, kLow},   // the first relegation place
        {kMiddle, 8, LeagueMovement::DEMOTE, kLow},   // the bottom
        {kTop, 1, LeagueMovement::STAY, kTop},        // nothing above the top league
        {kTop, 8, LeagueMovement::DEMOTE, kMiddle},
        {kLow, 1, LeagueMovement::PROMOTE, kMiddle},
        {kLow, 8, LeagueMovement::STAY, kLow},        // nothing below the bottom league
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.league) + " placement " + std::to_string(c.placement));
        // A new store for each case, as Played() creates the account's world anew under the same
        // id.
        store = NewStore();
        Played(c.league, c.placement);
        const SeasonEnd end = Finish();
        ASSERT_EQ(end.state, SeasonEndState::FINISHED);
        EXPECT_EQ(end.season, 1u);
        EXPECT_EQ(end.league, c.league);
        EXPECT_EQ(end.placement, c.placement);
        EXPECT_EQ(end.movement, c.movement);
        EXPECT_EQ(end.nextLeague, c.next);

        const auto team = Stored<TeamResponse>(kUser);
        EXPECT_EQ(team->League->CurrentId, c.next);
        EXPECT_EQ(team->League->PreviousId, c.league);
        EXPECT_EQ(team->League->CurrentSeason, 2u);
        // The bots stay the user's group.
        EXPECT_EQ(Stored<TeamResponse>(Bot(3))->League->CurrentId, c.next);
        // A summary's id is the team's id and the finished season, here user-1.
        const auto summary = Stored<SeasonSummaryResponse>(std::string(kUser) + "-1");
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->Placement, c.placement);
        EXPECT_EQ(summary->LeagueId, c.league);
        EXPECT_EQ(summary->MatchesLeague->Wins + summary->MatchesLeague->Losses, kTeams - 1u);
        // A team beats everyone placed below it: third of eight wins 8 - 3 = 5 matches, and the
        // last wins none.
        EXPECT_EQ(summary->MatchesLeague->Wins, static_cast<std::uint32_t>(kTeams - c.placement));
    }
}

TEST_F(SeasonEndTest, ThePlacementPaysItsBonusAndTheNextSeasonsStartThroughTheWallet) {
    // Third place in the middle league stays there, so no promotion bonus blurs the sum of the
    // other two payments.
    Played(kMiddle, 3);
    const SeasonEnd end = Finish();
    ASSERT_EQ(end.state, SeasonEndState::FINISHED);
    // What the client's table shows for the placement is what is paid.
    const auto bonuses = Bonuses(kMiddle);
    ASSERT_TRUE(bonuses);
    // Index 2 is third place.
    EXPECT_EQ(end.placementBonusCash, (*bonuses)[2]);
    EXPECT_GT(end.placementBonusCash, 0u);
    EXPECT_GT(end.seasonStartCash, 0u);
    EXPECT_EQ(end.promotionBonusCash, 0u);
    EXPECT_EQ(Stored<GameAccountResponse>(kUser)->Cash, 1000 + end.placementBonusCash + end.seasonStartCash);

    const auto bonus = Transactions(TransactionLabel::LEAGUE_PLACEMENT_BONUS);
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus[0]->CurrencyAmount, end.placementBonusCash);
    // The running total holds the start cash of 1000 and this bonus but not the season's start
    // cash, which shows that the bonus is booked first.
    EXPECT_EQ(bonus[0]->TotalCurrencyAmount, 1000 + end.placementBonusCash);
    const auto startCash = Transactions(TransactionLabel::LEAGUE_SEASON_START);
    ASSERT_EQ(startCash.size(), 1u);
    EXPECT_EQ(startCash[0]->CurrencyAmount, end.seasonStartCash);
    EXPECT_EQ(Stored<SeasonSummaryResponse>(std::string(kUser) + "-1")->PlacementBonusCash, end.placementBonusCash);
    // Two payments, but a single currency push for the client.
    EXPECT_EQ(std::count(pushes.begin(), pushes.end(), PushType::PushGameCurrencyChange), 1);

    // Every team's summary names its placement's bonus; only the user is paid.
    const auto bot = Stored<SeasonSummaryResponse>(Bot(1) + "-1");
    ASSERT_TRUE(bot);
    // The user was inserted at third place, so bot-1 keeps the top of the table.
    EXPECT_EQ(bot->Placement, 1);
    EXPECT_EQ(bot->PlacementBonusCash, (*bonuses)[0]);
    EXPECT_GT((*bonuses)[0], end.placementBonusCash);
    EXPECT_EQ(bot->MatchesLeague->Wins, kTeams - 1u);
    // Exactly the user's two payments exist in the whole world; a bot being paid would raise the
    // count.
    EXPECT_EQ(All<CurrencyTransactionResponse>().size(), 2u);
    EXPECT_EQ(All<SeasonSummaryResponse>().size(), static_cast<std::size_t>(kTeams));
}

TEST_F(SeasonEndTest, AFirstPromotionPaysItsBonusAndARepeatedOneDoesNot) {
    // The first round has the middle league as the highest reached, so going up is new. In the
    // second the top league was reached before, and the same promotion pays nothing extra.
    for (const char* highest : {kMiddle, kTop}) {
        SCOPED_TRACE(highest);
        store = NewStore();
        Played(kMiddle, 1, 0, highest);
        const SeasonEnd end = Finish();
        const bool first = std::string(highest) == kMiddle;
        EXPECT_EQ(end.promotionBonusCash > 0, first);
        EXPECT_EQ(Transactions(TransactionLabel::LEAGUE_PROMOTION_BONUS).size(), first ? 1u : 0u);
        EXPECT_EQ(Stored<GameAccountResponse>(kUser)->Cash,
                  1000 + end.placementBonusCash + end.seasonStartCash + end.promotionBonusCash);
        const auto team = Stored<TeamResponse>(kUser);
        EXPECT_EQ(team->League->HighestId, kTop);
        // The season that reached it.
        EXPECT_EQ(team->League->HighestSeason, first ? 1u : 0u);
    }
}

TEST_F(SeasonEndTest, TheUserGetsAnInboxMessageOfTheSeason) {
    // Seventh is the first relegation place, so the message has to tell both the placement and the
    // move.
    Played(kMiddle, 7);
    Finish();
    const auto messages = All<InboxMessageResponse>();
    ASSERT_EQ(messages.size(), 1u);
    const auto& message = *messages[0];
    EXPECT_EQ(message.TargetId, kUser);
    EXPECT_EQ(message.Date, now);
    // Takes the first text of a content and gives an empty string for a missing content, list or
    // text, so an incomplete message fails the comparison instead of crashing the test.
    const auto text = [](const auto& content) { return content && content->Text && !content->Text->empty() ? (*content->Text)[0]->Text.value_or("") : std::string(); };
    EXPECT_EQ(text(message.Title), "Season 1 finished");
    const std::string body = text(message.Content);
    EXPECT_NE(body.find("Local FC finished 7th in league-1 name"), std::string::npos) << body;
    EXPECT_NE(body.find("Relegated to league-low name"), std::string::npos) << body;
    EXPECT_EQ(std::count(pushes.begin(), pushes.end(), PushType::PushNewInboxMessage), 1);
}

TEST_F(SeasonEndTest, TheNextSeasonHasItsTrackerAndTheSameBotsInARoundRobin) {
    // Fourth place stays in the middle league, so the new group's id differs from the old one in
    // its season only.
    Played(kMiddle, 4);
    Finish();
    const auto trackers = All<LMM::LeagueTrackerResponse>();
    ASSERT_EQ(trackers.size(), 2u);
    const auto old = Stored<LMM::LeagueTrackerResponse>("league-tracker");
    EXPECT_TRUE(old->Finished);
    const auto next = Stored<LMM::LeagueTrackerResponse>("league-tracker-s2");
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->Finished);
    EXPECT_EQ(next->Season, 2u);
    EXPECT_EQ(next->Round, 0);
    ASSERT_TRUE(next->GroupLeaguesConfigSnapshot);
    EXPECT_EQ(next->GroupLeaguesConfigSnapshot->size(), 3u);

    const auto league = Stored<LMM::TrackedGroupLeagueResponse>(std::string(kMiddle) + "-s2-g0");
    ASSERT_TRUE(league);
    EXPECT_EQ(league->Season, 2);
    const auto before = Stored<LMM::TrackedGroupLeagueResponse>(std::string(kMiddle) + "-s1-g0");
    // An assertion, because the loop below indexes both lists by the length of the new one.
    ASSERT_EQ(league->Users->size(), before->Users->size());
    for (std::size_t i = 0; i < league->Users->size(); ++i) {
        EXPECT_EQ((*league->Users)[i]->Identifier, (*before->Users)[i]->Identifier);
        EXPECT_EQ((*league->Users)[i]->IsBot, (*before->Users)[i]->IsBot);
    }
    // The document's rounds, one season interval after the last season's start, a round apart.
    ASSERT_EQ(league->DeterministicRounds->size(), static_cast<std::size_t>(kTeams));
    // Counted from the start of the old season's first round, not from the moment it was finished,
    // so ending a season early does not shift the next one.
    const DateTime first = start + ::Config::LeagueExtensions::SeasonIntervalTimeSpan(documents.league->Seasons);
    std::set<std::pair<std::string, std::string>> met;
    for (std::size_t r = 0; r < league->DeterministicRounds->size(); ++r) {
        const auto& round = *(*league->DeterministicRounds)[r];
        ASSERT_EQ(round.Matchups->size(), kTeams / 2u);
        std::set<std::string> playing;
        for (std::size_t k = 0; k < round.Matchups->size(); ++k) {
            const auto& matchup = (*round.Matchups)[k];
            EXPECT_FALSE(matchup->Result);
            EXPECT_EQ(matchup->StartTime, first + TimeSpan::FromMinutes(documents.league->Seasons->RoundLengthMinutes * r));
            const auto [home, away] = FixtureTeams(league->Users, static_cast<std::int32_t>(r), static_cast<std::int32_t>(k));
            // insert() reports false for a name already present, so this fails when a team would
            // play twice in one round.
            EXPECT_TRUE(playing.insert(*home).second && playing.insert(*away).second) << "round " << r;
            // Sorted names make home and away count as the same meeting. The eighth round is left
            // out: seven rounds already complete a round robin of eight teams, and the eighth
            // starts the return matches.
            if (r + 1 < kTeams) met.insert(std::minmax(*home, *away));
            if (home != kUser && away != kUser) {
                // Only the id's round counts from 1, while its matchup counts from 0: the second
                // fixture of the first round is FAKEMATCH-1-1. Bot fixtures have no planned match
                // to look up, so the loop moves on.
                EXPECT_EQ(matchup->MatchId, "FAKEMATCH-" + std::to_string(r + 1) + "-" + std::to_string(k));
                continue;
            }
            // The user's planned match, with the teams the client's pairing shows.
            const auto match = Stored<MatchResponse>(*matchup->MatchId);
            ASSERT_TRUE(match) << *matchup->MatchId;
            EXPECT_EQ(match->State, ::Enum::Services::Match::MatchState::PLANNED);
            EXPECT_EQ(match->Type, ::Enum::Services::Match::MatchType::LEAGUE);
            EXPECT_EQ(match->CurrentSeason, 2);
            EXPECT_EQ(match->StartTime, matchup->StartTime);
            EXPECT_EQ(match->League->RoundInSeason, r);
            EXPECT_EQ(match->League->LeagueIdentifier, kMiddle);
            EXPECT_TRUE(match->Special->ClientControlledStart);
            // Built from the stored fixture as the client builds it, to make sure the match record
            // and the client's table name the same home and away team.
            const LMM::LeagueGroupMatchup shown(matchup, league->Users, static_cast<std::int32_t>(r),
                                                static_cast<std::int32_t>(k));
            EXPECT_EQ(match->TeamHome->Identifier, shown.Home) << "round " << r;
            EXPECT_EQ(match->TeamAway->Identifier, shown.Away) << "round " << r;
            EXPECT_EQ(match->TeamHome->IsBot, shown.Home != kUser);
        }
    }
    EXPECT_EQ(met.size(), static_cast<std::size_t>(kTeams * (kTeams - 1) / 2)) << "every two teams meet in the first n - 1 rounds";
    EXPECT_EQ(Stored<TeamResponse>(kUser)->League->CurrentSeason, 2u);
}

// For n teams, 2 (n - 1) rounds of n / 2 fixtures give n (n - 1) ordered pairs, 12 for four teams.
// The map's key keeps home and away apart, so a return match with the sides not changed would
// count 2 under one key and leave another missing.
TEST(FixtureTeamsTest, TwoRoundRobinsMeetEveryTeamOnceAtHomeAndOnceAway) {
    for (int teams : {2, 4, 8}) {
        SCOPED_TRACE(teams);
        std::vector<std::string> ids;
        for (int i = 0; i < teams; ++i) ids.push_back("t" + std::to_string(i));
        const auto users = UsersOf(ids);
        std::map<std::pair<std::string, std::string>, int> games;
        for (int r = 0; r < 2 * (teams - 1); ++r) {
            std::set<std::string> playing;
            for (int k = 0; k < teams / 2; ++k) {
                const auto [home, away] = FixtureTeams(users, r, k);
                EXPECT_TRUE(playing.insert(*home).second && playing.insert(*away).second);
                ++games[{*home, *away}];
                // The first team's fixture is the one the shared pairing gives in every round.
                if (k == 0) {
                    // An empty matchup is enough, since only the teams derived from the users and
                    // the two indexes are compared.
                    const LMM::LeagueGroupMatchup shown(std::make_shared<const LMM::LeagueGroupBaseMatchup>(), users, r, 0);
                    EXPECT_EQ(home, shown.Home) << "round " << r;
                    EXPECT_EQ(away, shown.Away) << "round " << r;
                }
            }
        }
        EXPECT_EQ(games.size(), static_cast<std::size_t>(teams * (teams - 1)));
        for (const auto& [pair, count] : games) EXPECT_EQ(count, 1) << pair.first << "-" << pair.second;
    }
}

TEST_F(SeasonEndTest, ASeasonWithAFixtureLeftChangesNothing) {
    // All results but that of the very last fixture are present, the closest a season can come to
    // its end without being complete.
    Played(kMiddle, 3, 1);
    EXPECT_EQ(Finish().state, SeasonEndState::NOT_COMPLETE);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(pushes.empty());
    EXPECT_FALSE(Stored<LMM::LeagueTrackerResponse>("league-tracker")->Finished);
}

TEST_F(SeasonEndTest, AFinishedSeasonIsNotFinishedAgain) {
    Played(kMiddle, 3);
    ASSERT_EQ(Finish().state, SeasonEndState::FINISHED);
    const auto cash = Stored<GameAccountResponse>(kUser)->Cash;
    // The new season has no result yet.
    EXPECT_EQ(Finish().state, SeasonEndState::NOT_COMPLETE);
    // After the first call the current season is the new one, whose fixtures have no results, so a
    // second call stops there and pays nothing twice.
    EXPECT_FALSE(changed);
    EXPECT_EQ(Stored<GameAccountResponse>(kUser)->Cash, cash);
}

TEST_F(SeasonEndTest, AWorldWithoutTheUsersLeagueChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(world::Transaction&)> edit;
    };
    // Each edit breaks one link on the way from the tracker through the team to the tracked group
    // that lists the user; everything else stays a complete season that would otherwise finish.
    const Case cases[] = {
        {"no tracker", [](world::Transaction& world) { world.Remove(LMM::LeagueTrackerResponse::Desc(), "league-tracker"); }},
        {"another group",
         [](world::Transaction& world) {
             auto team = std::dynamic_pointer_cast<TeamResponse>(world.Find(TeamResponse::Desc(), kUser));
             team->League->CurrentGroup = 1;
             world.Put(*team);
         }},
        {"a group without the user",
         [](world::Transaction& world) {
             auto league = std::dynamic_pointer_cast<LMM::TrackedGroupLeagueResponse>(
                 world.Find(LMM::TrackedGroupLeagueResponse::Desc(), std::string(kMiddle) + "-s1-g0"));
             (*league->Users)[0]->Identifier = "someone";
             world.Put(*league);
         }},
        {"no team", [](world::Transaction& world) { world.Remove(TeamResponse::Desc(), kUser); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = NewStore();
        Played(kMiddle, 3);
        {
            // The edit is committed and its transaction closed before Finish() opens its own.
            auto world = store->Begin(kUser);
            c.edit(*world);
            world->Commit(start);
        }
        EXPECT_EQ(Finish().state, SeasonEndState::NO_LEAGUE);
        EXPECT_FALSE(changed);
        EXPECT_TRUE(pushes.empty());
    }
    // A world that was created but never filled gives the same answer as one with a broken link.
    store = NewStore();
    store->Create(kUser, start);
    EXPECT_EQ(Finish().state, SeasonEndState::NO_LEAGUE);
    const SeasonDocuments none{};
    auto world = store->Begin(kUser);
    // This world is empty as well, and would give NO_LEAGUE with the documents present, so the
    // exception shows that missing documents are checked first.
    EXPECT_THROW(FinishSeasonIfComplete(*world, none, now), std::invalid_argument);
}

TEST_F(SeasonEndTest, TheSameWorldGivesTheSameSeason) {
    // Serializes every record of all the types the store knows, so any difference in an id, a
    // time, an amount or the order of records shows up in the comparison.
    const auto everything = [&] {
        std::string text;
        const auto world = store->Begin(kUser);
        for (const auto* type : {&MatchResponse::Desc(), &LMM::TrackedGroupLeagueResponse::Desc(),
                                 &LMM::LeagueTrackerResponse::Desc(), &TeamResponse::Desc(),
                                 &SeasonSummaryResponse::Desc(), &CurrencyTransactionResponse::Desc(),
                                 &InboxMessageResponse::Desc(), &GameAccountResponse::Desc()}) {
            const auto records = world->All(*type);
            for (const auto& record : records) text += common::json::Serializer::Serialize(*record) + "\n";
        }
        return text;
    };
    Played(kMiddle, 5);
    Finish();
    const std::string once = everything();
    // The second run starts from a new store but the same fixed times; a random draw or a read of
    // the real clock would make the texts differ.
    store = NewStore();
    Played(kMiddle, 5);
    Finish();
    EXPECT_EQ(everything(), once);
    // Two runs that both did nothing would be equal too; the new group's id proves that a next
    // season was made.
    EXPECT_NE(once.find("league-1-s2-g0"), std::string::npos);
}

}  // namespace
}  // namespace tools::local_service::season
