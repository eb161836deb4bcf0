/*
 * Works out which configured values a facility level changes and reads each one from the club
 * document as a number with translated text. GetUpgradedFacilityConfigValues turns a level number
 * into a level index, asks UpgradedFacilityConfigs for the changed values and calls
 * GetFacilityConfigValue for the new level and the one below to form the difference. Listing
 * compares the positions held in two neighbouring level entries, while reading follows one
 * position into the section's value array. The Read helpers for the sections rely on
 * GetFacilityConfigValue to pick the right one and to answer the filters and the coach option
 * first.
 */
#include "client_data/facilities/values/facility_config_values.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "client_data/translation/translation_manager.h"
#include "common/reflection/type_info.h"
#include "network/config/club/checked_reads.h"
#include "network/message_rules/club/facility_values.h"
#include "platform/errors/errors.h"

namespace client_data::facilities {

namespace {

using ::common::reflection::Array;
using TranslationLinkPtr = std::shared_ptr<::Config::Shared::TranslationLink>;

using ::Config::CheckedReads::At;
using ::Config::CheckedReads::Need;

// A present level entry at `index`.
template <class Level>
const Level& LevelAt(const Array<std::shared_ptr<Level>>& levels, std::int64_t index, std::string_view name) {
    // RecordAt checks the index and the entry before the dereference here. The reference points
    // into the document, so it may be used only while the caller's document is alive.
    return *::Config::CheckedReads::RecordAt(levels, index, name);
}

// One member of a level entry compared between two levels, and the value
// listed when it differs.
template <class Level>
struct Compared {
    // A pointer to member lets one loop in ChangedAt serve the four sections. It fits only
    // std::uint32_t members, so a level member of another type has to be compared through `more`.
    std::uint32_t Level::*member;
    FacilityConfigValue value;
};

using V = FacilityConfigValue;

// The row order is the order in which ChangedAt lists the values, so moving a row changes what
// callers receive. Efficiency comes first, then each category with its maximum before its free
// slots.
constexpr Compared<::Config::TrainingFacilityLevels> kTraining[] = {
    {&::Config::TrainingFacilityLevels::Efficiency, V::TRAINING_EFFICIENCY},
    {&::Config::TrainingFacilityLevels::TeamMaxSlots, V::TRAINING_TEAM_MAX_SLOTS},
    {&::Config::TrainingFacilityLevels::TeamFreeSlots, V::TRAINING_TEAM_FREE_SLOTS},
    {&::Config::TrainingFacilityLevels::AcademyMaxSlots, V::TRAINING_ACADEMY_MAX_SLOTS},
    {&::Config::TrainingFacilityLevels::AcademyFreeSlots, V::TRAINING_ACADEMY_FREE_SLOTS},
    {&::Config::TrainingFacilityLevels::IndividualMaxSlots, V::TRAINING_INDIVIDUAL_MAX_SLOTS},
    {&::Config::TrainingFacilityLevels::IndividualFreeSlots, V::TRAINING_INDIVIDUAL_FREE_SLOTS},
};
// UnlockedRecruitLists is compared as stored in the level entries. The number shown for it comes
// from a separate lookup in ReadAcademy.
constexpr Compared<::Config::AcademyFacilityLevels> kAcademy[] = {
    {&::Config::AcademyFacilityLevels::MaxAcademyPlayers, V::ACADEMY_MAX_SLOTS},
    {&::Config::AcademyFacilityLevels::RecruitQuality, V::ACADEMY_SCOUTING_QUALITY},
    {&::Config::AcademyFacilityLevels::MaxAcademyPlayerPicks, V::ACADEMY_MAX_PICKS},
    {&::Config::AcademyFacilityLevels::RecruitsListSize, V::ACADEMY_LISTS_SIZE},
    {&::Config::AcademyFacilityLevels::UnlockedRecruitLists, V::ACADEMY_UNLOCKED_LISTS},
};
// BOARDROOM_COACH_OPTION has no row, so it is never listed as a change, although
// GetFacilityConfigValue accepts it.
constexpr Compared<::Config::BoardroomFacilityLevels> kBoardroom[] = {
    {&::Config::BoardroomFacilityLevels::DailySpinnerCashBoost, V::BOARDROOM_DAILY_SPINNER_CASH_BOOST},
    {&::Config::BoardroomFacilityLevels::InventoryCardsMax, V::BOARDROOM_INVENTORY_MAX_CARDS},
};
// The filter values are missing here because one member, UpgradeFeatures, can stand for any of the
// four. The function passed as `more` resolves it after these rows.
constexpr Compared<::Config::TransferFacilityLevels> kTransfer[] = {
    {&::Config::TransferFacilityLevels::NumberOfAuctionsMax, V::TRANSFER_MAX_AUCTIONS},
    {&::Config::TransferFacilityLevels::BuyNowCoinCost, V::TRANSFER_BUY_NOW_COIN_COST},
};

// The values of `members` whose entries differ between level index
// `levelIndex` and the one below it, in member order; none at level index 0,
// where nothing is read. `more` appends what a section compares beyond them.
template <class Section, class Level, std::size_t N>
FacilityConfigValueList ChangedAt(
    const std::shared_ptr<const Section>& section, std::int32_t levelIndex, const Compared<Level> (&members)[N],
    std::string_view name,
    void (*more)(const Section&, const Level& next, const Level& previous, FacilityConfigValueList&) = nullptr) {
    // Index 0 has no level below it. Returning before Need means that even an absent section gives
    // an empty list there, while a negative index goes on and raises in LevelAt.
    FacilityConfigValueList changed;
    if (levelIndex == 0) return changed;
    const Section& values = Need(section, name);
    // LevelAt takes the name as a string_view, so the joined text is kept in a local that lives
    // through both calls.
    const std::string levelsName = std::string(name) + ".FacilityLevels";
    const Level& next = LevelAt(values.FacilityLevels, levelIndex, levelsName);
    // The upper entry is read first, so an index outside the levels is reported for the level
    // asked about and not for its neighbour.
    const Level& previous = LevelAt(values.FacilityLevels, std::int64_t{levelIndex} - 1, levelsName);
    for (const Compared<Level>& compared : members) {
        // Positions are compared, not the numbers they lead to. If a level moves from position 1
        // to position 2 and both hold 8, the value is still listed, and its difference later comes
        // out as 0.
        if (next.*compared.member != previous.*compared.member) changed.push_back(compared.value);
    }
    if (more) more(values, next, previous, changed);
    return changed;
}

// Takes the pointer itself because the document is Value1 in ClubConfigs but Value2 in
// TranslationsAndClubConfigs.
const ::Config::ClubConfig& Club(const std::shared_ptr<const ::Config::ClubConfig>& document) {
    return Need(document, "config");
}

// The reading of one value: the number, and the link of its description.
struct Reading {
    double value = 0;
    // Null when the section gives no description. GetFacilityConfigValue then leaves the text
    // empty and does not ask for the translation map.
    TranslationLinkPtr link;
};

// Expects a value that GetFacilityType assigns to TRAINING. The level entry is resolved before any
// category, so a bad level index raises first.
Reading ReadTraining(const ::Config::ClubConfig& club, FacilityConfigValue type, std::int32_t levelIndex) {
    const auto& section = Need(club.TrainingFacility, "TrainingFacility");
    const auto& level = LevelAt(section.FacilityLevels, levelIndex, "TrainingFacility.FacilityLevels");
    // The three category lookups are lambdas so that only the category the value needs has to be
    // present. TRAINING_EFFICIENCY, for example, can be read while Team, Academy and Individual
    // are all absent.
    const auto team = [&]() -> const ::Config::TrainingCategoryValues& {
        return Need(section.Team, "TrainingFacility.Team");
    };
    const auto academy = [&]() -> const ::Config::TrainingCategoryValues& {
        return Need(section.Academy, "TrainingFacility.Academy");
    };
    const auto individual = [&]() -> const ::Config::TrainingCategoryValues& {
        return Need(section.Individual, "TrainingFacility.Individual");
    };
    switch (type) {
        case V::TRAINING_TEAM_FREE_SLOTS:
            // The level entry holds a position, not the count: with TeamFreeSlots at 1, the result
            // is Team.FreeSlots[1]. The other slot cases follow the same two steps.
            return {double(At(team().FreeSlots, level.TeamFreeSlots, "TrainingFacility.Team.FreeSlots")),
                    team().FreeSlotsDescription};
        case V::TRAINING_TEAM_MAX_SLOTS:
            return {double(At(team().MaxSlots, level.TeamMaxSlots, "TrainingFacility.Team.MaxSlots")),
                    team().MaxSlotsDescription};
        case V::TRAINING_ACADEMY_MAX_SLOTS:
            return {double(At(academy().MaxSlots, level.AcademyMaxSlots, "TrainingFacility.Academy.MaxSlots")),
                    academy().MaxSlotsDescription};
        case V::TRAINING_ACADEMY_FREE_SLOTS:
            return {double(At(academy().FreeSlots, level.AcademyFreeSlots, "TrainingFacility.Academy.FreeSlots")),
                    academy().FreeSlotsDescription};
        case V::TRAINING_EFFICIENCY:
            // Efficiency goes into the braces without a cast, which the language allows only for a
            // floating-point element. An integer there would be a narrowing conversion, hence
            // double() around the slot counts.
            return {At(section.Efficiency, level.Efficiency, "TrainingFacility.Efficiency"),
                    section.EfficiencyDescription};
        case V::TRAINING_INDIVIDUAL_MAX_SLOTS:
            return {double(At(individual().MaxSlots, level.IndividualMaxSlots, "TrainingFacility.Individual.MaxSlots")),
                    individual().MaxSlotsDescription};
        // A further value added to the TRAINING range needs its own case above, or it would be
        // read as the individual free slots.
        default:  // TRAINING_INDIVIDUAL_FREE_SLOTS
            return {double(At(individual().FreeSlots, level.IndividualFreeSlots,
                              "TrainingFacility.Individual.FreeSlots")),
                    individual().FreeSlotsDescription};
    }
}

// Takes the document pointer, unlike the other readers, because UnlockedRecruitListsAtLevel needs
// it.
Reading ReadAcademy(const std::shared_ptr<const ::Config::ClubConfig>& document, FacilityConfigValue type,
                    std::int32_t levelIndex) {
    const auto& section = Need(Club(document).AcademyFacility, "AcademyFacility");
    const auto& level = LevelAt(section.FacilityLevels, levelIndex, "AcademyFacility.FacilityLevels");
    switch (type) {
        case V::ACADEMY_MAX_SLOTS:
            return {double(At(section.MaxAcademyPlayers, level.MaxAcademyPlayers, "AcademyFacility.MaxAcademyPlayers")),
                    section.MaxAcademyPlayersDescription};
        case V::ACADEMY_SCOUTING_QUALITY:
            // RecruitQuality is used directly and is not a position in an array. It counts from 0
            // and is shown from 1, so a stored 2 gives 3. Widening before the addition keeps the
            // largest 32-bit value from wrapping to 0.
            return {double(std::uint64_t{level.RecruitQuality} + 1), section.RecruitQualityDescription};
        case V::ACADEMY_MAX_PICKS:
            return {double(At(section.MaxAcademyPlayerPicks, level.MaxAcademyPlayerPicks,
                              "AcademyFacility.MaxAcademyPlayerPicks")),
                    section.MaxAcademyPlayersDescription};
        case V::ACADEMY_UNLOCKED_LISTS: {
            // This lookup takes a level number, hence the 1 added to the index. LevelAt has
            // already raised for a negative index, so the cast to unsigned cannot turn one into a
            // large level number.
            const auto lists = ::Message::Services::Club::AcademyFacilityDataExtensions::UnlockedRecruitListsAtLevel(
                document, static_cast<std::uint32_t>(levelIndex) + 1);
            const auto& indices = lists->UnlockedListIndices;
            // max_element over an empty range returns the end iterator, which must not be
            // dereferenced, so an absent or empty list raises here.
            if (!indices || indices->empty()) {
                throw platform::errors::InvalidOperationError("Sequence contains no elements");
            }
            // The indices need not be sorted, so the highest one is searched for, and 1 is added
            // because they start at 0. Indices 3, 0 and 1 give 4, not the list's size of 3.
            return {double(std::uint64_t{*std::max_element(indices->begin(), indices->end())} + 1),
                    section.UnlockedListDescription};
        }
        default:  // ACADEMY_LISTS_SIZE
            return {double(At(section.RecruitsListSize, level.RecruitsListSize, "AcademyFacility.RecruitsListSize")),
                    section.RecruitsListSizeDescription};
    }
}

// Any value other than the cash boost is read as the card maximum, so the caller has to deal with
// BOARDROOM_COACH_OPTION before calling.
Reading ReadBoardroom(const ::Config::ClubConfig& club, FacilityConfigValue type, std::int32_t levelIndex) {
    const auto& section = Need(club.BoardroomFacility, "BoardroomFacility");
    const auto& level = LevelAt(section.FacilityLevels, levelIndex, "BoardroomFacility.FacilityLevels");
    if (type == V::BOARDROOM_DAILY_SPINNER_CASH_BOOST) {
        return {At(section.DailySpinnerCashBoost, level.DailySpinnerCashBoost, "BoardroomFacility.DailySpinnerCashBoost"),
                section.DailySpinnerCashBoostDescription};
    }
    return {double(At(section.InventoryCardsMax, level.InventoryCardsMax, "BoardroomFacility.InventoryCardsMax")),
            section.InventoryCardsMaxDescription};
}

Reading ReadTransfer(const ::Config::ClubConfig& club, FacilityConfigValue type, std::int32_t levelIndex) {
    const auto& section = Need(club.TransferFacility, "TransferFacility");
    const auto& level = LevelAt(section.FacilityLevels, levelIndex, "TransferFacility.FacilityLevels");
    // Both values lie in Auction, so it is required whichever one is asked for. The positions into
    // its arrays come from the level entry.
    const auto& auction = Need(section.Auction, "TransferFacility.Auction");
    if (type == V::TRANSFER_MAX_AUCTIONS) {
        return {double(At(auction.NumberOfAuctionsMax, level.NumberOfAuctionsMax,
                          "TransferFacility.Auction.NumberOfAuctionsMax")),
                auction.NumberOfAuctionsMaxDescription};
    }
    // Reached for TRANSFER_BUY_NOW_COIN_COST. The four filters also belong to TRANSFER and would
    // be read as a coin cost here if GetFacilityConfigValue did not answer them first.
    return {double(At(auction.BuyNowCoinCost, level.BuyNowCoinCost, "TransferFacility.Auction.BuyNowCoinCost")),
            auction.BuyNowCoinCostDescription};
}

// The feature a transfer filter value stands for.
std::optional<TransferUpgradeFeature> FilterFeature(FacilityConfigValue type) {
    // The reverse of TransferUpgradeFeatureToConfigValue for the four filters. A new filter has to
    // be added to both, or it would be listed as a change and then read as an ordinary transfer
    // value.
    switch (type) {
        case V::TRANSFER_FILTER_AGE: return TransferUpgradeFeature::ENABLE_AGE_FILTER;
        case V::TRANSFER_FILTER_INDIVIDUAL_SKILL: return TransferUpgradeFeature::ENABLE_INDIVIDUAL_SKILL_FILTER;
        case V::TRANSFER_FILTER_BUY_NOW: return TransferUpgradeFeature::ENABLE_BUY_NOW_FILTER;
        case V::TRANSFER_FILTER_SPECIAL_PLAYERS: return TransferUpgradeFeature::ENABLE_SPECIAL_PLAYER_LISTINGS;
        default: return std::nullopt;
    }
}

// Called only once a text is really needed, so values without one can be read with no translation
// map.
const ::Config::TranslationMapDataResult& Translations(const TranslationsAndClubConfigs& config) {
    return Need(config.Value1(), "translations");
}

}  // namespace

namespace FacilityDataBaseExtensions {

FacilityType GetFacilityType(FacilityConfigValue facilityConfigValue) noexcept {
    // The cast to unsigned turns negative numbers into very large ones, so -1 becomes 4294967295
    // and falls to DEFAULT. The academy's numbers are split, 7 and 8 and then 18 to 20, so a
    // simple range test would not do.
    switch (static_cast<std::uint32_t>(facilityConfigValue)) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6:
            return FacilityType::TRAINING;
        case 7: case 8: case 18: case 19: case 20:
            return FacilityType::ACADEMY;
        case 9: case 10: case 11:
            return FacilityType::BOARDROOM;
        case 12: case 13: case 14: case 15: case 16: case 17:
            return FacilityType::TRANSFER;
        default:
            return FacilityType::DEFAULT;
    }
}

FacilityConfigValue TransferUpgradeFeatureToConfigValue(TransferUpgradeFeature feature) noexcept {
    switch (feature) {
        case TransferUpgradeFeature::ENABLE_INDIVIDUAL_SKILL_FILTER: return V::TRANSFER_FILTER_INDIVIDUAL_SKILL;
        case TransferUpgradeFeature::ENABLE_BUY_NOW_FILTER: return V::TRANSFER_FILTER_BUY_NOW;
        case TransferUpgradeFeature::ENABLE_SPECIAL_PLAYER_LISTINGS: return V::TRANSFER_FILTER_SPECIAL_PLAYERS;
        // Covers ENABLE_AGE_FILTER and also numbers that name no feature, so the function gives a
        // filter for any input.
        default: return V::TRANSFER_FILTER_AGE;
    }
}

FacilityConfigValueList UpgradedFacilityConfigs(const std::shared_ptr<const ::Config::TrainingFacilityValues>& section,
                                                std::int32_t levelIndex) {
    return ChangedAt(section, levelIndex, kTraining, "TrainingFacility");
}

FacilityConfigValueList UpgradedFacilityConfigs(const std::shared_ptr<const ::Config::AcademyFacilityValues>& section,
                                                std::int32_t levelIndex) {
    return ChangedAt(section, levelIndex, kAcademy, "AcademyFacility");
}

FacilityConfigValueList UpgradedFacilityConfigs(const std::shared_ptr<const ::Config::BoardroomFacilityValues>& section,
                                                std::int32_t levelIndex) {
    return ChangedAt(section, levelIndex, kBoardroom, "BoardroomFacility");
}

FacilityConfigValueList UpgradedFacilityConfigs(const std::shared_ptr<const ::Config::TransferFacilityValues>& section,
                                                std::int32_t levelIndex) {
    // The new entry's UpgradeFeatures names the feature in the section's list.
    return ChangedAt(section, levelIndex, kTransfer, "TransferFacility",
                     +[](const ::Config::TransferFacilityValues& transfer, const ::Config::TransferFacilityLevels& next,
                         const ::Config::TransferFacilityLevels& previous, FacilityConfigValueList& changed) {
                         // Auction is looked up only when the position has changed, so a section
                         // without it can still be compared at the other levels.
                         if (next.UpgradeFeatures == previous.UpgradeFeatures) return;
                         const auto& features = Need(transfer.Auction, "TransferFacility.Auction").UpgradeFeatures;
                         // Only the new level's position is resolved, so at most one filter is
                         // added, and it comes after the values from kTransfer. The unary plus on
                         // the lambda makes it a function pointer, without which the template
                         // arguments of ChangedAt could not be deduced.
                         changed.push_back(TransferUpgradeFeatureToConfigValue(
                             At(features, next.UpgradeFeatures, "TransferFacility.Auction.UpgradeFeatures")));
                     });
}

}  // namespace FacilityDataBaseExtensions

