// The ticket requests end to end on the headless loop: the club, squad and
// game account from the loopback services, the documents from the
// configuration double, the server clock three hours ahead.
//
// The user's club has only its arena and boardroom, at their top levels and
// their last upgrades seen, so the squad alone makes tickets: p0 is tired (201) and, like p1, has not
// started an analysis (305 for p0).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/tickets/records/snooze_data_container.h"
#include "client_data/tickets/requests/ticket_requests.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/economy/ticket.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/values/shared_values.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/contracts.h"
#include "testing/client_data/game_account.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/facility_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/region_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/ticket_config.h"

namespace client_data::tickets::requests {
namespace {

using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using records::SnoozeDataContainer;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using T = records::TicketDataContainer;
using TicketType = ::Enum::Services::Inbox::TicketType;
using LogLevel = common::logging::LogLevel;
namespace P = ::Message::Services::Player;
namespace kit = test_kit::player_data;

using R = TicketRequests;
using Answer = std::tuple<RequestStatus, R::Tickets, R::SnoozeList, bool>;

// Stands up a signed-in user with a club, a squad of two and a working answer for each document
// the requests read. A test then spoils or swaps one piece, and the Serve helpers can be called
// again in the middle of a test because they drop the kept document after setting the new answer.
class TicketRequestsTest : public kit::FacilityTest {
protected:
    // The base class comes first, since the loop, service and config double used below belong to
    // it. Documents are cleared before anything is served because they live in static state that
    // an earlier test may have filled.
    void SetUp() override {
        FacilityTest::SetUp();
        ClearDocuments();
        SignIn();
        ServeDocuments();

        // Both facilities have their last upgrade marked as seen, so neither adds a ticket of its
        // own. Without the two flags, the exact ticket lists expected below could gain entries
        // that have nothing to do with the squad.
        ServeClub(Club(me, kit::FacilityLevels{3, 0, 0, 2, 0}, [](ClubResponse& club) {
            club.ArenaFacility->PreviousUpgradeFinishedActive = true;
            club.BoardroomFacility->PreviousUpgradeFinishedActive = true;
        }));
        kit::ServeSquad(service, me, {Member{.energy = 0.1}, Member{}});
    }
    // Pending workers run first, while the users and documents they may still touch are in place.
    // The base class goes last because it owns the loop.
    void TearDown() override {
        loop.RunWorkers();
        test_kit::client_data::ForgetUsers();
        ClearDocuments();
        FacilityTest::TearDown();
    }
    // The documents of the request.
    void ServeDocuments() {
        kit::AnswerClub(config, clubConfig);
        ::Config::ClubConfig::Clear();
        config.Answer<::Config::AccountConfig>(std::make_shared<::Config::AccountConfigResponse>());
        ServeTickets();
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(kit::SquadPlayerConfig()));
        config.Answer<::Config::RegionConfig>(::Config::RegionConfig::GetResponseFromValue(
            std::const_pointer_cast<::Config::RegionConfig>(kit::ScoutRegions())));
        kit::AnswerSeasons(config, kit::DaySeasonsFromAnHourAgo());
        ServeClient(false);
        config.Answer<::Config::RewardTrackConfig>(std::make_shared<::Config::RewardTrackConfigResponse>());
        // Comes after the answers are set, so the next request has to fetch them again. The test
        // with the failure table depends on this when it serves the whole set anew for each row.
        ClearDocuments();
    }
    // Leaves out the club document, which ServeDocuments clears by itself right after setting its
    // answer.
    static void ClearDocuments() {
        ::Config::AccountConfig::Clear();
        ::Config::TicketConfig::Clear();
        ::Config::PlayerConfig::Clear();
        ::Config::RegionConfig::Clear();
        ::Config::ClientConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
    }

