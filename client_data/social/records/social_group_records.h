#pragma once
// The value records the social-group and social-league screens receive: a
// group with its members, a group's preview, a member, the progress towards
// the next social-league pack, one season's placement, a record (best value
// of a statistic with its holding team and player) and a trophy. Built once
// and handed out by value.
//
// Configuration is passed as one-document records (Swizzle); a larger bundle
// converts to them. An absent document or section that a constructor reads
// raises ArgumentNullError naming it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/asset_links/asset_link_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/social/social_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/status/request_status.h"
#include "network/messages/social_league/social_league_data.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::social::records {

using network::core::status::RequestStatus;
using platform::time::DateTime;
using SocialConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::SocialConfig>>;
using TranslationConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>>;

enum class SocialGroupMemberType : std::int32_t {
    NORMAL = 0,
    ADMIN = 1,
    VISITOR = 2,  // the user looks at a group they are not a member of
};

enum class SocialGroupState : std::int32_t {
    JOINABLE = 0,
    NEED_INVITATION = 1,
    GROUP_FULL = 2,
};

struct SocialGroupMemberDataContainer {
    std::optional<std::string> GUID;  // the member's user id
    bool IsMyUser = false;
    std::string ManagerName;
    std::optional<std::string> TeamName;
    team::containers::TeamEmblemDataContainer TeamEmblem;
    std::int64_t Points = 0;
    std::int64_t CoinBonus = 0;
    SocialGroupMemberType MemberType = SocialGroupMemberType::NORMAL;

    SocialGroupMemberDataContainer() = default;
    SocialGroupMemberDataContainer(std::optional<std::string> guid, bool isMyUser, std::string managerName,
                                   std::optional<std::string> teamName, team::containers::TeamEmblemDataContainer teamEmblem,
                                   std::int64_t points, std::int64_t coinBonus, SocialGroupMemberType memberType)
        : GUID(std::move(guid)),
          IsMyUser(isMyUser),
          ManagerName(std::move(managerName)),
          TeamName(std::move(teamName)),
          TeamEmblem(std::move(teamEmblem)),
          Points(points),
          CoinBonus(coinBonus),
          MemberType(memberType) {}

    friend bool operator==(const SocialGroupMemberDataContainer&, const SocialGroupMemberDataContainer&) = default;
};

struct SocialGroupDataContainer {
    std::optional<std::string> GUID;  // the group id
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    std::vector<SocialGroupMemberDataContainer> Members;
    bool IsFull = false;
    bool IsPrivate = false;
    std::int64_t Points = 0;
    SocialGroupState State = SocialGroupState::JOINABLE;
    SocialGroupMemberType MyMemberType = SocialGroupMemberType::NORMAL;

    SocialGroupDataContainer() = default;
    // With M = SocialGroup.MaxMembers and n members: full from n >= M; state
    // GROUP_FULL when full, else NEED_INVITATION when private, else
    // JOINABLE; the user's type is that of the first member whose GUID is
    // `myTeamId`, VISITOR without one.
    SocialGroupDataContainer(const SocialConfigs& config, std::optional<std::string> guid, std::optional<std::string> name,
                             std::optional<std::string> description, std::vector<SocialGroupMemberDataContainer> members,
                             std::int64_t points, bool isPrivate, const std::optional<std::string>& myTeamId);

    friend bool operator==(const SocialGroupDataContainer&, const SocialGroupDataContainer&) = default;
};

struct SocialGroupPreviewDataContainer {
    std::optional<std::string> GUID;
    std::optional<std::string> Name;
    std::int32_t MembersCount = 0;
    std::int32_t MaxMembersCount = 0;
    std::int64_t Points = 0;
    SocialGroupState State = SocialGroupState::JOINABLE;

    SocialGroupPreviewDataContainer() = default;
    // MaxMembersCount = SocialGroup.MaxMembers (a larger one as 2147483647);
    // the state by the group record's rule.
    SocialGroupPreviewDataContainer(const SocialConfigs& config, std::optional<std::string> guid,
                                    std::optional<std::string> name, std::int32_t memberCount, std::int64_t points,
                                    bool isPrivate);

    friend bool operator==(const SocialGroupPreviewDataContainer&, const SocialGroupPreviewDataContainer&) = default;
};

struct SocialLeaguePackDataContainer {
    std::optional<std::string> Pack;  // the pack id
    std::int32_t Level = 0;
    std::int32_t Progress = 0;
    std::int32_t MaxProgress = 0;

