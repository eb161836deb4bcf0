/*
 * Drives one generated configuration document, FeatureDocument, through its static accessors, plus
 * a public one, SampleConfig. A test scripts replies on the service double, calls an accessor,
 * blocks on the returned task with Get() and then checks the status, the value and the requests
 * the double recorded. The document's table of variants is static, so the fixture clears it, along
 * with the shared log capture, before a test body runs. The tests without the fixture cover name
 * and id conversion, value conversion, constants and the pickers, and send no request.
 */
#include "network/config/framework/config_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "common/swizzle/swizzle.h"
#include "network/config/framework/sample_document_document.h"
#include "network/core/messages/generator_features_document.h"
#include "platform/errors/errors.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"

namespace network::config::framework {
namespace {

using ::Feature::Sample::FeatureDocument;
using ::Feature::Sample::FeatureDocumentExtensions;
using ::Feature::Sample::FeatureDocumentRequest;
using ::Feature::Sample::FeatureDocumentResponse;
using ::Feature::Sample::FeatureSection;
using ::Sample::Config::SampleConfig;
using ::Sample::Config::SampleConfigResponse;
using ::testing::ElementsAre;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using test_kit::config::ConfigServiceDouble;
using test_kit::config::ConfigUser;
using test_kit::http::Reply;
using Document = std::shared_ptr<const FeatureDocument>;
using Result = FeatureDocument::Result;

// Main is written through without being created here, so a new response already carries that
// section; a fresh document value, by contrast, has none. The default id is chosen by the caller,
// because name lookup derives a variant's name from it.
std::shared_ptr<FeatureDocumentResponse> MakeResponse(std::string id, std::string title = "t") {
    auto response = std::make_shared<FeatureDocumentResponse>();
    response->Identifier = std::move(id);
    response->Title = std::move(title);
    response->Main->Tag = "main";
    return response;
}

// Has to match the text the cache logs, including the document's CACHE_NAME, because FailureLines
// searches for it literally.
std::string FailureLine(const RequestStatus& status) {
    return "Failed to get config cache for Config.FeatureDocument: " + status.ToString();
}

// Gives a test an empty log, a cleared document, a service double and a signed-in user. Members
// are destroyed in reverse order, so the user goes before the service double.
class ConfigDocumentTest : public ::testing::Test {
protected:
    ConfigDocumentTest() {
        // The members are already built when this body runs, so lines logged while the double and
        // the user were set up are dropped too.
        logs.Clear();
        FeatureDocument::Clear();
    }

    // Counts log lines, not occurrences: a line that contains the text twice adds one. The count
    // starts at the last logs.Clear().
    std::size_t FailureLines(const RequestStatus& status) const {
        std::size_t n = 0;
        for (const std::string& line : logs.All())
            if (line.find(FailureLine(status)) != std::string::npos) ++n;
        return n;
    }
    // Grows over the whole test and is not reset by FeatureDocument::Clear(), so tests compare it
    // with an earlier count or with a total.
    std::size_t Requests() const { return config.RequestsFor<FeatureDocument>().size(); }

