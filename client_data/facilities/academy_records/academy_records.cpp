/*
 * Works out the academy values inside the constructors, so the stored fields can be read later
 * without the server records or documents. Pointers that must be present go through Required,
 * whose second argument is the name reported when they are absent; optional ones are tested by
 * hand and leave a default. The recruit and the academy player constructors build their potential
 * range and tier from the player's response and the player document, and the recruit one also
 * prices the player from the club document. Recruit lists are built one index at a time and later
 * looked up in a shared map that may be null.
 */
#include "client_data/facilities/academy_records/academy_records.h"

#include <algorithm>
#include <utility>

#include "client_data/player/containers/container_configs.h"
#include "common/extensions/saturating.h"
#include "network/config/club/academy_values.h"
#include "network/config/player/resources.h"
#include "network/config/player/skills.h"
#include "network/config/values/shared_extensions.h"
#include "network/message_rules/club/facility_values.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/academy.h"
#include "network/messages/player/skill.h"
#include "network/rules/club/club_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::facilities {

namespace {

using player::containers::detail::Required;
using player::containers::detail::TextOf;
using ::Enum::Services::Player::ComfortLevel;
namespace AcademyExtensions = ::Message::Services::Club::AcademyFacilityDataExtensions;
namespace ResponseExtensions = ::Message::Services::Player::PlayerResponseExtensions;

// The document is checked before its section, so each absence is reported under its own name. The
// reference points into the document, so the caller has to keep `config` alive while using it.
const ::Config::AcademyFacilityValues& AcademyValues(const ClubDocument& config) {
    return Required(Required(config, "ClubConfig").AcademyFacility, "ClubConfig.AcademyFacility");
}

}  // namespace

// ---- slot ----

AcademySlotDataContainer::AcademySlotDataContainer(std::int32_t unlockLevel, std::uint32_t currentLevel)
    : unlocked_(std::cmp_greater_equal(currentLevel, unlockLevel)), unlockLevel_(unlockLevel) {}

// ---- recruit list ----

AcademyRecruitListDataContainer::AcademyRecruitListDataContainer(std::uint32_t listIndex, const ClubDocument& config,
                                                                 const AcademyFacility& academy)
    : listIndex_(listIndex) {
    // Checked before the document, so when both are null the error names the academy.
    Required(academy, "academy");
    const ::Config::AcademyFacilityValues& values = AcademyValues(config);
    const ::Message::Services::Club::ClubRecord club(config);

    // With four configured lists, indices 0 to 3 enter here, while index 4 keeps the member
    // defaults. A null list of lists counts as an index beyond the end. The bound must be tested
    // first because operator[] does not check it.
    if (values.RecruitLists && std::cmp_less(listIndex, values.RecruitLists->size())) {
        alternateCost_ = Required((*values.RecruitLists)[listIndex], "ClubConfig.AcademyFacility.RecruitLists").AlternatePlayerCost;
        refreshTime_ = network::rules::ClubUtils::RecruitRefreshInterval(config->AcademyFacility,
                                                                         static_cast<std::int32_t>(listIndex))
                           .CurrentIntervalEnd();
    }
    // A list no level names keeps the level the search stopped at.
    AcademyExtensions::TryGetUnlockLevel(academy, club, listIndex, unlockLevel_);
    // Whether the list is open comes from the indices of the academy's own level, not from
    // comparing that level with unlockLevel_. A higher level may drop an index: with {0, 1} at
    // level 2 and {0, 2} at level 3, list 1 closes again at level 3.
    const auto unlocked = AcademyExtensions::UnlockedRecruitLists(academy, club);
    // An absent result or an absent index list leaves the list locked.
    isUnlocked_ = unlocked && unlocked->UnlockedListIndices &&
                  std::find(unlocked->UnlockedListIndices->begin(), unlocked->UnlockedListIndices->end(), listIndex) !=
                      unlocked->UnlockedListIndices->end();
}

// ---- academy ----

bool AcademyInfoDataContainer::TryGetRecruitList(std::uint32_t listIndex,
                                                 AcademyRecruitListDataContainer& recruitList) const {
    if (recruitLists_) {
        const auto found = recruitLists_->find(listIndex);
        if (found != recruitLists_->end()) {
            recruitList = found->second;
            return true;
        }
    }
    // Clears whatever the caller's variable held, so a miss cannot be mistaken for an earlier hit.
    recruitList = AcademyRecruitListDataContainer();
    return false;
}

std::vector<AcademyRecruitListDataContainer> AcademyInfoDataContainer::GetRecruitLists() const {
    std::vector<AcademyRecruitListDataContainer> lists;
    if (!recruitLists_) return lists;
    lists.reserve(recruitLists_->size());
    // The order comes from the map's keys, not from the ListIndex() of the stored records.
    for (const auto& entry : *recruitLists_) lists.push_back(entry.second);
    return lists;
}

// ---- recruit ----

