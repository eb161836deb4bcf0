// The club-creation requests that reach services, end to end through the
// real routing: the nationalities of the public document, and the three
// saves against the team routes of the loopback cluster with "me" signed in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/onboarding/requests/team_creation_data.h"
#include "client_data/session/manager/session_manager.h"
#include "common/json/json_reader.h"
#include "network/config/platform/public.h"
#include "network/config/platform/public_document.h"
#include "network/core/message/network_message.h"
#include "network/core/time/server_time.h"
#include "network/messages/team/team.h"
#include "network/messages/team/team_requests.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/session/request_test.h"

namespace client_data::onboarding::test {
namespace {

using R = RegistrationRequests;
using Mode = ColorSelectionMode;
using Nationality = ::Enum::Services::Player::Nationality;
using RequestStatus = network::core::status::RequestStatus;
using TeamUpdateRequest = ::Message::Services::Team::TeamUpdateRequest;
using test_kit::client_data::Code;
using test_kit::client_data::Listed;
using test_kit::client_data::TaggedAnswerOf;
using test_kit::http::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the requests that leave the process against service doubles, with a signed-in user and a
// route for the team. Each test stores some creation data, sets the replies of the update route or
// of the public document, and makes the request. It then checks the answered code, the bodies that
// arrived and whether the team was read again. The creation data and the public document are
// shared by the whole process, so the fixture clears them between tests.
const std::string SAVING_USER_ID = "me";
const std::string UPDATE_TEAM_PATH = "/api/team/updateteam";

// The base class supplies the sign-in, the services and the loop. This class adds ways to look at
// what the team routes received.
class ClubCreationSaveTest : public test_kit::session::RequestTest {
protected:
    // The read route must be there before a test saves, as a successful name save reads the team
    // again. The update route is left to each test, because its reply is what the tests vary.
    void SetUp() override {
        SignIn(SAVING_USER_ID);
        OnboardingManager::Reset();
        services.Cluster().Route(TeamPath(), test_kit::player_data::Answer(std::vector{Team()}));
    }
    // Both are state of the process: a document left here could answer the next test's fetch in
    // place of its own reply.
    void TearDown() override {
        OnboardingManager::Reset();
        ::Config::PublicConfig::Clear();
    }

    static std::string TeamPath() { return test_kit::player_data::GetTeamPath({SAVING_USER_ID}); }
    // The user's team as the service sends it now.
    static std::shared_ptr<::Message::Services::Team::TeamResponse> Team() {
        auto team = test_kit::player_data::Team(SAVING_USER_ID, "Team of me");
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        return team;
    }
    // Tests compare this count before and after a save and not with a fixed number, so reads made
    // for other reasons do not matter.
    std::size_t TeamReads() const { return services.RequestsAt(TeamPath()).size(); }

    // The requests in each body sent to the team update, in order.
    std::vector<std::shared_ptr<TeamUpdateRequest>> Sent() const {
        // Unpacks each body from its message envelope, which shows at the same time that the
        // client wrote one the service side can read.
        std::vector<std::shared_ptr<TeamUpdateRequest>> sent;
        for (const auto& request : services.RequestsAt(UPDATE_TEAM_PATH)) {
            const auto envelope =
                common::json::Deserializer::Deserialize<network::core::message::NetworkMessage<TeamUpdateRequest>>(
                    request.body);
            std::shared_ptr<TeamUpdateRequest> content;
            // Not fatal, as the function returns a value. A body that cannot be read fails the
            // test and still adds a null entry, so the size remains the number of requests sent.
            EXPECT_TRUE(envelope && envelope->TryGetContent(content) && content) << request.body;
            sent.push_back(content);
        }
        return sent;
    }
    // The raw texts show how a field was written, which is lost once a body is read into an
    // object.
    std::vector<std::string> SentBodies() const {
        std::vector<std::string> bodies;
        for (const auto& request : services.RequestsAt(UPDATE_TEAM_PATH)) bodies.push_back(request.body);
        return bodies;
    }

