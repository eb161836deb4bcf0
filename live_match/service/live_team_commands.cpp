/*
 * Compares the previewed team with the real one and sends the differences to the simulator through
 * MatchService. Swaps need no comparison and are all sent in one call; tactics are compared by
 * type, and a changed formation is sent both on its own and with the other tactics. The calls are
 * issued one after another without waiting for answers, which arrive later in callbacks. Only a
 * successful tactics answer changes `self` here.
 */
#include "live_match/service/live_team_commands.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/logging/logger.h"
#include "network/link/protocol/guid.h"
#include "live_match/service/match_service.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/text/format.h"

namespace live_match::service {

namespace {

using common::logging::Logger;
using ::network::core::enums::EnumExtensions;
using team::LiveTeam;
using TacticsType = ::Enum::Services::Team::TacticsType;

// The preview holds GUIDs as text while the command carries Guid values, so both sides are
// converted here.
std::shared_ptr<PlayerSwap> Swap(const client_data::match::live::LivePlayerSwapDataContainer& swap) {
    auto command = std::make_shared<PlayerSwap>();
    command->SetOutPlayerGuid(::KLDMatchProtocol::Guid(swap.OutPlayerGUID()));
    command->SetInPlayerGuid(::KLDMatchProtocol::Guid(swap.InPlayerGUID()));
    return command;
}

// (type, value) of every entry, in order; none without tactics.
std::vector<LiveTeam::TacticChange> Entries(const std::shared_ptr<::Message::Services::Team::TacticsData>& tactics) {
    std::vector<LiveTeam::TacticChange> entries;
    if (!tactics || !tactics->GenericTactics) return entries;
    for (const auto& entry : *tactics->GenericTactics) {
        // Null entries are skipped, so the result can be shorter than the list.
        if (entry) entries.emplace_back(entry->Type, entry->Current);
    }
    return entries;
}

std::string FormationName(std::uint32_t value) {
    return std::string(EnumExtensions::MemberName(static_cast<::Enum::Services::Team::TeamFormation>(value)));
}

}  // namespace

// `other` is not used after its swaps and tactics have been copied, so the caller may revert it as
// soon as this returns. `self` is captured by reference for the tactics answer and must still
// exist when that arrives.
void LiveTeamCommands::ApplyChangesFrom(LiveTeam& self, LiveTeam& other) {
    const std::string& id = self.InternalIdentifier();
    Logger::LogInfo("Live Team - " + id + " - Applying previewed changes");
    // Triggered before anything is compared, so listeners hear of an apply that turns out to
    // change nothing.
    self.TryTriggerCallback(self.OnTeamApplyChanges);

    // Copies of the preview's side first, each under its lock alone.
    const auto playerSwaps = other.PreviewedPlayerSwaps();
    const auto positionSwaps = other.PreviewedPositionSwaps();
    const auto previewed = Entries(other.Tactics());

    std::vector<std::shared_ptr<PlayerSwap>> swaps;
    for (const auto& swap : playerSwaps) {
        Logger::LogInfo("Live Team - " + id + " - Sending a playerswap to simulator\n" + swap.OutPlayerGUID() +
                        " swapping out \n" + swap.InPlayerGUID() + " swapping in ");
        swaps.push_back(Swap(swap));
    }
    for (const auto& swap : positionSwaps) {
        Logger::LogInfo("Live Team - " + id + " - Sending a positionswap to simulator\n" + swap.OutPlayerGUID() +
                        " \n" + swap.InPlayerGUID() + " ");
        swaps.push_back(Swap(swap));
    }
    // Logged before the call below, which moves the list away.
    Logger::LogInfo("Live Team - {0} - {1} player swaps", id, static_cast<std::int32_t>(swaps.size()));
    if (!swaps.empty()) {
        // Capturing `id` by value copies the string, although `id` itself is a reference into the
        // team.
        MatchService::ChangePlayers(std::move(swaps),
                                    [id](RequestStatus, const std::shared_ptr<ResponseMessage>& answer) {
                                        // A missing answer is logged as FAIL.
                                        const ResponseCode code = answer ? answer->GetResponseCode() : ResponseCode::FAIL;
                                        Logger::LogInfo("Live Team - {0} - Received responseCode {1}", id,
                                                        std::string(EnumExtensions::MemberName(code)));
                                    });
    }

    const auto current = Entries(self.Tactics());
    std::vector<LiveTeam::TacticChange> changes;
    for (const auto& entry : previewed) {
        // Takes the first entry of the same type and keeps the previewed value if it differs. With
        // PRESSURE at 5 in `self` and 9 in the preview, (PRESSURE, 9) is added; at 9 in both,
        // nothing is. A type that `self` lacks is left out.
        for (const auto& mine : current) {
            if (mine.first != entry.first) continue;
            if (mine.second != entry.second) changes.push_back(entry);
            break;
        }
    }
    Logger::LogInfo("Live Team - {0} - {1} tactics changes", id, static_cast<std::int32_t>(changes.size()));
    if (changes.empty()) return;

    for (const auto& change : changes) {
        if (change.first != TacticsType::TEAM_FORMATION) continue;
        const std::string formation = FormationName(change.second);
        Logger::LogInfo("Live Team - Requesting formation change to {0}", formation);
        MatchService::ChangeFormationInternal(
            static_cast<TeamFormation>(change.second), false,
            [formation](RequestStatus, const MatchService::FormationSlots&) {
                Logger::LogInfo("Live Team - Changed formation to {0}", formation);
            });
        // One formation call is enough, so the search ends at the first formation entry.
        break;
    }

    std::vector<std::shared_ptr<TacticsMessage>> messages;
    for (const auto& change : changes) {
        Logger::LogInfo("Live Team - {0} changed to {1}", std::string(EnumExtensions::MemberName(change.first)),
                        change.second);
        auto message = std::make_shared<TacticsMessage>();
        message->SetType(change.first);
        message->SetValue(change.second);
        messages.push_back(std::move(message));
    }
    MatchService::ChangeTactics(std::move(messages), [&self, changes](RequestStatus status) {
        // A failed call leaves the tactics of `self` as they were. `changes` is captured as a
        // copy, because the local list is gone by the time the answer comes.
        if (status.IsSuccess()) self.OnTacticChange(changes, true, std::nullopt);
    });
}

}  // namespace live_match::service
