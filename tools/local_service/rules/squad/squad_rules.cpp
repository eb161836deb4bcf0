/*
 * Handles the team and line-up calls on records drawn from the call's world. A handler gets the
 * team through OwnTeam, or for an alias compares the user id with the account, and stores through
 * Put once its checks have passed. ChangeFormation and the automatic pick work on the map that
 * Squad builds: they edit the player records behind its pointers and then store them. Reports to
 * Activities follow the last check, so a refused call reports nothing. AddSquadRules binds the
 * handlers to their routes with the config documents and activities they need.
 */
#include "tools/local_service/rules/squad/squad_rules.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/tactics.h"
#include "network/messages/team/tactics_data.h"
#include "network/messages/team/team_requests.h"
#include "network/messages/team/team_response.h"
#include "network/rules/lineup/player_formation_utils.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/salary/player_utils.h"
#include "network/rules/skill/player_formation_data.h"
#include "network/rules/skill/player_response_extensions.h"
#include "network/rules/skill/player_utils.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Team::TeamResponse;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;
using TacticsType = ::Enum::Services::Team::TacticsType;

template <class T>
const T& RequestAt(const CallContext& context) {
    // The cast is unchecked: T has to be the message type of the route the handler is registered
    // for. at(0) throws when the call carries no request.
    return static_cast<const T&>(*context.requests.at(0));
}

std::shared_ptr<TeamResponse> OwnTeam(const CallContext& context, const std::optional<std::string>& id) {
    // A team is stored under its account's id, so owning it means that the id equals the account.
    // The account is tested first, so an absent id can't match an absent account, and past this
    // line id holds a value.
    if (!context.world || !context.account || id != context.account) return nullptr;
    return std::dynamic_pointer_cast<TeamResponse>(context.world->Find(TeamResponse::Desc(), *id));
}

// The account's players by id.
std::map<std::string, std::shared_ptr<PlayerResponse>> Squad(const CallContext& context) {
    std::map<std::string, std::shared_ptr<PlayerResponse>> squad;
    for (auto& record : context.world->OwnedBy(PlayerResponse::Desc(), *context.account)) {
        // Players without an Identifier are left out, which lets later code dereference it for any
        // member of the map.
        if (auto player = std::dynamic_pointer_cast<PlayerResponse>(record); player && player->Identifier)
            squad.emplace(*player->Identifier, std::move(player));
    }
    return squad;
}

bool OnThePitch(FormationSlot slot) { return slot != FormationSlot::NONE && slot != FormationSlot::BENCH; }

RuleAnswer Answer(const std::vector<std::shared_ptr<PlayerResponse>>& players) {
    RuleAnswer answer;
    answer.records.assign(players.begin(), players.end());
    return answer;
}

// Works in stages over one set of records: the slot moves, the count of holders, the special
// roles, then the reports and the storing. changed gathers the touched players by id, so one who
// is named twice is stored and answered once.
RuleAnswer ChangeFormation(CallContext& context, const Activities& activities) {
    const auto& request = RequestAt<::Message::Services::Player::PlayerFormationChangeRequest>(context);
    if (!OwnTeam(context, request.Identifier)) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    auto squad = Squad(context);
    std::map<std::string, std::shared_ptr<PlayerResponse>> changed;
    // Gives null for a missing id as well as for one outside the squad; both end in 403.
    const auto player = [&](const std::optional<std::string>& id) -> std::shared_ptr<PlayerResponse> {
        const auto found = id ? squad.find(*id) : squad.end();
        return found == squad.end() ? nullptr : found->second;
    };
    if (request.FormationSlotChanges) {
        for (const auto& change : *request.FormationSlotChanges) {
            auto moved = change ? player(change->Identifier) : nullptr;
            if (!moved) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
            // Moves are made before slots are counted, so a swap may pass through a clash: with A
            // on slot 1 and B on slot 2, the first move puts both on 2 and the second leaves A on
            // 2 and B on 1.
            moved->FormationSlot = change->Slot;
            changed[*moved->Identifier] = moved;
        }
    }
    std::map<FormationSlot, int> holders;
    // Counts the whole squad and not just the moved players, so that a move onto a slot whose
    // holder stays is found too. The bench and NONE fail the first test and are not counted.
    for (const auto& [id, member] : squad) {
        if (OnThePitch(member->FormationSlot) && ++holders[member->FormationSlot] > 1)
            return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    }
    if (request.SpecialFormationSlotChanges) {
        for (const auto& change : *request.SpecialFormationSlotChanges) {
            auto holder = change ? player(change->Identifier) : nullptr;
            if (!holder) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
            // Takes the role from whoever has it before giving it out. When the captaincy goes
            // from A to B, A's list loses TEAM_CAPTAIN and A enters changed, so his record is
            // stored as well as B's.
            for (auto& [id, member] : squad) {
                auto& roles = member->SpecialFormationSlots;
                // NONE given to a player empties his whole list, and nothing is pushed afterwards.
                const bool clears = member == holder && change->Slot == SpecialFormationSlot::NONE;
                if (!roles || (!clears && std::find(roles->begin(), roles->end(), change->Slot) == roles->end())) continue;
                if (clears) roles->clear();
                else std::erase(*roles, change->Slot);
                changed[id] = member;
            }
            if (change->Slot != SpecialFormationSlot::NONE) {
                if (!holder->SpecialFormationSlots)
                    holder->SpecialFormationSlots = std::make_shared<std::vector<SpecialFormationSlot>>();
                // The loop above has already erased this role from the holder too, so naming the
                // present holder again leaves him with one entry of it, at the end of his list.
                holder->SpecialFormationSlots->push_back(change->Slot);
                changed[*holder->Identifier] = holder;
            }
        }
    }
    // One report for the request, however many players moved.
    if (request.FormationSlotChanges && !request.FormationSlotChanges->empty())
        activities.Report(*context.world, RewardTrackTriggerType::CHANGE_TEAM_FORMATION, 1, context.now);
    if (request.SpecialFormationSlotChanges) {
        for (const auto& change : *request.SpecialFormationSlotChanges) {
            if (change && change->Slot == SpecialFormationSlot::TEAM_CAPTAIN)
                activities.Report(*context.world, RewardTrackTriggerType::CHANGE_TEAM_CAPTAIN, 1, context.now);
        }
    }
    std::vector<std::shared_ptr<PlayerResponse>> answered;
    // The map puts the answer in order of id; untouched players are neither stored nor answered.
    for (auto& [id, member] : changed) {
        context.world->Put(*member);
        answered.push_back(member);
    }
    return Answer(answered);
}

