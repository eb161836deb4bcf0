/*
 * Runs the fetching translation map against a fake translation service and prepared configuration
 * documents. The service records the prefix list of each fetch, so a test can tell how often the
 * map fetched and with which list. Time comes from a manual clock that tests move by hand, which
 * makes the age of a held map exact. Whether a map was reloaded is judged by comparing result
 * pointers. The cases cover age and reloading, widening the prefix list, malformed answers,
 * failures and two threads widening at once.
 */
#include "network/config/translation/translation_map_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/translation.h"
#include "network/config/platform/translation_document.h"
#include "network/core/status/request_status_code.h"
#include "platform/time/clock.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/logging/log_capture.h"

namespace Config {
namespace {

using Message::Shared::TranslationContent;
using Message::Shared::TranslationLanguageText;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::config::ConfigServiceDouble;
using test_kit::config::ConfigUser;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using Language = Enum::Shared::TranslationLanguage;

// Passing no key still creates the link, only without a key in it. Tests that need a missing link
// or missing texts clear those fields afterwards.
std::shared_ptr<TranslationContent> EntryOf(std::optional<std::string> key, const std::string& english) {
    auto entry = std::make_shared<TranslationContent>();
    entry->Link = std::make_shared<Message::Shared::TranslationLink>();
    entry->Link->Key = std::move(key);
    auto text = std::make_shared<TranslationLanguageText>();
    text->Language = Language::ENGLISH;
    text->Text = english;
    entry->Text = std::make_shared<std::vector<std::shared_ptr<TranslationLanguageText>>>(
        std::vector<std::shared_ptr<TranslationLanguageText>>{text});
    return entry;
}

// The translation request: answers the entries under the asked prefixes and records each ask.
class TranslationService {
public:
    // The callback holds a plain pointer to this service, so the service must outlive the maps
    // that use it. In the fixture it is a member while the maps are locals of the tests. The lock
    // is needed because the concurrency test fetches from two threads.
    TranslationMapData::GetTranslation Callback() {
        return [this](const PrefixList& prefixes) {
            std::lock_guard lock(mutex_);
            asked_.push_back(prefixes);
            auto answered = std::make_shared<std::vector<std::shared_ptr<TranslationContent>>>();
            for (const auto& entry : entries_) {
                // A null entry, or one without a link or key, cannot be matched to a prefix. It is
                // answered to every ask, so that malformed entries reach the map under test.
                const auto* key = entry && entry->Link && entry->Link->Key ? &*entry->Link->Key : nullptr;
                if (!key || TranslationPrefixes::HasPrefix(prefixes, *key)) answered->push_back(entry);
            }
            // The entries go along even when the status is a failure, so a test that sees no
            // result shows that the status decided it.
            return TranslationMapData::ContentRequest::ToResult(status_, answered);
        };
    }
    void Add(std::shared_ptr<TranslationContent> entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    // Stays in force until it is called again; passing SUCCESS ends the failure.
    void Fail(RequestStatus status) {
        std::lock_guard lock(mutex_);
        status_ = std::move(status);
    }
    // Returns a copy taken under the lock, so the caller can inspect it while other fetches add to
    // the list.
    std::vector<PrefixList> Asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<TranslationContent>> entries_;
    // Fetches succeed unless a test sets something else.
    RequestStatus status_ = RequestStatus::SUCCESS;
    // One element per fetch, in order. The size is therefore the number of fetches, and the last
    // element is the list used most recently.
    std::vector<PrefixList> asked_;
};

class TranslationMapDataTest : public ::testing::Test {
protected:
    // Each test starts with a five-minute pause for missing translations and three keys in three
    // folders. Two of the folders share the parent "ui" and the third shares nothing with them,
    // which is what the widening cases build on.
    TranslationMapDataTest() {
        LogCapture::Instance().Clear();
        AnswerDocuments(5);
        translations.Add(EntryOf("ui/shop/title", "Shop"));
        translations.Add(EntryOf("ui/menu/title", "Menu"));
        translations.Add(EntryOf("match/events/goal", "Goal"));
    }
    // The documents are held by their classes, not by the fixture, so they would otherwise outlast
    // the test.
    ~TranslationMapDataTest() override { ClearDocuments(); }

