#pragma once
// What the inbox tests share: the inbox service behind the program's one
// loopback double through the real routing, the config service double with
// the inbox configuration, the headless loop, message makers and a runner of
// one request up to its callback.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/inbox/inbox_manager.h"
#include "client_data/inbox/inbox_message_data.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/messages/shared.h"
#include "network/messages/asset_storage/asset_storage.h"
#include "platform/time/date_time.h"
#include "testing/client_data/headless_loop.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/player_data/service_fixture.h"
#include "testing/player_data/service_texts.h"

namespace client_data::inbox::test {

using Language = ::Enum::Shared::TranslationLanguage;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using Texts = std::vector<std::pair<Language, std::string>>;

inline const std::string kOwner = "u1";
inline const std::string kByUser = "/api/inbox/getinboxmessagebyuser/u1";
inline const std::string kRemove = "/api/inbox/removeinboxmessageforuser";
// The path of a message fetch for `ids` ("a,b").
inline std::string MessagesPath(const std::string& ids) { return "/api/inbox/getinboxmessage/" + ids; }

inline DateTime Day(int day) { return DateTime::FromCivil(2024, 3, day, 12, 0, 0, 0, DateTimeKind::Utc); }

inline std::shared_ptr<Message::Shared::TranslationContent> Content(const Texts& texts) {
    auto content = std::make_shared<Message::Shared::TranslationContent>();
    content->Text = std::make_shared<std::vector<std::shared_ptr<Message::Shared::TranslationLanguageText>>>();
    for (const auto& [language, text] : texts) {
        auto entry = std::make_shared<Message::Shared::TranslationLanguageText>();
        entry->Language = language;
        entry->Text = text;
        content->Text->push_back(std::move(entry));
    }
    return content;
}

// A message with the given fields; title and content from `title` and `text`.
inline std::shared_ptr<InboxMessageResponse> Message(std::string id, std::optional<std::string> targetId,
                                                     DateTime date = Day(1), const Texts& title = {},
                                                     const Texts& text = {},
                                                     std::optional<std::string> imagePath = std::nullopt) {
    auto message = std::make_shared<InboxMessageResponse>();
    message->Identifier = std::move(id);
    message->TargetId = std::move(targetId);
    message->Date = date;
    message->Title = Content(title);
    message->Content = Content(text);
    if (imagePath) {
        message->ImageResource = std::make_shared<Message::Services::AssetStorage::AssetLink>();
        message->ImageResource->Path = std::move(imagePath);
    }
    return message;
}

using Messages = std::vector<std::shared_ptr<InboxMessageResponse>>;

// Every entry leaves the process-wide map.
inline void ForgetMessages() {
    std::vector<std::string> ids;
    for (const auto& entry : InboxManager::InboxMessages()->GetAll()) ids.push_back(entry->Key());
    InboxManager::InboxMessages()->TryRemove(ids);
}
using test_kit::player_data::Answer;

class InboxTest : public test_kit::player_data::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        network::cache::registry::CacheManager::ClearAllCaches();
        ForgetMessages();
        InboxManager::SetMyInbox(nullptr);
        callbacks::MyIdentifier::Clear();
        translation::TranslationSettings::SetCurrentLanguage(Language::NONE);
        Config::InboxConfig::Clear();
        auto document = std::make_shared<Config::InboxConfigResponse>();
        document->DefaultLanguage = Language::FRENCH;
        config.Answer<Config::InboxConfig>(document);
    }
    void TearDown() override {
        loop.RunWorkers();
        InboxManager::SetMyInbox(nullptr);
        callbacks::MyIdentifier::Clear();
        translation::TranslationSettings::SetCurrentLanguage(Language::NONE);
        ServiceTest::TearDown();
    }

    // Signs "u1" in with a new inbox of "u1" whose fetch answers `messages`.
    std::shared_ptr<InboxMessageUserData> SignIn(const Messages& messages) {
        service.Route(kByUser, Answer(messages));
        callbacks::MyIdentifier::Set(kOwner);
        auto inbox = network::cache::entry::MakeEntry<InboxMessageUserData>(kOwner);
        InboxManager::SetMyInbox(inbox);
        return inbox;
    }

    // Runs the loop until `task` has completed, and its result.
    template <class T>
    T Await(const platform::async::Task<T>& task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        loop.RunWorkers();
        return task.Get();
    }

    // The ids the inbox holds, in its order.
    std::vector<std::string> Members(const std::shared_ptr<InboxMessageUserData>& inbox) {
        const auto [status, owned] = Await(inbox->GetItemsAsync(false, false));
        EXPECT_TRUE(status.IsSuccess());
        std::vector<std::string> ids;
        if (owned) {
            for (const auto& entry : *owned) ids.push_back(entry->Key());
        }
        return ids;
    }

    // Starts a request and runs the loop until its callback has run: the
    // arguments of its one call, which ran on this thread, the main thread,
    // and not inside the request function.
    template <class... Args, class Start>
    std::tuple<std::decay_t<Args>...> Run(Start start) {
        test_kit::client_data::CallbackRecorder<Args...> recorder;
        start(recorder.Callback());
        EXPECT_EQ(recorder.Count(), 0u) << "the callback waits for the pump";
        EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        loop.RunWorkers();
        const auto calls = recorder.Calls();
        EXPECT_EQ(calls.size(), 1u);
        if (calls.empty()) return {};
        EXPECT_EQ(calls.front().thread, std::this_thread::get_id());
        return calls.front().arguments;
    }

    test_kit::client_data::HeadlessLoop loop;
    test_kit::config::ConfigServiceDouble config;
    const std::unique_ptr<test_kit::config::ConfigUser> user = test_kit::config::ConfigUser::SignedIn("tok", "tags");
};

}  // namespace client_data::inbox::test
