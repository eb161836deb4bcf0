/*
 * Makes player documents and player records for tests. ContainerPlayerConfig extends the document
 * of rules::OneSkillConfig with tiers, analysis, abilities, traits and rating history;
 * HexTierPlayerConfig recolors the result, and GiveRenewalLengths puts a contract on a document
 * the caller already has. The remaining makers fill the record side: skills, skill changes and
 * ability slots. Names and descriptions appear in the documents as translation links, so a test
 * that wants their text supplies it by the same keys, for instance through TranslationMap.
 */
#include "testing/player_data/player_config.h"

namespace test_kit::player_data {

// Each key gets a content with a single entry, of which only the text is set, so there is one text
// per key and no choice between languages.
std::shared_ptr<const ::Config::TranslationMapDataResult> TranslationMap(
    const std::map<std::string, std::string>& texts) {
    ::Config::TranslationMapDataResult::Map map;
    for (const auto& [key, text] : texts) {
        auto content = std::make_shared<::Message::Shared::TranslationContent>();
        content->Text = std::make_shared<
            std::vector<std::shared_ptr<::Message::Shared::TranslationLanguageText>>>();
        auto entry = std::make_shared<::Message::Shared::TranslationLanguageText>();
        entry->Text = text;
        content->Text->push_back(std::move(entry));
        map.emplace(key, std::move(content));
    }
    return std::make_shared<const ::Config::TranslationMapDataResult>(
        ::Config::TranslationMapDataResult::Documents(), ::Config::PrefixList{""}, std::move(map));
}

std::shared_ptr<::Config::Shared::TranslationLink> Link(std::string key) {
    auto link = std::make_shared<::Config::Shared::TranslationLink>();
    link->Key = std::move(key);
    return link;
}

// The colors are stored as given, without a check of their form, which is why
// ContainerPlayerConfig can pass plain names such as "gold-start" and compare them easily.
std::shared_ptr<::Config::Shared::ColorGradientRotated> Gradient(std::string start,
                                                                 std::string end) {
    auto gradient = std::make_shared<::Config::Shared::ColorGradientRotated>();
    gradient->ColorStart = std::move(start);
    gradient->ColorEnd = std::move(end);
    gradient->Rotation = 90;
    return gradient;
}

}  // namespace test_kit::player_data

namespace test_kit::player_data {
namespace detail {

// Makes one trait level per entry of `effects`, in order, so the position in `effects` is the
// level's index. For a type whose number is 3, the keys are trait/3/name, trait/3/description and
// trait/3/level/0 onwards, and the colors C0, C1 and so on. The keys hold the enum's number, not
// its name, so renumbering the enum changes them.
std::shared_ptr<::Config::TraitTypeLevels> TraitType(::Enum::Services::Player::PlayerTraitType type,
                                                     std::int32_t analysisLevel,
                                                     const std::vector<double>& effects) {
    auto traitType = std::make_shared<::Config::TraitTypeLevels>();
    traitType->TraitType = type;
    const std::string name = "trait/" + std::to_string(static_cast<int>(type));
    traitType->Name = Link(name + "/name");
    traitType->Description = Link(name + "/description");
    traitType->AnalysisLevelRequired = analysisLevel;
    traitType->TraitLevels =
        std::make_shared<std::vector<std::shared_ptr<::Config::WeightedTrait>>>();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        auto weighted = std::make_shared<::Config::WeightedTrait>();
        weighted->Trait = std::make_shared<::Config::Trait>();
        weighted->Trait->EffectValue = effects[i];
        weighted->Trait->EffectValueFormatting = ::Enum::Shared::FormattingValueType::FRACTION;
        weighted->Trait->Name = Link(name + "/level/" + std::to_string(i));
        weighted->Trait->Color = "C" + std::to_string(i);
        traitType->TraitLevels->push_back(std::move(weighted));
    }
    return traitType;
}

}  // namespace detail
}  // namespace test_kit::player_data