    static void ClearDocuments() {
        ClientConfig::Clear();
        InboxConfig::Clear();
        TranslationConfig::Clear();
    }

    // The documents of the fetch, with the pause for missing translations in minutes.
    void AnswerDocuments(double minutes) {
        // One test calls this again for each row with another pause, so the documents held from
        // the row before have to go first.
        ClearDocuments();
        auto client = std::make_shared<ClientConfigResponse>();
        client->Cache->TranslationMissingRequestMinutesMin = minutes;
        config.Answer<ClientConfig>(client);
        auto inbox = std::make_shared<InboxConfigResponse>();
        inbox->DefaultLanguage = Language::ENGLISH;
        config.Answer<InboxConfig>(inbox);
        config.Answer<TranslationConfig>(std::make_shared<TranslationConfigResponse>());
    }

    // A missing prefix is passed on as given; a map built from nothing else starts with an empty
    // list.
    std::unique_ptr<TranslationMapData> MapOf(std::vector<std::optional<std::string>> prefixes) {
        return std::make_unique<TranslationMapData>(translations.Callback(), prefixes);
    }

    // Blocks until the request is done and returns its status together with the map. The map is
    // null when the request failed.
    static TranslationMapData::MapResult Send(const std::shared_ptr<TranslationMapData::MapRequest>& request) {
        return request->SendUnwrapAsync().Get();
    }

    // The clock is declared before the override that refers to it. Members are destroyed in
    // reverse order, so the override ends while the clock still exists.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
    ConfigServiceDouble config;
    std::unique_ptr<ConfigUser> user = ConfigUser::SignedIn("tok", "tags");
    TranslationService translations;
};

TEST_F(TranslationMapDataTest, TheEmptyPrefixFetchesEveryKeyAndReloadsOnlyWhenOld) {
    auto map = MapOf({""});
    EXPECT_EQ(map->Prefixes(), PrefixList{""});
    const auto [status, first] = Send(map->Get());
    ASSERT_EQ(status, RequestStatusCode::OK);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Translation().size(), 3u);
    EXPECT_EQ(first->GetTextSafe("match/events/goal", Language::ENGLISH), "Goal");
    ASSERT_TRUE(first->Configs().Value1());
    EXPECT_EQ(first->Configs().Value1()->DefaultLanguage, Language::ENGLISH);
    EXPECT_THAT(translations.Asked(), ElementsAre(PrefixList{""}));

    // Four minutes is less than the pause of five, so the missing key gets the held map back, the
    // very same object, and no fetch takes place.
    clock.SetUtcNow(clock.UtcNow() + TimeSpan::FromMinutes(4));
    EXPECT_EQ(Send(map->Get({"ui/new/key"})).second, first);  // covered and recent
    EXPECT_EQ(translations.Asked().size(), 1u);

