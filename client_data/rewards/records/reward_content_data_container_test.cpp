// What a claim gave, in its three forms and as the empty value (each form
// sets its own fields and leaves every other one empty), and the address of
// one reward.

#include "client_data/rewards/records/reward_content_data_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/rewards/records/claim_reference_data_container.h"
#include "network/messages/reward_track/reward_answers.h"
#include "testing/inventory/pack_display_records.h"

namespace client_data::rewards::records {
namespace {

using test_kit::inventory::DisplayPack;

// Only the GUID varies, since it is the one card property the test compares; the other arguments
// are fixed filler.
RewardContentDataContainer::Card Energy(std::string guid) {
    return std::make_shared<inventory::EnergyBoosterDataContainer>(
        std::move(guid), inventory::CardRarity::RARE, inventory::BoosterCardTargetType::PLAYER, 10.0F);
}

// One expected value per accessor, so every row also states what its form must leave empty.
struct Expected {
    bool hasInventoryPack;
    std::optional<std::string> packGuid;
    bool hasOpenedPack;
    // Kept apart from packGuid because an unopened inventory pack has a GUID while its pack record
    // stays unassigned.
    std::optional<std::string> openedPackGuid;  // none: the pack is not assigned
    std::vector<std::string> cardGuids;
    bool hasSpinner;
    std::int32_t segmentIndex;
};

struct Case {
    const char* name;
    RewardContentDataContainer content;
    Expected expected;
};

// The message is a local that ends with this call; the returned content keeps the segment index as
// its own number.
RewardContentDataContainer Spin(std::int32_t segmentIndex) {
    ::Message::Services::RewardTrack::RewardSpinResponse spin;
    spin.SegmentIndex = segmentIndex;
    return RewardContentDataContainer(spin);
}

TEST(RewardContentDataContainerTest, EachFormSetsOnlyItsOwnFields) {
    // Expected: inventory pack, pack GUID, opened pack, opened pack's GUID,
    // card GUIDs, spinner, segment.
    const std::vector<Case> cases = {
        {"empty", RewardContentDataContainer(), {false, std::nullopt, false, std::nullopt, {}, false, 0}},
        {"inventory pack", RewardContentDataContainer(std::string("pack-3")),
         {true, "pack-3", false, std::nullopt, {}, false, 0}},
        {"opened pack", RewardContentDataContainer(DisplayPack("pack-7"), {Energy("card-1"), Energy("card-2")}),
         {false, "pack-7", true, "pack-7", {"card-1", "card-2"}, false, 0}},
        {"opened pack without cards", RewardContentDataContainer(DisplayPack("pack-8"), {}),
         {false, "pack-8", true, "pack-8", {}, false, 0}},
        {"spin", Spin(4), {false, std::nullopt, false, std::nullopt, {}, true, 4}},
        {"spin on the first segment", Spin(0), {false, std::nullopt, false, std::nullopt, {}, true, 0}},
    };
    // Two rows guard against reading a form from its data instead of its flag. A spin on segment 0
    // has the same index as the empty value, so only HasSpinner separates them, and a pack opened
    // without cards still counts as opened.
    for (const auto& c : cases) {
        // Adds the row's name to each failure in this pass of the loop.
        SCOPED_TRACE(c.name);
        const auto& content = c.content;
        EXPECT_EQ(content.HasInventoryPack(), c.expected.hasInventoryPack);
        EXPECT_EQ(content.PackGUID(), c.expected.packGuid);
        EXPECT_EQ(content.HasOpenedPack(), c.expected.hasOpenedPack);
        EXPECT_EQ(content.Pack().IsAssigned(), c.expected.openedPackGuid.has_value());
        // The GUID is compared only where a pack is expected; for the other rows the check above
        // already requires an unassigned one.
        if (c.expected.openedPackGuid) {
            EXPECT_EQ(content.Pack().GUID(), *c.expected.openedPackGuid);
        }
        // Cards are held by pointer, so comparing the lists directly would compare addresses.
        // Collecting the GUIDs compares the cards by identity and also checks their order and
        // number.
        std::vector<std::string> cardGuids;
        for (const auto& card : content.PackCards()) cardGuids.push_back(card->GUID());
        EXPECT_EQ(cardGuids, c.expected.cardGuids);
        EXPECT_EQ(content.HasSpinner(), c.expected.hasSpinner);
        EXPECT_EQ(content.SpinnerSegmentIndex(), c.expected.segmentIndex);
    }
}

TEST(ClaimReferenceDataContainerTest, HoldsTheAddressOfOneReward) {
    const ClaimReferenceDataContainer reference("track-1", 2, 1);
    EXPECT_EQ(reference.RewardTrackId(), "track-1");
    EXPECT_EQ(reference.LevelIndex(), 2);
    EXPECT_EQ(reference.RewardDefinitionIndex(), 1);
    // A separately built reference with the same three values is equal, so the comparison is by
    // value.
    EXPECT_EQ(reference, ClaimReferenceDataContainer("track-1", 2, 1));
    // Each of the three inequalities changes a single part, so equality that ignored the track,
    // the level or the reward index would fail one of them.
    EXPECT_NE(reference, ClaimReferenceDataContainer("track-2", 2, 1));
    EXPECT_NE(reference, ClaimReferenceDataContainer("track-1", 1, 1));
    EXPECT_NE(reference, ClaimReferenceDataContainer("track-1", 2, 0));
}

}  // namespace
}  // namespace client_data::rewards::records