    // A reference to the one capture of the process, which is why it must be cleared and not
    // merely constructed.
    test_kit::logging::LogCapture& logs = test_kit::logging::LogCapture::Instance();
    ConfigServiceDouble config;
    // The token and the tags appear again as the expected Authorization and KLD-AB-Tags headers.
    // It is held by pointer so that a test can replace the user.
    std::unique_ptr<ConfigUser> user = ConfigUser::SignedIn("tok-7f3e", "a;b");
};

// Caches are compared by pointer, so equality here means that two keys reach the same cache
// object.
TEST_F(ConfigDocumentTest, BlankTagsNameTheDefaultVariantAndOtherTagsAreExact) {
    auto& variants = FeatureDocument::Value();
    const auto empty = variants[std::string()];
    EXPECT_EQ(variants[std::nullopt], empty);
    EXPECT_EQ(variants["   "], empty);
    // U+00A0 takes two bytes in UTF-8, so a blank check that looks at single ASCII characters
    // would miss it and make a separate variant.
    EXPECT_EQ(variants["\t\u00a0"], empty) << "Unicode white space is blank too";
    EXPECT_EQ(variants.Default(), empty);
    EXPECT_EQ(variants.GetByTags("  "), empty);
    EXPECT_EQ(variants["a;b"], variants["a;b"]);
    EXPECT_NE(variants["a;b"], variants["a;b "]) << "a trailing blank makes another variant";
    // Tags are neither sorted nor folded to one case, so the same tags in another order or case
    // are another key.
    EXPECT_NE(variants["a;b"], variants["b;a"]);
    EXPECT_NE(variants["a;b"], variants["A;B"]);
    EXPECT_EQ(variants["a"]->Name(), "Config.FeatureDocument");
}

// Looking up a key creates its cache, so threads that race on a new key must all end up with the
// one cache that was stored.
TEST_F(ConfigDocumentTest, ConcurrentFirstUsesOfOneKeyMakeOneCache) {
    constexpr int kThreads = 8;
    // Sized up front so that each thread writes its own element; the vector never grows while
    // threads run and needs no lock.
    std::vector<std::shared_ptr<FeatureDocument::VariantCache>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&seen, i] { seen[i] = FeatureDocument::Value()["race"]; });
    // The joins must come before the comparison: they make the threads' writes visible to this
    // thread.
    for (std::thread& t : threads) t.join();
    for (const auto& cache : seen) EXPECT_EQ(cache, seen.front());
}

// Two separate request objects for the same tags must share one fetch while it is still under way.
TEST_F(ConfigDocumentTest, TwoRequestsAtOnceMakeOneGetWithTokenAndTags) {
    // The held reply keeps the first fetch open until Release(), so the second request cannot
    // simply find a finished value.
    config.Reply<FeatureDocument>(Reply{.body = ConfigServiceDouble::EnvelopeOf<FeatureDocumentResponse>(
                                            {MakeResponse("FeatureDocument")}),
                                        .hold = true});
    auto first = FeatureDocument::Request();
    auto second = FeatureDocument::Request();
    Task<Result> a = first->SendUnwrapAsync();
    Task<Result> b = second->SendUnwrapAsync();
    // Both sends have been started by now; waiting for the arrival proves that a fetch is really
    // in flight before the reply is let go.
    ASSERT_TRUE(config.Service().WaitForRequests(1));
    config.Service().Release();
    const Result ra = a.Get();
    const Result rb = b.Get();

    EXPECT_EQ(ra.first, RequestStatusCode::HttpOK);
    ASSERT_TRUE(ra.second);
    // Compares pointers, so an equal copy from a second fetch would fail.
    EXPECT_EQ(ra.second, rb.second) << "both got the one value";
    EXPECT_EQ(ra.second->Title, "t");
    const auto requests = config.RequestsFor<FeatureDocument>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/FeatureDocument");
    EXPECT_EQ(requests[0].body, "");
    // ElementsAre with one value also checks that the header was sent exactly once.
    EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre("Bearer tok-7f3e"));
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ElementsAre("a;b"));
}

// The user's tags pick the variant at the time of each call. The tags "a;b" and then "c" cause one
// fetch each; the two later reads, under "c" and again under "a;b", find their variants filled, so
// the total stays at 2.
TEST_F(ConfigDocumentTest, TheTagsAreAskedOnEveryCall) {
    config.Answer<FeatureDocument>(MakeResponse("FeatureDocument"));
    ASSERT_EQ(FeatureDocument::Request()->SendUnwrapAsync().Get().first, RequestStatusCode::HttpOK);
    // Changes the tags without clearing anything, so the value held for "a;b" must survive beside
    // the new one.
    user->SetTags("c");
    ASSERT_EQ(FeatureDocument::Request()->SendUnwrapAsync().Get().first, RequestStatusCode::HttpOK);
    ASSERT_EQ(FeatureDocument::Get().Get().first, RequestStatusCode::HttpOK) << "held now";
    user->SetTags("a;b");
    ASSERT_EQ(FeatureDocument::Get().Get().first, RequestStatusCode::HttpOK) << "and the first variant too";

    const auto requests = config.RequestsFor<FeatureDocument>();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ElementsAre("a;b"));
    EXPECT_THAT(requests[1].Values("KLD-AB-Tags"), ElementsAre("c"));
}

