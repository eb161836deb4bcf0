/*
 * Builds the estimated strength of a team from its tactics and from pairs of slot and average
 * skill. The public functions differ in the two callbacks they hand to one shared coroutine: a
 * filter that lets in players from off the field, and an edit of the collected rows. That
 * coroutine reads the team, then its player list, then one record after another, runs the edit,
 * and only then works out the skills. The swap preview exchanges the slots held by the rows, so
 * the cached line-up stays as it was.
 */
#include "client_data/team/extensions/team_strength.h"

#include <algorithm>
#include <cstdint>

#include "network/message_rules/player/player_response_extensions.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::team::extensions {

namespace {

using containers::EstimatedTeamStrengthDataContainer;
using data::TeamData;
using network::core::status::RequestStatus;
using platform::async::Task;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using PlayerPtr = std::shared_ptr<::Message::Services::Player::PlayerResponse>;
using Rows = std::vector<TeamData::PlayerResponseEditable>;
using StrengthResult = std::pair<RequestStatus, EstimatedTeamStrengthDataContainer>;

// Slots with the values 0 and 1 are off the field; players there take part only when an include
// filter accepts them.
bool InFormation(FormationSlot slot) { return static_cast<std::int32_t>(slot) > 1; }

// `player` is dereferenced and must not be null. The rows collected in Strength keep to this, and
// an edit that adds rows has to do so too.
float SkillAt(const PlayerPtr& player, const std::shared_ptr<const ::Config::PlayerConfig>& config, FormationSlot slot) {
    const auto position = network::rules::PlayerUtils::ToPlayingPosition(slot);
    if (position == ::Enum::Services::Player::PlayingPosition::DEFAULT) {
        // No position has a profile off the field: his main one stands in.
        return static_cast<float>(::Message::Services::Player::PlayerResponseExtensions::CurrentRoleAverageSkill(*player, *config));
    }
    return static_cast<float>(::Message::Services::Player::PlayerResponseExtensions::RoleAverageSkill(player, config, position));
}

// The parameters are taken by value because the coroutine may go on using them after its caller
// has returned.
Task<StrengthResult> Strength(std::shared_ptr<TeamData> team, StrengthConfigs config, IncludeFilter include,
                      EditPlayerResponses edit) {
    if (!team) throw platform::errors::MakeArgumentNullError("team");
    const std::shared_ptr<const ::Config::PlayerConfig> playerConfig = config.Value2();
    if (!playerConfig) throw platform::errors::MakeArgumentNullError("playerConfig");
    Task<TeamData::Result> teamReading =
        team->GetResponseFieldAsync([](const TeamData::ResponsePtr& response) { return response; });
    const TeamData::Result read = co_await teamReading;
    if (read.first.IsFail() || !read.second) co_return StrengthResult(read.first, EstimatedTeamStrengthDataContainer());
    const std::shared_ptr<::Message::Services::Team::TeamResponse> response = read.second;

    Task<std::pair<RequestStatus, player::data::OwnedPlayerData::OwnedList>> listReading =
        team->Players()->GetItemsAsync(false, true);
    const auto listed = co_await listReading;
    if (listed.first.IsFail()) co_return StrengthResult(listed.first, EstimatedTeamStrengthDataContainer());

    Rows rows;
    // No list counts as no players, which leaves the strength to the tactics alone.
    if (listed.second) {
        for (const std::shared_ptr<player::data::PlayerData>& player : *listed.second) {
            // A player whose record cannot be had is left out, unreported.
            Task<RequestStatus> using_ = player->TryUseResponseAsync([&rows, &include](const PlayerPtr& record) {
                if (!record) return;
                if (InFormation(record->FormationSlot) || (include && include(*record))) {
                    rows.emplace_back(record->FormationSlot, record);
                }
            });
            // Awaited inside the loop because the callback writes to `rows` by reference: one
            // callback is done with the vector before the next record is asked for.
            co_await using_;
        }
    }
    // Runs once, when all rows are in, so an edit can search the whole list; an exception from it
    // ends the task without a strength.
    if (edit) edit(rows);

    std::vector<std::pair<FormationSlot, float>> pairs;
    pairs.reserve(rows.size());
    for (const TeamData::PlayerResponseEditable& row : rows) {
        // Uses the slot of the row, not the one in the record: a bench player moved into a
        // forward's slot is rated as a forward.
        pairs.emplace_back(row.Slot, SkillAt(row.PlayerResponse(), playerConfig, row.Slot));
    }
    co_return StrengthResult(RequestStatus::SUCCESS, EstimatedTeamStrengthDataContainer::Create(config.Value1(), *response, pairs));
}

// The null test comes first, so a row without a record matches no id.
bool IsPlayer(const TeamData::PlayerResponseEditable& row, const std::string& id) {
    return row.PlayerResponse() && row.PlayerResponse()->Identifier == id;
}

}  // namespace

StrengthRead GetEstimatedTeamStrengthDataContainerAsync(std::shared_ptr<TeamData> team, StrengthConfigs config) {
    return Strength(std::move(team), std::move(config), nullptr, nullptr);
}

StrengthRead GetEstimatedTeamStrengthDataContainerAsync(std::shared_ptr<TeamData> team, StrengthConfigs config,
                                                        IncludeFilter additionalIncludeFilter,
                                                        EditPlayerResponses editPlayerResponses) {
    return Strength(std::move(team), std::move(config), std::move(additionalIncludeFilter), std::move(editPlayerResponses));
}

StrengthRead GetSwapEstimatedTeamStrengthDataContainerAsync(std::shared_ptr<TeamData> team, StrengthConfigs config,
                                                            std::string incomingPlayerId, std::string outgoingPlayerId) {
    // Without this filter an incoming player on the bench would not be among the rows, and the
    // search below would throw. The ids are copied because the callback may run after this
    // function has returned.
    IncludeFilter include = [incomingPlayerId, outgoingPlayerId](const ::Message::Services::Player::PlayerResponse& player) {
        return player.Identifier == incomingPlayerId || player.Identifier == outgoingPlayerId;
    };
    EditPlayerResponses swap = [incomingPlayerId, outgoingPlayerId](Rows& rows) {
        const auto incoming = std::find_if(rows.begin(), rows.end(),
                                           [&](const auto& row) { return IsPlayer(row, incomingPlayerId); });
        const auto outgoing = std::find_if(rows.begin(), rows.end(),
                                           [&](const auto& row) { return IsPlayer(row, outgoingPlayerId); });
        // A player whose record could not be read is missing from the rows as well and ends here
        // like an unknown id.
        if (incoming == rows.end()) {
            throw platform::errors::InvalidOperationError("No player " + incomingPlayerId + " in the team");
        }
        if (outgoing == rows.end()) {
            throw platform::errors::InvalidOperationError("No player " + outgoingPlayerId + " in the team");
        }
        // With the incoming player on the bench, the outgoing one's row now holds the bench slot
        // and is erased next. If both were in the formation, both stay with their slots exchanged.
        std::swap(incoming->Slot, outgoing->Slot);
        // Must follow the swap: erased earlier, an incoming bench player would be gone and the
        // iterators found above would no longer be valid.
        std::erase_if(rows, [](const TeamData::PlayerResponseEditable& row) { return !InFormation(row.Slot); });
    };
    return Strength(std::move(team), std::move(config), std::move(include), std::move(swap));
}

}  // namespace client_data::team::extensions
