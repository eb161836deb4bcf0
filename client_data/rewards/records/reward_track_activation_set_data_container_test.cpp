// An activation set with its tracks: translated name, refresh and expiry
// flags by type and duration, and the latest expiry of its tracks; and the
// manager-level screen's record.

#include "client_data/rewards/records/reward_track_activation_set_data_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/rewards/records/manager_level_track_data_container.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "testing/player_data/player_config.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/rules/currency_documents.h"
#include "testing/time/civil_time.h"

namespace client_data::rewards::records {
namespace {

using SetType = ::Enum::Services::RewardTrack::RewardTrackActivationSetType;
using platform::time::DateTime;
using test_kit::reward_data::TrackDefinition;
using test_kit::reward_data::TrackedLevels;
using test_kit::reward_data::TrackRecord;
using test_kit::time::Utc;

// Only type and duration vary between tests; the identifier and name are fixed, and the name key
// must match the translation map in SetRecord.
std::shared_ptr<::Config::RewardTrackActivationSet> Set(SetType type, std::int32_t durationDays) {
    auto set = std::make_shared<::Config::RewardTrackActivationSet>();
    set->Identifier = "weekly";
    set->Type = type;
    set->DurationDays = durationDays;
    set->Name = test_kit::player_data::Link("sets/weekly");
    return set;
}

// The map holds the key that Set links to, so the translated name shows that the look-up went
// through the first document.
RewardTrackActivationSetDataContainer SetRecord(SetType type, std::int32_t durationDays) {
    // The reward-track document is not read: none is given.
    return RewardTrackActivationSetDataContainer(
        {test_kit::player_data::TranslationMap({{"sets/weekly", "Weekly missions"}}), nullptr}, Set(type, durationDays));
}

// Makes a minimal one-level track in which only the expiry matters. The translation document is
// null, since no test here reads the track's texts.
RewardTrackDataContainer TrackExpiringAt(DateTime expiry) {
    return RewardTrackDataContainer({nullptr, test_kit::rules::AccountRounding(2, 1)},
                                    TrackDefinition("mission", {{.need = 10}}),
                                    TrackRecord({.expirationTime = expiry, .levels = TrackedLevels(1)}), 1.0,
                                    std::nullopt, std::nullopt, std::nullopt);
}

// The two flags are independent: refreshing depends on the type alone and expiry on the duration
// alone.
TEST(RewardTrackActivationSetRecordTest, FlagsByTypeAndDuration) {
    struct Case {
        const char* name;
        SetType type;
        std::int32_t durationDays;
        bool canRefresh;
        bool hasExpirationTime;
    };
    // DEFAULT appears with 7, 0 and -1 days to show that its refresh flag stays true while the
    // expiry flag is true only above 0.
    const std::vector<Case> cases = {
        {"default for a week", SetType::DEFAULT, 7, true, true},
        {"onboarding", SetType::ONBOARDING, 7, false, true},
        {"season pass", SetType::SEASON_PASS, 30, false, true},
        {"no duration", SetType::DEFAULT, 0, true, false},
        {"a negative duration never expires", SetType::DEFAULT, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto set = SetRecord(c.type, c.durationDays);
        EXPECT_EQ(set.TranslatedName(), "Weekly missions");
        EXPECT_EQ(set.ActivationSetId(), "weekly");
        EXPECT_EQ(set.ActivationSetType(), c.type);
        EXPECT_EQ(set.CanRefresh(), c.canRefresh);
        EXPECT_EQ(set.HasExpirationTime(), c.hasExpirationTime);
        // Stops the test on a null list, which the next line would dereference. The list must
        // exist from construction so that the caller can fill it.
        ASSERT_NE(set.RewardTracks(), nullptr);
        EXPECT_TRUE(set.RewardTracks()->empty());
    }
}

// Fills the list after construction, and through a copy, to show that the expiry is neither cached
// nor tied to one copy.
TEST(RewardTrackActivationSetRecordTest, ExpirationTimeIsTheLatestOfItsTracks) {
    const auto set = SetRecord(SetType::DEFAULT, 7);
    EXPECT_EQ(set.ExpirationTime(), DateTime::MinValue()) << "without tracks";
    // A default-constructed record gives the same smallest date-time.
    EXPECT_EQ(RewardTrackActivationSetDataContainer().ExpirationTime(), DateTime::MinValue());

    // The copy is const, yet its tracks can be added to: constness covers the shared pointer, not
    // the vector it points to.
    const auto copy = set;
    copy.RewardTracks()->push_back(TrackExpiringAt(Utc(2024, 5, 3)));
    // The latest date is added in the middle, so taking the first or the last track would give a
    // wrong result.
    copy.RewardTracks()->push_back(TrackExpiringAt(Utc(2024, 5, 9)));
    copy.RewardTracks()->push_back(TrackExpiringAt(Utc(2024, 5, 5)));
    EXPECT_EQ(set.RewardTracks()->size(), 3u) << "copies share the track list";
    // Read through the original record, though the tracks were added through the copy.
    EXPECT_EQ(set.ExpirationTime(), Utc(2024, 5, 9));
}

// Checks that the record returns the track and the abort offer it was given, and that its tiers
// come from the document.
TEST(ManagerLevelTrackRecordTest, HoldsTheTrackTheAbortOfferAndTheTiers) {
    using test_kit::reward_data::Tier;
    // The tiers are listed from the highest minimum level down, and the expectations below rely on
    // that order.
    const std::shared_ptr<const ::Config::RewardTrackConfig> document =
        test_kit::reward_data::RewardTrackDocument(test_kit::reward_data::ManagerLevelTrack(
            {{.need = 10}, {.need = 20}}, {Tier(20, "#300"), Tier(10, "#200"), Tier(0, "#100")}));
    user::RewardTrackAbortDataContainer abort;
    // No free use and a cost of 40 coins make an offer that must not report itself as free.
    abort.HasFreeUse = false;
    abort.CoinCost = 40;
    abort.NextFreeUseTime = Utc(2024, 5, 8);
    const auto track = TrackExpiringAt(Utc(2024, 6, 1));

    const ManagerLevelTrackDataContainer record(document, track, abort);
    EXPECT_EQ(record.RewardTrack().TrackIdentifier(), track.TrackIdentifier());
    EXPECT_EQ(record.RewardTrack().ExpirationTime(), Utc(2024, 6, 1));
    EXPECT_EQ(record.AbortMissionData(), abort);
    EXPECT_FALSE(record.AbortMissionData().IsFree());
    // Guards the indexing of the three tiers below.
    ASSERT_EQ(record.Config().Tiers().size(), 3u);
    EXPECT_EQ(record.Config().Tiers()[0].MinLevel(), 20);
    // The tier starting at 10 ends one level below the next higher one, which starts at 20, hence
    // 19.
    EXPECT_EQ(record.Config().Tiers()[1].MaxLevel(), 19);
    EXPECT_EQ(record.Config().Tiers()[2].ColorPrimary(), "#100");
}

}  // namespace
}  // namespace client_data::rewards::records