    // Waits for the answer before it returns, so two calls in a row are two complete saves and use
    // up the replies in order.
    int Save(std::string_view tag, void (*request)(R::StatusCallback)) {
        return Code(std::get<0>(TaggedAnswerOf<>(loop, tag, request)));
    }
    void Set(void (*request)(R::StatusCallback)) { (void)Answer<RequestStatus>(request); }
};

// ---------------------------------------------------------------------------
// The nationalities on offer.

TEST_F(ClubCreationSaveTest, TheNationalitiesOnOfferAreTheDocumentsInItsOrder) {
    auto document = std::make_shared<::Config::PublicConfigResponse>();
    document->AccountCreation = std::make_shared<::Config::UserAccountCreation>();
    // An order of no particular kind, so that a list sorted on the way would fail the check below.
    document->AccountCreation->SelectableTeamNationalities = std::make_shared<std::vector<Nationality>>(
        std::vector{Nationality::SCOTLAND, Nationality::ENGLAND, Nationality::JAMAICA});
    services.Config().Answer<::Config::PublicConfig>(document);
    const auto [status, offered] = TaggedAnswerOf<std::shared_ptr<std::vector<Nationality>>>(
        loop, "RequestGetConfigAvailableNationalities", &R::RequestGetConfigAvailableNationalities);
    EXPECT_EQ(Code(status), 200);
    EXPECT_THAT(Listed(offered), ElementsAre(Nationality::SCOTLAND, Nationality::ENGLAND, Nationality::JAMAICA));
}

// The two ways to get no list: the code of a failed fetch is passed on as 503, while a document
// without the section makes the request's own body throw, which is answered as 800.
TEST_F(ClubCreationSaveTest, AFailedFetchOrADocumentWithoutTheSectionAnswersNoList) {
    const struct {
        const char* name;
        bool fetched;
        int code;
    } rows[] = {
        {"the fetch fails", false, 503},
        {"no account-creation section", true, 800},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ::Config::PublicConfig::Clear();
        if (row.fetched) {
            // A made document always holds the section; the text can leave it null.
            std::string text = test_kit::config::ConfigServiceDouble::EnvelopeOf(
                std::vector{std::make_shared<::Config::PublicConfigResponse>()});
            // Must match the written text of an empty section exactly, as it is searched for and
            // replaced.
            const std::string section = "\"accountcreation\":{\"selectableteamnationalities\":[]}";
            const std::size_t at = text.find(section);
            // Stops here with the whole text if the section is written differently; replacing at
            // npos would throw instead.
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, section.size(), "\"accountcreation\":null");
            services.Config().Reply<::Config::PublicConfig>(Reply{.body = text});
        } else {
            services.Config().Reply<::Config::PublicConfig>(Reply{.status = 503});
        }
        const auto [status, offered] = TaggedAnswerOf<std::shared_ptr<std::vector<Nationality>>>(
            loop, "RequestGetConfigAvailableNationalities", &R::RequestGetConfigAvailableNationalities);
        EXPECT_EQ(Code(status), row.code);
        // Null and not an empty list: an empty one is the successful answer of a section that
        // offers nothing.
        EXPECT_EQ(offered, nullptr);
    }
}

// ---------------------------------------------------------------------------
// The saves.

TEST_F(ClubCreationSaveTest, ASavedNameRefetchesTheTeamAndARefusalAnswersItsCode) {
    (void)Answer<RequestStatus>([](R::StatusCallback c) { R::RequestSetTeamName("Reds", c); });
    services.Cluster().Route(UPDATE_TEAM_PATH, test_kit::player_data::Answer(std::vector{Team()}));
    // Counted before the save, so that only a read caused by it can raise the number.
    const std::size_t before = TeamReads();
    EXPECT_EQ(Save("RequestSaveTeamName", &R::RequestSaveTeamName), 200);
    // Waits because the answer does not mean the refetch has reached the service yet; comparing
    // the counts at once could fail by chance.
    EXPECT_TRUE(loop.WaitUntil([&] { return TeamReads() > before; })) << "the team record is fetched again";
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0]->TeamName, "Reds");
    EXPECT_EQ(Sent()[0]->Identifier, SAVING_USER_ID);

    services.Cluster().Route(UPDATE_TEAM_PATH, Reply{.status = 409});
    // A new starting count, since the refetch of the first save has been added by now.
    const std::size_t reads = TeamReads();
    EXPECT_EQ(Save("RequestSaveTeamName", &R::RequestSaveTeamName), 409);
    // Gives a wrongly started refetch the time to reach the service; without these two steps the
    // equal count below would prove little.
    loop.RunWorkers();
    loop.Pump().Tick();
    EXPECT_EQ(TeamReads(), reads) << "no refetch after a refusal";
    // The refused save did reach the service, so the 409 is the service's answer and not a check
    // made in the client.
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ClubCreationSaveTest, ANameSaveBeforeAnyNameSendsNone) {
    services.Cluster().Route(UPDATE_TEAM_PATH, test_kit::player_data::Answer(std::vector{Team()}));
    EXPECT_EQ(Save("RequestSaveTeamName", &R::RequestSaveTeamName), 200);
    ASSERT_EQ(Sent().size(), 1u);
    // An unset name is sent as no name, not as an empty text, and the save still succeeds.
    EXPECT_EQ(Sent()[0]->TeamName, std::nullopt);
    // Looks for a quoted value after the key, so both a missing field and a null would pass, while
    // any text would fail.
    EXPECT_THAT(SentBodies()[0], Not(HasSubstr("\"teamname\":\"")));
}

