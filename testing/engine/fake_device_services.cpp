#include "testing/engine/fake_device_services.h"

namespace test_kit::engine {

std::optional<std::string> MemorySecureStore::Get(std::string_view key) const {
    std::lock_guard guard(lock_);
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void MemorySecureStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard guard(lock_);
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemorySecureStore::Delete(std::string_view key) {
    std::lock_guard guard(lock_);
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

bool RecordingLinkOpener::OpenUrl(std::string_view url) {
    urls_.emplace_back(url);
    return answer_;
}

bool RecordingLinkOpener::ComposeMail(std::string_view recipient, std::string_view subject, std::string_view body) {
    mails_.push_back({std::string(recipient), std::string(subject), std::string(body)});
    return answer_;
}

void RecordingAudio::Record(std::string what, std::string_view clip, float fadeSeconds) {
    calls_.push_back({std::move(what), std::string(clip), fadeSeconds, loop_.FrameCount(), loop_.TimeSinceStart()});
}

void ScriptedPushPermission::RequestPermission(::engine::PushPermission::Answer answered) {
    ++requests_;
    if (answerAtOnce) {
        if (answered) answered(*answerAtOnce);
        return;
    }
    waiting_.push_back(std::move(answered));
}

void ScriptedPushPermission::SetListeners(TokenListener tokenReceived, MessageListener messageReceived) {
    ++listenerSettings_;
    tokenReceived_ = std::move(tokenReceived);
    messageReceived_ = std::move(messageReceived);
}

std::size_t ScriptedPushPermission::AnswerWaiting(bool granted) {
    std::vector<::engine::PushPermission::Answer> answering;
    answering.swap(waiting_);
    for (const auto& answered : answering) {
        if (answered) answered(granted);
    }
    return answering.size();
}

void ScriptedPushPermission::RaiseToken(const std::string& newToken) {
    token = newToken;
    if (tokenReceived_) tokenReceived_(newToken);
}

void ScriptedPushPermission::RaiseMessage(const std::string& message) {
    if (messageReceived_) messageReceived_(message);
}

}  // namespace test_kit::engine