    // Every type shown (kit::TicketsShown); `shape` changes the document before it is served.
    void ServeTickets(const std::function<void(::Config::TicketConfigResponse&)>& shape = {}) {
        auto document = kit::TicketsShown();
        // An empty std::function tests false, so both the default argument and a table row with {}
        // as its shape serve the document unchanged.
        if (shape) shape(*document);
        config.Answer<::Config::TicketConfig>(document);
        ::Config::TicketConfig::Clear();
    }
    static void Remove(::Config::TicketConfigResponse& document, TicketType type) {
        kit::RemoveTicketValues(*document.Tickets, type);
    }
    // Tickets require the onboarding matches played, or nothing.
    void ServeClient(bool matchesRequired) {
        auto client = std::make_shared<::Config::ClientConfigResponse>();
        client->Tickets = std::make_shared<::Config::ClientTicketValues>();
        client->Tickets->OnboardingMatchesPlayedRequired = matchesRequired;
        config.Answer<::Config::ClientConfig>(client);
        ::Config::ClientConfig::Clear();
    }
    // The user's game account, its one onboarding match not won.
    void StoreUser() {
        // The route returns the same account that was stored, so a fetch during a later request
        // cannot bring back a different state. Running the workers here settles queued work before
        // the test asks for tickets.
        const auto account = test_kit::client_data::StoreOnboardingAccount(me, {"bot1"});
        service.Route(kit::GET_GAME_ACCOUNT_PATH + me, kit::Answer(std::vector{account}));
        loop.RunWorkers();
    }

    // The number is the member's place in the served squad. For a user "u", Player(0) is "u-p0",
    // and its energy ticket serializes to "201%u-p0".
    std::string Player(int i) const { return me + "-p" + std::to_string(i); }
    static R::SnoozeList List(std::vector<std::string> texts) {
        return std::make_shared<const std::vector<std::string>>(std::move(texts));
    }
    // A snooze text of `ticket` ending `left` from now on the device clock.
    static std::string SnoozeText(const T& ticket, TimeSpan left) {
        // Uses the device clock on purpose, as the server clock runs three hours ahead. The five
        // hours used below leave a margin under either clock: two hours would still remain by the
        // server's.
        return SnoozeDataContainer(ticket, DateTime::UtcNow() + left).Serialize();
    }

