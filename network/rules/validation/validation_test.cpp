// Name and e-mail validation against the config-service double, which also
// answers the account service's profanity check: lengths in UTF-16 units,
// patterns in lower case, the profanity answers, documents not obtained, and
// each class's full check refusing at every stage in turn.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "network/config/platform/public_document.h"
#include "network/config/team/generation.h"
#include "network/config/team/team_document.h"
#include "network/rules/validation/team_utils.h"
#include "network/rules/validation/vkd_account_utils.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"

namespace network::rules {
namespace {

using ::Config::PublicConfig;
using ::Config::TeamConfig;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Code = core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

constexpr const char* kProfanityPath = "/api/vkdaccount/profanitycheck";

class ValidationTest : public ::testing::Test {
public:
    ValidationTest() {
        LogCapture::Instance().Clear();
        AnswerDocuments();
        AnswerProfanity(200);
    }
    ~ValidationTest() override {
        token->Unbind();
        PublicConfig::Clear();
        TeamConfig::Clear();
    }

    // Both documents anew: names of at most 10 units that must not contain
    // "bad" or '<', addresses of at most 16 in the plain form, club names of at most 12.
    void AnswerDocuments(std::optional<std::string> namePattern = "bad|<",
                         std::optional<std::string> emailPattern = "^[a-z]+@[a-z]+\\.[a-z]+$") {
        PublicConfig::Clear();
        TeamConfig::Clear();
        auto values = std::make_shared<::Config::AccountValidationValues>();
        values->NameStringMaxLength = 10;
        values->EmailStringMaxLength = 16;
        values->RegexValues->NameStringRegex = std::move(namePattern);
        values->RegexValues->EmailStringRegex = std::move(emailPattern);
        auto publicResponse = std::make_shared<::Config::PublicConfigResponse>();
        publicResponse->AccountValidation = values;
        config.Answer<PublicConfig>(publicResponse);
        auto teamResponse = std::make_shared<::Config::TeamConfigResponse>();
        teamResponse->Generation->TeamNameMaxCharacters = 12;
        config.Answer<TeamConfig>(teamResponse);
    }
    template <class D>
    void FailDocument() {
        D::Clear();
        config.Reply<D>(Reply{.status = 500});
    }
    void AnswerProfanity(int status) {
        cluster.Route(kProfanityPath, Reply{.status = status, .body = status == 200 ? R"({"c":[{}],"v":null})" : ""});
    }
    std::vector<test_kit::http::RecordedRequest> ProfanityRequests() const {
        return test_kit::routing::RequestsAt(cluster, kProfanityPath);
    }

protected:
    // The double that the default routings of the whole test program address
    // (the account routing's profanity check).
    test_kit::http::ServiceDouble& cluster = test_kit::routing::DefaultRoutingService();
    test_kit::config::ConfigServiceDouble config;
    std::unique_ptr<test_kit::config::ConfigUser> user = test_kit::config::ConfigUser::SignedIn("tok", "t1");
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token = test_kit::routing::FakeAccessTokenSource::Bind();
};

TEST_F(ValidationTest, LengthsCountUtf16UnitsAndTheMaximumPasses) {
    EXPECT_EQ(VKDAccountUtils::ValidateAccountNameLength("abcdefghij").Get(), Code::HttpOK);
    EXPECT_EQ(VKDAccountUtils::ValidateAccountNameLength("abcdefghijk").Get(), Code::StringLengthViolation);
    // U+1F600 takes two units: 8 + 2 fits, 9 + 2 does not.
    EXPECT_EQ(VKDAccountUtils::ValidateAccountNameLength("abcdefgh\xF0\x9F\x98\x80").Get(), Code::HttpOK);
    EXPECT_EQ(VKDAccountUtils::ValidateAccountNameLength("abcdefghi\xF0\x9F\x98\x80").Get(),
              Code::StringLengthViolation);
    EXPECT_EQ(TeamUtils::ValidateTeamNameLength("abcdefghijkl").Get(), Code::HttpOK);
    EXPECT_EQ(TeamUtils::ValidateTeamNameLength("abcdefghijklm").Get(), Code::StringLengthViolation);
    // Too long and of no valid form: the length refuses first.
    EXPECT_EQ(VKDAccountUtils::ValidateAccountEmail("not an address at all").Get(), Code::StringLengthViolation);
    EXPECT_EQ(VKDAccountUtils::ValidateAccountEmail("not an address").Get(), Code::RegexViolation);
}

TEST_F(ValidationTest, PatternsTestTheTextInLowerCase) {
    EXPECT_EQ(VKDAccountUtils::ValidateAccountName("so BAD").Get(), Code::RegexViolation);
    EXPECT_EQ(TeamUtils::ValidateTeamName("a<b").Get(), Code::RegexViolation);
    EXPECT_EQ(TeamUtils::ValidateTeamNameRegex("BADGERS").Get(), Code::RegexViolation);
    EXPECT_EQ(TeamUtils::ValidateTeamNameRegex("Eagles").Get(), Code::HttpOK);
    EXPECT_THAT(ProfanityRequests(), IsEmpty());
    EXPECT_EQ(VKDAccountUtils::ValidateAccountEmail("JOE@EXAMPLE.COM").Get(), Code::HttpOK);
}

TEST_F(ValidationTest, AnUnusablePatternFailsWithoutLoggingTheText) {
    AnswerDocuments("(", "(");
    EXPECT_EQ(VKDAccountUtils::ValidateAccountName("secretname").Get(), Code::Fail);
    EXPECT_EQ(TeamUtils::ValidateTeamNameRegex("secretclub").Get(), Code::Fail);
    EXPECT_EQ(VKDAccountUtils::ValidateAccountEmail("secret@mail.com").Get(), Code::Fail);
    const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors[0], HasSubstr("NameStringRegex"));
    for (const auto& line : LogCapture::Instance().AtLeast(LogLevel::INFORMATION))
        EXPECT_THAT(line, Not(HasSubstr("secret"))) << line;
    EXPECT_THAT(ProfanityRequests(), IsEmpty());
}

TEST_F(ValidationTest, TheProfanityCheckSendsTheNameWithTypeZero) {
    EXPECT_EQ(VKDAccountUtils::ValidateAccountName("Joe").Get(), Code::HttpOK);
    EXPECT_EQ(TeamUtils::ValidateTeamName("Eagles").Get(), Code::HttpOK);
    const auto sent = ProfanityRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    // Type 0 is the default, which the writer leaves out; no id is written.
    EXPECT_THAT(sent[0].body, HasSubstr(R"("text":"Joe")"));
    EXPECT_THAT(sent[1].body, HasSubstr(R"("text":"Eagles")"));
    for (const auto& body : {sent[0].body, sent[1].body}) {
        EXPECT_THAT(body, Not(HasSubstr(R"("type":)")));
        EXPECT_THAT(body, Not(HasSubstr(R"(userid)")));
        EXPECT_THAT(body, Not(HasSubstr(R"(fromid)")));
    }
    // Only the routing's own content logging (DEBUG) may show the text.
    for (const auto& line : LogCapture::Instance().AtLeast(LogLevel::INFORMATION)) {
        EXPECT_THAT(line, Not(HasSubstr("Joe"))) << line;
        EXPECT_THAT(line, Not(HasSubstr("Eagles"))) << line;
    }
}

TEST_F(ValidationTest, ProfanityAnswersKeepTheirOwnCodes) {
    AnswerProfanity(403);
    EXPECT_EQ(VKDAccountUtils::ValidateAccountNameProfanitycheck("rude").Get(), Code::ProfanityFilterViolation);
    EXPECT_EQ(TeamUtils::ValidateTeamNameProfanitycheck("rude").Get(), Code::ProfanityFilterViolation);
    AnswerProfanity(500);
    EXPECT_EQ(VKDAccountUtils::ValidateAccountNameProfanitycheck("joe").Get(), Code::HttpInternalServerError);
}

TEST_F(ValidationTest, AProfanityCheckWithoutConnectionGivesZero) {
    // The default routing keeps its host for the process: the service closes
    // the connection instead of answering.
    cluster.Route(kProfanityPath, Reply{.closeWithoutAnswer = true});
    EXPECT_EQ(VKDAccountUtils::ValidateAccountName("joe").Get(), static_cast<Code>(0));
}

TEST_F(ValidationTest, DocumentsNotObtainedFailEveryFullCheckWithoutAProfanityRequest) {
    FailDocument<PublicConfig>();
    EXPECT_EQ(VKDAccountUtils::ValidateAccountName("joe").Get(), Code::Fail);
    EXPECT_EQ(VKDAccountUtils::ValidateAccountNameLength("joe").Get(), Code::Fail);
    EXPECT_EQ(VKDAccountUtils::ValidateAccountEmail("joe@mail.com").Get(), Code::Fail);
    EXPECT_EQ(TeamUtils::ValidateTeamName("eagles").Get(), Code::Fail);
    EXPECT_EQ(TeamUtils::ValidateTeamNameRegex("eagles").Get(), Code::Fail);
    EXPECT_EQ(TeamUtils::ValidateTeamNameLength("eagles").Get(), Code::HttpOK);

    AnswerDocuments();
    FailDocument<TeamConfig>();
    EXPECT_EQ(TeamUtils::ValidateTeamName("eagles").Get(), Code::Fail);
    EXPECT_EQ(TeamUtils::ValidateTeamNameLength("eagles").Get(), Code::Fail);
    EXPECT_EQ(TeamUtils::ValidateTeamNameRegex("eagles").Get(), Code::HttpOK);
    EXPECT_THAT(ProfanityRequests(), IsEmpty());
}

// One stage of a full check refusing (or none), and the name it is given.
struct StageCase {
    std::string stage;
    std::function<void(ValidationTest&)> arrange;
    std::string name;
    Code expected;
    std::size_t profanityRequests;
};

class FullCheckTest : public ValidationTest {
protected:
    void Run(const std::vector<StageCase>& cases,
             const std::function<platform::async::Task<Code>(std::string)>& check) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.stage);
            AnswerDocuments();
            AnswerProfanity(200);
            const auto before = ProfanityRequests().size();
            c.arrange(*this);
            EXPECT_EQ(check(c.name).Get(), c.expected);
            EXPECT_EQ(ProfanityRequests().size() - before, c.profanityRequests);
        }
    }
    static void Nothing(ValidationTest&) {}
};