    // Now the map is exactly five minutes old, and that already counts as old enough.
    clock.SetUtcNow(clock.UtcNow() + TimeSpan::FromMinutes(1));
    const auto [reloadStatus, reloaded] = Send(map->Get({"ui/new/key"}));
    EXPECT_EQ(reloadStatus, RequestStatusCode::OK);
    EXPECT_NE(reloaded, first);
    // The second fetch asks for the same list: the empty prefix covers "ui/new/key", so there is
    // nothing to widen.
    EXPECT_THAT(translations.Asked(), ElementsAre(PrefixList{""}, PrefixList{""}));
    EXPECT_EQ(map->Prefixes(), PrefixList{""});
}

TEST_F(TranslationMapDataTest, ACoveredMissingKeyReloadsOnceTheMapIsOlderThanThePause) {
    // Each map is two minutes old when the missing key is asked for. A pause of 2 reloads because
    // reaching it is enough; 2.5 does not.
    const struct {
        double minutes;
        bool reloads;
    } cases[] = {{5, false}, {1, true}, {2, true}, {2.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        AnswerDocuments(c.minutes);
        auto map = MapOf({"ui/shop"});
        const auto held = Send(map->Get()).second;
        ASSERT_TRUE(held);
        // The clock keeps advancing over the rows, but each row has just fetched its own map, so
        // the age is two minutes each time.
        clock.SetUtcNow(clock.UtcNow() + TimeSpan::FromMinutes(2));
        // The service keeps its records over all rows, so only the difference counts. It is taken
        // after the first fetch, which leaves 0 or 1.
        const auto before = translations.Asked().size();
        const auto [status, result] = Send(map->Get({"ui/shop/new"}));
        EXPECT_EQ(status, RequestStatusCode::OK);
        EXPECT_EQ(result != held, c.reloads);
        EXPECT_EQ(translations.Asked().size() - before, c.reloads ? 1u : 0u);
        // Holds with and without a reload: a covered key may cause another fetch but does not
        // alter the list.
        EXPECT_EQ(translations.Asked().back(), PrefixList{"ui/shop"});
        EXPECT_EQ(map->Prefixes(), PrefixList{"ui/shop"});
    }
}

TEST_F(TranslationMapDataTest, UncoveredKeysWidenTheListAndReloadOnce) {
    // The map starts with "ui/shop". The folder "ui/menu" shares the parent "ui" with it, so the
    // two merge into "ui". "match/events" shares no folder, so it is added beside the old prefix
    // and stands before it in the list. The fetch counts include the first one, so 1 means that
    // the keys caused none.
    const struct {
        std::vector<std::optional<std::string>> keys;
        PrefixList stored;
        std::size_t fetches;
    } cases[] = {
        {{"ui/menu/title"}, {"ui"}, 2},
        {{"ui/menu/title", "ui/shop/old"}, {"ui"}, 2},  // the second is covered by the first one's widening
        {{"match/events/goal"}, {"match/events", "ui/shop"}, 2},
        {{"ui/shop/title"}, {"ui/shop"}, 1},  // held: nothing to do
        {{std::nullopt}, {"ui/shop"}, 1},
        {{"toplevel"}, {""}, 2},  // a key without a folder widens to every key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.front());
        auto map = MapOf({"ui/shop"});
        const auto before = translations.Asked().size();
        ASSERT_EQ(Send(map->Get()).first, RequestStatusCode::OK);
        const auto [status, result] = Send(map->Get(c.keys));
        EXPECT_EQ(status, RequestStatusCode::OK);
        ASSERT_TRUE(result);
        // The stored list and the one in the returned map must agree; otherwise the map would
        // claim keys it was not fetched for, or miss some that it holds.
        EXPECT_EQ(map->Prefixes(), c.stored);
        EXPECT_EQ(result->Prefixes(), c.stored);
        EXPECT_EQ(translations.Asked().size() - before, c.fetches);
        EXPECT_EQ(translations.Asked().back(), c.stored);
        // Whatever the widening did, keys under the original prefix are still covered, including
        // in the rows where "ui/shop" itself is gone from the list.
        EXPECT_TRUE(map->HasPrefix("ui/shop/x"));
    }
}

TEST_F(TranslationMapDataTest, WithoutPrefixesAnEmptyMapIsServedWithoutAFetch) {
    // A missing prefix is dropped, which leaves an empty list. That is the opposite of the prefix
    // "", which covers all keys.
    auto map = MapOf({std::nullopt});
    const auto [status, result] = Send(map->Get());
    EXPECT_EQ(status, RequestStatusCode::OK);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Prefixes().empty());
    EXPECT_TRUE(result->Translation().empty());
    // Serving the empty map does not bring in the documents either.
    EXPECT_FALSE(result->Configs().Value1());
    EXPECT_TRUE(translations.Asked().empty());
    // With no prefixes nothing is covered, not even the empty key.
    EXPECT_FALSE(map->HasPrefix(""));

    // A missing key starts the list.
    const auto widened = Send(map->Get({"ui/menu/title"})).second;
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->GetTextSafe("ui/menu/title", Language::ENGLISH), "Menu");
    // Only one fetch in total, and for the folder of the key: with no other prefix to merge with,
    // "ui/menu" is stored as it is.
    EXPECT_THAT(translations.Asked(), ElementsAre(PrefixList{"ui/menu"}));
}

TEST_F(TranslationMapDataTest, ReloadDropsTheHeldMapAtOnce) {
    auto map = MapOf({"ui"});
    const auto held = Send(map->Get()).second;
    // The clock has not moved, so age cannot be the reason for the new map. The entry is added
    // after the request is made but before it is sent, and its text is found below, so the fetch
    // happens on sending.
    auto request = map->Reload();
    translations.Add(EntryOf("ui/new", "New"));
    const auto [status, reloaded] = Send(request);
    EXPECT_EQ(status, RequestStatusCode::OK);
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, held);
    EXPECT_EQ(reloaded->GetTextSafe("ui/new", Language::ENGLISH), "New");
    EXPECT_EQ(map->Cache().Name(), "TranslationMapData");
}

