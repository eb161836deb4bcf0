#pragma once
// How players change: a player's skills before and after a training session
// or a match, the stepwise analysis that reveals a player's potential, and
// the squad sorted into the training screen's groups.
//
// The development records of a whole training session need the player map
// and its builders, which sit above this library: FromTrainingAsync lives in
// client_data/player/data/player_development.h.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/containers/analysis_state.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/messages/club/facilities.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/skills.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace client_data::player::containers {

// The player document alone.
using PlayerDocumentConfig = common::swizzle::Swizzle<PlayerDocument>;

enum class PlayerDevelopmentType : std::int32_t {
    TRAINING = 0,
    MATCH_SKILLUP = 1,
};

class PlayerDevelopmentDataContainer {
public:
    using SkillMessages = common::reflection::Array<std::shared_ptr<::Message::Services::Player::Skill>>;
    using SkillChanges = common::reflection::Array<std::shared_ptr<::Message::Services::Player::SkillChange>>;

    // The training card of a session; (DEFAULT, DEFAULT) for a match.
    class TrainingData {
    public:
        using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
        using TrainingCardTargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;

        TrainingData() = default;
        TrainingData(TrainingCardType trainingType, TrainingCardTargetType targetType)
            : trainingType_(trainingType), targetType_(targetType) {}

        TrainingCardType TrainingType() const noexcept { return trainingType_; }
        TrainingCardTargetType TargetType() const noexcept { return targetType_; }

    private:
        TrainingCardType trainingType_{};
        TrainingCardTargetType targetType_{};
    };

    // One changed skill before and after.
    class SkillDevelopment {
    public:
        SkillDevelopment(SkillDataContainer previousSkill, SkillDataContainer updatedSkill)
            : previousSkill_(std::move(previousSkill)), updatedSkill_(std::move(updatedSkill)) {}

        const SkillDataContainer& PreviousSkill() const noexcept { return previousSkill_; }
        const SkillDataContainer& UpdatedSkill() const noexcept { return updatedSkill_; }
        // In single precision.
        float FloatSkillDifference() const noexcept {
            return static_cast<float>(updatedSkill_.FloatValue() - previousSkill_.FloatValue());
        }

    private:
        SkillDataContainer previousSkill_;
        SkillDataContainer updatedSkill_;
    };
    using SkillDevelopments = std::shared_ptr<const std::vector<SkillDevelopment>>;

    // The empty record: every field zero, none or false.
    PlayerDevelopmentDataContainer() = default;
    // One entry per non-zero change, in order; a change of a skill the
    // player lacks raises ArgumentError before anything is built. The
    // averages are the main position's, after and before the changes.
    PlayerDevelopmentDataContainer(const PlayerDocumentConfig& config, std::string guid, std::string firstName,
                                   std::string lastName, std::int32_t jerseyNumber, SidedPlayingPositions playingPositions,
                                   const SkillMessages& skills, const SkillChanges& skillChanges,
                                   PlayingPosition mainPlayingPosition, bool isAcademyPlayer, float energyDifference,
                                   PlayerDevelopmentType type, TrainingData training);
    // After a match: identity, GOOD positions, skills, main position and
    // academy flag from the record, the changes from the report.
    PlayerDevelopmentDataContainer(const PlayerDocumentConfig& config, const std::shared_ptr<const PlayerResponse>& response,
                                   const ::Message::Services::Match::ProcessedMatchReportPlayer& developmentSnapshot);
    // After a training session: everything from the training answer, its
    // GOOD positions on its preferred side; the academy flag given.
    PlayerDevelopmentDataContainer(const PlayerDocumentConfig& config,
                                   const ::Message::Services::Player::PlayerDevelopResponse& develop,
                                   const ::Message::Services::Club::TrainingSessionSnapshot& trainingSession,
                                   bool isAcademy);

    const std::string& GUID() const noexcept { return guid_; }
    const std::string& FirstName() const noexcept { return firstName_; }
    const std::string& LastName() const noexcept { return lastName_; }
    const AverageSkillDataContainer& NewAverageSkill() const noexcept { return newAverageSkill_; }
    const AverageSkillDataContainer& PreviousAverageSkill() const noexcept { return previousAverageSkill_; }
    const SkillTierDataContainer& NewSkillTierData() const noexcept { return newSkillTierData_; }
    std::int32_t JerseyNumber() const noexcept { return jerseyNumber_; }
    const SidedPlayingPositions& PlayingPositions() const noexcept { return playingPositions_; }
    const SkillDevelopments& UpdatedSkills() const noexcept { return updatedSkills_; }
    bool IsAcademyPlayer() const noexcept { return isAcademyPlayer_; }
    PlayerDevelopmentType Type() const noexcept { return type_; }
    const TrainingData& Training() const noexcept { return training_; }
    float EnergyDifference() const noexcept { return energyDifference_; }

private:
    std::string guid_;
    std::string firstName_;
    std::string lastName_;
    AverageSkillDataContainer newAverageSkill_;
    AverageSkillDataContainer previousAverageSkill_;
    SkillTierDataContainer newSkillTierData_;
    std::int32_t jerseyNumber_ = 0;
    SidedPlayingPositions playingPositions_;
    SkillDevelopments updatedSkills_;
    bool isAcademyPlayer_ = false;
    PlayerDevelopmentType type_ = PlayerDevelopmentType::TRAINING;
    TrainingData training_;
    float energyDifference_ = 0;
};