// A failing token status becomes the result of the read, with no value and no request sent.
TEST_F(ConfigDocumentTest, WithoutASignedInUserTheFormsEndWithTheTokensStatus) {
    // The old user is destroyed before the new one is made; a plain assignment would build the new
    // one first and destroy the old one afterwards.
    user.reset();
    user = ConfigUser::Nobody(RequestStatusCode::Unauthorized);
    config.Answer<FeatureDocument>(MakeResponse("FeatureDocument"));
    // The last form passes its own tags and so needs none from the user, yet it still needs the
    // token and ends the same way.
    const std::vector<std::function<Task<Result>()>> forms = {
        [] { return FeatureDocument::Request()->SendUnwrapAsync(); },
        [] { return FeatureDocument::ReloadRequest()->SendUnwrapAsync(); },
        [] { return FeatureDocument::Get(); },
        [] { return FeatureDocument::Reload(); },
        [] { return FeatureDocument::Get("x"); },
    };
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const Result result = forms[i]().Get();
        EXPECT_EQ(result.first, RequestStatusCode::Unauthorized) << i;
        EXPECT_FALSE(result.second) << i;
    }
    // A usable answer was scripted, so a count of 0 shows that the reads stopped before the
    // transport.
    EXPECT_EQ(Requests(), 0u);
}

// A read succeeds only when the envelope holds exactly one present, well-formed content. Other
// bodies end as BadResponse, while failing HTTP statuses keep a status of their own.
TEST_F(ConfigDocumentTest, UnusableAnswersAndFailedExchanges) {
    using Answer = std::vector<std::shared_ptr<FeatureDocumentResponse>>;
    const auto envelope = [](Answer contents) { return ConfigServiceDouble::EnvelopeOf(std::move(contents)); };
    struct Case {
        const char* what;
        Reply reply;
        RequestStatusCode expected;
    };
    // The rows down to "a wrong shape" are answers whose content cannot be used, including a 204
    // without a body; the remaining rows check how an HTTP error status is translated, for example
    // 426 to WrongVersion.
    const std::vector<Case> cases = {
        {"empty content", Reply{.body = envelope({})}, RequestStatusCode::BadResponse},
        {"two contents", Reply{.body = envelope({MakeResponse("a"), MakeResponse("b")})},
         RequestStatusCode::BadResponse},
        {"an absent element", Reply{.body = envelope({nullptr})}, RequestStatusCode::BadResponse},
        {"no content array", Reply{.body = R"({"v":"1.2.0"})"}, RequestStatusCode::BadResponse},
        {"no body", Reply{.status = 204}, RequestStatusCode::BadResponse},
        {"not JSON", Reply{.body = "<html>"}, RequestStatusCode::BadResponse},
        {"a bad date", Reply{.body = R"({"v":"1.2.0","c":[{"title":"t","ts":"not a date"}]})"},
         RequestStatusCode::BadResponse},
        {"a wrong shape", Reply{.body = R"({"v":"1.2.0","c":[{"main":[1,2]}]})"}, RequestStatusCode::BadResponse},
        {"maintenance", Reply{.status = 503}, RequestStatusCode::UnderMaintenance},
        {"unauthorised", Reply{.status = 401}, RequestStatusCode::Unauthorized},
        {"new version", Reply{.status = 426}, RequestStatusCode::WrongVersion},
        {"server error", Reply{.status = 500}, RequestStatusCode::HttpInternalServerError},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh tags per row, "case0", "case1" and so on, give each row an unfilled variant; with
        // shared tags the success at the end of one row would answer the next from the cache.
        const std::string tags = "case" + std::to_string(n++);
        config.Reply<FeatureDocument>(c.reply);
        // Without this the count of failure lines below would include earlier rows that ended with
        // the same status, such as the BadResponse ones.
        logs.Clear();
        const Result result = FeatureDocument::Get(tags).Get();
        EXPECT_EQ(result.first, c.expected);
        EXPECT_FALSE(result.second);
        // Exactly one line: a failure must be reported, but not once per layer it passes through.
        EXPECT_EQ(FailureLines(result.first), 1u);
        EXPECT_FALSE(logs.AnyContains("tok-7f3e")) << "the token stays out of the log";

        // The failure stored nothing: the next read fetches again.
        const std::size_t before = Requests();
        // Replaces the failing reply, so the same tags can now succeed.
        config.Answer<FeatureDocument>(MakeResponse("FeatureDocument"));
        EXPECT_EQ(FeatureDocument::Get(tags).Get().first, RequestStatusCode::HttpOK);
        EXPECT_EQ(Requests(), before + 1);
    }
}