FacilityConfigValueList UpgradedFacilityConfigs(const ClubConfigs& config, FacilityType facilityType,
                                                std::int32_t levelIndex) {
    // Resolved before the switch, so an absent document raises even for a facility that has no
    // values to list.
    const ::Config::ClubConfig& club = Club(config.Value1());
    switch (facilityType) {
        case FacilityType::TRAINING:
            return FacilityDataBaseExtensions::UpgradedFacilityConfigs(club.TrainingFacility, levelIndex);
        case FacilityType::ACADEMY:
            return FacilityDataBaseExtensions::UpgradedFacilityConfigs(club.AcademyFacility, levelIndex);
        case FacilityType::BOARDROOM:
            return FacilityDataBaseExtensions::UpgradedFacilityConfigs(club.BoardroomFacility, levelIndex);
        case FacilityType::TRANSFER:
            return FacilityDataBaseExtensions::UpgradedFacilityConfigs(club.TransferFacility, levelIndex);
        default: return {};
    }
}

FacilityConfigValueDataContainer GetFacilityConfigValue(const TranslationsAndClubConfigs& config,
                                                        FacilityConfigValue facilityConfigValue,
                                                        std::int32_t levelIndex) {
    const auto language = translation::TranslationSettings::CurrentLanguage();
    // Filters have no number in the level entry, so the level index is passed through without a
    // check and the club document is not touched. This must come before the switch below, which
    // would send them to ReadTransfer.
    if (const auto feature = FilterFeature(facilityConfigValue)) {
        return {facilityConfigValue, 0, Translations(config).GetTextSafe(*feature, language), levelIndex};
    }
    Reading reading;
    switch (FacilityDataBaseExtensions::GetFacilityType(facilityConfigValue)) {
        case FacilityType::TRAINING: reading = ReadTraining(Club(config.Value2()), facilityConfigValue, levelIndex); break;
        case FacilityType::ACADEMY: reading = ReadAcademy(config.Value2(), facilityConfigValue, levelIndex); break;
        case FacilityType::BOARDROOM:
            // Answered before Club is called, so neither the document nor the level index is
            // checked for this value.
            if (facilityConfigValue == V::BOARDROOM_COACH_OPTION) return {facilityConfigValue, 0, {}, levelIndex};
            reading = ReadBoardroom(Club(config.Value2()), facilityConfigValue, levelIndex);
            break;
        case FacilityType::TRANSFER: reading = ReadTransfer(Club(config.Value2()), facilityConfigValue, levelIndex); break;
        default: return {facilityConfigValue, 0, {}, levelIndex};
    }
    std::string description;
    // Runs after the number has been read, so a fault in the club document is reported before an
    // absent translation map.
    if (reading.link) description = Translations(config).GetTextSafe(reading.link->Key, language);
    return {facilityConfigValue, reading.value, std::move(description), levelIndex};
}

