// The reward-track and reward rules that read no configuration: unclaimed
// rewards of a track, unlocking a reward on a level, triggers made from
// values, the order of trigger changes and the merge of two rewards.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/reward_track/reward_response.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/reward_track/reward_track_trigger.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::RewardTrack {
namespace {

using InventoryItem::CardResponse;
using InventoryItem::PackOpenResponse;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;
using ::testing::ElementsAre;
namespace RE = Enum::Services::RewardTrack;
using Levels = std::vector<std::shared_ptr<RewardTrackTrackedLevel>>;

// Builds a level whose list is absent for nullopt and present, though perhaps empty, for a vector,
// so that the cases can tell the two apart.
std::shared_ptr<RewardTrackTrackedLevel> Unlocked(
    std::optional<std::vector<std::int32_t>> rewards) {
    return New<RewardTrackTrackedLevel>([&](auto& level) {
        if (rewards)
            level.UnlockedRewards = Vec(*rewards);
    });
}

// What decides is whether some level's list has an entry, not what the entry's value is. Absent
// arrays, absent levels and absent lists all have to count as "nothing to claim" without being
// dereferenced.
TEST(RewardTrackRulesTest, HasRewardLooksForAnUnclaimedRewardOnAnyLevel) {
    struct Case {
        const char* name;
        // Optional, so that a track without a levels array and one with an empty array are
        // separate cases.
        std::optional<Levels> levels;
        bool has;
    };
    // The last case hides its single entry, index 0, behind a null level and a level without a
    // list. A search that stopped at the first level, or that took index 0 for "no reward", would
    // fail it.
    const std::vector<Case> cases = {
        {"no levels array", std::nullopt, false},
        {"an empty levels array", Levels{}, false},
        {"empty and absent lists",
         Levels{Unlocked(std::vector<std::int32_t>{}), Unlocked(std::nullopt)}, false},
        {"an absent level", Levels{nullptr, Unlocked(std::vector<std::int32_t>{})}, false},
        {"one entry on the last level",
         Levels{nullptr, Unlocked(std::nullopt), Unlocked(std::vector<std::int32_t>{0})}, true},
    };
    for (const Case& c : cases) {
        RewardTrackResponse track;
        // With nullopt the member is left untouched, so the track is tested with the value it is
        // constructed with.
        if (c.levels)
            track.Levels = Vec(*c.levels);
        // The cases share one loop, so the name is what tells a reader which of them failed.
        EXPECT_EQ(track.HasReward(), c.has) << c.name;
    }
}

// Runs one level through three additions: into an absent list, of an index already there, and of a
// new index. The clock is set by hand so that the stamps can be compared exactly.
TEST(RewardTrackRulesTest, AddRewardKeepsOrderWithoutDuplicatesAndStampsTheLocalClock) {
    // Declared before the override, since locals are destroyed in reverse order and the clock has
    // to outlive the override that refers to it.
    platform::time::ManualClock clock(
        DateTime::FromCivil(2024, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc));
    platform::time::ScopedClockOverride useClock(clock);

    RewardTrackTrackedLevel level;
    level.AddReward(2);
    // An assertion rather than an expectation, because the next line dereferences the list.
    ASSERT_TRUE(level.UnlockedRewards);
    EXPECT_THAT(*level.UnlockedRewards, ElementsAre(2));
    EXPECT_EQ(level.UnlockedAt, clock.UtcNow());

    // Without this step the second stamp would equal the first, and the check below could not tell
    // a renewed stamp from an old one.
    clock.Advance(TimeSpan::FromMinutes(5));
    level.AddReward(2);
    EXPECT_THAT(*level.UnlockedRewards, ElementsAre(2)) << "a repeated index is not added again";
    EXPECT_EQ(level.UnlockedAt, clock.UtcNow()) << "but the stamp moves on";

    // Copies the pointer, not the vector, so the comparison after the next call is one of
    // identity.
    const auto list = level.UnlockedRewards;
    level.AddReward(0);
    EXPECT_EQ(level.UnlockedRewards, list) << "a present list is appended to";
    // The 0 stands after the 2: the list follows the order of unlocking and is not sorted by
    // index.
    EXPECT_THAT(*level.UnlockedRewards, ElementsAre(2, 0));
}

// Covers the constructors that take values, then CompareTo on its own, and last CompareTo as the
// ordering of a sort.
TEST(RewardTrackRulesTest, TriggersFromValuesAndTheOrderOfChanges) {
    const RewardTrackTrigger win(RE::RewardTrackTriggerType::WIN_LEAGUE_MATCH);
    EXPECT_EQ(win.TriggerType, RE::RewardTrackTriggerType::WIN_LEAGUE_MATCH);
    // With the type alone given, the constructor fills in the count and the count type from the
    // class constants. A trigger constructed with no arguments does not get that count.
    EXPECT_EQ(win.Count, RewardTrackTrigger::DEFAULT_COUNT);
    EXPECT_EQ(win.CountType, RewardTrackTrigger::DEFAULT_COUNT_TYPE);
    const RewardTrackTrigger goals(RE::RewardTrackTriggerType::SCORE_GOAL, 3,
                                   RE::RewardTrackCountType::MAX);
    EXPECT_EQ(goals.TriggerType, RE::RewardTrackTriggerType::SCORE_GOAL);
    EXPECT_EQ(goals.Count, 3u);
    EXPECT_EQ(goals.CountType, RE::RewardTrackCountType::MAX);
    // An explicit 0 is kept as it is and is not replaced by the default count.
    EXPECT_EQ(RewardTrackTrigger(RE::RewardTrackTriggerType::PERFORM_TRAINING, 0).Count, 0u);

    // Takes the type as a plain signed number and casts it, so the checks can use values such as
    // -1 directly.
    const auto change = [](std::int32_t type, std::uint32_t count) {
        RewardTrackTriggerChange c;
        c.TriggerType = static_cast<RE::RewardTrackTriggerType>(type);
        c.Count = count;
        return c;
    };
    // The counts run against the types here: 1004 is above 6 while 1 is below 9. A comparison that
    // looked at the count first would answer -1 instead of 1.
    EXPECT_EQ(change(1004, 1).CompareTo(change(6, 9)), 1);
    EXPECT_EQ(change(6, 9).CompareTo(change(1004, 1)), -1);
    EXPECT_EQ(change(6, 1).CompareTo(change(6, 9)), 0) << "the count plays no part";
    // Taken as unsigned, -1 would become 4294967295 and sort above 0, turning the answer into 1.
    EXPECT_EQ(change(-1, 0).CompareTo(change(0, 0)), -1) << "compared as signed integers";

    // The counts are all different and so mark the entries. Sorted by type the order is 0, 6,
    // 1004, 1004, which gives the counts 4, 2, 1, 3; the two entries of type 1004 compare as equal
    // and keep their places, 1 before 3.
    std::vector<RewardTrackTriggerChange> changes = {change(1004, 1), change(6, 2), change(1004, 3),
                                                     change(0, 4)};
    // The sort needs a strict "less than", and testing the three-way result with `< 0` makes equal
    // types false in both directions. A plain std::sort would be free to swap the equal entries
    // and break the expected order.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    std::vector<std::uint32_t> counts;
    for (const auto& c : changes) counts.push_back(c.Count);
    EXPECT_THAT(counts, ElementsAre(4u, 2u, 1u, 3u));
}

// ---- merging rewards ----

std::shared_ptr<CardResponse> Card(std::string id) {
    // The id is moved out of the parameter through a reference capture, so this fill is good for a
    // single run.
    return New<CardResponse>([&](auto& card) { card.Identifier = std::move(id); });
}

using Cards = common::reflection::Array<std::shared_ptr<CardResponse>>;
using Players = common::reflection::Array<std::optional<std::string>>;

// Arrays that are not passed stay absent, which the merge cases use as distinct from empty ones.
std::shared_ptr<PackOpenResponse> Opened(std::string id, Cards cards = nullptr,
                                         Players players = nullptr) {
    return New<PackOpenResponse>([&](auto& pack) {
        pack.Identifier = std::move(id);
        pack.OpenedCards = std::move(cards);
        pack.OpenedPlayers = std::move(players);
    });
}

// Each case fills two new rewards, merges the second into the first and then checks the result.
// Many checks compare pointers rather than contents, because which object ends up in the result is
// part of the rule.
TEST(RewardResponseRulesTest, AddFromAndTheMergeOfOpeningResults) {
    // ElementsAre compares these shared pointers by address, so a match means the very same card
    // object, not one with an equal id.
    const auto c1 = Card("c1"), c2 = Card("c2"), c3 = Card("c3");
    // These arrays are shared by several cases. A merge that appended to one in place would also
    // upset the cases after it, which expect the same arrays with their first contents.
    const Cards twoCards = Vec<std::shared_ptr<CardResponse>>({c1, c2});
    const Cards oneCard = Vec<std::shared_ptr<CardResponse>>({c3});
    const Cards noCards = Vec<std::shared_ptr<CardResponse>>({});
    const Players onePlayer = Vec<std::optional<std::string>>({"p1"});
    const Players twoPlayers = Vec<std::optional<std::string>>({"p2", "p3"});
    const Players noPlayers = Vec<std::optional<std::string>>({});
    const auto trackOfMine = std::make_shared<RewardTrackResponse>();
    const auto trackOfOther = std::make_shared<RewardTrackResponse>();

    using Fill = std::function<void(RewardResponse&)>;
    // `merged` is this reward after AddFrom(other).
    using Check = std::function<void(const RewardResponse& merged, const RewardResponse& other)>;
    struct Case {
        const char* name;
        Fill mine;
        Fill other;
        Check check;
    };
    // The lambdas capture the arrays and cards by reference, which holds because the cases run
    // inside this test while those locals are alive. An ASSERT inside a check leaves just that
    // lambda, so the loop goes on to the next case.
    const std::vector<Case> cases = {
        {"sums",
         [](auto& r) {
             r.Cash = 10;
             r.Coins = 3;
         },
         [](auto& r) {
             r.Cash = 5;
             r.Coins = 4;
         },
         [](auto& m, auto&) {
             EXPECT_EQ(m.Cash, 15);
             EXPECT_EQ(m.Coins, 7);
         }},
        {"sums wrap at 32 bits",
         [](auto& r) {
             // Each field crosses a different bound. Cash: 2147483647 + 1 wraps to -2147483648.
             // Coins: -2 + -2147483648 is -2147483650, which wraps to 2147483646, one below the
             // maximum.
             r.Cash = std::numeric_limits<std::int32_t>::max();
             r.Coins = -2;
         },
         [](auto& r) {
             r.Cash = 1;
             r.Coins = std::numeric_limits<std::int32_t>::min();
         },
         [](auto& m, auto&) {
             EXPECT_EQ(m.Cash, std::numeric_limits<std::int32_t>::min());
             EXPECT_EQ(m.Coins, std::numeric_limits<std::int32_t>::max() - 1);
         }},
        {"opening sums and the random flag; the pack keeps its id",
         [](auto& r) {
             r.OpenedPack = Opened("mine");
             r.OpenedPack->AddedCoins = 10;
             // The pack's own sums are unsigned and wrap too: 4294967295 + 2 is 4294967297, which
             // leaves 1 after taking off 2^32.
             r.OpenedPack->AddedCash = std::numeric_limits<std::uint32_t>::max();
         },
         [](auto& r) {
             r.OpenedPack = Opened("other");
             r.OpenedPack->AddedCoins = 5;
             r.OpenedPack->AddedCash = 2;
             // Here the flag comes from the other side alone, and in the next case from this side
             // alone, so both halves of the "or" are covered.
             r.OpenedPack->OpenedCardsRandom = true;
         },
         [](auto& m, auto& o) {
             ASSERT_TRUE(m.OpenedPack);
             // Both sides had a pack, so the result stays in this reward's own object and nothing
             // is shared between the two.
             EXPECT_NE(m.OpenedPack, o.OpenedPack);
             EXPECT_EQ(m.OpenedPack->Identifier, "mine");
             EXPECT_EQ(m.OpenedPack->AddedCoins, 15u);
             EXPECT_EQ(m.OpenedPack->AddedCash, 1u);
             EXPECT_TRUE(m.OpenedPack->OpenedCardsRandom);
         }},
        {"a random flag already set stays set",
         [](auto& r) {
             r.OpenedPack = Opened("mine");
             r.OpenedPack->OpenedCardsRandom = true;
         },
         [](auto& r) { r.OpenedPack = Opened("other"); },
         [](auto& m, auto&) { EXPECT_TRUE(m.OpenedPack->OpenedCardsRandom); }},
        {"cards and players joined in order into new arrays",
         [&](auto& r) { r.OpenedPack = Opened("mine", twoCards, onePlayer); },
         [&](auto& r) { r.OpenedPack = Opened("other", oneCard, twoPlayers); },
         [&](auto& m, auto&) {
             ASSERT_TRUE(m.OpenedPack->OpenedCards && m.OpenedPack->OpenedPlayers);
             EXPECT_THAT(*m.OpenedPack->OpenedCards, ElementsAre(c1, c2, c3));
             EXPECT_THAT(*m.OpenedPack->OpenedPlayers, ElementsAre("p1", "p2", "p3"));
             // The joined array must be neither input, since both inputs may be in use elsewhere.
             EXPECT_NE(m.OpenedPack->OpenedCards, twoCards);
             EXPECT_NE(m.OpenedPack->OpenedCards, oneCard);
             EXPECT_EQ(twoCards->size(), 2u) << "neither side changes";
             EXPECT_EQ(oneCard->size(), 1u);
         }},
        {"an empty side answers the other array itself",
         [&](auto& r) { r.OpenedPack = Opened("mine", noCards, nullptr); },
         [&](auto& r) { r.OpenedPack = Opened("other", oneCard, onePlayer); },
         [&](auto& m, auto&) {
             // The cards take the path for an empty array on this side and the players the path
             // for an absent one. Both give the other side's pointer without copying.
             EXPECT_EQ(m.OpenedPack->OpenedCards, oneCard);
             EXPECT_EQ(m.OpenedPack->OpenedPlayers, onePlayer);
         }},
        {"an empty or absent other side leaves this side as it is",
         [&](auto& r) { r.OpenedPack = Opened("mine", twoCards, nullptr); },
         [&](auto& r) { r.OpenedPack = Opened("other", nullptr, noPlayers); },
         [&](auto& m, auto&) {
             // The mirror image: the other side's cards are absent and its players are empty, and
             // either way this side's pointer comes back.
             EXPECT_EQ(m.OpenedPack->OpenedCards, twoCards);
             // The incoming array is tested first, so an empty one returns this side's null before
             // the null itself is looked at. The result is therefore null and not the empty array.
             EXPECT_EQ(m.OpenedPack->OpenedPlayers, nullptr) << "absent and [] give absent";
         }},
        {"without an opened pack this takes the other's pack object", [](auto&) {},
         [&](auto& r) { r.OpenedPack = Opened("other", oneCard); },
         [](auto& m, auto& o) {
             ASSERT_TRUE(o.OpenedPack);
             // Equal pointers mean one shared pack, not a copy with the same contents.
             EXPECT_EQ(m.OpenedPack, o.OpenedPack);
         }},
        {"an other reward without an opened pack leaves this one's",
         [&](auto& r) { r.OpenedPack = Opened("mine", twoCards); }, [](auto&) {},
         [&](auto& m, auto&) {
             ASSERT_TRUE(m.OpenedPack);
             EXPECT_EQ(m.OpenedPack->Identifier, "mine");
             EXPECT_EQ(m.OpenedPack->OpenedCards, twoCards);
         }},
        {"a present given-pack id is kept", [](auto& r) { r.GivenPackId = "pack1"; },
         [](auto& r) { r.GivenPackId = "pack2"; },
         [](auto& m, auto&) { EXPECT_EQ(m.GivenPackId, "pack1"); }},
        {"an empty given-pack id takes the other's", [](auto& r) { r.GivenPackId = ""; },
         [](auto& r) { r.GivenPackId = "pack2"; },
         [](auto& m, auto&) { EXPECT_EQ(m.GivenPackId, "pack2"); }},
        {"an absent given-pack id takes the other's", [](auto&) {},
         [](auto& r) { r.GivenPackId = "pack2"; },
         [](auto& m, auto&) { EXPECT_EQ(m.GivenPackId, "pack2"); }},
        {"an empty other id is not taken", [](auto&) {}, [](auto& r) { r.GivenPackId = ""; },
         [](auto& m, auto&) { EXPECT_EQ(m.GivenPackId, std::nullopt); }},
        {"the tracks stay as they are",
         [&](auto& r) {
             // Both sides hold a track, so replacing the array or joining the two would fail the
             // check.
             r.NewOrUpdatedRewardTracks = Vec<std::shared_ptr<RewardTrackResponse>>({trackOfMine});
         },
         [&](auto& r) {
             r.NewOrUpdatedRewardTracks = Vec<std::shared_ptr<RewardTrackResponse>>({trackOfOther});
         },
         [&](auto& m, auto&) {
             ASSERT_TRUE(m.NewOrUpdatedRewardTracks);
             EXPECT_THAT(*m.NewOrUpdatedRewardTracks, ElementsAre(trackOfMine));
         }},
        {"into an empty reward", [](auto&) {}, [](auto&) {},
         [](auto& m, auto&) {
             // Two default rewards merge without creating a pack, an id or a track array.
             EXPECT_EQ(m.Cash, 0);
             EXPECT_EQ(m.OpenedPack, nullptr);
             EXPECT_EQ(m.GivenPackId, std::nullopt);
             EXPECT_EQ(m.NewOrUpdatedRewardTracks, nullptr);
         }},
    };
    for (const Case& c : cases) {
        // The expectations sit in lambdas that do not know which case they serve; the trace adds
        // the case name to their failures.
        SCOPED_TRACE(c.name);
        RewardResponse mine;
        c.mine(mine);
        RewardResponse other;
        // `other` stays in scope until the check has run, because some checks compare its pack
        // with the merged one.
        c.other(other);
        mine.AddFrom(other);
        c.check(mine, other);
    }
}

// Follows one pack through two merges. The first makes `total` share it, and the second then
// writes through `total` into what `first` still points to.
TEST(RewardResponseRulesTest, ATakenPackStaysSharedThroughLaterMerges) {
    RewardResponse first;
    first.OpenedPack = Opened("pk1", Vec<std::shared_ptr<CardResponse>>({Card("c1")}));
    RewardResponse total;
    total.AddFrom(first);
    // The rest of the test rests on this sharing, so it stops here if the pack was copied.
    ASSERT_EQ(total.OpenedPack, first.OpenedPack);

    RewardResponse second;
    second.OpenedPack = Opened("pk2", Vec<std::shared_ptr<CardResponse>>({Card("c2")}));
    second.OpenedPack->AddedCoins = 5;
    // `total` now has a pack, so this goes through the merge: 0 + 5 coins, and a new array of c1
    // and c2 stored in the shared pack. That is why `first` sees both without taking part in the
    // call.
    total.AddFrom(second);
    // The merge went into the object both rewards hold.
    EXPECT_EQ(first.OpenedPack->AddedCoins, 5u);
    ASSERT_TRUE(first.OpenedPack->OpenedCards);
    EXPECT_EQ(first.OpenedPack->OpenedCards->size(), 2u);
    EXPECT_EQ(second.OpenedPack->AddedCoins, 5u) << "the reward merged in is not changed";
}

}  // namespace
}  // namespace Message::Services::RewardTrack
