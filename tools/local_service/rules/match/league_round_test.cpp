// The rest of a league round once the user's match has its result: the bots'
// matchups drawn, the tracker moved on, the season's end after the last round.

#include "tools/local_service/rules/match/league_round.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/json/serializer.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/report_classes.h"
#include "platform/time/clock.h"
#include "testing/local_service/local_world.h"

namespace tools::local_service::rules {
namespace {

using ::Message::Services::LeagueMatchMaker::LeagueTrackerResponse;
using ::Message::Services::LeagueMatchMaker::TrackedGroupLeagueResponse;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Match::MatchResult;
using test_kit::local_service::LocalWorld;

// Parses a sample document of the local world into its config type. The cast is to a reference, so
// a document of another response type throws instead of giving null.
template <class Config, class Response>
std::shared_ptr<const Config> Document(LocalWorld& world) {
    const auto& content = world.SampleDocument(std::string(Config::DOCUMENT_NAME)).content;
    return Config::FromResponse(dynamic_cast<const Response&>(*content));
}

// The first record of the type, or null when there is none. It serves types of which the seeded
// world is expected to hold one.
template <class T>
std::shared_ptr<T> Only(const world::Transaction& transaction) {
    const auto all = transaction.All(T::Desc());
    return all.empty() ? nullptr : std::dynamic_pointer_cast<T>(all.front());
}

class LeagueRoundTest : public ::testing::Test {
protected:
    // Gives the user's matchup of `round` a result and plays the rest of the
    // round in a transaction of the account's world that is never
    // committed, so every call starts from the seeded world; the league and
    // the tracker as it left them, as text.
    std::string Play(std::size_t round) {
        auto transaction = world.Service().Store().Begin(world.Account());
        auto league = Only<TrackedGroupLeagueResponse>(*transaction);
        // A reference into the league record, so the result set below lands in the record that Put
        // stages.
        auto& matchups = *(*league->DeterministicRounds)[round]->Matchups;
        const auto record = std::dynamic_pointer_cast<MatchResponse>(
            transaction->Find(MatchResponse::Desc(), *matchups[0]->MatchId));
        EXPECT_TRUE(record) << "the user's matchup is the first of each round";
        if (!record) return {};
        // An empty result is enough: PlayLeagueRound checks that the matchup has one, not what it
        // says. Without it the user's matchup would stay open and the tracker would not move.
        matchups[0]->Result = MatchResult::Create();
        transaction->Put(*league);
        // Reset on each call, so that the count belongs to this round alone.
        seasonEnds = 0;
        const RoundDocuments documents{Document<::Config::LeagueConfig, ::Config::LeagueConfigResponse>(world),
                                       Document<::Config::PlayerConfig, ::Config::PlayerConfigResponse>(world),
                                       [this](world::Transaction&, const TrackedGroupLeagueResponse&,
                                              platform::time::DateTime) { ++seasonEnds; }};
        PlayLeagueRound(*transaction, *record, documents, platform::time::CurrentClock().UtcNow());
        // Read back through the transaction, so the checks see what was staged and not the objects
        // held above.
        league_ = Only<TrackedGroupLeagueResponse>(*transaction);
        tracker_ = Only<LeagueTrackerResponse>(*transaction);
        return common::json::Serializer::Serialize(league_) + common::json::Serializer::Serialize(tracker_);
    }

    LocalWorld world;
    int seasonEnds = 0;
    std::shared_ptr<TrackedGroupLeagueResponse> league_;
    std::shared_ptr<LeagueTrackerResponse> tracker_;
};

TEST_F(LeagueRoundTest, EachRoundsBotMatchupsGetResultsAndTheTrackerMovesOnTheLastEndsTheSeason) {
    using Outcome = ::Enum::Services::Match::MatchOutcome;
    const std::size_t rounds =
        Only<TrackedGroupLeagueResponse>(*world.Service().Store().Begin(world.Account()))->DeterministicRounds->size();
    // The loop below needs index 1 to exist, and a last round that differs from the first.
    ASSERT_GT(rounds, 1u);
    for (const std::size_t round : {std::size_t{0}, std::size_t{1}, rounds - 1}) {
        SCOPED_TRACE(round);
        ASSERT_FALSE(Play(round).empty());
        const auto& matchups = *(*league_->DeterministicRounds)[round]->Matchups;
        // Starts at 1 because matchup 0 is the user's, whose placeholder result has no teams
        // filled in.
        for (std::size_t k = 1; k < matchups.size(); ++k) {
            const auto& result = matchups[k]->Result;
            ASSERT_TRUE(result) << matchups[k]->MatchId.value_or("");
            EXPECT_NE(result->TeamHome->Identifier, result->TeamAway->Identifier);
            const Outcome home = result->TeamHome->Outcome;
            // The two sides must mirror each other: a win against a loss, or a tie on both.
            EXPECT_EQ(result->TeamAway->Outcome,
                      home == Outcome::WIN ? Outcome::LOSS : home == Outcome::LOSS ? Outcome::WIN : Outcome::TIE);
        }
        // The seeded world has no results yet, so one in another round would mean that the draw
        // reached beyond the round of the given match.
        for (std::size_t other = 0; other < rounds; ++other) {
            if (other == round) continue;
            for (const auto& matchup : *(*league_->DeterministicRounds)[other]->Matchups)
                EXPECT_FALSE(matchup->Result) << "round " << other;
        }
        ASSERT_TRUE(tracker_);
        // The tracker jumps straight to the round after the one played. Playing the last round on
        // the fresh world therefore takes it to the number of rounds without the steps between.
        EXPECT_EQ(tracker_->Round, static_cast<std::int32_t>(round + 1));
        // The hook counts one call after the last round and none after the others.
        EXPECT_EQ(seasonEnds, round + 1 == rounds ? 1 : 0);
    }
}

TEST_F(LeagueRoundTest, TheBotsResultsAreDrawnFromTheWorldsSeed) {
    const std::string once = Play(0);
    // Play returns an empty text when the user's match is not found, and two empty texts would
    // compare equal below.
    EXPECT_FALSE(once.empty());
    // Nothing was committed, so both calls start from the same world, seed and match ids. The text
    // covers the whole league and tracker, so a single differing goal would show.
    EXPECT_EQ(Play(0), once);
}

}  // namespace
}  // namespace tools::local_service::rules