RuleAnswer SetTactics(CallContext& context, const Activities& activities) {
    const auto& request = RequestAt<::Message::Services::Team::SetTeamTacticsRequest>(context);
    auto team = OwnTeam(context, request.Identifier);
    if (!team) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    if (request.Tactics && request.Tactics->GenericTactics) {
        // A setting must already exist in the team's own tactics, as the request can't add one.
        // The first that is missing, locked or rejected by TrySetTactic ends the call before Put,
        // even when earlier ones were taken.
        for (const auto& wanted : *request.Tactics->GenericTactics) {
            if (!wanted) continue;
            std::shared_ptr<::Message::Services::Team::GenericTacticsData> setting;
            if (team->Tactics && team->Tactics->GenericTactics) {
                for (const auto& own : *team->Tactics->GenericTactics) {
                    if (own && own->Type == wanted->Type) setting = own;
                }
            }
            bool changed = false;
            if (!setting || !setting->Unlocked || !setting->TrySetTactic(wanted->Current, changed))
                return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        }
    }
    context.world->Put(*team);
    activities.Report(*context.world, RewardTrackTriggerType::CHANGE_TEAM_TACTICS, 1, context.now);
    return RuleAnswer{RequestStatusCode::HttpOK, {team}};
}

::Enum::Services::Team::TeamFormation FormationOf(const TeamResponse& team) {
    // The setting is found by type rather than by its place in the list. Its Current holds the
    // formation as a number; with no such setting the result is the enum's zero value.
    if (team.Tactics && team.Tactics->GenericTactics) {
        for (const auto& setting : *team.Tactics->GenericTactics) {
            if (setting && setting->Type == TacticsType::TEAM_FORMATION)
                return static_cast<::Enum::Services::Team::TeamFormation>(setting->Current);
        }
    }
    return {};
}

RuleAnswer SetMatchCards(CallContext& context) {
    const auto& request = RequestAt<::Message::Services::Team::MatchCardSelectionSetRequest>(context);
    auto team = OwnTeam(context, request.Identifier);
    if (!team) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    // The team record keeps at most three.
    if (request.CardData && request.CardData->size() > 3) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    // A fresh list replaces the old one, so a request without cards clears the selection.
    team->DesiredMatchCards = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Team::MatchCardDescription>>>();
    if (request.CardData)
        for (const auto& card : *request.CardData)
            if (card) team->DesiredMatchCards->push_back(card);
    context.world->Put(*team);
    return RuleAnswer{RequestStatusCode::HttpOK, {team}};
}

// The claim of a new average: the average of the team's best players' whole
// role skills, as the client reckons it.
RuleAnswer ClaimAverageSkillUp(CallContext& context, const ::Config::TeamConfig& teamConfig,
                               const ::Config::PlayerConfig& playerConfig) {
    auto team = OwnTeam(context, context.ids.at(0));
    if (!team) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const std::int32_t claimed = context.options.Integer("averageskill");
    // Compared with the recorded claim before any skill is reckoned, so a repeated claim skips
    // that work and answers the team as it stands.
    if (claimed <= team->ClaimedSkillAverage) return RuleAnswer{RequestStatusCode::NoChange, {team}};
    auto players = std::make_shared<std::vector<std::shared_ptr<PlayerResponse>>>();
    for (auto& [id, player] : Squad(context)) players->push_back(player);
    const double achieved = network::rules::PlayerUtils::AverageAchievedSkill(players, teamConfig, playerConfig);
    // The cast drops the fraction: with an achieved 71.9 a claim of 71 is taken and one of 72 is
    // refused.
    if (claimed > static_cast<std::int32_t>(achieved)) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    team->ClaimedSkillAverage = claimed;
    context.world->Put(*team);
    return RuleAnswer{RequestStatusCode::HttpOK, {team}};
}

