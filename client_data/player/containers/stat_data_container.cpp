#include "client_data/player/containers/stat_data_container.h"

#include <utility>

#include "client_data/values/value_converter.h"
#include "common/extensions/saturating.h"
#include "network/config/player/resources.h"
#include "platform/errors/errors.h"

namespace client_data::player::containers {

namespace {

using common::extensions::SaturateCast;
using RecordType = ::Enum::Services::Player::PlayerRecordType;
using FormationSlot = ::Enum::Services::Player::FormationSlot;

template <class T>
std::shared_ptr<const T> OrEmpty(std::shared_ptr<const T> value) {
    return value ? std::move(value) : std::make_shared<const T>();
}

std::int32_t Count(const PlayerRecords& records, RecordType type) {
    return SaturateCast<std::int32_t>(records.CountRecord(type));
}

}  // namespace

PlayerStatDataContainer::PlayerStatDataContainer(
    std::string guid, std::string firstName, std::string lastName, bool isAcademyPlayer,
    SidedPlayingPositions playingPositions, Nationality nationality, AverageSkillDataContainer averageSkillValue,
    StatusEffectList statusEffects, const std::shared_ptr<const PlayerRecords>& records, std::int32_t age, float height,
    float weight, std::int32_t matchesLeft, PlayerContractType contractType, std::int32_t contractLength,
    std::int64_t value, std::int64_t salary, TeamNames teamsPlayedFor, std::int32_t season, SkillMap skills)
    : guid_(std::move(guid)),
      firstName_(std::move(firstName)),
      lastName_(std::move(lastName)),
      isAcademyPlayer_(isAcademyPlayer),
      playingPositions_(std::move(playingPositions)),
      nationality_(nationality),
      averageSkillValue_(averageSkillValue),
      statusEffects_(OrEmpty(std::move(statusEffects))),
      height_(height),
      weight_(weight),
      age_(age),
      matchesLeft_(matchesLeft),
      contractType_(contractType),
      contractLength_(contractLength),
      value_(value),
      salary_(salary),
      season_(season),
      teamsPlayedFor_(OrEmpty(std::move(teamsPlayedFor))),
      skills_(OrEmpty(std::move(skills))) {
    if (!records) throw platform::errors::MakeArgumentNullError("records");
    gamesPlayed_ = SaturateCast<std::int32_t>(records->GamesActiveIn);
    saves_ = Count(*records, RecordType::GOALKEEPER_SHOT_BLOCKED);
    concedes_ = Count(*records, RecordType::GOALKEEPER_SHOT_CONCEDED);
    savePercent_ = values::ValueConverter::ToIntRange100Floor(records->GoalkeeperSaveRate());
    goals_ = Count(*records, RecordType::SHOT_SUCCESS);
    assists_ = Count(*records, RecordType::ASSIST_MADE);
    totalPoints_ = SaturateCast<std::int32_t>(std::int64_t{goals_} + assists_);
    rating_ = static_cast<float>(values::ValueConverter::RoundHalfEven(records->RatingAvg(), 1));
}

PlayerRatingHistoryEntryDataContainer::PlayerRatingHistoryEntryDataContainer(
    const common::swizzle::Swizzle<PlayerDocument>& config, const std::shared_ptr<const TeamResponse>& opposingTeam,
    const std::shared_ptr<const RatingEntry>& entry) {
    if (!opposingTeam) throw platform::errors::MakeArgumentNullError("opposingTeam");
    const PlayerDocument& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    const ::Config::PlayerRatingHistoryValues& ratingHistory = detail::Section(document->RatingHistory, "RatingHistory");
    opposingTeamName_ = opposingTeam->TeamName.value_or(std::string());
    if (entry) {
        type_ = entry->Slot == FormationSlot::NONE    ? EntryType::NOT_PARTICIPATING
                : entry->Slot == FormationSlot::BENCH ? EntryType::BENCHED
                                                      : EntryType::RATED;
        rating_ = static_cast<float>(entry->Rating);
    }
    if (type_ != EntryType::RATED) {
        if (ratingHistory.UnratedTier) color_ = ratingHistory.UnratedTier->Color;
        return;
    }
    if (!ratingHistory.Tiers) return;
    for (const auto& tier : *ratingHistory.Tiers) {
        if (tier && tier->RatingThreshold <= entry->Rating) {
            color_ = tier->Color;
            return;
        }
    }
}

}  // namespace client_data::player::containers