std::pair<network::core::status::RequestStatus, FacilityConfigValueDataContainerList> GetUpgradedFacilityConfigValues(
    const TranslationsAndClubConfigs& config, FacilityType facilityType, std::uint32_t levelNumber) {
    using network::core::status::RequestStatus;
    FacilityConfigValueDataContainerList values;
    // Must come before the subtraction below, where an unsigned 0 - 1 would wrap to 4294967295.
    if (levelNumber == 0) return {RequestStatus::SUCCESS, std::move(values)};
    // No array reaches this far; the check keeps the index in its type.
    if (levelNumber - 1 > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        throw platform::errors::IndexOutOfRangeError("Level number " + std::to_string(levelNumber) +
                                                     " is outside every facility's levels.");
    }
    // The check above lets level numbers up to 2147483648 through, whose index 2147483647 is the
    // largest that fits. Level number 1 gives index 0, for which the list below is empty.
    const auto levelIndex = static_cast<std::int32_t>(levelNumber - 1);
    for (const FacilityConfigValue value : UpgradedFacilityConfigs(config, facilityType, levelIndex)) {
        FacilityConfigValueDataContainer container = GetFacilityConfigValue(config, value, levelIndex);
        if (levelNumber >= 2) {
            // Only the number becomes a difference; the text and level index remain those of the
            // new level. A value of 20 below and 15 here gives -5, and a filter gives 0 - 0. The
            // lower level is read in full, so a fault there raises too.
            container.SetValue(container.Value() - GetFacilityConfigValue(config, value, levelIndex - 1).Value());
        }
        values.push_back(std::move(container));
    }
    return {RequestStatus::SUCCESS, std::move(values)};
}

}  // namespace client_data::facilities
