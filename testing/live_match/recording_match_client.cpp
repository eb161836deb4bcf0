/*
 * Each handler passes its own name and message to Record, which appends them to one list under the
 * lock. Notifications of different kinds therefore share a single order, the order in which the
 * handlers ran. Tests read that list through copies, so they can look at it while handlers still
 * run on another thread.
 */
#include "testing/live_match/recording_match_client.h"

#include <utility>

namespace test_kit::live_match {

using namespace KLDMatchProtocol::SimulatorOutboundProtocol;

std::vector<RecordingMatchClient::Notification> RecordingMatchClient::Notifications() const {
    std::lock_guard lock(lock_);
    // Copies the list but not the messages: the entries point at the same message objects that the
    // handlers received.
    return notifications_;
}

std::size_t RecordingMatchClient::NotificationCount() const {
    std::lock_guard lock(lock_);
    return notifications_.size();
}

// Takes both arguments by value and moves them in, so a typed message is stored as its MessageBase
// without copying the message itself. A null message would be recorded like any other.
void RecordingMatchClient::Record(std::string handler,
                                  std::shared_ptr<KLDMatchProtocol::MessageBase> message) {
    std::lock_guard lock(lock_);
    notifications_.push_back(Notification{std::move(handler), std::move(message)});
}

// The name is a plain literal that tests compare with, so renaming a handler means changing its
// string too.
void RecordingMatchClient::OnTacticChanged(std::shared_ptr<TacticChangedMessage> message) {
    Record("OnTacticChanged", std::move(message));
}
void RecordingMatchClient::OnFormationChanged(std::shared_ptr<FormationChangedMessage> message) {
    Record("OnFormationChanged", std::move(message));
}
void RecordingMatchClient::OnCardPlayed(std::shared_ptr<CardPlayedMessage> message) {
    Record("OnCardPlayed", std::move(message));
}
void RecordingMatchClient::OnCardEffectChanged(std::shared_ptr<CardEffectChangedMessage> message) {
    Record("OnCardEffectChanged", std::move(message));
}
void RecordingMatchClient::OnOpponentReaction(std::shared_ptr<OpponentReactionMessage> message) {
    Record("OnOpponentReaction", std::move(message));
}
void RecordingMatchClient::OnAdditionalTime(std::shared_ptr<AdditionalTimeMessage> message) {
    Record("OnAdditionalTime", std::move(message));
}
void RecordingMatchClient::OnEvent(std::shared_ptr<MatchEventMessage> message) {
    Record("OnEvent", std::move(message));
}
void RecordingMatchClient::OnPositionUpdate(std::shared_ptr<PositionUpdateMessage> message) {
    Record("OnPositionUpdate", std::move(message));
}
void RecordingMatchClient::OnMatchState(std::shared_ptr<MatchStateMessage> message) {
    Record("OnMatchState", std::move(message));
}
void RecordingMatchClient::OnMatchParameters(std::shared_ptr<MatchParametersMessage> message) {
    Record("OnMatchParameters", std::move(message));
}
void RecordingMatchClient::OnMatchEnd(std::shared_ptr<MatchEndMessage> message) {
    Record("OnMatchEnd", std::move(message));
}
void RecordingMatchClient::OnMatchUpdate(std::shared_ptr<MatchUpdateMessage> message) {
    Record("OnMatchUpdate", std::move(message));
}

}  // namespace test_kit::live_match