// Shows that the body reads the creation data when it runs: "Early" is stored when the save is
// requested, yet "Late" is what arrives.
TEST_F(ClubCreationSaveTest, TheSaveSendsTheNameSetAfterTheRequestBeforeItsBodyRan) {
    (void)Answer<RequestStatus>([](R::StatusCallback c) { R::RequestSetTeamName("Early", c); });
    services.Cluster().Route(UPDATE_TEAM_PATH, test_kit::player_data::Answer(std::vector{Team()}));
    // Used in place of Save, which would wait for the answer and leave no moment to change the
    // name in between.
    test_kit::client_data::CallbackRecorder<RequestStatus> saved;
    R::RequestSaveTeamName(saved.Callback());
    // The body has not run yet: the worker runs only while the loop waits.
    R::RequestSetTeamName("Late", {});
    // The wait lets the worker run the body; it must come after the second name is stored.
    ASSERT_TRUE(loop.WaitUntil([&] { return saved.Count() > 0; }));
    EXPECT_EQ(Code(std::get<0>(saved.Calls().front().arguments)), 200);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0]->TeamName, "Late");
}

TEST_F(ClubCreationSaveTest, TheJerseyAndEmblemSaveSendsBothAndPassesItsStatusOn) {
    using Pattern = ::Enum::Services::Team::JerseyPattern;
    using Shape = ::Enum::Services::Team::EmblemShape;
    using Symbol = ::Enum::Services::Team::EmblemSymbol;
    (void)Answer<RequestStatus>([](R::StatusCallback c) { R::RequestSetColor(Mode::PRIMARY, "823184", c); });
    (void)Answer<RequestStatus>([](R::StatusCallback c) { R::RequestSetColor(Mode::SECONDARY, "FFE39D", c); });
    (void)Answer<RequestStatus>([](R::StatusCallback c) { R::RequestSetColor(Mode::TERTIARY, "003640", c); });
    (void)Answer<RequestStatus>([](R::StatusCallback c) { R::RequestSetJerseyPattern(Pattern::PATTERN_4, c); });
    (void)Answer<RequestStatus>([](R::StatusCallback c) { R::RequestSetEmblemShape(Shape::SHAPE_7, c); });
    (void)Answer<RequestStatus>([](R::StatusCallback c) { R::RequestSetEmblemSymbol(Symbol::SYMBOL_33, c); });

    // The replies are used in turn: the first save gets the team back, the second one 422.
    services.Cluster().Route(UPDATE_TEAM_PATH, std::vector{test_kit::player_data::Answer(std::vector{Team()}),
                                                           Reply{.status = 422}});
    const std::size_t reads = TeamReads();
    EXPECT_EQ(Save("RequestSaveJerseyColorsAndEmblem", &R::RequestSaveJerseyColorsAndEmblem), 200);
    // The refusal reaches the caller with its own code, as this save hands on every status.
    EXPECT_EQ(Save("RequestSaveJerseyColorsAndEmblem", &R::RequestSaveJerseyColorsAndEmblem), 422);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    const auto& jersey = sent[0]->Jersey;
    // Fatal, because the checks below read through the pointer; the emblem is guarded in the same
    // way.
    ASSERT_NE(jersey, nullptr);
    EXPECT_EQ(jersey->Pattern, Pattern::PATTERN_4);
    EXPECT_EQ(jersey->PrimaryColor, "823184");
    EXPECT_EQ(jersey->SecondaryColor, "FFE39D");
    EXPECT_EQ(jersey->TertiaryColor, "003640");
    const auto& emblem = sent[0]->Emblem;
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->Shape, Shape::SHAPE_7);
    EXPECT_EQ(emblem->Symbol, Symbol::SYMBOL_33);
    // The emblem's main colour is the primary one and its border the secondary one; the tertiary
    // "003640" is found in the jersey alone.
    EXPECT_EQ(emblem->MainColor, "823184");
    EXPECT_EQ(emblem->BorderColor, "FFE39D");
    EXPECT_THAT(SentBodies()[0], HasSubstr("\"jersey\""));
    EXPECT_THAT(SentBodies()[0], HasSubstr("\"emblem\""));
    // Only the name save reads the team again, so the count must not move here, even after a
    // success.
    EXPECT_EQ(TeamReads(), reads) << "no refetch";
}