// A connection that cannot be made is reported as a status in the result and logged once, like a
// failing answer; Get() on the task does not throw.
TEST_F(ConfigDocumentTest, ARefusedConnectionKeepsItsStatus) {
    test_kit::config::RefusedConfigService refused;
    const Result result = FeatureDocument::Get("x").Get();
    EXPECT_EQ(result.first, RequestStatusCode::CriticalConnectionError);
    EXPECT_FALSE(result.second);
    EXPECT_EQ(FailureLines(result.first), 1u);
}

// ConfigEndpoints::Get throws when called directly, but inside a document read the error is turned
// into the FAIL status and its text goes to the log.
TEST_F(ConfigDocumentTest, WithoutABoundEndpointTheReadFails) {
    // Bind returns the source that was bound before, which is kept to be put back at the end.
    const auto bound = ConfigEndpoints::Bind(ConfigService::Config, nullptr);
    const Result result = FeatureDocument::Get("x").Get();
    EXPECT_EQ(result.first, RequestStatus::FAIL);
    EXPECT_TRUE(logs.AnyContains("No config service endpoint is bound"));
    EXPECT_THROW(ConfigEndpoints::Get(ConfigService::Config), platform::errors::InvalidOperationError);
    // The bindings belong to the process, not to the test. The checks above are EXPECT and not
    // ASSERT, so a failed one still reaches this line.
    ConfigEndpoints::Bind(ConfigService::Config, bound);
}

// A value that was fetched is served until Clear(), after which the same request fetches a new
// one.
TEST_F(ConfigDocumentTest, ClearThenRequestFetchesAgain) {
    config.Answer<FeatureDocument>(MakeResponse("FeatureDocument"));
    // Holding this pointer keeps the first value alive, so the second value cannot reuse its
    // address and the pointer comparison below is meaningful.
    const Document first = FeatureDocument::Request()->SendUnwrapAsync().Get().second;
    EXPECT_EQ(FeatureDocument::Request()->SendUnwrapAsync().Get().second, first) << "held";
    EXPECT_EQ(Requests(), 1u);
    FeatureDocument::Clear();
    const Document second = FeatureDocument::Request()->SendUnwrapAsync().Get().second;
    // Guards the comparison that follows: a failed read gives a null value, which would also
    // differ from the first.
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(Requests(), 2u);
}

