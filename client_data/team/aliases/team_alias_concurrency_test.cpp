// Many workers alias lists that share names nobody knows yet while the
// collection is refreshed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/team/aliases/alias_test_support.h"

namespace client_data::team::aliases::test {
namespace {

using Self = TeamAliasCollectionData;
using test_kit::player_data::Player;

// Six players come from a pool of twelve names, so the lists of different workers overlap, and two
// workers can be the first to ask for the same name at once.
constexpr int kWorkers = 6;
constexpr int kRounds = 8;
constexpr int kNames = 12;

// A list of t1's players whose names start at `offset` in the shared pool.
Self::Records<Self::PlayerResponse> Players(int offset) {
    auto players = std::make_shared<std::vector<std::shared_ptr<Self::PlayerResponse>>>();
    for (int i = 0; i < kNames / 2; ++i) {
        // The pool works as a ring: offset 10 gives p10, p11, p0, p1, p2, p3. Offsets one apart
        // therefore share five of their six names.
        const int name = (offset + i) % kNames;
        players->push_back(Player("p" + std::to_string(name), "t1", "F" + std::to_string(name),
                                  "L" + std::to_string(name)));
    }
    return players;
}

std::vector<std::string> Texts(const Self::Records<Self::PlayerResponse>& players) {
    std::vector<std::string> texts;
    for (const auto& player : *players) texts.push_back(PlayerText(*player));
    return texts;
}

TEST_F(AliasTest, WorkersAliasListsSharingUnknownNamesWhileTheCollectionIsRefreshed) {
    auto collection = Collection({Alias("t1", std::nullopt, Nationality::FRANCE)});
    std::vector<std::optional<std::string>> aliases;
    // Aliases begin with A while the players' own names begin with F and L, so the first letter
    // alone tells whether a name was replaced.
    for (int i = 0; i < kNames; ++i) aliases.push_back("A" + std::to_string(i));
    service.Route(GET_PLAYER_NAME_ALIAS_PATH, NameAliasAnswer(aliases));
    collection->RefreshCache();

    std::atomic<int> unaliased{0};
    std::atomic<bool> done{false};
    std::thread refresher([&] {
        while (!done.load()) {
            collection->RefreshCache();
            (void)collection->Cache().GetCached().Get();
        }
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int round = 0; round < kRounds; ++round) {
                // Each round needs fresh players, because the alias ends up in the given objects
                // and a player aliased earlier would pass the check below without proving
                // anything.
                const auto players = Players(w + round);
                (void)collection->PlayerData(players, Self::PlayerDataPlayerResponse).Get();
                for (const auto& player : *players) {
                    const bool aliased = player->FirstName->starts_with("A") && player->LastName->starts_with("A") &&
                                         player->Nationality == Nationality::FRANCE;
                    // Over all workers this checks 6 * 8 * 6 = 288 players; the total is compared
                    // once the threads are joined.
                    if (!aliased) unaliased.fetch_add(1);
                }
            }
        });
    }
    // The workers are joined first so that refreshing goes on until the last list is done. Setting
    // done must come before joining the refresher, whose loop has no other end.
    for (auto& worker : workers) worker.join();
    done.store(true);
    refresher.join();
    EXPECT_EQ(unaliased.load(), 0);

    // Every name is known now and keeps the alias stored first.
    const std::size_t asked = Calls(GET_PLAYER_NAME_ALIAS_PATH);
    std::vector<std::vector<std::string>> seen;
    for (int round = 0; round < 2; ++round) {
        const auto everyone = Players(0);
        const auto rest = Players(kNames / 2);
        // Offsets 0 and 6 give p0 to p5 and p6 to p11, so the joined list holds each of the twelve
        // names once.
        everyone->insert(everyone->end(), rest->begin(), rest->end());
        (void)collection->PlayerData(everyone, Self::PlayerDataPlayerResponse).Get();
        seen.push_back(Texts(everyone));
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(Calls(GET_PLAYER_NAME_ALIAS_PATH), asked);
}

}  // namespace
}  // namespace client_data::team::aliases::test