namespace test_kit::player_data {

std::shared_ptr<::Config::PlayerConfig> ContainerPlayerConfig() {
    using ::Enum::Services::Player::PlayerTraitType;
    // Skills is written through below without being made here, so this document has to bring it
    // along.
    auto config = rules::OneSkillConfig();

    config->Skills->SkillTiers =
        std::make_shared<std::vector<std::shared_ptr<::Config::SkillTierValues>>>();
    // Thresholds fall from 80 to 0. A lookup that takes the first tier the skill reaches depends
    // on that order: 75 misses gold and gets silver, and the 0 at the end catches whatever is
    // lower. HexTierPlayerConfig also relies on the order and on there being three tiers.
    for (const auto& [threshold, name] :
         std::vector<std::pair<double, std::string>>{{80, "gold"}, {60, "silver"}, {0, "bronze"}}) {
        auto tier = std::make_shared<::Config::SkillTierValues>();
        tier->SkillThreshold = threshold;
        tier->ProfileBackgroundColor = Gradient(name + "-start", name + "-end");
        tier->ProfileBorderColor = name;
        config->Skills->SkillTiers->push_back(std::move(tier));
    }
    config->Skills->GeneratingSkill = std::make_shared<::Config::GeneratingSkillValues>();
    // Only the upper bound is set; the lower one stays at the type's default.
    config->Skills->GeneratingSkill->SkillRange = std::make_shared<::Config::Shared::RangeFloat>();
    config->Skills->GeneratingSkill->SkillRange->Max = 99;
    config->Skills->Analysis = std::make_shared<::Config::AnalysisValues>();
    // Taken per hour, the four one-hour steps below come to 4 * 10 = 40, which lies inside the
    // range of 5 to 1000. A test of either bound needs other durations or another cost.
    config->Skills->Analysis->FinishAnalysisHourCost = 10;
    config->Skills->Analysis->FinishAnalysisCostRange =
        std::make_shared<::Config::ConfigMinMaxUInt>();
    config->Skills->Analysis->FinishAnalysisCostRange->Min = 5;
    config->Skills->Analysis->FinishAnalysisCostRange->Max = 1000;
    config->Skills->Analysis->Steps =
        std::make_shared<std::vector<std::shared_ptr<::Config::AnalysisStep>>>();
    // Equal steps keep the sums simple: 5, 10, 15 and 20 skills after 60, 120, 180 and 240
    // minutes.
    for (int i = 0; i < 4; ++i) {
        auto step = std::make_shared<::Config::AnalysisStep>();
        step->DurationMinutes = 60;
        step->SkillsAnalyzed = 5;
        config->Skills->Analysis->Steps->push_back(std::move(step));
    }

    config->SpecialAbility = std::make_shared<::Config::SpecialAbilityValues>();
    // A reference into the document, so what is set through it below lands in `config`.
    auto& abilities = *config->SpecialAbility;
    abilities.Definitions = std::make_shared<::Config::SpecialAbilityDefinitions>();
    auto strike = std::make_shared<::Config::MatchSpecialAbility>();
    detail::Describe(*strike, "strike");
    strike->TriggerChance = 0.5;
    // The count constructor makes a list of one element, which is `strike` itself and not a copy.
    abilities.Definitions->MatchAbilities =
        std::make_shared<std::vector<std::shared_ptr<::Config::MatchSpecialAbility>>>(1, strike);
    auto boost = std::make_shared<::Config::SkillBonusSpecialAbility>();
    detail::Describe(*boost, "boost");
    boost->Skill = ::Enum::Services::Player::SkillType::WORK_RATE;
    abilities.Definitions->SkillBonusAbilities =
        std::make_shared<std::vector<std::shared_ptr<::Config::SkillBonusSpecialAbility>>>(1,
                                                                                           boost);
    abilities.Definitions->AmbidextrousAbility = std::make_shared<::Config::BaseSpecialAbility>();
    detail::Describe(*abilities.Definitions->AmbidextrousAbility, "both");
    abilities.Levels =
        std::make_shared<std::vector<std::shared_ptr<::Config::SpecialAbilityLevelValues>>>();
    // Indexed by the loop below, so it needs an entry for each level made there. Level 0 gets 1
    // bonus point and 0.25, level 2 gets 3 points and 1.0. Multiplied with the 0.5 chance of
    // "strike", that is 0.125 at level 0 and the full 0.5 at level 2.
    const double multipliers[] = {0.25, 0.5, 1.0};
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto level = std::make_shared<::Config::SpecialAbilityLevelValues>();
        level->Name = Link("ability/level/" + std::to_string(i));
        level->GradientLeft = Gradient("left" + std::to_string(i), "l");
        level->GradientRight = Gradient("right" + std::to_string(i), "r");
        level->ColorBorder = "border" + std::to_string(i);
        level->BonusSkillPoints = i + 1;
        level->TriggerChanceMultiplier = multipliers[i];
        abilities.Levels->push_back(std::move(level));
    }

