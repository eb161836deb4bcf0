/*
 * Works out what a training session or a match did to a player's skills, and how far a player's
 * analysis has come. The messages hold skills as they are after the change, so the earlier state
 * is rebuilt by subtracting the changes. The match and training constructors gather arguments and
 * delegate to the long constructor, which checks the changes, builds the before and after pairs
 * and then weighs both averages. The analysis record gets its state and steps first, then its
 * times, and last the finish cost, which depends on both. This work happens at construction; the
 * accessors read or count what was stored.
 */
#include "client_data/player/containers/development_data_container.h"

#include <algorithm>
#include <map>

#include "client_data/player/containers/container_configs.h"
#include "network/config/player/skills.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/rules/skill/player_utils.h"
#include "network/rules/skill/playing_position_comforts.h"
#include "network/rules/skill/skill_map.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace client_data::player::containers {

namespace {

using detail::TextOf;
using ::Enum::Services::Player::ComfortLevel;
using SkillMessage = ::Message::Services::Player::Skill;

// Returns a reference into the document that config holds, so it must not be kept longer than that
// document lives. A config without a document raises an error here and not a null dereference
// further on.
const ::Config::PlayerConfig& DocumentOf(const PlayerDocumentConfig& config) {
    if (!config.Value1()) throw platform::errors::MakeArgumentNullError("config");
    return *config.Value1();
}

// A null array counts as empty and null entries are stepped over. If a type occurs twice, the
// first entry wins. A null result means the player lacks the skill.
std::shared_ptr<SkillMessage> FirstOfType(const PlayerDevelopmentDataContainer::SkillMessages& skills, SkillType type) {
    if (!skills) return nullptr;
    for (const auto& skill : *skills) {
        if (skill && skill->SkillType == type) return skill;
    }
    return nullptr;
}

}  // namespace

PlayerDevelopmentDataContainer::PlayerDevelopmentDataContainer(
    const PlayerDocumentConfig& config, std::string guid, std::string firstName, std::string lastName,
    std::int32_t jerseyNumber, SidedPlayingPositions playingPositions, const SkillMessages& skills,
    const SkillChanges& skillChanges, PlayingPosition mainPlayingPosition, bool isAcademyPlayer, float energyDifference,
    PlayerDevelopmentType type, TrainingData training)
    : guid_(std::move(guid)),
      firstName_(std::move(firstName)),
      lastName_(std::move(lastName)),
      jerseyNumber_(jerseyNumber),
      playingPositions_(std::move(playingPositions)),
      isAcademyPlayer_(isAcademyPlayer),
      type_(type),
      training_(training),
      energyDifference_(energyDifference) {
    const ::Config::PlayerConfig& document = DocumentOf(config);
    // Every change must find its skill before anything is built.
    std::vector<std::pair<std::shared_ptr<SkillMessage>, double>> changed;
    if (skillChanges) {
        for (const auto& change : *skillChanges) {
            // Zero changes are dropped before the lookup, so a change of 0 for a skill the player
            // lacks raises no error.
            if (!change || change->ValueChange == 0) continue;
            std::shared_ptr<SkillMessage> current = FirstOfType(skills, change->SkillType);
            if (!current) {
                throw platform::errors::MakeArgumentError(
                    platform::text::Format("The player has no skill {0} to change", static_cast<int>(change->SkillType)),
                    "skillChanges");
            }
            // This keeps the shared message itself, not a copy, and the order of the changes,
            // which becomes the order of UpdatedSkills.
            changed.emplace_back(std::move(current), change->ValueChange);
        }
    }

    auto developments = std::make_shared<std::vector<SkillDevelopment>>();
    developments->reserve(changed.size());
    // Holds the changed skills only; the previous average uses the current value for the others.
    std::map<SkillType, double> previousValues;
    for (const auto& [current, valueChange] : changed) {
        // A copy is essential: the message is shared with the caller's response. Subtracting in
        // place would alter that response, and the new average below would be computed from the
        // old values.
        SkillMessage previous = *current;
        previous.Value = current->Value - valueChange;
        previousValues[current->SkillType] = previous.Value;
        developments->emplace_back(SkillDataContainer(previous), SkillDataContainer(*current));
    }
    updatedSkills_ = std::move(developments);

    const network::rules::SkillMap& map = network::rules::SkillMap::ByPosition(document, mainPlayingPosition);
    const double newAverage = map.CalculateAverageSkill(skills, [](const SkillMessage& skill) { return skill.Value; });
    // Uses the same map and skills as the new average and swaps in the old values, so the two can
    // differ only through the changes. FINISHING at 61.5 after a change of -0.5 is weighed as 62.0
    // here. With no changes the lookup finds nothing and both averages are equal.
    const double previousAverage = map.CalculateAverageSkill(skills, [&previousValues](const SkillMessage& skill) {
        const auto found = previousValues.find(skill.SkillType);
        return found == previousValues.end() ? skill.Value : found->second;
    });
    newAverageSkill_ = AverageSkillDataContainer(newAverage);
    previousAverageSkill_ = AverageSkillDataContainer(previousAverage);
    newSkillTierData_ = SkillTierDataContainer(detail::Section(document.Skills, "Skills").SkillTiers, newAverage);
}