// A reload goes to the service although a value is held. Without an argument it uses the signed-in
// user's tags, otherwise the tags given.
TEST_F(ConfigDocumentTest, ReloadFormsFetchAgainWithAndWithoutTags) {
    config.Answer<FeatureDocument>(MakeResponse("FeatureDocument"));
    struct Case {
        const char* what;
        std::function<Task<Result>()> reload;
        const char* tags;  // the header of the fetch
    };
    const std::vector<Case> cases = {
        {"Reload()", [] { return FeatureDocument::Reload(); }, "a;b"},
        {"Reload(tags)", [] { return FeatureDocument::Reload("r"); }, "r"},
        {"ReloadRequest()", [] { return FeatureDocument::ReloadRequest()->SendUnwrapAsync(); }, "a;b"},
        {"ReloadRequest(tags)", [] { return FeatureDocument::ReloadRequest("r")->SendUnwrapAsync(); }, "r"},
    };
    // Both variants are filled first, so the extra request in each row can only come from the
    // reload and not from a first read.
    ASSERT_TRUE(FeatureDocument::Get().Get().second);
    ASSERT_TRUE(FeatureDocument::Get("r").Get().second);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Requests();
        const Result result = c.reload().Get();
        EXPECT_EQ(result.first, RequestStatusCode::HttpOK);
        EXPECT_TRUE(result.second);
        const auto requests = config.RequestsFor<FeatureDocument>();
        // Asserted, not just expected, because back() on an empty list would be undefined.
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_THAT(requests.back().Values("KLD-AB-Tags"), ElementsAre(c.tags));
    }
}

TEST_F(ConfigDocumentTest, GetByNameOnAnEmptyTableFetchesNothing) {
    // Each test runs in its own process, so the table is still empty here.
    const auto result = FeatureDocument::Value().GetByName("x").Get();
    // With no variant to look at, the search ends as NotFound and not as a success without a
    // value.
    EXPECT_EQ(result.first, RequestStatusCode::NotFound);
    EXPECT_FALSE(result.second);
    EXPECT_EQ(Requests(), 0u);
}

// GetByName compares the identifiers of the fetched documents, so it must read variants until one
// matches. It returns the variant's cache, not the document.
TEST_F(ConfigDocumentTest, GetByNameReadsTheVariantsInTheOrderTheyWereMade) {
    auto& variants = FeatureDocument::Value();
    const auto first = variants["one"];
    const auto second = variants["two"];
    const auto third = variants["three"];
    // The replies are used up in order, one per fetch: the first variant becomes the unnamed
    // document, the second becomes "Winter" and the third gets the 503.
    config.Reply<FeatureDocument>(std::vector<Reply>{
        Reply{.body = ConfigServiceDouble::EnvelopeOf<FeatureDocumentResponse>({MakeResponse("FeatureDocument")})},
        Reply{.body = ConfigServiceDouble::EnvelopeOf<FeatureDocumentResponse>(
                  {MakeResponse("FeatureDocumentWinter")})},
        Reply{.status = 503}});

    // Reads "one", whose identifier has no suffix, then "two", which matches, and stops there.
    const auto found = variants.GetByName("Winter").Get();
    EXPECT_EQ(found.first, RequestStatusCode::HttpOK);
    EXPECT_EQ(found.second, second);
    EXPECT_EQ(Requests(), 2u) << "the third variant was not looked at";

    // The first two variants are already held and do not match, so the third is fetched. Its
    // failure is the result, because NotFound could not be claimed while one variant is unread.
    const auto missing = variants.GetByName("Summer").Get();
    EXPECT_EQ(missing.first, RequestStatusCode::UnderMaintenance) << "the third variant's read fails";
    EXPECT_FALSE(missing.second);

    // The failed read stored nothing, so the third variant is fetched again and turns out to be
    // "Autumn". Now all three are known and NotFound is the answer.
    config.Answer<FeatureDocument>(MakeResponse("FeatureDocumentAutumn"));
    EXPECT_EQ(variants.GetByName("Summer").Get().first, RequestStatusCode::NotFound);
    // No name stands for the bare identifier "FeatureDocument", which the first variant has.
    const auto blank = variants.GetByName(std::nullopt).Get();
    EXPECT_EQ(blank.second, first);
    (void)third;
}

