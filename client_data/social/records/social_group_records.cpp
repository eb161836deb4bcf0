/*
 * Turns group, record and trophy data from the service, together with the config documents, into
 * the containers that callers show. Groups and previews share one rule for their state, based on
 * the configured member limit. Trophies are built directly, while a record is built by a coroutine
 * because the names of its team and player may have to be read first. A missing document is thrown
 * as an argument error, whereas a missing label or a failed name read of a record comes back as a
 * status.
 */
#include "client_data/social/records/social_group_records.h"

#include <algorithm>
#include <limits>

#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "common/logging/logger.h"
#include "network/config/values/shared_values.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/player_response.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace client_data::social::records {

namespace {

using network::core::status::RequestStatusCode;
using network::core::time::ServerToLocalTimeUtc;
using platform::async::Task;
using RecordData = ::Message::Services::SocialLeague::SocialLeagueRecordData;
using PlayerNames = std::pair<std::optional<std::string>, std::optional<std::string>>;

// A missing document or SocialGroup section throws, so no container is built with a made-up limit.
std::uint32_t MaxMembers(const SocialConfigs& config) {
    const auto& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    if (!document->SocialGroup) throw platform::errors::MakeArgumentNullError("SocialGroup");
    return document->SocialGroup->MaxMembers;
}

// A full group is reported as full even when it is private. With a limit of 30, a private group of
// 30 is GROUP_FULL and one of 29 is NEED_INVITATION. Both sides are compared as 64-bit signed
// values, so a large unsigned limit cannot turn negative.
SocialGroupState StateOf(std::int64_t members, std::uint32_t maxMembers, bool isPrivate) {
    if (members >= static_cast<std::int64_t>(maxMembers)) return SocialGroupState::GROUP_FULL;
    return isPrivate ? SocialGroupState::NEED_INVITATION : SocialGroupState::JOINABLE;
}

// The reference points into the document that `config` holds, so the config must outlive its use.
const ::Config::TranslationMapDataResult& TranslationOf(const TranslationConfigs& config) {
    const auto& translation = config.Value1();
    if (!translation) throw platform::errors::MakeArgumentNullError("config");
    return *translation;
}

::Config::TranslationMapDataResult::Key KeyOf(const std::shared_ptr<::Config::Shared::TranslationLink>& link) {
    if (!link || !link->Key) return std::nullopt;
    return std::string_view(*link->Key);
}

// An empty id counts as no id, which keeps Create from asking for an entry with an empty key.
bool Present(const std::optional<std::string>& id) { return id && !id->empty(); }

// Reads the name through the shared team cache, making the entry when it is missing. A response
// that is null gives no name, and the status travels beside it.
Task<std::pair<RequestStatus, std::optional<std::string>>> TeamNameOf(std::string teamId) {
    const auto entry = team::data::TeamManager::Teams()->GetOrCreate(teamId);
    return entry->GetResponseFieldAsync(
        [](const std::shared_ptr<team::data::TeamResponse>& team) {
            return team ? team->TeamName : std::optional<std::string>();
        });
}

// Works like TeamNameOf, but takes first and last name from one response, so the two belong to the
// same read.
Task<std::pair<RequestStatus, PlayerNames>> PlayerNamesOf(std::string playerId) {
    const auto entry = player::data::PlayerManager::Players()->GetOrCreate(playerId);
    return entry->GetResponseFieldAsync(
        [](const std::shared_ptr<player::data::PlayerResponse>& player) {
            return player ? PlayerNames(player->FirstName, player->LastName) : PlayerNames();
        });
}

}  // namespace

// The member list decides both fullness and the user's role. Members are matched by team id, and
// whoever is not in the list stays a VISITOR, the value set before the search.
SocialGroupDataContainer::SocialGroupDataContainer(const SocialConfigs& config, std::optional<std::string> guid,
                                                   std::optional<std::string> name,
                                                   std::optional<std::string> description,
                                                   std::vector<SocialGroupMemberDataContainer> members,
                                                   std::int64_t points, bool isPrivate,
                                                   const std::optional<std::string>& myTeamId)
    : GUID(std::move(guid)),
      Name(std::move(name)),
      Description(std::move(description)),
      Members(std::move(members)),
      IsPrivate(isPrivate),
      Points(points),
      MyMemberType(SocialGroupMemberType::VISITOR) {
    const std::uint32_t maxMembers = MaxMembers(config);
    IsFull = Members.size() >= maxMembers;
    State = StateOf(static_cast<std::int64_t>(Members.size()), maxMembers, IsPrivate);
    const auto me = std::find_if(Members.begin(), Members.end(),
                                 [&](const SocialGroupMemberDataContainer& member) { return member.GUID == myTeamId; });
    if (me != Members.end()) MyMemberType = me->MemberType;
}

SocialGroupPreviewDataContainer::SocialGroupPreviewDataContainer(const SocialConfigs& config,
                                                                 std::optional<std::string> guid,
                                                                 std::optional<std::string> name,
                                                                 std::int32_t memberCount, std::int64_t points,
                                                                 bool isPrivate)
    : GUID(std::move(guid)), Name(std::move(name)), MembersCount(memberCount), Points(points) {
    const std::uint32_t maxMembers = MaxMembers(config);
    // The limit is unsigned but the shown count is a signed 32-bit value, so it is capped:
    // 3000000000 becomes 2147483647. The state below is still worked out from the uncapped limit.
    MaxMembersCount = static_cast<std::int32_t>(
        std::min<std::uint32_t>(maxMembers, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())));
    State = StateOf(memberCount, maxMembers, isPrivate);
}

