/*
 * Builds reward track configuration documents, and the track records of a user, from short value
 * structs. The makers nest: Reward attaches UnlockData, Level collects rewards, and SetLevels puts
 * the levels and their need curve into a definition. Reward tracks, season passes and the manager
 * level track all go through SetLevels, so their levels and curves are built alike. The finished
 * definitions are handed to RewardTrackDocument, and SetSeasonPassShared adds the shared season
 * pass values to an existing document. Lists made here are present even when empty.
 */
#include "testing/reward_data/reward_documents.h"

namespace test_kit::reward_data {

// Creates the facility, tactics and match card blocks even when nothing is unlocked, so readers
// meet empty lists and not null blocks.
std::shared_ptr<::Config::FeatureUnlockData> UnlockData(const FeatureUnlocks& unlocks) {
    auto data = std::make_shared<::Config::FeatureUnlockData>();
    data->UnlockedFacilities = std::make_shared<::Config::Club::FacilityFeatureUnlockData>();
    data->UnlockedFacilities->UnlockedFacilities =
        std::make_shared<std::vector<::Enum::Services::Club::FacilityType>>(unlocks.facilities);
    data->UnlockedTactics = std::make_shared<::Config::Team::TacticsFeatureUnlockData>();
    data->UnlockedTactics->GenericTactics = ArrayOf<::Config::Team::GenericTacticsData>({});
    for (const TacticUnlock& tactic : unlocks.tactics) {
        auto entry = std::make_shared<::Config::Team::GenericTacticsData>();
        entry->Type = tactic.type;
        // Each tactic type gets an entry of its own with a copy of its unlocked numbers; the same
        // type given twice makes two entries.
        entry->Unlocked = std::make_shared<std::vector<std::uint32_t>>(tactic.unlocked);
        data->UnlockedTactics->GenericTactics->push_back(std::move(entry));
    }
    data->UnlockedMatchCards = std::make_shared<::Config::Team::MatchCardFeatureUnlockData>();
    data->UnlockedMatchCards->AdditionalMatchCardSlots = unlocks.matchCardSlots;
    return data;
}

// Encodes the needs as a start value and one step per following level, so x is the level's index
// from 0. Needs 0, 100, 250 become StartY 0 with steps of 100 and 150, and the curve gives 250 at
// x = 2. A single need gives a start value and no segments.
std::shared_ptr<::Config::ConfigSegmentedLinear> NeedCurve(
    const std::vector<std::uint32_t>& needs) {
    auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
    curve->Segments = ArrayOf<::Config::ConfigLinearSegment>({});
    // Without needs there is no front() to read; the curve keeps its default start and an empty
    // segment list.
    if (needs.empty())
        return curve;
    curve->StartY = needs.front();
    for (std::size_t i = 1; i < needs.size(); ++i) {
        auto segment = std::make_shared<::Config::ConfigLinearSegment>();
        segment->DeltaX = 1;
        // Both needs are turned into double before subtracting, because an unsigned difference
        // would wrap when a need falls: 50 then 20 gives -30.
        segment->DeltaY = static_cast<double>(needs[i]) - static_cast<double>(needs[i - 1]);
        curve->Segments->push_back(std::move(segment));
    }
    return curve;
}

// A colour that is not given stays an empty optional in the tier, which keeps it apart from a
// colour given as text.
std::shared_ptr<::Config::ManagerLevelTierValues> Tier(std::uint32_t threshold,
                                                       std::optional<std::string> primary,
                                                       std::optional<std::string> secondary,
                                                       std::optional<std::string> tertiary) {
    auto tier = std::make_shared<::Config::ManagerLevelTierValues>();
    tier->LevelThreshold = threshold;
    tier->ColorPrimary = std::move(primary);
    tier->ColorSecondary = std::move(secondary);
    tier->ColorTertiary = std::move(tertiary);
    return tier;
}

std::shared_ptr<::Config::RewardTrackReward> Reward(const RewardValues& values) {
    auto reward = std::make_shared<::Config::RewardTrackReward>();
    reward->ClaimRequirement = values.requirement;
    // Resources and ClaimTriggers are filled without being created here, so this relies on a new
    // RewardTrackReward already holding both.
    reward->Resources->Type = values.currency;
    reward->Resources->Amount = values.amount;
    reward->Resources->Rounding = nullptr;
    reward->Pack = values.pack;
    reward->Spinner = values.spinner;
    reward->Trophy = values.trophy;
    for (const ClaimTrigger& t : values.claimTriggers) {
        auto trigger = std::make_shared<::Config::RewardTrack::RewardTrackTrigger>();
        trigger->TriggerType = t.type;
        trigger->Count = t.count;
        reward->ClaimTriggers->push_back(std::move(trigger));
    }
    // Set for every reward, so one that unlocks nothing carries a block of empty lists and not
    // null.
    reward->UnlockedFeatures = UnlockData(values.unlocks);
    reward->PassColor = values.color;
    reward->PassContainer = values.container;
    return reward;
}

// Rewards keep their given order. Like Reward, this relies on the new level already holding its
// Rewards list and Reset block.
std::shared_ptr<::Config::RewardTrackLevel> Level(const LevelValues& values) {
    auto level = std::make_shared<::Config::RewardTrackLevel>();
    for (const RewardValues& reward : values.rewards) level->Rewards->push_back(Reward(reward));
    // An interval alone turns the reset on: 60 minutes with `resets` false is enabled. With
    // `resets` true and 0 minutes the reset is enabled with an interval of 0.
    level->Reset->ResetEnabled = values.resets || values.resetMinutes != 0;
    level->Reset->IntervalMinutes = values.resetMinutes;
    level->PassColor = values.passColor;
    level->ExtraBorder = values.extraBorder;
    return level;
}

// Replaces both the levels and the curve of the definition. The two must stay in step, since entry
// i of the list belongs to x = i on the curve; change levels through this function and not in the
// list alone.
void SetLevels(::Config::RewardTrackDefinition& definition,
               const std::vector<LevelValues>& levels) {
    std::vector<std::uint32_t> needs;
    definition.Levels = ArrayOf<::Config::RewardTrackLevel>({});
    for (const LevelValues& level : levels) {
        needs.push_back(level.need);
        definition.Levels->push_back(Level(level));
    }
    definition.CountAtLevel = NeedCurve(needs);
}

std::shared_ptr<::Config::RewardTrackDefinition> TrackDefinition(
    std::string identifier, const std::vector<LevelValues>& levels, const DisplayValues& display) {
    auto definition = std::make_shared<::Config::RewardTrackDefinition>();
    definition->Identifier = std::move(identifier);
    SetLevels(*definition, levels);
    // The display block comes with the new definition and is filled in place, while the two
    // translation links are created here.
    auto& data = *definition->DisplayData;
    data.Name = std::make_shared<::Config::Shared::TranslationLink>();
    data.Name->Key = display.nameKey;
    data.Description = std::make_shared<::Config::Shared::TranslationLink>();
    data.Description->Key = display.descriptionKey;
    // Absent parameters give a null list and an empty set of them gives an empty list, so a test
    // can cover both cases. Given texts are each wrapped in an optional, as the field's element
    // type asks.
    if (display.copyParameters) {
        data.CopyParameters = std::make_shared<std::vector<std::optional<std::string>>>(
            display.copyParameters->begin(), display.copyParameters->end());
    } else {
        data.CopyParameters = nullptr;
    }
    data.LinkedSceneName = display.linkedSceneName;
    data.LinkedScenePageNumber = display.linkedScenePageNumber;
    return definition;
}

// Translates the short TrackLevel form into LevelValues and leaves the rest to SetLevels. Each
// group of unlocks becomes one reward, so a level with two groups has two rewards and a level with
// none has an empty reward list.
std::shared_ptr<::Config::ManagerLevelDefinition> ManagerLevelTrack(
    const std::vector<TrackLevel>& levels,
    std::vector<std::shared_ptr<::Config::ManagerLevelTierValues>> tiers) {
    auto track = std::make_shared<::Config::ManagerLevelDefinition>();
    track->Identifier = "manager_level";
    std::vector<LevelValues> values;
    for (const TrackLevel& level : levels) {
        // The reference stays valid because `values` does not grow again until the next round of
        // the loop.
        LevelValues& entry = values.emplace_back();
        entry.need = level.need;
        for (const FeatureUnlocks& unlocks : level.unlocks)
            entry.rewards.push_back({.unlocks = unlocks});
    }
    SetLevels(*track, values);
    track->LevelTiers = ArrayOf(std::move(tiers));
    return track;
}

std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse> TrackRecord(
    const TrackRecordValues& values) {
    using ::Message::Services::RewardTrack::RewardTrackTrackedLevel;
    auto record = std::make_shared<::Message::Services::RewardTrack::RewardTrackResponse>();
    record->Identifier = values.identifier;
    record->DefinitionId = values.definitionId;
    record->Count = values.count;
    record->BoughtPass = values.boughtPass;
    record->ExpirationTime = values.expirationTime;
    // Owner and activation set are written only when given; otherwise the record keeps what a new
    // response holds.
    if (values.owner)
        record->Owner = values.owner;
    if (values.activationSetId)
        record->ActivationSetId = values.activationSetId;
    record->Levels = ArrayOf<RewardTrackTrackedLevel>({});
    for (const TrackedLevelValues& level : values.levels) {
        auto tracked = std::make_shared<RewardTrackTrackedLevel>();
        tracked->UnlockedAt = level.unlockedAt;
        // The unlocked rewards of the message are the level's unclaimed ones, so a level with
        // nothing left to claim has an empty list.
        tracked->UnlockedRewards = std::make_shared<std::vector<std::int32_t>>(level.unclaimed);
        record->Levels->push_back(std::move(tracked));
    }
    return record;
}

// Gives `count` levels with default values, for tests that care about how many levels are tracked;
// single entries can be changed afterwards. A count of 0 gives no levels.
std::vector<TrackedLevelValues> TrackedLevels(std::size_t count) {
    return std::vector<TrackedLevelValues>(count);
}

std::shared_ptr<::Config::RewardSpinnerSegment> SpinnerSegment(
    std::string segmentId, const std::vector<Conversion>& conversions) {
    auto segment = std::make_shared<::Config::RewardSpinnerSegment>();
    segment->SegmentId = std::move(segmentId);
    // A segment without conversions still gets a list, which is then empty. Conversions keep the
    // order they are given in.
    segment->Conversions = ArrayOf<::Config::RewardSpinnerSegmentConversionData>({});
    for (const Conversion& c : conversions) {
        auto conversion = std::make_shared<::Config::RewardSpinnerSegmentConversionData>();
        conversion->NewSegmentId = c.newSegmentId;
        conversion->StreakRequired = c.streakRequired;
        segment->Conversions->push_back(std::move(conversion));
    }
    return segment;
}

std::shared_ptr<::Config::RewardSpinnerSegmentDefinition> SegmentDefinition(
    std::string identifier, ::Enum::Services::GameAccount::PaymentCurrencyType type,
    std::uint32_t amount, bool isJackpot, SegmentColors colors) {
    auto definition = std::make_shared<::Config::RewardSpinnerSegmentDefinition>();
    definition->Identifier = std::move(identifier);
    definition->IsJackpot = isJackpot;
    definition->CurrencyReward = std::make_shared<::Config::GameAccount::PaymentAmountFixed>();
    definition->CurrencyReward->Type = type;
    definition->CurrencyReward->Amount = amount;
    // Cleared explicitly, so the reward has no rounding record whatever a new amount starts with.
    definition->CurrencyReward->Rounding = nullptr;
    definition->TextColor = std::move(colors.text);
    definition->CenterColor = std::move(colors.center);
    definition->EdgeColor = std::move(colors.edge);
    return definition;
}

// Stores segments and segment definitions side by side without matching their ids; a test that
// needs them to agree has to pass fitting ones.
std::shared_ptr<::Config::RewardSpinnerDefinition> Spinner(
    std::string identifier, std::vector<std::shared_ptr<::Config::RewardSpinnerSegment>> segments,
    std::vector<std::shared_ptr<::Config::RewardSpinnerSegmentDefinition>> segmentDefinitions,
    std::int32_t streakResetTimeMinutes) {
    auto spinner = std::make_shared<::Config::RewardSpinnerDefinition>();
    spinner->Identifier = std::move(identifier);
    spinner->StreakResetTimeMinutes = streakResetTimeMinutes;
    spinner->Segments = ArrayOf(std::move(segments));
    spinner->SegmentDefinitions = ArrayOf(std::move(segmentDefinitions));
    return spinner;
}

// The short form, for documents that need just the manager level track and spinners. The tracks,
// season passes and activation sets stay as a new RewardTrackDefinitions has them; the longer
// overload sets them too.
std::shared_ptr<::Config::RewardTrackConfig> RewardTrackDocument(
    std::shared_ptr<::Config::ManagerLevelDefinition> managerLevelTrack,
    std::vector<std::shared_ptr<::Config::RewardSpinnerDefinition>> spinners) {
    auto document = std::make_shared<::Config::RewardTrackConfig>();
    document->Definitions = std::make_shared<::Config::RewardTrackDefinitions>();
    document->Definitions->ManagerLevelTrack = std::move(managerLevelTrack);
    document->Definitions->Spinners = ArrayOf(std::move(spinners));
    return document;
}

std::shared_ptr<::Config::RewardTrackActivationSet> ActivationSet(
    std::string identifier, ::Enum::Services::RewardTrack::RewardTrackActivationSetType type) {
    auto set = std::make_shared<::Config::RewardTrackActivationSet>();
    set->Identifier = std::move(identifier);
    set->Type = type;
    // The name link is present, but its key is not set here.
    set->Name = std::make_shared<::Config::Shared::TranslationLink>();
    return set;
}

std::shared_ptr<::Config::SeasonPassDefinition> SeasonPassDefinition(
    std::string identifier, const std::vector<LevelValues>& levels) {
    auto definition = std::make_shared<::Config::SeasonPassDefinition>();
    definition->Identifier = std::move(identifier);
    // Fills levels and curve just as for a reward track; the display values are left as the new
    // definition has them.
    SetLevels(*definition, levels);
    return definition;
}

// Makes two gradients from one colour: the fill runs from `start` to black and the border from
// white to `start`, both with the same rotation. With "#112233" the fill starts and the border
// ends in that colour, so a test can tell the two apart.
std::shared_ptr<::Config::RewardTrack::SeasonPassColorDefinition> ColorSlot(
    ::Enum::Services::RewardTrack::SeasonPassColorType type, std::string start, double rotation) {
    auto slot = std::make_shared<::Config::RewardTrack::SeasonPassColorDefinition>();
    slot->Type = type;
    slot->ColorGradient = std::make_shared<::Config::Shared::ColorGradientRotated>();
    // Copied here because `start` is needed once more; it is moved only at its last use, the end
    // of the border gradient. Swapping the two would leave this colour with a moved-from string.
    slot->ColorGradient->ColorStart = start;
    slot->ColorGradient->ColorEnd = "#000000";
    slot->ColorGradient->Rotation = rotation;
    slot->BorderColorGradient = std::make_shared<::Config::Shared::ColorGradientRotated>();
    slot->BorderColorGradient->ColorStart = "#FFFFFF";
    slot->BorderColorGradient->ColorEnd = std::move(start);
    slot->BorderColorGradient->Rotation = rotation;
    return slot;
}

// Puts a fresh shared block into the document, so a second call drops the colours and cost of the
// first.
void SetSeasonPassShared(
    ::Config::RewardTrackConfig& document,
    std::vector<std::shared_ptr<::Config::RewardTrack::SeasonPassColorDefinition>> defaults,
    std::uint32_t costCoins) {
    document.SeasonPassShared = std::make_shared<::Config::SharedSeasonPassValues>();
    document.SeasonPassShared->DefaultColors = ArrayOf(std::move(defaults));
    document.SeasonPassShared->Buyout = std::make_shared<::Config::SeasonPassLevelBuyoutValues>();
    document.SeasonPassShared->Buyout->CostCoins = costCoins;
}

std::shared_ptr<::Config::RewardTrackConfig> RewardTrackDocument(
    std::shared_ptr<::Config::ManagerLevelDefinition> managerLevelTrack,
    std::vector<std::shared_ptr<::Config::RewardTrackDefinition>> tracks,
    std::vector<std::shared_ptr<::Config::SeasonPassDefinition>> seasonPasses,
    std::vector<std::shared_ptr<::Config::RewardTrackActivationSet>> activationSets,
    std::vector<std::shared_ptr<::Config::RewardSpinnerDefinition>> spinners) {
    // Starts from the short overload, which creates Definitions; the lists below are written into
    // it and so must come after.
    auto document = RewardTrackDocument(std::move(managerLevelTrack), std::move(spinners));
    document->Definitions->RewardTracks = ArrayOf(std::move(tracks));
    document->Definitions->SeasonPasses = ArrayOf(std::move(seasonPasses));
    document->Definitions->ActivationSets = ArrayOf(std::move(activationSets));
    return document;
}

}  // namespace test_kit::reward_data