TEST(ConfigDocumentNamesTest, IdFromNameAndNameFromId) {
    using Variants = FeatureDocument::Variants;
    struct Case {
        std::optional<std::string> name;
        std::string id;
    };
    // A missing or blank name gives the bare document name; any other name is appended as it is,
    // so the blank in " x" is kept.
    for (const Case& c : std::vector<Case>{{std::nullopt, "FeatureDocument"},
                                           {"", "FeatureDocument"},
                                           {"  ", "FeatureDocument"},
                                           {"Winter", "FeatureDocumentWinter"},
                                           {" x", "FeatureDocument x"}}) {
        EXPECT_EQ(Variants::IdFromName(c.name), c.id);
    }
    struct Back {
        std::optional<std::string> id;
        std::optional<std::string> name;
    };
    // The document name is removed from the front, and nothing left over means no name. An id that
    // does not start with the whole document name comes back unchanged, even "Feature", which is
    // only the beginning of it.
    for (const Back& c : std::vector<Back>{{"FeatureDocument", std::nullopt},
                                           {"FeatureDocumentWinter", "Winter"},
                                           {"OtherDocument", "OtherDocument"},
                                           {"Feature", "Feature"},
                                           {std::nullopt, std::nullopt}}) {
        EXPECT_EQ(Variants::NameFromId(c.id), c.name);
    }
}

// Converting between response and value copies the pointers to the sections, not the sections, so
// a change made through one is visible through the other.
TEST(ConfigDocumentValueTest, TheValueSharesTheResponsesMembers) {
    auto response = MakeResponse("FeatureDocumentX");
    response->ABTags = std::make_shared<std::vector<std::optional<std::string>>>(1, "t1");
    response->Sections = std::make_shared<std::vector<std::shared_ptr<FeatureSection>>>(1, std::make_shared<FeatureSection>());
    response->Count = 7;
    response->Timestamp = platform::time::DateTime::FromCivil(2024, 1, 2, 3, 4, 5, 0, platform::time::DateTimeKind::Utc);

    const Document value = FeatureDocument::GetValueFromResponse(response);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Identifier, "FeatureDocumentX");
    // Compares the pointers, not the tags, so a copied list would fail here.
    EXPECT_EQ(value->ABTags, response->ABTags);
    EXPECT_EQ(value->Timestamp, response->Timestamp);
    EXPECT_EQ(FeatureDocument::GetTimestampFromValue(*value), response->Timestamp);
    EXPECT_EQ(value->Main, response->Main);
    EXPECT_EQ(value->Sections, response->Sections);
    EXPECT_EQ(value->Count, 7);

    const auto back = FeatureDocument::GetResponseFromValue(value);
    ASSERT_TRUE(back);
    // The way back makes a new response object around the same sections; it does not return the
    // one that was converted.
    EXPECT_NE(back, response);
    EXPECT_EQ(back->Main, response->Main);
    EXPECT_EQ(back->Sections, response->Sections);
    EXPECT_EQ(back->Optional, response->Optional);
    EXPECT_EQ(back->Title, response->Title);
    EXPECT_EQ(back->Identifier, response->Identifier);
    EXPECT_EQ(back->Timestamp, response->Timestamp);

    // Null converts to null in both directions instead of throwing.
    EXPECT_FALSE(FeatureDocument::GetValueFromResponse(nullptr));
    EXPECT_FALSE(FeatureDocument::GetResponseFromValue(nullptr));
}

// A value made without a response must have empty section pointers, so code that reads one has to
// check them first.
TEST(ConfigDocumentValueTest, AFreshValueHoldsNoSections) {
    const FeatureDocument value;
    EXPECT_EQ(value.Identifier, "");
    EXPECT_FALSE(value.ABTags);
    EXPECT_FALSE(value.Main);
    EXPECT_FALSE(value.Sections);
    EXPECT_FALSE(value.Title);
    EXPECT_EQ(value.Count, 0);
    // The default time lies at or before the present; an exact time cannot be expected because the
    // clock moves on between the two reads.
    EXPECT_LE(value.Timestamp, platform::time::DateTime::UtcNow());
}

