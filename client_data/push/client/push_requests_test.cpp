// The push registration requests end to end against the loopback service.

#include "client_data/push/client/push_requests.h"
#include "client_data/push/client/push_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/translation/translation_manager.h"
#include "testing/client_data/headless_loop.h"
#include "testing/http/service_double.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::push {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::client_data::CallbackRecorder;
using ::testing::HasSubstr;
using ::testing::Not;
using Language = Enum::Shared::TranslationLanguage;

// Used both to register the reply and to filter the recorded requests, so the two cannot drift
// apart.
const std::string kPatch = "/api/push/patchdevicetoken";

test_kit::http::ServiceDouble& Service() {
    return testing_support::ClusterService();
}

class PushRequestsTest : public ::testing::Test {
protected:
    // The reply is registered after the reset, so it is the one in place when the test body runs.
    // Tests that need another answer route the same path again.
    void SetUp() override {
        testing_support::PointAddressesHere();
        Service().Reset();
        token = test_kit::routing::FakeAccessTokenSource::Bind();
        Service().Route(kPatch, test_kit::routing::Envelope(R"([{"id":"device-1"}])"));
    }
    // The signed-in user and the language are set through static calls and would outlive the
    // fixture. The signed-out test never clears the user itself: it relies on this.
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        translation::TranslationSettings::SetCurrentLanguage(Language::NONE);
        token->Unbind();
    }

    // Starts a request with a recording callback, pumps the loop until it is answered, and returns
    // the status. It also checks what holds for every request: one answer, on the test's thread.
    // The checks are EXPECTs because a fatal assertion needs a function that returns void.
    template <class Request>
    RequestStatus Answer(Request request) {
        CallbackRecorder<RequestStatus> recorder;
        request(recorder.Callback());
        EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        const auto calls = recorder.Calls();
        EXPECT_EQ(calls.size(), 1u);
        // A default thread id never equals that of a running thread, so a missing answer fails
        // here without reading the front of an empty list.
        EXPECT_EQ(calls.empty() ? std::thread::id() : calls.front().thread, std::this_thread::get_id());
        return calls.empty() ? RequestStatus::FAIL : std::get<0>(calls.front().arguments);
    }
    std::vector<test_kit::http::RecordedRequest> Patches() const {
        std::vector<test_kit::http::RecordedRequest> out;
        for (auto& request : Service().Requests())
            if (request.target == kPatch)
                out.push_back(std::move(request));
        return out;
    }
    // The members named by the SET operations of the body's first "patchops".
    static std::vector<std::string> SetOperations(const std::string& body) {
        std::vector<std::string> names;
        // Cuts the body from the first "patchops" to the first "}}]" after it. If either is
        // missing the result is empty, and the caller's comparison fails.
        const std::size_t start = body.find(R"("patchops":[)");
        const std::size_t end = body.find("}}]", start);
        if (start == std::string::npos || end == std::string::npos)
            return names;
        const std::string ops = body.substr(start, end - start);
        const std::string set = R"({"o":1,"s":{"n":")";
        // Finds each operation by its fixed opening text and takes the name up to the next quote:
        // an operation opening with {"o":1,"s":{"n":"userid" yields userid. Names come out in body
        // order.
        for (std::size_t at = ops.find(set); at != std::string::npos; at = ops.find(set, at + 1)) {
            const std::size_t from = at + set.size();
            names.push_back(ops.substr(from, ops.find('"', from) - from));
        }
        return names;
    }
    static std::string CallerOf(const RequestStatus& status) {
        std::string caller;
        status.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller);
        return caller;
    }

    // A member, so it exists before SetUp and lasts through TearDown.
    test_kit::client_data::HeadlessLoop loop;
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token;
};

TEST_F(PushRequestsTest, TheRefreshSetsTheUserAndTheLanguageOfTheDevice) {
    callbacks::MyIdentifier::Set("ga-7");
    translation::TranslationSettings::SetCurrentLanguage(Language::GERMAN);
    const RequestStatus status = Answer([](auto callback) {
        PushRequests::RequestRefreshPushIdentifiers("device-1", std::move(callback));
    });
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(CallerOf(status), "RequestRefreshPushIdentifiers");
    const auto sent = Patches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "PATCH");
    EXPECT_THAT(sent[0].body, HasSubstr(R"("id":"device-1")"));
    EXPECT_THAT(sent[0].body, HasSubstr(R"("userid":"ga-7")"));
    // The language travels as its number, German being 5 here.
    EXPECT_THAT(sent[0].body, HasSubstr(R"("pushlanguage":5)"));
    // The order is that of the AddPatchOperationSet calls; swapping those would fail this line.
    EXPECT_EQ(SetOperations(sent[0].body), (std::vector<std::string>{"userid", "pushlanguage"}));

    // The same request again, now refused by the service: the HTTP code must come through to the
    // callback unchanged.
    Service().Route(kPatch, test_kit::http::Reply{.status = 503});
    EXPECT_EQ(Answer([](auto callback) { PushRequests::RequestRefreshPushIdentifiers("device-1", std::move(callback)); })
                  .Code(),
              static_cast<RequestStatusCode>(503));
}

// Nobody is signed in, since no identifier is set. The count covers every request to the service,
// not just patches, so the refusal has to happen before any traffic.
TEST_F(PushRequestsTest, SignedOutTheRefreshAnswers401AndSendsNothing) {
    const RequestStatus status = Answer([](auto callback) {
        PushRequests::RequestRefreshPushIdentifiers("device-1", std::move(callback));
    });
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(Service().RequestCount(), 0u);
}

TEST_F(PushRequestsTest, TheLanguageUpdateSetsOnlyTheLanguageWhoeverIsSignedIn) {
    // Signed out comes first, because nothing signs the user out between the rounds.
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        if (signedIn)
            callbacks::MyIdentifier::Set("ga-7");
        // The service is not reset between the rounds, so the patches add up: one after the first,
        // two after the second. The newest is the last.
        const std::size_t before = Patches().size();
        const RequestStatus status = Answer([](auto callback) {
            PushRequests::RequestUpdatePushLanguage("device-1", Language::FRENCH, std::move(callback));
        });
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
        EXPECT_EQ(CallerOf(status), "RequestUpdatePushLanguage");
        const auto sent = Patches();
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_THAT(sent.back().body, HasSubstr(R"("pushlanguage":6)"));
        EXPECT_EQ(SetOperations(sent.back().body), std::vector<std::string>{"pushlanguage"});
        // Looks for the word anywhere in the body, so it rules out both a sent value and an
        // operation naming it, even with a user signed in.
        EXPECT_THAT(sent.back().body, Not(HasSubstr("userid")));
    }
}

}  // namespace
}  // namespace client_data::push