    // Passes the caller's pointer on without copying the list, which lets the switched-off test
    // check that the very same list comes back.
    Answer Get(R::SnoozeList snoozes) {
        return Ask<R::Tickets, R::SnoozeList, bool>(
            "RequestGetTickets", [snoozes](auto callback) { R::RequestGetTickets(snoozes, callback); });
    }
    std::tuple<RequestStatus, std::optional<std::string>> Dismiss(const T& ticket) {
        return Ask<std::optional<std::string>>("RequestDismissTicket",
                                               [ticket](auto callback) { R::RequestDismissTicket(ticket, callback); });
    }
    // A missing list and an empty one both give no ids. A test that must tell them apart has to
    // check the pointer itself, as the switched-off test does.
    static std::vector<std::string> Shown(const R::Tickets& tickets) {
        std::vector<std::string> ids;
        if (tickets) {
            for (const T& ticket : *tickets) ids.push_back(ticket.Serialize());
        }
        return ids;
    }
    // Folds none and empty together in the same way, so the first test asserts the pointer before
    // it looks at the contents.
    static std::vector<std::string> Texts(const R::SnoozeList& list) {
        return list ? *list : std::vector<std::string>{};
    }
};

TEST_F(TicketRequestsTest, TheTicketsAndAnEmptyChangedListWhenNoneWasGiven) {
    const auto [status, tickets, snoozes, changed] = Get(nullptr);
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    // ElementsAre fixes the order too: the analysis ticket stands before the energy ticket. It
    // also shows that p1, who has no analysis either, adds no second 305.
    EXPECT_THAT(Shown(tickets), ElementsAre("305%" + Player(0), "201%" + Player(0)));
    ASSERT_TRUE(snoozes);
    EXPECT_THAT(*snoozes, IsEmpty());
    EXPECT_TRUE(changed);
}

TEST_F(TicketRequestsTest, SignedOutAnswers401WithoutAskingForConfiguration) {
    // Undoes the sign-in made by SetUp, while the documents stay available. A 401 can therefore
    // come from the missing identifier and not from a failed fetch.
    callbacks::MyIdentifier::Clear();
    const auto [status, tickets, snoozes, changed] = Get(List({}));
    EXPECT_EQ(Code(status), 401);
    EXPECT_FALSE(tickets);
    EXPECT_FALSE(snoozes);
    EXPECT_FALSE(changed);
    // Expecting no request at all works because SetUp prepares answers but asks for none. The
    // account and ticket documents stand for the first group, the player document for the third.
    EXPECT_THAT(config.RequestsFor<::Config::AccountConfig>(), IsEmpty());
    EXPECT_THAT(config.RequestsFor<::Config::TicketConfig>(), IsEmpty());
    EXPECT_THAT(config.RequestsFor<::Config::PlayerConfig>(), IsEmpty());
}

TEST_F(TicketRequestsTest, TheThreeConfigurationGroupsAreAllAwaitedAndTheFirstFailureAnswers) {
    struct Row {
        const char* name;
        bool ticketsFail;
        bool regionFails;
        int code;
    };
    // Each group fails with its own code, so the answer tells which failure won. In the last row
    // 503 and 502 are both on offer, and 503 must come back whatever the third group reports.
    const std::vector<Row> rows{
        {"the first group", true, false, 503},
        {"the third group", false, true, 502},
        {"the first and the third: the first", true, true, 503},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts working answers back and drops the kept documents. Otherwise the 503 set for the
        // first row would still be in force in the second, which expects 502.
        ServeDocuments();
        if (row.ticketsFail) config.Reply<::Config::TicketConfig>(Reply{.status = 503});
        if (row.regionFails) config.Reply<::Config::RegionConfig>(Reply{.status = 502});
        // The double's record of requests grows from row to row. Comparing with the count taken
        // just before the call proves a new read, where a check for "not empty" would pass on the
        // reads of earlier rows.
        const std::size_t regionReads = config.RequestsFor<::Config::RegionConfig>().size();
        const auto [status, tickets, snoozes, changed] = Get(List({}));
        EXPECT_EQ(Code(status), row.code);
        EXPECT_FALSE(tickets);
        EXPECT_FALSE(snoozes);
        EXPECT_FALSE(changed);
        EXPECT_GT(config.RequestsFor<::Config::RegionConfig>().size(), regionReads) << "the third group is still asked";
    }
}

TEST_F(TicketRequestsTest, SwitchedOffTicketsAnswerNoneAndTheGivenList) {
    ServeClient(true);
    // Without the user's record the check is left out.
    EXPECT_THAT(Shown(std::get<1>(Get(nullptr))), ElementsAre("305%" + Player(0), "201%" + Player(0)));
    // The request above has filled the caches with the club. Emptying them means that a later club
    // read has to reach the service and be counted, so an unchanged count really shows that no
    // read took place.
    network::cache::registry::CacheManager::ClearAllCaches();
    const std::size_t clubReads = Calls(kit::GetClubPath({me}));

    // From here on the user map has an entry, so the check for whether tickets show takes part.
    // The unfinished onboarding match then makes it say no.
    StoreUser();
    ::Config::ClientConfig::Clear();
    for (const R::SnoozeList& given : {R::SnoozeList(), List({"1#305"})}) {
        const auto [status, tickets, snoozes, changed] = Get(given);
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        ASSERT_TRUE(tickets) << "an empty list, not none";
        EXPECT_THAT(*tickets, IsEmpty());
        // Comparing two shared pointers compares addresses: a copy with equal texts would fail
        // here, and for the first case both must be null.
        EXPECT_EQ(snoozes, given) << "the caller's list as given";
        EXPECT_FALSE(changed);
    }
    EXPECT_EQ(Calls(kit::GetClubPath({me})), clubReads) << "no source is read";

    // With the matches not required they show.
    ServeClient(false);
    const auto [status, tickets, snoozes, changed] = Get(nullptr);
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    EXPECT_THAT(Shown(tickets), ElementsAre("305%" + Player(0), "201%" + Player(0)));
}

TEST_F(TicketRequestsTest, TheChangedFlagComparesTheGivenAndTheUpdatedLists) {
    const std::string analysis = SnoozeText(T::RecommendStartAnalysis(Player(0)), TimeSpan::FromHours(5));
    // No squad member has this id, yet the rows below expect the text to be kept. Holding back the
    // energy ticket thus does not hang on the player named in the snooze.
    const std::string energy = SnoozeText(T::PlayerLowEnergy("anyone"), TimeSpan::FromHours(5));
    // No scout ticket comes up in this setup, so this snooze holds nothing back and is expected to
    // be dropped although five hours remain on it.
    const std::string unused = SnoozeText(T::InProgressScout("s1"), TimeSpan::FromHours(5));
    struct Row {
        const char* name;
        R::SnoozeList given;
        std::vector<std::string> updated;
        bool changed;
    };
    // The updated list has its own order, analysis before energy, whatever order was given. The
    // third row therefore pins that the flag compares contents and not positions: two texts in,
    // the same two out, unchanged. In the last row three texts go in and two come out, so the
    // differing lengths already make it changed.
    const std::vector<Row> rows{
        {"none given", nullptr, {}, true},
        {"an empty list, nothing held back", List({}), {}, false},
        {"the same texts in another order", List({energy, analysis}), {analysis, energy}, false},
        {"a text dropped", List({analysis, energy, unused}), {analysis, energy}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [status, tickets, snoozes, changed] = Get(row.given);
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        EXPECT_EQ(Texts(snoozes), row.updated);
        EXPECT_EQ(changed, row.changed);
    }
}

TEST_F(TicketRequestsTest, AnErrorInTheBuilderAnswersFail) {
    // Sets up the error in two halves: the document loses its entry for ending contracts, and the
    // squad below holds a player whose paid contract ends in three days. The builder needs that
    // entry to make the ticket, and its failure must surface as FAIL, code 800.
    ServeTickets(
        [](::Config::TicketConfigResponse& document) { Remove(document, TicketType::PLAYER_CONTRACT_ENDING); });
    kit::ServeSquad(service, me, {Member{.shape = [](P::PlayerResponse& record) {
                        record.Contract = std::make_shared<P::PlayerContract>();
                        record.Contract->ContractType = ::Enum::Services::Player::PlayerContractType::PAID;
                        record.Contract->EndTime = ServerTime::UtcNow() + TimeSpan::FromDays(3);
                    }}});
    // Drops lines logged during the setup, so the ERROR line found below belongs to this request.
    LogCapture::Instance().Clear();
    const auto [status, tickets, snoozes, changed] = Get(List({}));
    EXPECT_EQ(Code(status), 800);
    EXPECT_FALSE(tickets);
    EXPECT_FALSE(snoozes);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(LogCapture::Instance().At(LogLevel::ERROR).empty());

    // A failing source answers its own status.
    ServeTickets();
    service.Route(kit::GetPlayerByOwnerPath(me), Reply{.status = 503});
    // The squad was read by the request above. Without emptying the caches it could be answered
    // from there, and the 503 route would never be reached.
    network::cache::registry::CacheManager::ClearAllCaches();
    EXPECT_EQ(Code(std::get<0>(Get(List({})))), 503);
}

TEST_F(TicketRequestsTest, DismissingAnswersTheDefaultSnoozesText) {
    const T ticket = T::RecommendStartAnalysis("p1");
    const auto seconds = [](DateTime time) { return std::to_string(records::ToStoredSeconds(time)); };
    struct Row {
        const char* name;
        std::function<void(::Config::TicketConfigResponse&)> shape;
        int code;
        std::optional<std::string> text;
        std::vector<std::string> lines;
    };
    // The expected end time is worked out here, before any request, so it matches only while the
    // test clock stands still until the dismissal. Index 18 has to remain the analysis entry of
    // kit::TicketsShown; if the entries were reordered, the shapes would alter another type and
    // their rows would fail.
    const std::vector<Row> rows{
        {"a day", {}, 200, seconds(DateTime::UtcNow() + TimeSpan::FromHours(24)) + "#305%p1", {}},
        {"for good", [](auto& document) { (*document.Tickets)[18]->SnoozeHours = -1; }, 200, "315537897599#305%p1", {}},
        {"0 hours",
         [](auto& document) { (*document.Tickets)[18]->SnoozeHours = 0; },
         902,
         std::nullopt,
         {"Can't snooze ticket with 0 snoozeHours configed (type: RECOMMEND_START_PLAYER_ANALYSIS)"}},
        {"no entry",
         [](auto& document) { Remove(document, TicketType::RECOMMEND_START_PLAYER_ANALYSIS); },
         902,
         std::nullopt,
         {"Couldn't find config for ticket with type RECOMMEND_START_PLAYER_ANALYSIS"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ServeTickets(row.shape);
        // Clearing for each row keeps a warning from one refusal from satisfying the check of the
        // next.
        LogCapture::Instance().Clear();
        const auto [status, text] = Dismiss(ticket);
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(text, row.text);
        for (const std::string& line : row.lines) EXPECT_TRUE(LogCapture::Instance().AnyContains(line)) << line;
    }

    // No sign-in is needed; a failed document answers its status and no text.
    callbacks::MyIdentifier::Clear();
    // The failing reply is in place before the Clear below removes the document kept from the last
    // row. With that document still kept, the dismissal could succeed without asking.
    config.Reply<::Config::TicketConfig>(Reply{.status = 503});
    ::Config::TicketConfig::Clear();
    const auto [status, text] = Dismiss(ticket);
    EXPECT_EQ(Code(status), 503);
    EXPECT_FALSE(text);
}

TEST_F(TicketRequestsTest, ADismissedTicketStaysHiddenUntilItsSnoozeEnds) {
    const T analysis = T::RecommendStartAnalysis(Player(0));
    // Plays the part of the screen's storage: replaced when an answer says the list changed,
    // extended by the text of a dismissal.
    auto stored = std::make_shared<std::vector<std::string>>();

    const auto [firstStatus, first, firstList, firstChanged] = Get(nullptr);
    ASSERT_EQ(firstStatus, RequestStatus::SUCCESS);
    ASSERT_THAT(Shown(first), ElementsAre(analysis.Serialize(), "201%" + Player(0)));
    if (firstChanged) *stored = Texts(firstList);

    const auto [dismissed, text] = Dismiss(analysis);
    ASSERT_EQ(dismissed, RequestStatus::SUCCESS);
    ASSERT_TRUE(text);
    stored->push_back(*text);

    // One of the 24 hours is left on the device clock. By the server clock, three hours ahead, the
    // snooze would have ended two hours ago, so the ticket staying hidden shows that the device
    // clock decides.
    loop.Clock().Advance(TimeSpan::FromHours(23));
    const auto [heldStatus, held, heldList, heldChanged] = Get(List(*stored));
    EXPECT_EQ(heldStatus, RequestStatus::SUCCESS);
    EXPECT_THAT(Shown(held), ElementsAre("201%" + Player(0)));
    EXPECT_THAT(Texts(heldList), ElementsAre(*text));
    EXPECT_FALSE(heldChanged);

    // Now 25 hours after the dismissal, one hour past the end of the snooze.
    loop.Clock().Advance(TimeSpan::FromHours(2));
    const auto [backStatus, back, backList, backChanged] = Get(List(*stored));
    EXPECT_EQ(backStatus, RequestStatus::SUCCESS);
    EXPECT_THAT(Shown(back), ElementsAre(analysis.Serialize(), "201%" + Player(0)));
    EXPECT_THAT(Texts(backList), IsEmpty());
    // The ended snooze has been dropped, so one text went in and none came out. The flag tells the
    // screen to store the empty list; otherwise it would keep passing the dead text.
    EXPECT_TRUE(backChanged);
}

}  // namespace
}  // namespace client_data::tickets::requests