// CACHE_NAME is the service and the document name joined by a dot, and it is the name that appears
// in failure lines. The two documents differ in service, in being public and in whether the
// response content is logged.
TEST(ConfigDocumentValueTest, TheGeneratedConstants) {
    static_assert(std::is_base_of_v<ConfigDocument<FeatureDocument, FeatureDocumentRequest, FeatureDocumentResponse>,
                                    FeatureDocument>);
    EXPECT_EQ(FeatureDocument::DOCUMENT_NAME, "FeatureDocument");
    EXPECT_EQ(FeatureDocument::CACHE_NAME, "Config.FeatureDocument");
    EXPECT_EQ(FeatureDocument::TIMING_SCOPE, "GetFeatureDocumentResponse");
    EXPECT_EQ(FeatureDocument::PATH, "/getconfig/FeatureDocument");
    EXPECT_EQ(FeatureDocument::SERVICE, ConfigService::Config);
    EXPECT_FALSE(FeatureDocument::IS_PUBLIC);
    EXPECT_TRUE(FeatureDocument::LOG_RESPONSE_CONTENT);
    EXPECT_EQ(SampleConfig::CACHE_NAME, "VKDAccount.SampleConfig");
    EXPECT_EQ(SampleConfig::SERVICE, ConfigService::VKDAccount);
    EXPECT_TRUE(SampleConfig::IS_PUBLIC);
    EXPECT_FALSE(SampleConfig::LOG_RESPONSE_CONTENT);
}

// True when the picker call compiles for such a record. It turns a rejected call into false, so
// the test can assert that a record is refused without failing to build.
template <class... Ts>
concept Pickable = requires(const common::swizzle::Swizzle<Ts...>& s) { FeatureDocumentExtensions::FeatureDocument(s); };

// The picker finds the document by its type, whatever its position in records of one to five
// elements, and also accepts the bare document.
TEST(ConfigDocumentValueTest, PickersTakeTheDocumentAtItsPosition) {
    using common::swizzle::Swizzle;
    const Document doc = std::make_shared<FeatureDocument>();
    const auto other = std::make_shared<int>(1);
    using O = std::shared_ptr<int>;
    using S = std::shared_ptr<std::string>;
    using D = std::shared_ptr<double>;
    using B = std::shared_ptr<bool>;
    EXPECT_EQ(FeatureDocumentExtensions::FeatureDocument(doc), doc);
    EXPECT_EQ(FeatureDocumentExtensions::FeatureDocument(Swizzle<Document>(doc)), doc);
    EXPECT_EQ(FeatureDocumentExtensions::FeatureDocument(Swizzle<O, Document>(other, doc)), doc);
    EXPECT_EQ(FeatureDocumentExtensions::FeatureDocument(Swizzle<Document, O>(doc, other)), doc);
    // The neighbours may be null: only their types matter for the choice.
    EXPECT_EQ(FeatureDocumentExtensions::FeatureDocument(Swizzle<O, S, Document>(other, nullptr, doc)), doc);
    EXPECT_EQ(FeatureDocumentExtensions::FeatureDocument(Swizzle<O, Document, S, D>(other, doc, nullptr, nullptr)),
              doc);
    EXPECT_EQ(FeatureDocumentExtensions::FeatureDocument(
                  Swizzle<O, S, D, B, Document>(other, nullptr, nullptr, nullptr, doc)),
              doc);
    EXPECT_EQ(FeatureDocumentExtensions::FeatureDocument(
                  Swizzle<Document, S, D, B, O>(doc, nullptr, nullptr, nullptr, other)),
              doc);
    static_assert(Pickable<O, Document>);
    static_assert(!Pickable<O, S>, "no document in the record");
    static_assert(!Pickable<Document, O, Document>, "two documents in the record");
}