// Adds or replaces the alias of one team in the user's collection.
RuleAnswer SetTeamAlias(CallContext& context) {
    using ::Message::Services::Team::TeamAliasCollectionResponse;
    const auto& request = RequestAt<::Message::Services::Team::TeamAliasSetRequest>(context);
    // Past this line the alias and its TeamId exist, which the erase and the push below rely on.
    if (!context.world || !context.account || request.UserId != context.account || !request.Alias || !request.Alias->TeamId)
        return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    auto collection = std::dynamic_pointer_cast<TeamAliasCollectionResponse>(
        context.world->Find(TeamAliasCollectionResponse::Desc(), *context.account));
    // The first alias creates the collection, filed under the account's id so that the next call
    // finds it.
    if (!collection) {
        collection = std::make_shared<TeamAliasCollectionResponse>();
        collection->Identifier = *context.account;
    }
    if (!collection->Aliases)
        collection->Aliases = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Team::TeamAlias>>>();
    // Erasing before adding keeps one alias for a team and drops null entries; the new alias ends
    // up last.
    std::erase_if(*collection->Aliases, [&](const auto& alias) { return !alias || alias->TeamId == request.Alias->TeamId; });
    collection->Aliases->push_back(request.Alias);
    context.world->Put(*collection);
    return RuleAnswer{RequestStatusCode::HttpOK, {collection}};
}

}  // namespace

// The lambdas hold the documents through shared pointers, which keeps them alive as long as the
// handlers. Both must be non-null, because the claim dereferences them.
void AddSquadRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> playerConfig,
                   std::shared_ptr<const ::Config::TeamConfig> teamConfig, Activities activities) {
    rules.Add("PlayerRouting", "ChangeFormation",
              [activities](CallContext& context) { return ChangeFormation(context, activities); });
    rules.Add("TeamRouting", "SetCurrentTactics",
              [activities](CallContext& context) { return SetTactics(context, activities); });
    rules.Add("TeamRouting", "SetMatchCardSelection", &SetMatchCards);
    rules.Add("TeamRouting", "SetTeamAlias", &SetTeamAlias);
    rules.Add("TeamRouting", "ClaimAverageSkillUp", [playerConfig, teamConfig](CallContext& context) {
        return ClaimAverageSkillUp(context, *teamConfig, *playerConfig);
    });
    rules.Add("TeamRouting", "AutoPickTeamFormation", [playerConfig, teamConfig](CallContext& context) {
        const auto team = OwnTeam(context, context.ids.at(0));
        if (!team) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        const auto squad = Squad(context);
        using network::rules::LineupPlayerFormationData;
        std::vector<std::shared_ptr<LineupPlayerFormationData>> lineup;
        // Counted from the slots held before the pick, since setValue can overwrite them during
        // it.
        std::int32_t bench = 0;
        for (const auto& [id, record] : squad) {
            // As the shared auto-pick rates a player for a slot.
            const auto comforts = ::Message::Services::Player::PlayerResponseExtensions::PlayingPositionComforts(
                *record, playerConfig);
            auto player = std::make_shared<LineupPlayerFormationData>();
            player->id = id;
            player->skills = record->Skills;
            player->calculateSkillFunc =
                network::rules::PlayerFormationData::PositionModifiedSkill(playerConfig, record->PreferredSide, comforts);
            player->key = network::rules::PlayerUtils::GetPlayingPositions(comforts->Value(),
                                                                           ::Enum::Services::Player::ComfortLevel::GOOD);
            player->currentValue = record->FormationSlot;
            // The pick writes its result straight into the player's record. The shared pointer is
            // captured, so the write reaches the same object that the loop below stores.
            player->setValue = [record](FormationSlot slot) { record->FormationSlot = slot; };
            if (record->FormationSlot == FormationSlot::BENCH) ++bench;
            lineup.push_back(std::move(player));
        }
        LineupPlayerFormationData::SetFormationSlots(teamConfig, playerConfig, lineup, FormationOf(*team), bench);
        std::vector<std::shared_ptr<PlayerResponse>> all;
        // Stores and answers the whole squad, moved or not, in order of id.
        for (const auto& [id, record] : squad) {
            context.world->Put(*record);
            all.push_back(record);
        }
        return Answer(all);
    });
}

}  // namespace tools::local_service::rules