// Times are the server's, unconverted.
class PlayerAnalysisDataContainer {
public:
    // The empty record: every field zero, none or false.
    PlayerAnalysisDataContainer() = default;
    // Without progress the start is the minimum and the end the maximum
    // time. The finish costs coins only while a paid analysis runs.
    PlayerAnalysisDataContainer(const PlayerDocumentConfig& config, std::string playerGuid,
                                std::int32_t currentAnalysisStep, platform::time::TimeSpan nextAnalysisLevelTime,
                                bool bonusClaimed,
                                const std::shared_ptr<const ::Message::Services::Player::AnalysisProgressData>& analysisProgress,
                                bool analysisFree, std::pair<double, double> potentialRange);

    const std::string& PlayerGUID() const noexcept { return playerGuid_; }
    AnalysisState CurrentAnalysisState() const noexcept { return currentAnalysisState_; }
    // Null in the empty record.
    const std::shared_ptr<const AnalysisStates>& AnalysisSteps() const noexcept { return analysisSteps_; }
    platform::time::DateTime CurrentAnalysisStartTime() const noexcept { return startTime_; }
    platform::time::DateTime CurrentAnalysisEndTime() const noexcept { return endTime_; }
    bool AnalysisFree() const noexcept { return analysisFree_; }
    std::int32_t CurrentAnalysisFinishCoinCost() const noexcept { return finishCoinCost_; }
    platform::time::TimeSpan NextAnalysisLevelTime() const noexcept { return nextAnalysisLevelTime_; }
    bool AnalysisCompleteBonusClaimed() const noexcept { return bonusClaimed_; }
    const PlayerPotentialRangeDataContainer& PotentialRange() const noexcept { return potentialRange_; }

    std::int32_t MaxAnalysisSteps() const noexcept;
    std::int32_t CompletedAnalysisSteps() const noexcept;
    bool CurrentlyAnalysing() const noexcept {
        return currentAnalysisState_ == AnalysisState::IN_PROGRESS || currentAnalysisState_ == AnalysisState::CLAIMABLE;
    }

private:
    std::string playerGuid_;
    AnalysisState currentAnalysisState_ = AnalysisState::NOT_STARTED;
    std::shared_ptr<const AnalysisStates> analysisSteps_;
    platform::time::DateTime startTime_;
    platform::time::DateTime endTime_;
    bool analysisFree_ = false;
    std::int32_t finishCoinCost_ = 0;
    platform::time::TimeSpan nextAnalysisLevelTime_;
    bool bonusClaimed_ = false;
    PlayerPotentialRangeDataContainer potentialRange_;
};

// The squad in the training screen's groups, each in the order given.
class PlayerTrainingPrioritiesDataContainer {
public:
    using Players = std::shared_ptr<const std::vector<PlayerDataContainer>>;

    // Four empty groups.
    PlayerTrainingPrioritiesDataContainer()
        : PlayerTrainingPrioritiesDataContainer(Empty(), Empty(), Empty(), Empty()) {}
    PlayerTrainingPrioritiesDataContainer(Players recommendedSortedBestPlayers, Players recommendedSortedDevelopingPlayers,
                                          Players remainingSortedPlayers, Players unavailableSortedPlayers)
        : best_(std::move(recommendedSortedBestPlayers)),
          developing_(std::move(recommendedSortedDevelopingPlayers)),
          remaining_(std::move(remainingSortedPlayers)),
          unavailable_(std::move(unavailableSortedPlayers)) {}

    const Players& RecommendedSortedBestPlayers() const noexcept { return best_; }
    const Players& RecommendedSortedDevelopingPlayers() const noexcept { return developing_; }
    const Players& RemainingSortedPlayers() const noexcept { return remaining_; }
    const Players& UnavailableSortedPlayers() const noexcept { return unavailable_; }

private:
    static Players Empty() { return std::make_shared<const std::vector<PlayerDataContainer>>(); }

    Players best_;
    Players developing_;
    Players remaining_;
    Players unavailable_;
};

}  // namespace client_data::player::containers
