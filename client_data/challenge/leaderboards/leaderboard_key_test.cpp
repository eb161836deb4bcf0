/*
 * Pins down the rules of a leaderboard key: when it is valid, what the factories fill in, how it
 * maps to a request and from a response, and which differences equality and hashing must notice.
 */
#include "client_data/challenge/leaderboards/leaderboard_key.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/errors/errors.h"

namespace client_data::challenge::leaderboards {
namespace {

TEST(LeaderboardKeyTest, AnAbsentIdIsInvalidAndAnEmptyOneValid) {
    EXPECT_FALSE(LeaderboardKey().Valid());
    EXPECT_FALSE(LeaderboardKey::Challenge(std::nullopt).Valid());
    // An empty string still engages the optional, and validity looks only at that.
    EXPECT_TRUE(LeaderboardKey::Challenge(std::string()).Valid());
    EXPECT_TRUE(LeaderboardKey(std::string("lb"), -3, LeaderboardType::LEAGUE).Valid());
    EXPECT_FALSE(LeaderboardKey::League(nullptr).Valid());
}

TEST(LeaderboardKeyTest, TheFactoriesFillTheThreeFields) {
    EXPECT_EQ(LeaderboardKey::Challenge("c"),
              LeaderboardKey(std::string("c"), 0, LeaderboardType::CHALLENGE));
    EXPECT_EQ(LeaderboardKey::League("l", 4),
              LeaderboardKey(std::string("l"), 4, LeaderboardType::LEAGUE));
    auto league = std::make_shared<::Message::Services::Team::TeamLeagueData>();
    league->CurrentId = "gold";
    league->CurrentGroup = 7;
    // The previous league gets different values, so reading the wrong pair of fields would show up
    // in the comparison.
    league->PreviousId = "silver";
    league->PreviousGroup = 2;
    EXPECT_EQ(LeaderboardKey::League(league), LeaderboardKey::League("gold", 7));
}

TEST(LeaderboardKeyTest, ToRequestAsksForTheTopListCount) {
    const auto request =
        LeaderboardKey(std::string("lb"), 3, LeaderboardType::CHALLENGE).ToRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->Identifier, "lb");
    EXPECT_EQ(request->Group, 3);
    EXPECT_EQ(request->Type, LeaderboardType::CHALLENGE);
    EXPECT_EQ(request->TopEntriesCount, TopEntriesCount);
    EXPECT_EQ(TopEntriesCount, 50);
    const auto key = LeaderboardKey::Challenge("lb");
    // Comparing shared pointers compares addresses, so this holds only if the two calls return
    // separate objects.
    EXPECT_NE(key.ToRequest(), key.ToRequest()) << "a new request per call";
}

TEST(LeaderboardKeyTest, FromResponseKeepsTheType) {
    auto response = std::make_shared<TopLeaderboardResponse>();
    response->Identifier = "lb";
    response->Group = 9;
    // Deliberately unlike the key's CHALLENGE, so the expected key shows that the response's type
    // was ignored.
    response->Type = LeaderboardType::LEAGUE;
    LeaderboardKey key(std::string("old"), 1, LeaderboardType::CHALLENGE);
    key.FromResponse(response);
    EXPECT_EQ(key, LeaderboardKey(std::string("lb"), 9, LeaderboardType::CHALLENGE));
    EXPECT_THROW(key.FromResponse(nullptr), platform::errors::ArgumentNullError);
}

TEST(LeaderboardKeyTest, KeysDifferingInOneFieldDiffer) {
    const LeaderboardKey key(std::string("lb"), 1, LeaderboardType::CHALLENGE);
    // Each entry departs from key in one field. The id has three variants, since another id, an
    // absent one and an empty one must all be told apart.
    const LeaderboardKey others[] = {
        {std::string("other"), 1, LeaderboardType::CHALLENGE},
        {std::nullopt, 1, LeaderboardType::CHALLENGE},
        {std::string(), 1, LeaderboardType::CHALLENGE},
        {std::string("lb"), 2, LeaderboardType::CHALLENGE},
        {std::string("lb"), 1, LeaderboardType::LEAGUE},
    };
    const std::hash<LeaderboardKey> hash;
    for (const LeaderboardKey& other : others) {
        SCOPED_TRACE(other.ToString());
        EXPECT_NE(key, other);
        // Hashes of unequal keys may collide in general; this demands only that these samples do
        // not, so a change to the mixing could fail here without breaking the hash contract.
        EXPECT_NE(hash(key), hash(other));
    }
    // Uses a separately built key, so the hash must come from the values and not from the object.
    EXPECT_EQ(hash(key), hash(LeaderboardKey(std::string("lb"), 1, LeaderboardType::CHALLENGE)));
}

}  // namespace
}  // namespace client_data::challenge::leaderboards
