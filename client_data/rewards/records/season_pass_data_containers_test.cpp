// The season pass's records: the season number, level price, colour table
// and images of its presentation, and the premium totals of a pass.

#include "client_data/rewards/records/season_pass_data_containers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/season_pass.h"
#include "network/config/values/shared_values.h"
#include "platform/errors/errors.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/player_data/translation_map.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/rules/currency_documents.h"

namespace client_data::rewards::records {
namespace {

using ::Enum::Services::GameAccount::PaymentCurrencyType;
using ::Enum::Services::RewardTrack::RewardTrackRewardRequirement;
using ::testing::ElementsAre;
using RewardType = SeasonPassSingleRewardSummaryDataContainer::SeasonPassRewardType;
using Summary = SeasonPassSingleRewardSummaryDataContainer;
using ColorSlots = std::vector<std::shared_ptr<::Config::RewardTrack::SeasonPassColorDefinition>>;
namespace kit = test_kit::reward_data;

constexpr auto PREMIUM = RewardTrackRewardRequirement::REQUIRE_PASS;

// The default price of 40 is what the season number test expects back as the level skip cost.
std::shared_ptr<::Config::RewardTrackConfig> Document(ColorSlots defaults, std::uint32_t costCoins = 40) {
    auto document = std::make_shared<::Config::RewardTrackConfig>();
    kit::SetSeasonPassShared(*document, std::move(defaults), costCoins);
    return document;
}

std::shared_ptr<::Config::SeasonPassDefinition> Pass(std::int32_t numberOverride, ColorSlots overrides = {}) {
    auto pass = kit::SeasonPassDefinition("pass-1", {});
    pass->DisplaySeasonNumberOverride = numberOverride;
    pass->ColorOverrides = kit::ArrayOf(std::move(overrides));
    return pass;
}

// The default league season 7 differs from the override values the tests use, so a shown 7 can
// only have come from the league.
SeasonPassConfigDataContainer Presentation(const std::shared_ptr<::Config::RewardTrackConfig>& document,
                                           const std::shared_ptr<::Config::SeasonPassDefinition>& pass,
                                           std::int32_t leagueSeason = 7) {
    return SeasonPassConfigDataContainer(progress::RewardTrackConfigRecord(document), pass, leagueSeason);
}

// "<type> <gradient start> <border end>" per entry of the table.
std::vector<std::string> Shown(const SeasonPassConfigDataContainer::ColorMap& colors) {
    std::vector<std::string> lines;
    for (const auto& [type, color] : colors) {
        // The map key and the type inside the entry are stored separately; this checks that they
        // agree for each entry.
        EXPECT_EQ(color.ColorType(), type);
        // The slots built here put their own colour at the start of the main gradient and at the
        // end of the border, so a line shows the same colour twice when both were read from one
        // slot. A missing colour prints as "-".
        lines.push_back(std::to_string(static_cast<int>(type)) + " " + color.ColorGradient().ColorStart().value_or("-") +
                        " " + color.BorderColorGradient().ColorEnd().value_or("-"));
    }
    return lines;
}

// Zero is the boundary: it counts as an override and is shown as 0, while -1 and -20 both fall
// back to the league's 7.
TEST(SeasonPassConfigTest, TheSeasonNumberIsTheOverrideUnlessNegative) {
    struct Row {
        std::int32_t numberOverride;
        std::int32_t shown;
    };
    for (const Row& row : {Row{-1, 7}, Row{-20, 7}, Row{0, 0}, Row{3, 3}}) {
        const auto presentation = Presentation(Document({}), Pass(row.numberOverride));
        EXPECT_EQ(presentation.SeasonPassNumber(), row.shown) << row.numberOverride;
        EXPECT_EQ(presentation.LevelSkipCoinCost(), 40);
    }
}

TEST(SeasonPassConfigTest, OverridesReplaceOrAddDefaultColours) {
    using Type = SeasonPassColorType;
    // Built by a function so that each case gets its own slot objects rather than sharing them
    // through pointers.
    const auto defaults = [] {
        return ColorSlots{kit::ColorSlot(Type::PRIMARY, "#111111"), kit::ColorSlot(Type::GOLD, "#222222", 45)};
    };
    struct Row {
        const char* name;
        ColorSlots overrides;
        std::vector<std::string> shown;
    };
    // The expected lines follow the numeric order of the map's keys, not the order of insertion.
    // That is why the added SILVER, type 5, appears between PRIMARY, 1, and GOLD, 6, although it
    // goes in last.
    const std::vector<Row> rows{
        {"none", {}, {"1 #111111 #111111", "6 #222222 #222222"}},
        {"a replaced default", {kit::ColorSlot(Type::GOLD, "#333333")}, {"1 #111111 #111111", "6 #333333 #333333"}},
        {"an added type", {kit::ColorSlot(Type::SILVER, "#444444")},
         {"1 #111111 #111111", "5 #444444 #444444", "6 #222222 #222222"}},
        {"two of one type, the later wins",
         {kit::ColorSlot(Type::GOLD, "#555555"), kit::ColorSlot(Type::GOLD, "#666666")},
         {"1 #111111 #111111", "6 #666666 #666666"}},
    };
    for (const Row& row : rows) {
        EXPECT_THAT(Shown(Presentation(Document(defaults()), Pass(-1, row.overrides)).Colors()),
                    ::testing::ElementsAreArray(row.shown))
            << row.name;
    }
    // Declared by value, so the entry is copied out before the temporary presentation and its
    // colour table are destroyed at the end of the statement. A reference here would dangle.
    const auto gold = Presentation(Document(defaults()), Pass(-1)).Colors().at(Type::GOLD);
    // Checks the whole gradients, which the printed lines above cover only in part: the slot's 45
    // reaches both, and the slot's colour is the start of one and the end of the other.
    EXPECT_EQ(gold.ColorGradient(), values::RotatedGradient("#222222", "#000000", 45));
    EXPECT_EQ(gold.BorderColorGradient(), values::RotatedGradient("#FFFFFF", "#222222", 45));

    // The two PRIMARY slots are not neighbours and have different colours, so the error depends on
    // the type alone. The same repetition among overrides is accepted, as the last row above
    // shows.
    EXPECT_THROW(Presentation(Document({kit::ColorSlot(Type::PRIMARY, "#1"), kit::ColorSlot(Type::GOLD, "#2"),
                                        kit::ColorSlot(Type::PRIMARY, "#3")}),
                              Pass(-1)),
                 platform::errors::ArgumentError)
        << "a default type listed twice";
}

TEST(SeasonPassConfigTest, TheImagesComeFromTheDefinition) {
    auto pass = Pass(-1);
    pass->Emblem = std::make_shared<::Config::AssetStorage::AssetLink>();
    pass->Emblem->Path = "passes/emblem.png";
    pass->HeaderBackgroundImage = std::make_shared<::Config::AssetStorage::AssetLink>();
    pass->HeaderBackgroundImage->Path = "passes/header.png";
    // The two paths differ, so swapping the emblem and the header image would fail the checks
    // below.
    const auto presentation = Presentation(Document({}), pass);
    EXPECT_EQ(presentation.EmblemIconImage().Path, "passes/emblem.png");
    EXPECT_EQ(presentation.BackgroundImage().Path, "passes/header.png");

    // A missing image link is tolerated and gives a link without a path, whereas a missing
    // definition raises.
    pass->Emblem = nullptr;
    EXPECT_FALSE(Presentation(Document({}), pass).EmblemIconImage().Path.has_value());
    EXPECT_THROW(Presentation(Document({}), nullptr), platform::errors::ArgumentNullError);
}

// ---- the premium totals ----

using Packs = std::optional<std::vector<inventory::CardPackDataContainer>>;

// The pass's track with every level reached and nothing bought.
RewardTrackDataContainer PassTrack(const std::vector<kit::LevelValues>& levels, Packs packs = std::nullopt,
                                   std::vector<std::string> spinners = {}) {
    // The definition and the record carry the same id, "pass-1". The count of 10,000 is far above
    // the needs of 10 per level used in these tests.
    const auto definition = kit::SeasonPassDefinition("pass-1", levels);
    const auto record = kit::TrackRecord({.identifier = "sp-1", .definitionId = "pass-1", .count = 10'000,
                                          .levels = kit::TrackedLevels(levels.size())});
    // Stays without a value when no spinner ids are given, so the track receives no wheel list at
    // all rather than an empty one.
    std::optional<std::vector<RewardSpinnerDataContainer>> wheels;
    if (!spinners.empty()) {
        const test_kit::rules::SalaryDocuments documents;
        wheels.emplace();
        // The ids can be moved from because the function took the vector by value.
        for (std::string& id : spinners) {
            wheels->push_back(RewardSpinnerDataContainer({documents.league, documents.player, documents.account},
                                                         kit::Spinner(std::move(id), {}, {}), std::nullopt, 0));
        }
    }
    const RewardTrackDataContainer::Configs config{test_kit::player_data::TranslationMap({}),
                                                  test_kit::rules::AccountRounding(2, 1)};
    return RewardTrackDataContainer(config, definition, record, 1.0, std::move(packs), std::move(wheels), std::nullopt);
}

// A pack of 50 to 80 coins, no cash, 3 boosters and 1 draft card.
inventory::CardPackDataContainer CoinPack() {
    namespace inv = test_kit::inventory;
    auto boosters = inv::Group(3, 3);
    inv::AddBooster(*boosters, ::Enum::Services::InventoryItem::BoosterCardType::ENERGY, 3);
    auto drafts = inv::Group(1, 1);
    inv::AddDraft(*drafts, 1);
    // The cash range comes before the coin range. Cash is left empty here, so the pack should add
    // 50 coins, the minimum, and no cash entry.
    return inv::DisplayPack("pack-1", kit::ArrayOf<inv::PackCards>({boosters, drafts}), {}, {50, 80});
}

// EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value. The
// fallback to an empty list lets the calling test go on and report its own mismatch.
std::vector<Summary> Listed(const SeasonPassRewardSummaryDataContainer& summary) {
    EXPECT_TRUE(summary.RewardSummaries().has_value());
    return summary.RewardSummaries().value_or(SeasonPassRewardSummaryDataContainer::Summaries{});
}

// Coins are 100 from the first level plus the pack's minimum of 50, giving 150. Each level pairs
// its premium reward with a free one of the same kind, so counting free rewards would change the
// totals.
TEST(SeasonPassSummaryTest, PremiumCoinsPacksAndSpinnersAddUpInTheTypesOrder) {
    const auto track = PassTrack(
        {{.need = 10, .rewards = {{.requirement = PREMIUM, .amount = 100}, {.amount = 900}}},
         {.need = 10, .rewards = {{.requirement = PREMIUM, .pack = "pack-1"}, {.pack = "pack-1"}}},
         {.need = 10, .rewards = {{.requirement = PREMIUM, .spinner = "wheel"}, {.spinner = "wheel"}}},
         {.need = 10, .rewards = {{.requirement = PREMIUM, .amount = 5000, .pack = "pack-1", .spinner = "wheel"}},
          .resetMinutes = 1440}},
        std::vector{CoinPack()}, {"wheel"});
    // Confirms that the last level did become the resetting one, so the totals below really test
    // its exclusion. Counting it would add its 5,000 coins and a second pack and spin.
    ASSERT_TRUE(track.ResettingLevel().has_value());
    // The spin is listed before the draft card although the pack is met first in the track, since
    // entries follow the enum's values, 6 before 7.
    EXPECT_THAT(Listed(SeasonPassRewardSummaryDataContainer(track)),
                ElementsAre(Summary(RewardType::COINS, 150), Summary(RewardType::BOOSTERS, 3),
                            Summary(RewardType::WHEEL_SPINS, 1), Summary(RewardType::DRAFT_CARDS, 1)))
        << "free rewards and the final resetting level are not counted";
}

TEST(SeasonPassSummaryTest, CashKindsOfCardsAndUnknownRecords) {
    namespace inv = test_kit::inventory;
    auto cards = inv::Group(6, 6);
    inv::AddMatch(*cards, ::Enum::Services::InventoryItem::MatchCardType::GOLAZO, 1);
    inv::AddTraining(*cards, ::Enum::Services::InventoryItem::TrainingCardType::BASIC, 2);
    // Assign and upgrade cards are different card types that share one total, so the four kinds in
    // this pack give three card entries.
    inv::AddAssign(*cards, ::Enum::Services::Player::SpecialAbilityType::EMPTY_SLOT, 1);
    inv::AddUpgrade(*cards, 3);
    // Here the first range, cash, is filled and the coin range is left empty, the reverse of
    // CoinPack. No coin entry is expected.
    const auto pack = inv::DisplayPack("pack-2", kit::ArrayOf<inv::PackCards>({cards}), {20, 30}, {});
    const auto track = PassTrack(
        {{.need = 10,
          .rewards = {{.requirement = PREMIUM, .currency = PaymentCurrencyType::CASH_ABSOLUE, .amount = 7},
                      {.requirement = PREMIUM, .pack = "pack-2"},
                      {.requirement = PREMIUM, .pack = "unknown", .spinner = "unknown"}}}},
        std::vector{pack});
    const auto listed = Listed(SeasonPassRewardSummaryDataContainer(track));
    // Stops the test if the list is empty, because reading listed[0] would then be out of bounds.
    ASSERT_FALSE(listed.empty());
    // 7 from the direct cash reward plus 20, the pack's minimum. Using the maximum of 30 would
    // give 37. Cash has the lowest type value, so it comes first.
    EXPECT_EQ(listed[0], Summary(RewardType::CASH, 27));
    // Only the types of the card entries are compared, not their amounts. A WHEEL_SPINS entry
    // would show that the unknown spinner had been counted.
    std::vector<RewardType> types;
    for (const Summary& summary : listed) types.push_back(summary.RewardType());
    EXPECT_THAT(types, ElementsAre(RewardType::CASH, RewardType::MATCH_CARDS, RewardType::TRAINING_CARDS,
                                   RewardType::SPECIAL_ABILITY_CARDS))
        << "an unknown pack or spinner adds nothing";
}

// Separates the two empty outcomes: a summary built from a track with only a free reward holds a
// list with no entries, while a default summary holds no list.
TEST(SeasonPassSummaryTest, NoPremiumRewardsGiveAnEmptyListAndTheEmptyValueNone) {
    EXPECT_THAT(Listed(SeasonPassRewardSummaryDataContainer(PassTrack({{.need = 10, .rewards = {{.amount = 5}}}}))),
                ::testing::IsEmpty());
    EXPECT_FALSE(SeasonPassRewardSummaryDataContainer().RewardSummaries().has_value());
}

// Each amount fits a signed 32-bit integer, but the sum does not. After two rewards it is
// 4,000,000,000, which unsigned storage still holds; the third passes 4,294,967,296 and leaves
// 5,032,704. That is positive as a signed value, so the entry is listed.
TEST(SeasonPassSummaryTest, TotalsWrapInThirtyTwoBits) {
    const auto track = PassTrack({{.need = 10,
                                   .rewards = {{.requirement = PREMIUM, .amount = 2'000'000'000},
                                               {.requirement = PREMIUM, .amount = 2'000'000'000},
                                               {.requirement = PREMIUM, .amount = 300'000'000}}}});
    EXPECT_THAT(Listed(SeasonPassRewardSummaryDataContainer(track)),
                ElementsAre(Summary(RewardType::COINS, 5'032'704)))
        << "4,300,000,000 less 2^32";
}

}  // namespace
}  // namespace client_data::rewards::records
