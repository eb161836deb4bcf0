// The training screens' records on values built here: log entries, slots,
// the facility's slot counts, daily challenge progress and the assigned
// list's clearing at logout.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/training_records/training_records.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/inbox.h"
#include "network/config/platform/translation.h"
#include "network/core/time/server_time.h"
#include "platform/time/time_span.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/time/civil_time.h"

namespace client_data::facilities {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using Target = TrainingCardTargetType;
using Language = ::Enum::Shared::TranslationLanguage;
using TriggerType = ::Enum::Services::RewardTrack::RewardTrackTriggerType;

// The tests share the kit's player configuration, so what a card derives from it, such as its
// trained roles, is the kit's data.
TrainingPlayerConfigs PlayerConfig() {
    return TrainingPlayerConfigs(std::shared_ptr<const ::Config::PlayerConfig>(test_kit::player_data::ContainerPlayerConfig()));
}

// The default rarity is 2 so that a session's card can be told from the empty card, whose rarity
// is 0.
std::shared_ptr<TrainingSessionSnapshot> Session(Target target, const std::vector<std::string>& trained = {},
                                                 TrainingCardType card = TrainingCardType::BASIC,
                                                 CardRarity rarity = static_cast<CardRarity>(2)) {
    // The kit's maker takes only the target and the players, so the card fields are written
    // afterwards.
    auto session = test_kit::player_data::TrainingSession(target, test_kit::player_data::TrainedPlayers(trained));
    session->CardType = card;
    session->CardRarity = rarity;
    return session;
}

// Checks that filtering keeps the original positions, and how energy, skill and time are converted
// on the way into an entry.
TEST(TrainingLogEntryTest, EntriesKeepTheirPlaceInTheWholeHistory) {
    // The server runs three hours ahead here. The offset has to be in place before CreateMany,
    // because each entry converts its time while it is being built.
    ServerTime::SetServerOffset(TimeSpan::FromHours(3));
    const DateTime serverTime = test_kit::time::Utc(2024, 3, 1, 13, 0, 0);
    auto history = std::make_shared<std::vector<std::shared_ptr<TrainingSessionSnapshot>>>();
    // The values are chosen to show the rounding: -0.155 is -15.5 hundredths and becomes -15,
    // where rounding down would give -16, and 0.239 becomes 23, not 24.
    const double energies[] = {0.1, -0.155, 0.2, 0.3, 0.239};
    for (int i = 0; i < 5; ++i) {
        // Even positions train a player and odd ones the senior team, so the entry at position 1
        // must report TEAM_SENIORS.
        auto session = Session(i % 2 == 0 ? Target::PLAYER : Target::TEAM_SENIORS, {}, TrainingCardType::BASIC);
        session->AverageEnergyDifference = energies[i];
        session->TotalSkillDifference = 1.5 * i;
        session->Timestamp = serverTime + TimeSpan::FromMinutes(i);
        history->push_back(std::move(session));
    }
    // The second and the fifth.
    const auto kept = TrainingLogEntryDataContainer::CreateMany(PlayerConfig(), history, [](const TrainingSessionSnapshot& s) {
        // Exact comparison works because the sessions hold the very same literals; it picks
        // positions 1 and 4.
        return s.AverageEnergyDifference == -0.155 || s.AverageEnergyDifference == 0.239;
    });
    // The offset is process-wide, so it is reset before the first ASSERT, which would leave the
    // test early on failure. The entries already hold converted times and are not affected.
    ServerTime::SetServerOffset(TimeSpan::Zero());
    ASSERT_NE(kept, nullptr);
    // Must stop the test on failure, since the lines below read both elements.
    ASSERT_EQ(kept->size(), 2u);
    const auto& second = kept->at(0);
    const auto& fifth = kept->at(1);
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(fifth.Index(), 4);
    EXPECT_EQ(second.EnergyDifference(), -15) << "truncated toward zero";
    EXPECT_EQ(fifth.EnergyDifference(), 23);
    // Position 1 was stamped 13:01 server time; less the three hours that is 10:01.
    EXPECT_EQ(second.TrainingDateTime(), test_kit::time::Utc(2024, 3, 1, 10, 1, 0)) << "on the device clock";
    EXPECT_EQ(second.TargetType(), Target::TEAM_SENIORS);
    // Position 4 times 1.5.
    EXPECT_FLOAT_EQ(fifth.SkillDifference(), 6.0f);
    EXPECT_EQ(second.Card().GUID(), "");
    EXPECT_EQ(second.Card().GetTrainingCardType(), TrainingCardType::BASIC);
    EXPECT_EQ(second.Card().Rarity(), static_cast<CardRarity>(2));
    EXPECT_EQ(second.Card().TrainedRoles()->size(), 4u) << "a basic card trains every role";

    EXPECT_EQ(TrainingLogEntryDataContainer::CreateMany(PlayerConfig(), history)->size(), 5u) << "no filter keeps all";
    // Null, unlike the empty list that a present history without kept sessions would give.
    EXPECT_EQ(TrainingLogEntryDataContainer::CreateMany(PlayerConfig(), nullptr), nullptr) << "no history, no list";
}

// Builds a slot through each of the three constructors and compares the flags, card and player
// that each one sets by itself.
TEST(TrainingSlotTest, ThreeKindsOfSlot) {
    // Rarity 1 and a real GUID set this card apart from the session's card, which has rarity 2 and
    // no GUID.
    const auto card = TrainingCardDataContainer(PlayerConfig(), "card-1", static_cast<CardRarity>(1), TrainingCardType::BASIC);
    const AssignedTrainingDataContainer assigned(card, "player-7", Target::PLAYER);
    // The checks after the loop address rows by position, 0 for the performed slot and 3 for the
    // empty one, so new rows belong at the end.
    const struct {
        const char* name;
        TrainingSlotDataContainer slot;
        Target target;
        bool occupied;
        bool completed;
        std::string cardGuid;
        std::optional<std::string> player;
    } cases[] = {
        {"performed", TrainingSlotDataContainer(PlayerConfig(), *Session(Target::PLAYER, {"p1", "p2"}), 10, false, 1),
         Target::PLAYER, true, true, "", "p1"},
        {"performed by nobody", TrainingSlotDataContainer(PlayerConfig(), *Session(Target::TEAM_JUNIORS), 10, false, 1),
         Target::TEAM_JUNIORS, true, true, "", std::nullopt},
        {"assigned", TrainingSlotDataContainer(assigned, 20, false, 2), Target::PLAYER, true, false, "card-1", "player-7"},
        {"empty", TrainingSlotDataContainer(Target::TEAM_SENIORS, 30, true, 3), Target::TEAM_SENIORS, false, false, "",
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, as the expectations are the same for all rows.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.slot.GetTrainingCardTargetType(), c.target);
        EXPECT_EQ(c.slot.IsOccupied(), c.occupied);
        EXPECT_EQ(c.slot.IsCompleted(), c.completed);
        EXPECT_EQ(c.slot.Card().GUID(), c.cardGuid);
        EXPECT_EQ(c.slot.PlayerGUID(), c.player);
    }
    const auto& empty = cases[3].slot;
    // Cost, lock and unlock level are passed through untouched; 30, true and 3 are just what the
    // row handed in.
    EXPECT_EQ(empty.Cost(), 30);
    EXPECT_TRUE(empty.IsLocked());
    EXPECT_EQ(empty.UnlockLevel(), 3);
    EXPECT_TRUE(empty.Card().TrainedRoles()->empty()) << "the empty card";
    EXPECT_EQ(empty.Card().GetTrainingCardType(), TrainingCardType::DEFAULT);
    EXPECT_EQ(empty.Card().Rarity(), static_cast<CardRarity>(0));
    // Rarity 2 can only have come from the session, as the constructor is given no card.
    EXPECT_EQ(cases[0].slot.Card().Rarity(), static_cast<CardRarity>(2)) << "the session's card";
}

// Compares all nine counts at once for an upgraded, a first-level and a locked facility.
TEST(TrainingFacilityLevelTest, TheNineCountsOfTheCurrentLevel) {
    // The kit's document (club_config.h): level 3 unlocks everything; a locked
    // facility reads level 1.
    const TrainingClubConfigs config(test_kit::player_data::ClubDocument());
    const struct {
        std::uint32_t level;
        // Total, free and locked for the seniors, then the juniors, then single players. Level 1
        // starts 4, 1, 2: of four senior slots two are locked, and one of the two unlocked ones is
        // free.
        std::vector<std::int32_t> counts;
    } cases[] = {
        {3, {4, 3, 0, 2, 1, 0, 5, 2, 0}},
        {1, {4, 1, 2, 2, 0, 1, 5, 1, 2}},
        {0, {4, 1, 2, 2, 0, 1, 5, 1, 2}},
    };
    for (const auto& c : cases) {
        auto facility = std::make_shared<TrainingFacilityData>();
        // Level 0 stands for the locked facility, which is why its row repeats the counts of level
        // 1.
        facility->FacilityLevel = c.level;
        const TrainingFacilityLevelDataContainer record(config, facility);
        // The getters must be listed in the order of the table's rows. Comparing whole vectors
        // prints all nine numbers when one differs.
        EXPECT_EQ((std::vector<std::int32_t>{record.TeamSlots(), record.TeamSlotsFree(), record.TeamSlotsLocked(),
                                             record.AcademySlots(), record.AcademySlotsFree(), record.AcademySlotsLocked(),
                                             record.IndividualSlots(), record.IndividualSlotsFree(),
                                             record.IndividualSlotsLocked()}),
                  c.counts)
            << "level " << c.level;
    }
}

// Supplies a small translation map and puts the interface language back afterwards, since the
// records read that process-wide setting when built.
class ProgressTest : public ::testing::Test {
protected:
    // Runs even when an assertion ended the test early, so a changed language does not leak into
    // later tests.
    void TearDown() override { translation::TranslationSettings::SetCurrentLanguage(previous_); }