TEST_F(FullCheckTest, AccountNamesRefuseAtEachStageInTurn) {
    Run({{"configuration", [](ValidationTest& t) { t.FailDocument<PublicConfig>(); }, "joe", Code::Fail, 0},
         {"length", Nothing, "abcdefghijk", Code::StringLengthViolation, 0},
         {"pattern", Nothing, "badjoe", Code::RegexViolation, 0},
         {"profanity", [](ValidationTest& t) { t.AnswerProfanity(403); }, "joe", Code::ProfanityFilterViolation, 1},
         {"all passed", Nothing, "abcdefghij", Code::HttpOK, 1}},
        VKDAccountUtils::ValidateAccountName);
}

TEST_F(FullCheckTest, ClubNamesRefuseAtEachStageInTurn) {
    Run({{"team document", [](ValidationTest& t) { t.FailDocument<TeamConfig>(); }, "eagles", Code::Fail, 0},
         {"public document", [](ValidationTest& t) { t.FailDocument<PublicConfig>(); }, "eagles", Code::Fail, 0},
         {"length", Nothing, "abcdefghijklm", Code::StringLengthViolation, 0},
         {"pattern", Nothing, "bad eagles", Code::RegexViolation, 0},
         {"profanity", [](ValidationTest& t) { t.AnswerProfanity(403); }, "eagles", Code::ProfanityFilterViolation, 1},
         {"all passed", Nothing, "abcdefghijkl", Code::HttpOK, 1}},
        TeamUtils::ValidateTeamName);
}

}  // namespace
}  // namespace network::rules