// The parameters are taken by value because the coroutine may pause at the name reads, and
// `record` is still needed after them.
Task<SocialLeagueRecordDataContainer::Created> SocialLeagueRecordDataContainer::Create(
    TranslationConfigs config, std::shared_ptr<const RecordData> record,
    std::shared_ptr<const ::Config::SocialLeagueRecord> recordConfig) {
    const ::Config::TranslationMapDataResult& translation = TranslationOf(config);
    if (!recordConfig) throw platform::errors::MakeArgumentNullError("recordConfig");
    // The key is a view into the label's text and owns nothing; it stays valid because
    // `recordConfig` is held throughout.
    const ::Config::TranslationMapDataResult::Key key = KeyOf(recordConfig->Label);
    std::string label = translation.GetTextSafe(key, translation::TranslationSettings::CurrentLanguage());
    // The label is checked before any name is read, so a record that cannot be labelled costs no
    // team or player request.
    if (label.empty()) {
        common::logging::Logger::LogWarning("SocialLeagueRecordDataContainer can't create: no label with key " +
                                            std::string(key.value_or(std::string_view())) + " was found");
        co_return Created(RequestStatusCode::InvalidData, SocialLeagueRecordDataContainer());
    }
    // A configured record that nobody holds yet is a success: it carries its label and nothing
    // else.
    if (!record) co_return Created(RequestStatus::SUCCESS, SocialLeagueRecordDataContainer(std::move(label)));

    RequestStatus teamStatus = RequestStatus::SUCCESS;
    std::optional<std::string> teamName;
    // Without a team id the read is skipped and the status stays SUCCESS, so the record can still
    // succeed without a team name.
    if (Present(record->TeamId)) {
        auto [status, name] = co_await TeamNameOf(*record->TeamId);
        teamStatus = std::move(status);
        teamName = std::move(name);
    }
    RequestStatus playerStatus = RequestStatus::SUCCESS;
    PlayerNames names;
    // The player is read after the team, and also when the team's read failed; the outcomes are
    // only judged together below.
    if (Present(record->PlayerId)) {
        auto [status, read] = co_await PlayerNamesOf(*record->PlayerId);
        playerStatus = std::move(status);
        names = std::move(read);
    }
    // Both outcomes are added into one status. If the sum is a failure, the label and any name
    // already read are dropped and the container comes back empty.
    RequestStatus status = teamStatus + playerStatus;
    if (status.IsFail()) co_return Created(std::move(status), SocialLeagueRecordDataContainer());
    co_return Created(RequestStatus::SUCCESS,
                      SocialLeagueRecordDataContainer(std::move(label), std::move(teamName), std::move(names.first),
                                                      std::move(names.second), ServerToLocalTimeUtc(record->LastEarnTime),
                                                      record->Value));
}

// Both the earned trophy and its config are required. The caller has to pair them, since their
// identifiers are not compared here.
SocialLeagueTrophyDataContainer::SocialLeagueTrophyDataContainer(
    const TranslationConfigs& config,
    const std::shared_ptr<const ::Message::Services::SocialLeague::SocialLeagueTrophyData>& trophy,
    const std::shared_ptr<const ::Config::SocialLeagueTrophy>& trophyConfig) {
    const ::Config::TranslationMapDataResult& translation = TranslationOf(config);
    if (!trophy) throw platform::errors::MakeArgumentNullError("trophy");
    if (!trophyConfig) throw platform::errors::MakeArgumentNullError("trophyConfig");
    // An empty label is kept here, unlike in the record's Create, which answers InvalidData for
    // it.
    Label = translation.GetTextSafe(KeyOf(trophyConfig->Label), translation::TranslationSettings::CurrentLanguage(),
                                    GetDynamicValues(*trophyConfig));
    Image = asset_links::AssetLinkDataContainer(trophyConfig->Icon);
    TrophyColorHex = trophyConfig->ColorPrimary;
    BackgroundColorHex = trophyConfig->ColorSecondary;
    LastEarnDate = ServerToLocalTimeUtc(trophy->EarnTime);
    Amount = 1;
    TrophyId = trophy->Identifier;
    SortValue = trophyConfig->SortValue;
}

::Config::TranslationMapDataResult::DynamicValues SocialLeagueTrophyDataContainer::GetDynamicValues(
    const ::Config::SocialLeagueTrophy& trophyConfig) {
    // Supplies the one value that the label text can take in, under the key "count": a threshold
    // of 10 is passed as the text "10".
    auto count = std::make_shared<::Message::Shared::StringKeyValue>();
    count->Key = "count";
    count->Value = platform::text::ToText(trophyConfig.StatisticThreshold);
    return std::make_shared<std::vector<std::shared_ptr<::Message::Shared::StringKeyValue>>>(1, std::move(count));
}

}  // namespace client_data::social::records