    SocialLeaguePackDataContainer() = default;
    SocialLeaguePackDataContainer(std::optional<std::string> pack, std::int32_t level, std::int32_t progress,
                                  std::int32_t maxProgress)
        : Pack(std::move(pack)), Level(level), Progress(progress), MaxProgress(maxProgress) {}

    bool IsMaxed() const noexcept { return Progress >= MaxProgress; }

    friend bool operator==(const SocialLeaguePackDataContainer&, const SocialLeaguePackDataContainer&) = default;
};

struct SocialLeaguePlacementDataContainer {
    std::int32_t Placement = 0;
    std::int32_t SeasonNumber = 0;
    bool IsCurrentSeason = false;

    SocialLeaguePlacementDataContainer() = default;
    SocialLeaguePlacementDataContainer(std::int32_t placement, std::int32_t seasonNumber, bool isCurrentSeason)
        : Placement(placement), SeasonNumber(seasonNumber), IsCurrentSeason(isCurrentSeason) {}

    friend bool operator==(const SocialLeaguePlacementDataContainer&,
                           const SocialLeaguePlacementDataContainer&) = default;
};

struct SocialLeagueRecordDataContainer {
    using Created = std::pair<RequestStatus, SocialLeagueRecordDataContainer>;

    std::string Label;
    std::optional<std::string> TeamName;
    std::optional<std::string> PlayerFirstName;
    std::optional<std::string> PlayerLastName;
    DateTime LastEarnDate;  // device clock, UTC
    std::int32_t Value = 0;

    // The record of default values.
    SocialLeagueRecordDataContainer() = default;
    // The empty record of a label: nobody holds it (empty names, the smallest date, 0).
    explicit SocialLeagueRecordDataContainer(std::string label)
        : Label(std::move(label)), TeamName(std::string()), PlayerFirstName(std::string()), PlayerLastName(std::string()) {}
    SocialLeagueRecordDataContainer(std::string label, std::optional<std::string> teamName,
                                    std::optional<std::string> playerFirstName, std::optional<std::string> playerLastName,
                                    DateTime lastEarnDate, std::int32_t value)
        : Label(std::move(label)),
          TeamName(std::move(teamName)),
          PlayerFirstName(std::move(playerFirstName)),
          PlayerLastName(std::move(playerLastName)),
          LastEarnDate(lastEarnDate),
          Value(value) {}

    bool IsEmpty() const noexcept { return !TeamName || TeamName->empty(); }
    bool HasPlayer() const noexcept {
        return PlayerFirstName && !PlayerFirstName->empty() && PlayerLastName && !PlayerLastName->empty();
    }

    // The record of `recordConfig` as `record` holds it (null: nobody holds
    // it yet): the label translated in the current language (none: the
    // WARNING "SocialLeagueRecordDataContainer can't create: no label with
    // key <key> was found" and InvalidData, nothing fetched); then the
    // holder's team name and, after it, the player's names from their
    // caches, the first failing read failing the record; the earn time on
    // the device clock.
    static platform::async::Task<Created> Create(
        TranslationConfigs config, std::shared_ptr<const ::Message::Services::SocialLeague::SocialLeagueRecordData> record,
        std::shared_ptr<const ::Config::SocialLeagueRecord> recordConfig);

    friend bool operator==(const SocialLeagueRecordDataContainer&, const SocialLeagueRecordDataContainer&) = default;
};

struct SocialLeagueTrophyDataContainer {
    std::string Label;
    asset_links::AssetLinkDataContainer Image;
    std::optional<std::string> TrophyColorHex;
    std::optional<std::string> BackgroundColorHex;
    DateTime LastEarnDate;  // device clock, UTC; later appearances may move it on
    std::int32_t Amount = 0;  // appearances counted so far
    std::optional<std::string> TrophyId;
    std::uint32_t SortValue = 0;

    SocialLeagueTrophyDataContainer() = default;
    // One appearance of an earned trophy with its definition: the label
    // translated with GetDynamicValues, icon and colours copied, the earn
    // time on the device clock, Amount 1.
    SocialLeagueTrophyDataContainer(const TranslationConfigs& config,
                                    const std::shared_ptr<const ::Message::Services::SocialLeague::SocialLeagueTrophyData>& trophy,
                                    const std::shared_ptr<const ::Config::SocialLeagueTrophy>& trophyConfig);

    // The label's one dynamic value: "count", the threshold in decimal digits.
    static ::Config::TranslationMapDataResult::DynamicValues GetDynamicValues(const ::Config::SocialLeagueTrophy& trophyConfig);

    friend bool operator==(const SocialLeagueTrophyDataContainer&, const SocialLeagueTrophyDataContainer&) = default;
};

}  // namespace client_data::social::records
