// The translation map of the client and its fetch against the config
// service's translation route.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "client_data/translation/translation_manager.h"
#include "network/core/requests/request_base.h"
#include "network/core/status/request_status_code.h"
#include "testing/http/service_double.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::translation {
namespace {

using network::core::requests::RequestBase;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kRoute = "/api/config/gettranslation";

class TranslationManagerTest : public ::testing::Test {
protected:
    // A fresh token source is bound for each test and unbound after it, so that no test depends on
    // the one an earlier test left.
    void SetUp() override { token = test_kit::routing::FakeAccessTokenSource::Bind(); }
    void TearDown() override { token->Unbind(); }

    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& service = test_kit::routing::DefaultRoutingService();
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token;
};

// The language is one static value of the process, so the first check holds only as long as every
// earlier test has put NONE back.
TEST(TranslationSettingsTest, TheLanguageStartsAsNoneAndIsSet) {
    EXPECT_EQ(TranslationSettings::CurrentLanguage(), TranslationLanguage::NONE);
    TranslationSettings::SetCurrentLanguage(TranslationLanguage::GERMAN);
    EXPECT_EQ(TranslationSettings::CurrentLanguage(), TranslationLanguage::GERMAN);
    // As the program started, for a repeated run.
    TranslationSettings::SetCurrentLanguage(TranslationLanguage::NONE);
}

// Both threads may reach the function-local static at once; C++ lets one construct it while the
// other waits, so both see one address. Each thread writes its own array slot, and the joins order
// these writes before the reads.
TEST(TranslationManagerFirstUseTest, TwoThreadsReadingFirstGetOneMapOverEveryKey) {
    Config::TranslationMapData* seen[2] = {nullptr, nullptr};
    std::thread first([&] { seen[0] = &TranslationManager::Translation(); });
    std::thread second([&] { seen[1] = &TranslationManager::Translation(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &TranslationManager::Translation());
    EXPECT_THAT(TranslationManager::Translation().Prefixes(), ElementsAre(""));
}

// Building two getters leaves the request count at 0. Sending the first raises it to 1 and leaves
// the second NOT_SENT, so the two share no sending state.
TEST_F(TranslationManagerTest, TheGetterSendsNothingAndEachCallIsItsOwnRequest) {
    service.Route(kRoute, test_kit::routing::Envelope("[]"));
    const auto first = TranslationManager::CreateTranslationGetter({""});
    const auto second = TranslationManager::CreateTranslationGetter({""});
    EXPECT_NE(first, second);
    EXPECT_EQ(first->CurrentState(), RequestBase::State::NOT_SENT);
    EXPECT_EQ(service.RequestCount(), 0u);
    EXPECT_EQ(first->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(second->CurrentState(), RequestBase::State::NOT_SENT);
    EXPECT_EQ(service.RequestCount(), 1u);
}

// The body is compared as raw text: the field name is in lower case, the empty prefix is kept and
// the non-ASCII letter is not escaped. A token source is bound here, yet the call carries no
// Authorization header.
TEST_F(TranslationManagerTest, TheRequestCarriesThePrefixesAsTheyAre) {
    service.Route(kRoute, test_kit::routing::Envelope("[]"));
    (void)TranslationManager::CreateTranslationGetter({"", "Ability/", "Trait/Åsa"})->SendUnwrapAsync().Get();
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_THAT(requests[0].body, HasSubstr(R"("keyprefixes":["","Ability/","Trait/Åsa"])"));
    EXPECT_FALSE(requests[0].Has("Authorization"));
}

// ContentsOf turns an absent entry list into an empty one, so the null expected here shows that a
// failed call does not deliver the result of the conversion. A caller can tell "failed" from "no
// translations".
TEST_F(TranslationManagerTest, AFailedCallKeepsItsStatusAndHasNoContents) {
    service.Route(kRoute, Reply{.status = 503});
    const auto [status, contents] = TranslationManager::CreateTranslationGetter({""})->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_EQ(contents, nullptr);
}

// The four entries are a full one, one without link, one without text and one without content. The
// last must still appear, as a null in fourth place.
TEST_F(TranslationManagerTest, EachEntryGivesItsContentInOrder) {
    service.Route(kRoute, test_kit::routing::Envelope(
                              R"([{"content":{"link":{"key":"a"},"text":[{"language":2,"text":"A"}]}},)"
                              R"({"content":{"text":[{"language":2,"text":"B"}]}},)"
                              R"({"content":{"link":{"key":"c"}}},)"
                              R"({}])"));
    const auto [status, contents] = TranslationManager::CreateTranslationGetter({""})->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(contents, nullptr);
    std::vector<std::string> described;
    for (const auto& content : *contents) {
        if (content == nullptr) {
            described.push_back("absent");
            continue;
        }
        // A link without a key would read "?", so it cannot pass for a missing link; the text is
        // told apart in the same way.
        const std::string key = content->Link ? content->Link->Key.value_or("?") : "no link";
        const std::string text = content->Text && !content->Text->empty() && content->Text->front()
                                     ? content->Text->front()->Text.value_or("?")
                                     : "no text";
        described.push_back(key + " " + text);
    }
    EXPECT_THAT(described, ElementsAre("a A", "no link B", "c no text", "absent"));
}

}  // namespace
}  // namespace client_data::translation