    config->PlayerGeneration = std::make_shared<::Config::PlayerGenerationValues>();
    // The entries differ on purpose-built points: MATCH_PERFORMANCE alone has two levels and
    // requires analysis level 2, SALARY and PSYCHE require 1, and the -1 of INJURY lies below any
    // level counted from 0. Each effect value occurs once, so a value found in a result tells
    // which trait it came from.
    config->PlayerGeneration->TraitTypeLevelList =
        std::make_shared<std::vector<std::shared_ptr<::Config::TraitTypeLevels>>>(
            std::vector<std::shared_ptr<::Config::TraitTypeLevels>>{
                detail::TraitType(PlayerTraitType::MATCH_PERFORMANCE, 2, {0.1, 0.2}),
                detail::TraitType(PlayerTraitType::INJURY, -1, {0.3}),
                detail::TraitType(PlayerTraitType::SALARY, 1, {0.4}),
                detail::TraitType(PlayerTraitType::PSYCHE, 1, {0.5}),
            });

    config->RatingHistory = std::make_shared<::Config::PlayerRatingHistoryValues>();
    // The unrated tier stands outside the list and has no threshold set, so a search through Tiers
    // does not come across it.
    config->RatingHistory->UnratedTier = std::make_shared<::Config::RatingHistoryTierValues>();
    config->RatingHistory->UnratedTier->Color = "unrated";
    config->RatingHistory->Tiers =
        std::make_shared<std::vector<std::shared_ptr<::Config::RatingHistoryTierValues>>>();
    // Highest threshold first, as with the skill tiers: a rating of 7 reaches "good", while 6.9
    // falls through to "poor".
    for (const auto& [threshold, color] :
         std::vector<std::pair<double, std::string>>{{7, "good"}, {0, "poor"}}) {
        auto tier = std::make_shared<::Config::RatingHistoryTierValues>();
        tier->RatingThreshold = threshold;
        tier->Color = color;
        config->RatingHistory->Tiers->push_back(std::move(tier));
    }
    // An empty section instead of null, so that code reading through Resources finds an object.
    config->Resources = std::make_shared<::Config::ResourceValues>();
    return config;
}

// Replaces the color names of ContainerPlayerConfig with six-digit hex values, for code that
// parses them. Rows are matched to tiers by position: gold gets 102030 to 203040 with the border
// D0D0D0.
std::shared_ptr<::Config::PlayerConfig> HexTierPlayerConfig() {
    auto document = ContainerPlayerConfig();
    const char* colors[][3] = {{"102030", "203040", "D0D0D0"}, {"405060", "708090", "A0B0C0"}, {"605040", "403020", "806040"}};
    std::size_t at = 0;
    // `at` is not checked against the table, so a fourth tier in ContainerPlayerConfig needs a
    // fourth row here.
    for (const auto& tier : *document->Skills->SkillTiers) {
        tier->ProfileBackgroundColor = Gradient(colors[at][0], colors[at][1]);
        tier->ProfileBorderColor = colors[at][2];
        ++at;
    }
    return document;
}

// Puts a new contract on the document, so whatever contract it had before is dropped along with
// its other settings. The order of `seasons` matters, because the first length becomes the
// default: {{3, 0.5}, {1, 0}} offers 3 and 1 seasons and defaults to 3.
void GiveRenewalLengths(::Config::PlayerConfig& document,
                        const std::vector<std::pair<std::uint32_t, double>>& seasons) {
    document.Contract = std::make_shared<::Config::PlayerContractValues>();
    document.Contract->RenewContractDurations =
        std::make_shared<std::vector<std::shared_ptr<::Config::PlayerContractSeasonValues>>>();
    for (const auto& [duration, modifier] : seasons) {
        auto option = std::make_shared<::Config::PlayerContractSeasonValues>();
        option->DurationSeasons = duration;
        option->ContractCostModifier = modifier;
        document.Contract->RenewContractDurations->push_back(std::move(option));
    }
    // front() must not be called on an empty list. Without lengths the contract keeps an empty
    // list of options and the type's own default duration.
    if (!seasons.empty())
        document.Contract->RenewContractDurationSeasonsDefault = seasons.front().first;
}