TEST_F(TranslationMapDataTest, EntriesWithoutKeyOrTextsAreSkipped) {
    // This entry has a key under the asked prefix and is answered like a good one; only its
    // missing texts keep it out of the map.
    auto noText = EntryOf("ui/shop/notext", "x");
    noText->Text = nullptr;
    auto noLink = EntryOf("ui/shop/nolink", "x");
    noLink->Link = nullptr;
    translations.Add(noText);
    translations.Add(noLink);
    translations.Add(EntryOf(std::nullopt, "x"));
    translations.Add(nullptr);
    auto map = MapOf({"ui/shop"});
    const auto [status, result] = Send(map->Get());
    EXPECT_EQ(status, RequestStatusCode::OK);
    ASSERT_TRUE(result);
    // Five entries are answered, and the valid one is kept. Malformed entries are left out without
    // failing the fetch, unlike a repeated key, which fails it.
    EXPECT_EQ(result->Translation().size(), 1u);
    EXPECT_TRUE(result->Translation().contains("ui/shop/title"));
}

TEST_F(TranslationMapDataTest, FailuresEndWithTheirStatusAndNoResult) {
    {
        SCOPED_TRACE("the translation request fails");
        // The map must pass on the service's own status rather than a general one.
        translations.Fail(RequestStatus(RequestStatusCode::HttpServiceUnavailable));
        auto map = MapOf({""});
        const auto [status, result] = Send(map->Get());
        EXPECT_EQ(status, RequestStatusCode::HttpServiceUnavailable);
        EXPECT_FALSE(result);
        translations.Fail(RequestStatus::SUCCESS);
        EXPECT_EQ(Send(map->Get()).first, RequestStatusCode::OK);  // nothing was stored
    }
    {
        SCOPED_TRACE("a key arrives twice");
        // Removes earlier lines, so the error found below was logged by this block.
        LogCapture::Instance().Clear();
        // The fixture already added this key, so the answer now holds it twice. The whole fetch is
        // rejected instead of one text being picked, and the log names the key.
        translations.Add(EntryOf("ui/shop/title", "Again"));
        auto map = MapOf({"ui/shop"});
        const auto [status, result] = Send(map->Get());
        EXPECT_EQ(status, RequestStatusCode::BadResponse);
        EXPECT_FALSE(result);
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR), ::testing::Contains(HasSubstr("ui/shop/title")));
    }
    {
        SCOPED_TRACE("nobody signed in");
        // Drops the documents obtained for the signed-in user before that user goes, so the fetch
        // cannot be served from them.
        ClearDocuments();
        user.reset();
        const auto nobody = ConfigUser::Nobody();
        auto map = MapOf({""});
        const auto before = translations.Asked().size();
        const auto [status, result] = Send(map->Get());
        EXPECT_EQ(status, RequestStatusCode::HttpUnauthorized);
        EXPECT_FALSE(result);
        // The fetch ended before the translation request was made.
        EXPECT_EQ(translations.Asked().size(), before);
    }
}