// The response is dereferenced while the arguments are formed, so it must not be null. The
// positions are also worked out at that point, before the delegated constructor checks the config.
// The record's skills must already include the report's changes, as these are subtracted from
// them.
PlayerDevelopmentDataContainer::PlayerDevelopmentDataContainer(
    const PlayerDocumentConfig& config, const std::shared_ptr<const PlayerResponse>& response,
    const ::Message::Services::Match::ProcessedMatchReportPlayer& developmentSnapshot)
    : PlayerDevelopmentDataContainer(
          config, TextOf(response->Identifier), TextOf(response->FirstName), TextOf(response->LastName),
          response->JerseyNumber,
          std::make_shared<const std::vector<SidedPlayingPosition>>(
              ::Message::Services::Player::PlayerResponseExtensions::GetSidedPlayingPositions(response, config.Value1(),
                                                                                              ComfortLevel::GOOD)),
          response->Skills, developmentSnapshot.SkillChanges, response->MainPlayingPosition, response->IsAcademyPlayer(),
          0.0f, PlayerDevelopmentType::MATCH_SKILLUP, TrainingData()) {}

namespace {

// The comforts are computed from the answer's main position and skills. The lambda captures the
// position by value, so it holds no reference to the answer.
SidedPlayingPositions TrainedPositions(const PlayerDocumentConfig& config,
                                       const ::Message::Services::Player::PlayerDevelopResponse& develop) {
    const PlayingPosition main = develop.MainPlayingPosition;
    const network::rules::PlayingPositionComforts comforts(config.Value1(), [main] { return main; }, develop.Skills);
    return std::make_shared<const std::vector<SidedPlayingPosition>>(
        network::rules::PlayerUtils::GetSidedPlayingPositions(comforts.Value(), ComfortLevel::GOOD, develop.PreferredSide));
}

}  // namespace

PlayerDevelopmentDataContainer::PlayerDevelopmentDataContainer(
    const PlayerDocumentConfig& config, const ::Message::Services::Player::PlayerDevelopResponse& develop,
    const ::Message::Services::Club::TrainingSessionSnapshot& trainingSession, bool isAcademy)
    : PlayerDevelopmentDataContainer(config, TextOf(develop.Identifier), TextOf(develop.FirstName),
                                     TextOf(develop.LastName), develop.JerseyNumber, TrainedPositions(config, develop),
                                     develop.Skills, develop.SkillChanges, develop.MainPlayingPosition, isAcademy,
                                     static_cast<float>(develop.EnergyChange), PlayerDevelopmentType::TRAINING,
                                     TrainingData(trainingSession.CardType, trainingSession.TargetType)) {}

// ---- analysis ----

PlayerAnalysisDataContainer::PlayerAnalysisDataContainer(
    const PlayerDocumentConfig& config, std::string playerGuid, std::int32_t currentAnalysisStep,
    platform::time::TimeSpan nextAnalysisLevelTime, bool bonusClaimed,
    const std::shared_ptr<const ::Message::Services::Player::AnalysisProgressData>& analysisProgress, bool analysisFree,
    std::pair<double, double> potentialRange)
    : playerGuid_(std::move(playerGuid)),
      analysisFree_(analysisFree),
      nextAnalysisLevelTime_(nextAnalysisLevelTime),
      bonusClaimed_(bonusClaimed),
      potentialRange_(potentialRange) {
    // State and steps come from one call, so they describe the same moment. Both must be set
    // before the cost is worked out below.
    auto [state, steps] = GetAnalysisStates(config, currentAnalysisStep, analysisProgress);
    currentAnalysisState_ = state;
    analysisSteps_ = std::make_shared<const AnalysisStates>(std::move(steps));
    // With no progress, readers still get valid times: a start before and an end after every real
    // one.
    startTime_ = analysisProgress ? analysisProgress->Start : platform::time::DateTime::MinValue();
    endTime_ = analysisProgress ? analysisProgress->End : platform::time::DateTime::MaxValue();
    // Needs the state and endTime_ from above, as the price depends on when the analysis ends. In
    // the other cases, including a claimable analysis, the cost keeps its default of 0.
    if (currentAnalysisState_ == AnalysisState::IN_PROGRESS && !analysisFree_) {
        const auto& skills = detail::Section(DocumentOf(config).Skills, "Skills");
        finishCoinCost_ = ::Config::PlayerExtensions::CoinCost(skills.Analysis, config.Value1(), endTime_);
    }
}

std::int32_t PlayerAnalysisDataContainer::MaxAnalysisSteps() const noexcept {
    return analysisSteps_ ? static_cast<std::int32_t>(analysisSteps_->size()) : 0;
}

// Counts claimed steps only, so a step that is running or waiting to be claimed does not add to
// it: two claimed and one claimable give 2.
std::int32_t PlayerAnalysisDataContainer::CompletedAnalysisSteps() const noexcept {
    if (!analysisSteps_) return 0;
    return static_cast<std::int32_t>(std::ranges::count(*analysisSteps_, AnalysisState::CLAIMED));
}

}  // namespace client_data::player::containers
