/*
 * Builds two tables that let one test loop cover the protocol: Calls() has a row per client
 * request and Notifications() a row per message pushed by the simulator. Each row hides the
 * concrete message types behind std::function, so a loop sees just MatchClientBase,
 * ScriptedSimulator and base class answers. A formation row is meant to be answered with
 * FormationReply, and ExpectAnswerClass then checks the answer the client handed out against the
 * row's formation flag. The rows own their requests through captured shared pointers, so they
 * outlive the function that built them.
 */
#pragma once
// For the tests of the two ends: every call in both forms with its ids and
// answer class, and every notification with its handler.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "network/link/protocol/message_classes.h"
#include "live_match/services/match_client_base.h"
#include "testing/client_data/headless_loop.h"
#include "testing/live_match/scripted_simulator.h"

namespace KLDMatchProtocol::services_test {

using namespace SimulatorInboundProtocol;
using namespace SimulatorOutboundProtocol;
using Enum::Services::Player::FormationSlot;
using Enum::Services::Team::TacticsType;
using Enum::Services::Team::TeamFormation;
using SimulatorShared::ReactionType;
using SimulatorShared::ResponseCode;
using SimulatorShared::TacticsMessage;
using SimulatorShared::UserInputMessage;
using test_kit::live_match::Reply;
using test_kit::live_match::ScriptedSimulator;
using Outcomes =
    test_kit::client_data::CallbackRecorder<MsgStatusCode, std::shared_ptr<ResponseMessage>>;

// Shared by the reply, the player swap in Calls and the check in ExpectAnswerClass, so the
// expected id can't drift from the one sent.
inline const Guid kPlayer("00000000000000000000abcd");

// The reply that the formation calls' answers are checked against.
inline Reply FormationReply(ResponseCode code) {
    // Exactly one position: ExpectAnswerClass requires a count of 1 and this slot, so the two
    // change together.
    return Reply{code, {{kPlayer, FormationSlot::GOALKEEPER}}};
}

// One call in both forms, typed only by its answer's base class.
struct CallCase {
    std::string name;
    // Both ids are copied from the call's Rpc type when Calls() builds the row.
    std::uint32_t requestId;
    std::uint32_t responseId;
    bool formation;   // answered with a FormationChangeResponse
    bool emptyBody;   // a request without fields
    // Starts the call and returns the status of the send; the outcome itself arrives later through
    // the recorder's callback.
    std::function<MsgStatusCode(MatchClientBase&, Outcomes&)> callback;
    // Returns the call's status and hands the answer out through the reference, as a base class
    // pointer even for the formation calls.
    std::function<MsgStatusCode(MatchClientBase&, std::shared_ptr<ResponseMessage>&)> wait;
};

// Makes a new message on each use, so the two forms of a formation call, and repeated runs of one
// row, don't share a request as the other rows do.
inline std::shared_ptr<FormationChangeMessage> Formation() {
    auto request = std::make_shared<FormationChangeMessage>();
    request->SetTeamFormation(TeamFormation::FORMATION_433);
    return request;
}

// The waiting forms of the formation calls hand out a FormationChangeResponse.
template <class Send>
MsgStatusCode WaitFormation(Send send, std::shared_ptr<ResponseMessage>& response) {
    // A reference to a shared pointer of the base class can't bind to the derived out parameter,
    // so the answer lands in this local first and is then converted. The copy is made whatever the
    // status: if the call leaves the local null, the caller's earlier pointer is replaced by null
    // too.
    std::shared_ptr<FormationChangeResponse> formation;
    const MsgStatusCode status = send(formation);
    response = formation;
    return status;
}

// The requests are built once here and the lambdas capture the shared pointers by value. Both
// forms of a row, and copies of that row, therefore send the same object, so a test that alters it
// would alter later sends as well.
inline std::vector<CallCase> Calls() {
    auto tactic = std::make_shared<TacticChangeMessage>();
    auto setting = std::make_shared<TacticsMessage>();
    setting->SetType(TacticsType::PRESSURE);
    setting->SetValue(2);
    tactic->AddNewTactics(setting);
    auto swap = std::make_shared<PlayerChangeMessage>();
    // Sets the outgoing player alone; the rest of the pair keeps its defaults.
    auto pair = std::make_shared<PlayerChangeMessage::PlayerSwap>();
    pair->SetOutPlayerGuid(kPlayer);
    swap->AddPlayerSwaps(pair);
    auto card = std::make_shared<CardPlayMessage>();
    card->SetCardGuid("card-1");
    auto reaction = std::make_shared<ReactionMessage>();
    reaction->SetReaction(ReactionType::VENDUTO);
    // One object serves both pause and resume, the two rows marked as having an empty body.
    const auto input = std::make_shared<UserInputMessage>();
    const std::int32_t ms = ServiceBase::DEFAULT_TIMEOUT_MS;
    // Rows are filled by position. The two flags are neighbours of the same type, first formation
    // and then emptyBody, so swapping them would still compile.
    return {
        {"change tactic", ChangeTacticRpc::REQUEST_ID, ChangeTacticRpc::RESPONSE_ID, false, false,
         [=](MatchClientBase& c, Outcomes& o) { return c.SendChangeTacticAsync(tactic, o.Callback(), ms); },
         [=](MatchClientBase& c, std::shared_ptr<ResponseMessage>& r) {
             return c.SendChangeTactic(tactic, r, ms);
         }},
        {"change player", ChangePlayerRpc::REQUEST_ID, ChangePlayerRpc::RESPONSE_ID, false, false,
         [=](MatchClientBase& c, Outcomes& o) { return c.SendChangePlayerAsync(swap, o.Callback(), ms); },
         [=](MatchClientBase& c, std::shared_ptr<ResponseMessage>& r) {
             return c.SendChangePlayer(swap, r, ms);
         }},
        {"change formation", ChangeFormationRpc::REQUEST_ID, ChangeFormationRpc::RESPONSE_ID, true,
         false,
         [=](MatchClientBase& c, Outcomes& o) {
             return c.SendChangeFormationAsync(Formation(), o.Callback(), ms);
         },
         [=](MatchClientBase& c, std::shared_ptr<ResponseMessage>& r) {
             // The generic parameter becomes the shared pointer to FormationChangeResponse
             // declared in WaitFormation. Capturing by reference works because the lambda is
             // called before WaitFormation returns.
             return WaitFormation([&](auto& f) { return c.SendChangeFormation(Formation(), f, ms); }, r);
         }},
        {"preview formation", PreviewChangeFormationRpc::REQUEST_ID,
         PreviewChangeFormationRpc::RESPONSE_ID, true, false,
         [=](MatchClientBase& c, Outcomes& o) {
             return c.SendPreviewChangeFormationAsync(Formation(), o.Callback(), ms);
         },
         [=](MatchClientBase& c, std::shared_ptr<ResponseMessage>& r) {
             return WaitFormation(
                 [&](auto& f) { return c.SendPreviewChangeFormation(Formation(), f, ms); }, r);
         }},
        {"play card", PlayCardRpc::REQUEST_ID, PlayCardRpc::RESPONSE_ID, false, false,
         [=](MatchClientBase& c, Outcomes& o) { return c.SendPlayCardAsync(card, o.Callback(), ms); },
         [=](MatchClientBase& c, std::shared_ptr<ResponseMessage>& r) {
             return c.SendPlayCard(card, r, ms);
         }},
        {"reaction", ReactionRpc::REQUEST_ID, ReactionRpc::RESPONSE_ID, false, false,
         [=](MatchClientBase& c, Outcomes& o) { return c.SendReactionAsync(reaction, o.Callback(), ms); },
         [=](MatchClientBase& c, std::shared_ptr<ResponseMessage>& r) {
             return c.SendReaction(reaction, r, ms);
         }},
        {"pause", PauseRequestRpc::REQUEST_ID, PauseRequestRpc::RESPONSE_ID, false, true,
         [=](MatchClientBase& c, Outcomes& o) { return c.SendPauseRequestAsync(input, o.Callback(), ms); },
         [=](MatchClientBase& c, std::shared_ptr<ResponseMessage>& r) {
             return c.SendPauseRequest(input, r, ms);
         }},
        {"resume", UnpauseRequestRpc::REQUEST_ID, UnpauseRequestRpc::RESPONSE_ID, false, true,
         [=](MatchClientBase& c, Outcomes& o) {
             return c.SendUnpauseRequestAsync(input, o.Callback(), ms);
         },
         [=](MatchClientBase& c, std::shared_ptr<ResponseMessage>& r) {
             return c.SendUnpauseRequest(input, r, ms);
         }},
    };
}

// A failed ASSERT leaves this helper alone, not the test that called it; the caller goes on with
// its next statement.
inline void ExpectAnswerClass(const std::shared_ptr<ResponseMessage>& answer, const CallCase& c) {
    ASSERT_NE(answer, nullptr);
    if (c.formation) {
        const auto* formation = dynamic_cast<const FormationChangeResponse*>(answer.get());
        ASSERT_NE(formation, nullptr);
        // Checked as an ASSERT since the next lines read index 0, which an empty list doesn't
        // have.
        ASSERT_EQ(formation->NumPlayerPositions(), 1u);
        EXPECT_EQ(formation->GetPlayerPositions(0)->GetGuid(), kPlayer);
        EXPECT_EQ(formation->GetPlayerPositions(0)->GetFormationSlot(), FormationSlot::GOALKEEPER);
    } else {
        // typeid looks at the object's real class and needs an exact match, so a
        // FormationChangeResponse sent for a plain call fails here, although it also is a
        // ResponseMessage.
        const ResponseMessage& plain = *answer;
        EXPECT_EQ(typeid(plain), typeid(ResponseMessage));
    }
}

struct NotificationCase {
    // Plain text, so the compiler doesn't notice when a handler is renamed.
    std::string handler;
    std::uint32_t requestId;
    std::function<MsgStatusCode(ScriptedSimulator&)> send;
    // Tells whether a received message is exactly the class that send puts out; a derived class
    // doesn't pass.
    std::function<bool(const MessageBase&)> isItsClass;
};

template <class M>
NotificationCase Case(std::string handler, std::uint32_t requestId) {
    // The message type is fixed by the template argument, so neither lambda captures anything, and
    // each send makes a fresh default message.
    return {std::move(handler), requestId,
            [](ScriptedSimulator& s) { return s.Notify(std::make_shared<M>()); },
            [](const MessageBase& m) { return typeid(m) == typeid(M); }};
}

// Class, handler name and id are paired by hand: Case compiles with an id of another call, so a
// mismatch shows up only when the tests run.
inline std::vector<NotificationCase> Notifications() {
    return {
        Case<TacticChangedMessage>("OnTacticChanged", TacticChangedRpc::REQUEST_ID),
        Case<FormationChangedMessage>("OnFormationChanged", FormationChangedRpc::REQUEST_ID),
        Case<CardPlayedMessage>("OnCardPlayed", CardPlayedRpc::REQUEST_ID),
        Case<CardEffectChangedMessage>("OnCardEffectChanged", CardEffectChangedRpc::REQUEST_ID),
        Case<OpponentReactionMessage>("OnOpponentReaction", OpponentReactionRpc::REQUEST_ID),
        Case<AdditionalTimeMessage>("OnAdditionalTime", AdditionalTimeRpc::REQUEST_ID),
        Case<MatchEventMessage>("OnEvent", EventRpc::REQUEST_ID),
        Case<PositionUpdateMessage>("OnPositionUpdate", PositionUpdateRpc::REQUEST_ID),
        Case<MatchStateMessage>("OnMatchState", MatchStateRpc::REQUEST_ID),
        Case<MatchParametersMessage>("OnMatchParameters", MatchParametersRpc::REQUEST_ID),
        Case<MatchEndMessage>("OnMatchEnd", MatchEndRpc::REQUEST_ID),
        Case<MatchUpdateMessage>("OnMatchUpdate", MatchUpdateRpc::REQUEST_ID),
    };
}

}  // namespace KLDMatchProtocol::services_test