AcademyRecruitDataContainer::AcademyRecruitDataContainer(const AcademyRecruitConfigs& config,
                                                         const std::shared_ptr<const PlayerResponse>& responsePtr,
                                                         const std::shared_ptr<const PlayerContract>& oldestContract,
                                                         const std::optional<std::string>& newOwnerName) {
    const PlayerResponse& response = Required(responsePtr, "response");
    const PlayerDocument& documentPtr = config.Value1();
    const ::Config::PlayerConfig& document = Required(documentPtr, "PlayerConfig");
    const auto& skills = Required(document.Skills, "PlayerConfig.Skills");
    const auto& ratingHistory = Required(document.RatingHistory, "PlayerConfig.RatingHistory");
    const auto& costCurve = Required(AcademyValues(config.Value2()).CoinCostByAnalysedSkills,
                                     "ClubConfig.AcademyFacility.CoinCostByAnalysedSkills");
    const auto& recruitData = Required(response.AcademyRecruitResponse, "response.AcademyRecruitResponse");

    guid_ = TextOf(response.Identifier);
    // Only the presence of a contract counts. A contract without an owner name still blocks
    // recruiting and leaves the name empty.
    canBeRecruited_ = !oldestContract;
    firstName_ = TextOf(response.FirstName);
    lastName_ = TextOf(response.LastName);
    nationality_ = response.Nationality;
    age_ = response.Age;
    viewCount_ = common::extensions::SaturateCast<std::int32_t>(recruitData.ViewCount);

    std::int32_t analysed = 0;
    double topValue = 0;
    // Tells whether topValue holds a real skill yet. Without it, a lone skill of value 0 would
    // fail the comparison with the starting 0 and its type would be lost.
    bool anySkill = false;
    if (response.Skills) {
        for (const auto& skillPtr : *response.Skills) {
            const auto& skill = Required(skillPtr, "response.Skills");
            if (skill.MaximumKnown) ++analysed;
            // Strictly higher only: the first of equal skills stays.
            if (!anySkill || skill.Value > topValue) {
                anySkill = true;
                topValue = skill.Value;
                topSkillType_ = skill.SkillType;
            }
        }
    }
    // Needs the final count, so it follows the loop. On a curve from 100 rising by 100 over three
    // skills, two analysed skills give 166.67 and cost 166.
    cost_ = player::containers::detail::TruncateToInt(::Config::SharedExtensions::Evaluate(costCurve, static_cast<double>(analysed)));

    potentialSkillRange_ =
        PlayerPotentialRangeDataContainer(ResponseExtensions::PotentialRoleAverageSkillRange(responsePtr, documentPtr));
    // Never null here, even when no position qualifies; the academy player record instead keeps
    // the pointer it is given.
    playingPositions_ = std::make_shared<const std::vector<player::containers::SidedPlayingPosition>>(
        ResponseExtensions::GetSidedPlayingPositions(responsePtr, documentPtr, ComfortLevel::GOOD));
    // Tier and average take the same unrounded number, so they cannot disagree through rounding.
    const double currentSkill = ResponseExtensions::CurrentRoleAverageSkill(response, document);
    skillTier_ = SkillTierDataContainer(skills.SkillTiers, currentSkill);
    averageSkill_ = AverageSkillDataContainer(currentSkill);
    newOwnerName_ = newOwnerName.value_or(std::string());
    externalId_ = TextOf(response.ExternalId);
    externalImage_ = TextOf(response.ExternalImage);
    externalCollection_ = TextOf(response.ExternalCollection);
    // A missing unrated tier just means no colour, whereas a missing rating history has already
    // raised an error above.
    ratingColor_ = ratingHistory.UnratedTier ? ratingHistory.UnratedTier->Color : std::nullopt;
    jerseyNumber_ = response.JerseyNumber;
}

// ---- academy player ----

AcademyEntryDataContainer::AcademyEntryDataContainer(const PlayerDocument& config,
                                                     const std::shared_ptr<const PlayerResponse>& responsePtr,
                                                     SidedPlayingPositions playingPositions, std::int32_t averageSkill)
    : playingPositions_(std::move(playingPositions)) {
    const PlayerResponse& response = Required(responsePtr, "response");
    const auto& skills = Required(Required(config, "PlayerConfig").Skills, "PlayerConfig.Skills");
    guid_ = TextOf(response.Identifier);
    nationality_ = response.Nationality;
    // The average is the caller's whole number and is not recomputed from the response, so it may
    // differ from the fractional average a recruit record shows for the same player.
    averageSkill_ = AverageSkillDataContainer(static_cast<double>(averageSkill));
    potentialSkillRange_ = PlayerPotentialRangeDataContainer(ResponseExtensions::PotentialRoleAverageSkillRange(responsePtr, config));
    skillTier_ = SkillTierDataContainer(skills.SkillTiers, averageSkill);
    firstName_ = TextOf(response.FirstName);
    lastName_ = TextOf(response.LastName);
    age_ = response.Age;
    // Reads the response's own contract. The minimum date-time stands for "no contract" and sorts
    // before real dates, so code that compares end dates has to tell it apart from an expired
    // contract.
    endDate_ = response.Contract ? response.Contract->EndTime : platform::time::DateTime::MinValue();
}

}  // namespace client_data::facilities
