// The rating-history entry over the kit's player document (rating tiers at 7
// "good" and 0 "poor", the unrated colour "unrated").

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client_data/player/containers/stat_data_container.h"
#include "platform/errors/errors.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace client_data::player::containers {
namespace {

using EntryType = PlayerRatingHistoryEntryDataContainer::EntryType;
using RatingEntry = PlayerRatingHistoryEntryDataContainer::RatingEntry;

std::shared_ptr<const RatingEntry> Rated(FormationSlot slot, double rating) {
    auto entry = std::make_shared<RatingEntry>();
    entry->MatchId = "m1";
    entry->Slot = slot;
    entry->Rating = rating;
    return entry;
}

TEST(RatingHistoryEntryTest, TheSlotGivesTheKindAndTheRatingItsTier) {
    const PlayerDocument document = test_kit::player_data::ContainerPlayerConfig();
    const auto opponent = test_kit::player_data::Team("t2", "Tigers");
    const struct {
        const char* name;
        std::shared_ptr<const RatingEntry> entry;
        EntryType type;
        float rating;
        std::optional<std::string> color;
    } rows[] = {
        {"no entry", nullptr, EntryType::NOT_PARTICIPATING, 0, "unrated"},
        {"off the pitch", Rated(FormationSlot::NONE, 6), EntryType::NOT_PARTICIPATING, 6, "unrated"},
        {"on the bench", Rated(FormationSlot::BENCH, 8), EntryType::BENCHED, 8, "unrated"},
        {"above the top tier", Rated(FormationSlot::CENTER_FORWARD_LEFT, 8.5), EntryType::RATED, 8.5f, "good"},
        {"at the top tier", Rated(FormationSlot::CENTER_FORWARD_LEFT, 7), EntryType::RATED, 7, "good"},
        {"below it", Rated(FormationSlot::CENTER_FORWARD_LEFT, 6.9), EntryType::RATED, 6.9f, "poor"},
        {"below every tier", Rated(FormationSlot::CENTER_FORWARD_LEFT, -1), EntryType::RATED, -1, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PlayerRatingHistoryEntryDataContainer made(document, opponent, row.entry);
        EXPECT_EQ(made.Type(), row.type);
        EXPECT_FLOAT_EQ(made.Rating(), row.rating);
        EXPECT_EQ(made.Color(), row.color);
        EXPECT_EQ(made.OpposingTeamName(), "Tigers");
    }
    EXPECT_THROW(PlayerRatingHistoryEntryDataContainer(document, nullptr, nullptr), platform::errors::ArgumentError);
}

}  // namespace
}  // namespace client_data::player::containers
