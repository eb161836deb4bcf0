// One bot's generated record made on several workers at once: the cached
// record stays as it was and every copy is equal.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "client_data/team/bots/bot_data_fixture.h"

namespace client_data::team::bots::test {
namespace {

// Four threads ask for the generated record of one bot at the same time, five times each, over one
// cached record and one league document that they share. The checks run on the main thread after
// the joins. All 20 copies must be there and agree with the first one, which they would not if
// calls drew from a common generator. The cached record must still hold its three EPIC cards, no
// records and a default foundation date.
TEST_F(BotDataTest, ConcurrentRecordsOfOneBotAreEqualAndLeaveTheCachedRecord) {
    const std::string bot = Id("bot");
    const auto cached = StoreTeam(bot, "G2", 3, true);
    for (const auto& user : {Id("t3"), Id("t4")}) StoreTeam(user, "V1", 0, true);
    StoreLeague({Id("me"), bot, Id("t3"), Id("t4")}, 4,
                {{{1, 0}, {2, 1}}, {{2, 1}, {0, 3}}, {{3, 0}, {1, 1}}});
    const BotData::LeagueConfigs config = LeagueDocument();
    const auto cards = cached->DesiredMatchCards;

    constexpr std::size_t kWorkers = 4;
    constexpr std::size_t kRounds = 5;
    // The outer list gets its size before the threads start and each worker appends to made[w]
    // alone, which is why there is no lock.
    std::vector<std::vector<BotData::TeamResponsePtr>> made(kWorkers);
    std::vector<std::thread> workers;
    for (std::size_t w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&made, &cached, &config, w] {
            for (std::size_t i = 0; i < kRounds; ++i) {
                auto answer = BotData::GenerateFakeTeamResponse(cached, config).Get();
                // A failure is kept as null, so made[0][0] exists in any case and the main thread
                // reports it.
                made[w].push_back(answer.first.IsSuccess() ? answer.second : nullptr);
            }
        });
    }
    for (auto& worker : workers) worker.join();

    const auto& first = made[0][0];
    ASSERT_NE(first, nullptr);
    for (const auto& list : made) {
        for (const auto& copy : list) {
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy, cached);
            EXPECT_EQ(Fields(*copy->Records), Fields(*first->Records));
            EXPECT_EQ(copy->FoundationDate, first->FoundationDate);
            ASSERT_EQ(copy->DesiredMatchCards->size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(copy->DesiredMatchCards->at(i)->CardType,
                          first->DesiredMatchCards->at(i)->CardType);
                EXPECT_EQ(copy->DesiredMatchCards->at(i)->CardRarity, CardRarity::COMMON);
            }
        }
    }
    // Compares the pointers: the cached record must still hold the very same list.
    EXPECT_EQ(cached->DesiredMatchCards, cards);
    ASSERT_EQ(cards->size(), 3u);
    for (const auto& card : *cards) {
        EXPECT_EQ(card->CardType, static_cast<MatchCardType>(1));
        EXPECT_EQ(card->CardRarity, CardRarity::EPIC);
    }
    EXPECT_EQ(cached->Records, nullptr);
    EXPECT_EQ(cached->FoundationDate, DateTime());
}

}  // namespace
}  // namespace client_data::team::bots::test
