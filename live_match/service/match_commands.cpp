// MatchService's commands: each builds its request, sends it through the
// client's protocol and returns; the answer handler runs on the update thread
// (or at once when the request cannot go out) and queues the callback.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "platform/text/format.h"

namespace live_match::service {

namespace {

using ::client_data::callbacks::CallbackQueue;
using match::LiveMatch;
using MsgStatusCode = ::KLDMatchProtocol::MsgStatusCode;
using FormationChangeResponse = ::KLDMatchProtocol::SimulatorInboundProtocol::FormationChangeResponse;
using UserInputMessage = ::KLDMatchProtocol::SimulatorShared::UserInputMessage;
namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;

// Sends through the protocol, or hands the handler no answer at once when
// there is none yet. The handler gets none too when the answer is missing.
template <class Response, class SendCall, class Handler>
void Command(SendCall send, Handler handler) {
    // The local shared pointer keeps the protocol alive through the send, even if the client is
    // replaced meanwhile.
    const std::shared_ptr<MatchProtocol> protocol = MatchService::GetService();
    if (!protocol) {
        // This runs the handler on the caller's thread before the command returns. Handlers that
        // report still go through the callback queue, so a caller is told the same way with or
        // without a connection.
        handler(std::shared_ptr<Response>());
        return;
    }
    // The protocol's own status is ignored: a handler judges by the answer alone, where null
    // covers a time-out, a lost link and a missing protocol alike.
    send(*protocol, [handler = std::move(handler)](MsgStatusCode, std::shared_ptr<Response> answer) {
        handler(std::move(answer));
    });
}

RequestStatus StatusOf(const std::shared_ptr<ResponseMessage>& answer) {
    // A missing answer and a refusing one both come out as FAIL, so a callback cannot tell them
    // apart by status.
    return answer ? MatchService::ToRequestStatus(answer->GetResponseCode()) : RequestStatus::FAIL;
}

bool Accepted(const std::shared_ptr<ResponseMessage>& answer) {
    return answer && answer->GetResponseCode() == ResponseCode::SUCCEED;
}

void SendPause(bool pause, MatchService::FlagCallback callback) {
    // Both names are string literals, which live as long as the program, so the handler may hold
    // the bare pointer until the answer comes.
    const char* const name = pause ? "SendPauseRequest" : "SendUnpauseRequest";
    Command<ResponseMessage>(
        [pause](MatchProtocol& protocol, auto onAnswer) {
            const auto request = std::make_shared<UserInputMessage>();
            if (pause) {
                protocol.SendPauseRequestAsync(request, std::move(onAnswer), MatchService::COMMAND_TIMEOUT_MS);
            } else {
                protocol.SendUnpauseRequestAsync(request, std::move(onAnswer), MatchService::COMMAND_TIMEOUT_MS);
            }
        },
        [callback = std::move(callback), name](const std::shared_ptr<ResponseMessage>& answer) {
            CallbackQueue::Enqueue(callback, name, Accepted(answer));
        });
}

}  // namespace

RequestStatus MatchService::ToRequestStatus(ResponseCode code) {
    // Any code other than SUCCEED becomes FAIL, so a code added to the protocol counts as failure
    // until it is mapped here.
    return code == ResponseCode::SUCCEED ? RequestStatus::SUCCESS : RequestStatus::FAIL;
}

void MatchService::UseMatchCard(std::string cardId, StatusCallback callback) {
    LogInfo("Playing card with GUID " + cardId);
    auto request = std::make_shared<In::CardPlayMessage>();
    request->SetCardGuid(cardId);
    // The sending part runs inside this call, while the handler may run later on another thread.
    // It therefore owns its callback and its card id instead of referring to the parameters.
    Command<ResponseMessage>(
        [request](MatchProtocol& protocol, auto onAnswer) {
            protocol.SendPlayCardAsync(request, std::move(onAnswer), COMMAND_TIMEOUT_MS);
        },
        [callback = std::move(callback), cardId](const std::shared_ptr<ResponseMessage>& answer) {
            const RequestStatus status = StatusOf(answer);
            LogInfo(platform::text::Format("Got response {0} when playing card with GUID {1}", status.ToString(),
                                           cardId));
            LogInfo("Invoking callback");
            CallbackQueue::Enqueue(callback, "UseMatchCard", status);
        });
}

void MatchService::EndMatchCardEffect(bool forHomeTeam, const MatchCardEffectDataContainer& effect,
                                      const std::vector<std::string>& affectedPlayers) {
    // Nothing is sent; this changes the local teams. The first argument is true for the opponent's
    // side, which is the case when the two flags differ: for a user playing away (false) and an
    // effect of the home team (true), true != false gives true, so the opponent's players lose the
    // effect.
    LiveMatch::OnCardEffectExpired(forHomeTeam != LiveMatch::IsUserHomeTeam(), effect, affectedPlayers);
}

void MatchService::UseReaction(ReactionType reaction) {
    auto request = std::make_shared<In::ReactionMessage>();
    request->SetReaction(reaction);
    // The handler is empty, so a refused, late or unsent reaction leaves no trace for the caller.
    Command<ResponseMessage>(
        [request](MatchProtocol& protocol, auto onAnswer) {
            protocol.SendReactionAsync(request, std::move(onAnswer), COMMAND_TIMEOUT_MS);
        },
        [](const std::shared_ptr<ResponseMessage>&) {});
}

void MatchService::ChangeTactic(std::shared_ptr<TacticsMessage> tactic, StatusCallback callback) {
    // The shared path queues the callback under "ChangeTactics", also for this single change.
    ChangeTactics({std::move(tactic)}, std::move(callback));
}

void MatchService::ChangeTactics(std::vector<std::shared_ptr<TacticsMessage>> tactics, StatusCallback callback) {
    auto request = std::make_shared<In::TacticChangeMessage>();
    for (auto& tactic : tactics) request->AddNewTactics(std::move(tactic));
    Command<ResponseMessage>(
        [request](MatchProtocol& protocol, auto onAnswer) {
            protocol.SendChangeTacticAsync(request, std::move(onAnswer), COMMAND_TIMEOUT_MS);
        },
        [callback = std::move(callback)](const std::shared_ptr<ResponseMessage>& answer) {
            CallbackQueue::Enqueue(callback, "ChangeTactics", StatusOf(answer));
        });
}

void MatchService::ChangeFormation(TeamFormation formation, FormationCallback callback) {
    ChangeFormationInternal(formation, false, std::move(callback));
}

void MatchService::PreviewChangeFormation(TeamFormation formation, FormationCallback callback) {
    ChangeFormationInternal(formation, true, std::move(callback));
}

void MatchService::ChangeFormationInternal(TeamFormation formation, bool preview, FormationCallback callback) {
    auto request = std::make_shared<In::FormationChangeMessage>();
    request->SetTeamFormation(formation);
    Command<FormationChangeResponse>(
        [request, preview](MatchProtocol& protocol, auto onAnswer) {
            if (preview) {
                protocol.SendPreviewChangeFormationAsync(request, std::move(onAnswer), COMMAND_TIMEOUT_MS);
            } else {
                protocol.SendChangeFormationAsync(request, std::move(onAnswer), COMMAND_TIMEOUT_MS);
            }
        },
        [callback = std::move(callback), formation, preview](const std::shared_ptr<FormationChangeResponse>& answer) {
            FormationSlots slots;
            // Filled whenever an answer came, also when its code is a failure, so slots say
            // nothing about success. Assignment through the index lets a later entry for a player
            // replace an earlier one, and null entries are skipped.
            if (answer) {
                for (const auto& position : answer->EnumeratePlayerPositions()) {
                    if (position) slots[position->GetGuid().ToString()] = position->GetFormationSlot();
                }
            }
            if (preview) {
                // A preview is shown on the local-changes copy whatever the answer, even when none
                // came. It is set before the callback is queued, so the callback already finds the
                // new formation there.
                LiveMatch::UsersTeamWithLocalChanges().SetTactic(
                    {::Enum::Services::Team::TacticsType::TEAM_FORMATION, static_cast<std::uint32_t>(formation)});
            }
            CallbackQueue::Enqueue(callback, "ChangeFormationInternal", StatusOf(answer), std::move(slots));
        });
}

void MatchService::ChangePlayers(std::vector<std::shared_ptr<PlayerSwap>> swaps, PlayersCallback callback) {
    auto request = std::make_shared<In::PlayerChangeMessage>();
    for (auto& swap : swaps) request->AddPlayerSwaps(std::move(swap));
    Command<ResponseMessage>(
        [request](MatchProtocol& protocol, auto onAnswer) {
            protocol.SendChangePlayerAsync(request, std::move(onAnswer), COMMAND_TIMEOUT_MS);
        },
        [callback = std::move(callback)](const std::shared_ptr<ResponseMessage>& answer) {
            // The answer goes along with the status; it is null when none came, so a callback has
            // to check before reading it.
            CallbackQueue::Enqueue(callback, "ChangePlayers", StatusOf(answer), answer);
        });
}

void MatchService::SendPauseRequest(FlagCallback callback) { SendPause(true, std::move(callback)); }

void MatchService::SendUnpauseRequest(FlagCallback callback) { SendPause(false, std::move(callback)); }

}  // namespace live_match::service
