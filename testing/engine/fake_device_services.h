#pragma once
// Fakes of the device's services for tests, and their scoped bindings:
// stores in memory, a link opener and a sound player that record their
// calls, and a device whose answers a test sets.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/audio.h"
#include "engine/device/device_info.h"
#include "engine/device/link_opener.h"
#include "engine/device/push_permission.h"
#include "engine/loop/frame_loop.h"
#include "engine/preferences/preference_store.h"
#include "platform/time/time_span.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::engine {

class MemoryPreferenceStore final : public ::engine::MemoryBackedPreferenceStore {
public:
    void Save() override { ++saves_; }
    int SaveCount() const noexcept { return saves_; }

private:
    int saves_ = 0;
};

class MemorySecureStore final : public ::engine::SecureStore {
public:
    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;

private:
    mutable std::mutex lock_;
    std::map<std::string, std::string, std::less<>> values_;
};

class RecordingLinkOpener final : public ::engine::LinkOpener {
public:
    struct Mail {
        std::string recipient;
        std::string subject;
        std::string body;
        friend bool operator==(const Mail&, const Mail&) = default;
    };

    bool OpenUrl(std::string_view url) override;
    bool ComposeMail(std::string_view recipient, std::string_view subject, std::string_view body) override;

    const std::vector<std::string>& Urls() const noexcept { return urls_; }
    const std::vector<Mail>& Mails() const noexcept { return mails_; }
    // What later calls answer (true by default).
    void SetAnswer(bool answer) noexcept { answer_ = answer; }

private:
    std::vector<std::string> urls_;
    std::vector<Mail> mails_;
    bool answer_ = true;
};

// Records each call with the frame and the loop's time since its start.
class RecordingAudio final : public ::engine::Audio {
public:
    struct Call {
        std::string what;  // "one-shot", "music" or "stop"
        std::string clip;
        float fadeSeconds = 0.0F;
        std::int64_t frame = 0;
        platform::time::TimeSpan time;
    };

    explicit RecordingAudio(const ::engine::FrameLoop& loop) : loop_(loop) {}

    void PlayOneShot(std::string_view clipName) override { Record("one-shot", clipName, 0.0F); }
    void PlayMusic(std::string_view clipName, float fadeSeconds) override { Record("music", clipName, fadeSeconds); }
    void StopMusic() override { Record("stop", {}, 0.0F); }

    const std::vector<Call>& Calls() const noexcept { return calls_; }

private:
    void Record(std::string what, std::string_view clip, float fadeSeconds);

    const ::engine::FrameLoop& loop_;
    std::vector<Call> calls_;
};

// A device whose answers are its public fields.
class FakeDeviceInfo final : public ::engine::DeviceInfo {
public:
    ::engine::SystemLanguage language = ::engine::SystemLanguage::ENGLISH;
    std::string model = "Test Device";
    std::string operatingSystem = "Test OS 1.0";
    platform::fs::Path dataFolder = "data";
    platform::fs::Path cacheFolder = "cache";

    ::engine::SystemLanguage Language() const override { return language; }
    std::string DeviceModel() const override { return model; }
    std::string OperatingSystem() const override { return operatingSystem; }
    platform::fs::Path DataFolder() const override { return dataFolder; }
    platform::fs::Path CacheFolder() const override { return cacheFolder; }
};

// A push permission whose answers the test gives: each request waits until
// AnswerWaiting (or answers at once with `answerAtOnce`); the events are raised by
// the test, on the calling thread.
class ScriptedPushPermission final : public ::engine::PushPermission {
public:
    // Set: each request is answered with it at once.
    std::optional<bool> answerAtOnce;
    std::string token;

    void RequestPermission(Answer answered) override;
    void SetListeners(TokenListener tokenReceived, MessageListener messageReceived) override;
    std::string Token() const override { return token; }

    // Answers the waiting requests, oldest first; how many there were.
    std::size_t AnswerWaiting(bool granted);
    int Requests() const noexcept { return requests_; }
    int ListenerSettings() const noexcept { return listenerSettings_; }
    // Raises the events to the listeners set last (none: nothing).
    void RaiseToken(const std::string& newToken);
    void RaiseMessage(const std::string& message);

private:
    std::vector<::engine::PushPermission::Answer> waiting_;
    TokenListener tokenReceived_;
    MessageListener messageReceived_;
    int requests_ = 0;
    int listenerSettings_ = 0;
};

using ScopedPreferenceStore = ScopedBinding<::engine::PreferenceStore, MemoryPreferenceStore>;
using ScopedSecureStore = ScopedBinding<::engine::SecureStore, MemorySecureStore>;
using ScopedLinkOpener = ScopedBinding<::engine::LinkOpener, RecordingLinkOpener>;
using ScopedAudio = ScopedBinding<::engine::Audio, RecordingAudio>;
using ScopedDeviceInfo = ScopedBinding<const ::engine::DeviceInfo, FakeDeviceInfo>;
using ScopedPushPermission = ScopedBinding<::engine::PushPermission, ScriptedPushPermission>;

}  // namespace test_kit::engine