// SeasonLengthRounds is one less than the number of rounds, as in SeasonTiming: 13 + 1 rounds of
// 1440 minutes, a day each, make 14 days. The start time is not set, so this suits code that needs
// a season's length but not its dates.
std::shared_ptr<const ::Config::LeagueConfig> FortnightLeague() {
    auto league = std::make_shared<::Config::LeagueConfig>();
    league->Seasons = std::make_shared<::Config::SeasonValues>();
    league->Seasons->RoundLengthMinutes = 1440;
    league->Seasons->SeasonLengthRounds = 13;
    return league;
}

// Overwrites the player's skills, traits, status effects, position and side, so values a test sets
// on those itself have to come after this call.
void GiveSkills(::Message::Services::Player::PlayerResponse& player,
                const std::array<double, 10>& averages,
                ::Enum::Services::Player::PlayingPosition mainPosition,
                ::Enum::Services::Player::SidePreference side) {
    player.Skills = rules::SkillsForAverages(averages);
    // These ten are added behind the skills made from the averages. Only their type is set, so
    // their values stay at the default whatever the averages are.
    for (const auto type : {::Enum::Services::Player::SkillType::STAMINA,
                            ::Enum::Services::Player::SkillType::GOALKEEPING,
                            ::Enum::Services::Player::SkillType::DISCIPLINE,
                            ::Enum::Services::Player::SkillType::LEADERSHIP,
                            ::Enum::Services::Player::SkillType::WORK_RATE,
                            ::Enum::Services::Player::SkillType::CONCENTRATION,
                            ::Enum::Services::Player::SkillType::PASSING,
                            ::Enum::Services::Player::SkillType::TECHNIQUE,
                            ::Enum::Services::Player::SkillType::DECISIONS,
                            ::Enum::Services::Player::SkillType::HEADING}) {
        auto skill = std::make_shared<::Message::Services::Player::Skill>();
        skill->SkillType = type;
        player.Skills->push_back(std::move(skill));
    }
    // Empty lists rather than null, so readers can walk them; traits and effects the player had
    // are gone.
    player.PlayerTraits = std::make_shared<
        std::vector<std::shared_ptr<::Message::Services::Player::PlayerTraitLevel>>>();
    player.StatusEffects = std::make_shared<
        std::vector<std::shared_ptr<::Message::Services::Player::StatusEffectData>>>();
    player.MainPlayingPosition = mainPosition;
    player.PreferredSide = side;
}

// Passing the array picks the overload above and not this one again, with position and side left
// to that overload's defaults.
void GiveSkills(::Message::Services::Player::PlayerResponse& player, double average) {
    std::array<double, 10> averages;
    averages.fill(average);
    GiveSkills(player, averages);
}

::common::reflection::Array<std::shared_ptr<::Message::Services::Player::SkillChange>> SkillChanges(
    const std::vector<std::pair<::Enum::Services::Player::SkillType, double>>& changes) {
    auto made =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SkillChange>>>();
    // Order and duplicates are kept: two entries for one type become two records, not a sum.
    for (const auto& [type, value] : changes) {
        auto change = std::make_shared<::Message::Services::Player::SkillChange>();
        change->SkillType = type;
        change->ValueChange = value;
        made->push_back(std::move(change));
    }
    return made;
}

// ClaimData is left unset, which is what tells this slot from one made by ClaimedSlot.
std::shared_ptr<::Message::Services::Player::SpecialAbilityData> UnclaimedSlot(
    std::uint32_t required) {
    auto slot = std::make_shared<::Message::Services::Player::SpecialAbilityData>();
    slot->PlayerSkillRequiredToClaim = required;
    return slot;
}

// The counterpart of UnclaimedSlot: the claim is filled in and the required skill stays at its
// default. `level` and `id` are stored unchecked, so a test that looks them up has to match them
// to its document, where ContainerPlayerConfig makes three ability levels.
std::shared_ptr<::Message::Services::Player::SpecialAbilityData> ClaimedSlot(
    ::Enum::Services::Player::SpecialAbilityType type, std::string id, std::uint32_t level) {
    auto slot = std::make_shared<::Message::Services::Player::SpecialAbilityData>();
    slot->ClaimData = std::make_shared<::Message::Services::Player::SpecialAbilityClaimData>();
    slot->ClaimData->ClaimedAbility =
        std::make_shared<::Message::Services::Player::SpecialAbility>();
    slot->ClaimData->ClaimedAbility->Type = type;
    slot->ClaimData->ClaimedAbility->Identifier = std::move(id);
    slot->ClaimData->Level = level;
    return slot;
}

}  // namespace test_kit::player_data