TEST_F(ClubCreationSaveTest, TheNationalitySaveSendsTheStoredNation) {
    (void)Answer<RequestStatus>([](R::StatusCallback c) { R::RequestSetNationality(Nationality::IRELAND, c); });
    // One success and one refusal, to show that both codes come through unchanged.
    services.Cluster().Route(UPDATE_TEAM_PATH, std::vector{test_kit::player_data::Answer(std::vector{Team()}),
                                                           Reply{.status = 400}});
    EXPECT_EQ(Save("RequestSaveNationality", &R::RequestSaveNationality), 200);
    EXPECT_EQ(Save("RequestSaveNationality", &R::RequestSaveNationality), 400);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // IRELAND differs from the ENGLAND that a reset leaves, so sending the default by mistake
    // would not pass.
    EXPECT_EQ(sent[0]->Nationality, Nationality::IRELAND);
    EXPECT_THAT(SentBodies()[0], HasSubstr("\"nationality\""));
}

TEST_F(ClubCreationSaveTest, SignedOutEverySaveFailsFromItsBodyAndSendsNothing) {
    // Signs out the user of SetUp before any save is requested, so each body finds no team to save
    // to.
    ASSERT_EQ(session::SessionManager::Logout(), RequestStatus::SUCCESS);
    // Emptied so that the text looked for below can only come from the save that follows.
    test_kit::logging::LogCapture::Instance().Clear();
    // The failure arises inside the body, so it is answered through the callback with 800 and does
    // not reach the caller as an exception.
    EXPECT_EQ(Save("RequestSaveTeamName", &R::RequestSaveTeamName), 800);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Nobody is signed in")) << "the failure is logged";
    EXPECT_EQ(Save("RequestSaveJerseyColorsAndEmblem", &R::RequestSaveJerseyColorsAndEmblem), 800);
    EXPECT_EQ(Save("RequestSaveNationality", &R::RequestSaveNationality), 800);
    // Checked after all three saves: each has to fail before its update request is sent.
    EXPECT_TRUE(services.RequestsAt(UPDATE_TEAM_PATH).empty());
}

}  // namespace
}  // namespace client_data::onboarding::test