TEST(TranslationMapDataRulesTest, TheDecisionOfAFetchedMap) {
    // The override has to be in place before the map is built, so that its age is counted on the
    // manual clock: moving it by two minutes makes the map two minutes old.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    const TranslationMapDataResult result(TranslationMapDataResult::Documents(), PrefixList{"ui/shop"});
    clock.SetUtcNow(clock.UtcNow() + TimeSpan::FromMinutes(2));
    // The same covered key at the same age gives both outcomes: 2 minutes is below a pause of 5,
    // so the held map stays, and above a pause of 1, so the existing list is fetched again.
    EXPECT_EQ(TranslationMapData::AddPrefix(result, "ui/shop", 5).first, PrefixAddResult::EXIT_EXISTING);
    EXPECT_EQ(TranslationMapData::AddPrefix(result, "ui/shop", 1).first, PrefixAddResult::FETCH_EXISTING);
    // A key that is not covered does not wait for the pause: the map is still younger than 5
    // minutes, yet a fetch is due, with the list widened to the common parent.
    const auto [decision, list] = TranslationMapData::AddPrefix(result, "ui/menu", 5);
    EXPECT_EQ(decision, PrefixAddResult::FETCH_ADDED);
    EXPECT_EQ(list, PrefixList{"ui"});
    // The path is cut at its last separator, and the backslash before it is kept as it stands.
    EXPECT_EQ(TranslationMapData::GetPathParent("a\\b/c", false), "a\\b");
    EXPECT_TRUE(TranslationMapData::HasPrefix(PrefixList{""}, "x"));
}

// Adds nothing to the fixture; the separate suite name lets the threaded test be selected or left
// out by a test filter.
class TranslationMapDataConcurrencyTest : public TranslationMapDataTest {};

TEST_F(TranslationMapDataConcurrencyTest, ConcurrentWideningsAllSurvive) {
    translations.Add(EntryOf("club/arena/name", "Arena"));
    // Thread timing differs from run to run, so several rounds, each with a new map, give the two
    // widenings more chances to overlap.
    for (int round = 0; round < 8; ++round) {
        auto map = MapOf({"ui/shop"});
        ASSERT_EQ(Send(map->Get()).first, RequestStatusCode::OK);
        std::vector<std::thread> threads;
        for (const char* key : {"match/events/goal", "club/arena/name"})
            threads.emplace_back([&map, key] { EXPECT_EQ(Send(map->Get({key})).first, RequestStatusCode::OK); });
        // The threads refer to the map of this round, so they must end before it is destroyed.
        for (auto& thread : threads) thread.join();
        // Both threads start from "ui/shop" and add a folder of their own. If one stored a list
        // based on a stale copy, the other's folder would be missing. Only the content is
        // compared, not the order.
        EXPECT_THAT(map->Prefixes(), UnorderedElementsAre("club/arena", "match/events", "ui/shop"));
        // The last reload fetched with the widened list (a later fetch may be needed when the two overlapped).
        const auto [status, result] = Send(map->Get({"match/events/goal", "club/arena/name"}));
        ASSERT_EQ(status, RequestStatusCode::OK);
        EXPECT_EQ(result->GetTextSafe("club/arena/name", Language::ENGLISH), "Arena");
        EXPECT_EQ(result->GetTextSafe("match/events/goal", Language::ENGLISH), "Goal");
    }
}

}  // namespace
}  // namespace Config