// A method set through GetMethod replaces the HTTP fetch. A variant reached by index keeps the way
// of fetching that was current when it was made, so "before" still goes to the service.
TEST_F(ConfigDocumentTest, GetMethodServesTheVariantsMadeAfterIt) {
    config.Answer<FeatureDocument>(MakeResponse("FeatureDocument", "http"));
    // Only looked up here, not read, so its first fetch happens after the method has been set.
    const auto before = FeatureDocument::Value()["before"];
    std::vector<std::optional<std::string>> asked;
    // Records the tags it is asked for and answers with another title than the service, so the
    // title shows which way a value came.
    FeatureDocument::GetMethod([&asked](const std::optional<std::string>& tags) {
        asked.push_back(tags);
        return Task<FeatureDocument::ResponseResult>::FromResult({RequestStatus::SUCCESS, MakeResponse("x", "method")});
    });
    EXPECT_TRUE(FeatureDocument::GetMethod());
    EXPECT_EQ(FeatureDocument::Get("after").Get().second->Title, "method");
    EXPECT_EQ(FeatureDocument::Value().GetByTags("  spaced").get(), FeatureDocument::Value()["  spaced"].get());
    EXPECT_EQ(FeatureDocument::Get("  spaced").Get().second->Title, "method");
    EXPECT_EQ(before->GetCached().Get().second->Title, "http") << "made before the change";
    // Two entries only: the read of "before" did not come through the method.
    EXPECT_THAT(asked, ElementsAre("after", "  spaced"));

    // GetByTags fetches for the tags as given and reads GetMethod at each fetch.
    const auto byTags = FeatureDocument::Value().GetByTags("   ");
    FeatureDocument::GetMethod([&asked](const std::optional<std::string>& tags) {
        asked.push_back(tags);
        return Task<FeatureDocument::ResponseResult>::FromResult({RequestStatus::SUCCESS, MakeResponse("x", "second")});
    });
    // The variant was made while the first method was set, yet the title comes from the second
    // one.
    EXPECT_EQ(byTags->GetCached().Get().second->Title, "second");
    EXPECT_EQ(asked.back(), "   ");

    // Setting null returns to the HTTP fetch for variants made from now on, which is why a new key
    // is read next.
    FeatureDocument::GetMethod(nullptr);
    EXPECT_EQ(FeatureDocument::Get("later").Get().second->Title, "http");
}

// FinishUpdate hands the edited response to the set method as a request and, on success, keeps it
// as the variant's value. The later read therefore shows the edit without any request to the
// service.
TEST_F(ConfigDocumentTest, SetMethodReachesFinishUpdate) {
    std::vector<std::shared_ptr<FeatureDocumentRequest>> stored;
    FeatureDocument::SetMethod([&stored](std::shared_ptr<FeatureDocumentRequest> request) {
        stored.push_back(std::move(request));
        return Task<RequestStatus>::FromResult(RequestStatus::SUCCESS);
    });
    EXPECT_TRUE(FeatureDocument::SetMethod());
    auto response = MakeResponse("FeatureDocument", "edited");
    // The stored SUCCESS status compares equal to the HttpOK code.
    EXPECT_EQ(FeatureDocument::Value()["edit"]->FinishUpdate(response).Get(), RequestStatusCode::HttpOK);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Title, "edited");
    EXPECT_EQ(FeatureDocument::Get("edit").Get().second->Title, "edited");
    EXPECT_EQ(Requests(), 0u);
}

// A public document needs no signed-in user: its variant comes from the constant tags alone, so
// the user's own "a;b" is not sent.
TEST_F(ConfigDocumentTest, APublicDocumentTakesTheConstantTagsAndSendsNoToken) {
    // Must be added before the request, which reads the constant tags when it picks the variant.
    user->AddConstantTag("1.2.0");
    auto response = std::make_shared<SampleConfigResponse>();
    response->Title = "public";
    config.Answer<SampleConfig>(response);
    const auto result = SampleConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(result.first, RequestStatusCode::HttpOK);
    ASSERT_TRUE(result.second);
    EXPECT_EQ(result.second->Title, "public");
    const auto requests = config.RequestsFor<SampleConfig>();
    ASSERT_EQ(requests.size(), 1u);
    // The route differs from FeatureDocument's because the document names another service.
    EXPECT_EQ(requests[0].target, "/api/vkdaccount/getconfig/SampleConfig");
    EXPECT_FALSE(requests[0].Has("Authorization"));
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ElementsAre("1.2.0"));
    // Stronger than the missing header: the token was not even asked for.
    EXPECT_EQ(user->TokenFetches(), 0u);
}

}  // namespace
}  // namespace network::config::framework