    // PERFORM_TRAINING links "trigger/train" (English and German texts);
    // PLAY_ENERGY_CARD has no link.
    static TrainingTranslations Translations() {
        using Text = ::Message::Shared::TranslationLanguageText;
        auto texts = std::make_shared<std::vector<std::shared_ptr<Text>>>();
        // Both languages go into one content record, so the same link gives "Trainieren" or
        // "Train" depending on the current language alone.
        for (const auto& [language, words] : {std::pair{Language::ENGLISH, "Train"}, std::pair{Language::GERMAN, "Trainieren"}}) {
            auto text = std::make_shared<Text>();
            text->Language = language;
            text->Text = words;
            texts->push_back(std::move(text));
        }
        auto content = std::make_shared<::Message::Shared::TranslationContent>();
        content->Link = std::make_shared<::Message::Shared::TranslationLink>();
        content->Link->Key = "trigger/train";
        content->Text = texts;
        ::Config::TranslationMapDataResult::Map map;
        // The lookup takes two steps: the document leads from the trigger type to a link key, and
        // this map from the key to the texts. The key must therefore be spelled the same in both
        // places.
        map.emplace("trigger/train", content);

        // The only trigger type given a link; any other finds no entry and ends with an empty
        // text.
        auto entry = std::make_shared<::Config::TranslatedEnumRewardTrackTriggerType>();
        entry->Key = TriggerType::PERFORM_TRAINING;
        entry->Value = std::make_shared<::Config::Shared::TranslationLink>();
        entry->Value->Key = "trigger/train";
        auto document = std::make_shared<::Config::TranslationConfig>();
        document->Enum = std::make_shared<::Config::TranslatedEnumValues>();
        document->Enum->RewardTrackTriggerType = std::make_shared<::Config::TranslatedEnumRewardTrackTriggerTypeValues>();
        document->Enum->RewardTrackTriggerType->RewardTrackTriggerType =
            std::make_shared<std::vector<std::shared_ptr<::Config::TranslatedEnumRewardTrackTriggerType>>>(1, entry);
        auto inbox = std::make_shared<::Config::InboxConfig>();
        inbox->DefaultLanguage = Language::ENGLISH;
        return TrainingTranslations(std::make_shared<const ::Config::TranslationMapDataResult>(
            ::Config::TranslationMapDataResult::Documents(inbox, document), ::Config::PrefixList{"trigger"},
            std::move(map)));
    }
    // The count is unsigned 32-bit, so a change can carry more than an int32 record can hold.
    static ::Message::Services::RewardTrack::RewardTrackTriggerChange Change(TriggerType type, std::uint32_t count) {
        ::Message::Services::RewardTrack::RewardTrackTriggerChange change;
        change.TriggerType = type;
        change.Count = count;
        return change;
    }

private:
    // Read when the fixture is constructed, which is before the test body can change the language.
    Language previous_ = translation::TranslationSettings::CurrentLanguage();
};

TEST_F(ProgressTest, TextsInTheCurrentLanguageAndCombinedCounts) {
    const auto translations = Translations();
    // Has to come before the record is built, because the constructor looks up the text.
    translation::TranslationSettings::SetCurrentLanguage(Language::GERMAN);
    const TrainingRewardTrackProgressDataContainer german(translations, Change(TriggerType::PERFORM_TRAINING, 2));
    EXPECT_EQ(german.Text(), "Trainieren");
    EXPECT_EQ(german.Count(), 2);
    // The German record keeps its text after this switch, as the combined record below shows.
    translation::TranslationSettings::SetCurrentLanguage(Language::ENGLISH);
    const TrainingRewardTrackProgressDataContainer english(translations, Change(TriggerType::PERFORM_TRAINING, 3));
    EXPECT_EQ(english.Text(), "Train");
    EXPECT_EQ(TrainingRewardTrackProgressDataContainer(translations, Change(TriggerType::PLAY_ENERGY_CARD, 1)).Text(), "")
        << "a trigger without a text";
    // A default-made configuration holds no translation map, so the constructor returns before any
    // lookup.
    EXPECT_EQ(TrainingRewardTrackProgressDataContainer(TrainingTranslations(), Change(TriggerType::PERFORM_TRAINING, 1)).Text(),
              "")
        << "no map";

    // 2 and 3 make 5, and the text is that of the first argument although English is now the
    // current language.
    const auto combined = TrainingRewardTrackProgressDataContainer::Combine(german, english);
    EXPECT_EQ(combined.Text(), "Trainieren") << "the first text";
    EXPECT_EQ(combined.Count(), 5);
    // Saturation happens twice: 4000000000 is cut to 2147483647 when the record is built, and
    // adding 5 to that is cut to the same limit again.
    const auto huge = TrainingRewardTrackProgressDataContainer::Combine(
        combined, TrainingRewardTrackProgressDataContainer(translations, Change(TriggerType::PERFORM_TRAINING, 4000000000u)));
    EXPECT_EQ(huge.Count(), 2147483647) << "saturated";
}

// Goes through the real cache registry rather than clearing the list directly, so it also covers
// the registration made on first use.
TEST(AssignedTrainingsTest, TheLogoutsClearingEmptiesTheList) {
    const auto card = TrainingCardDataContainer(PlayerConfig(), "card-1", static_cast<CardRarity>(1), TrainingCardType::BASIC);
    // This first access registers the list, which must happen before ClearAllCaches for the
    // clearing to reach it.
    AssignedTrainingDataContainer::LockedAction([&card](AssignedTrainingDataContainer::List& list) {
        list.emplace_back(card, "p1", Target::PLAYER);
        // A team assignment has no player to name and carries an empty GUID.
        list.emplace_back(card, "", Target::TEAM_SENIORS);
    });
    // Returns the size by value, so nothing referring to the list outlives the lock.
    const auto size = [] {
        return AssignedTrainingDataContainer::LockedFunc([](const AssignedTrainingDataContainer::List& list) { return list.size(); });
    };
    EXPECT_EQ(size(), 2u);
    // Called with no list action running, because the clearing takes the cache lock first and the
    // list's lock second.
    network::cache::registry::CacheManager::ClearAllCaches();
    EXPECT_EQ(size(), 0u);
}

}  // namespace
}  // namespace client_data::facilities
