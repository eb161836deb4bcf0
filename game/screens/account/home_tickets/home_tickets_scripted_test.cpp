// The home-ticket carousel over scripted requests, each answering every
// call with its served answer through the callback queue: what the
// services cannot make (a ticket type the builder never lists, identifiers
// it never writes, an empty match GUID) and the ticket kinds whose worlds
// are not served here yet.

#include <gtest/gtest.h>

#include "game/screens/account/home_tickets/home_tickets_fixture.h"

namespace game::screens::account::home_tickets::test {
namespace {

// A scripted request answering every call with the served answer, through
// the callback queue; a held one answers nothing until let go.
template <class Result, class... A>
struct Served {
    using Request = ScriptedRequest<Result, A...>;
    explicit Served(std::string name) : request(std::move(name)) {}
    void Serve(RequestStatus answer, typename Request::Result value = {}) {
        status = std::move(answer);
        result = std::move(value);
    }
    bool AnswerAll() {
        if (held) return false;
        const bool any = answered < request.CallCount();
        while (answered < request.CallCount()) request.Answer(answered++, status, result);
        return any;
    }
    Request request;
    RequestStatus status = RequestStatus::SUCCESS;
    typename Request::Result result{};
    std::size_t answered = 0;
    bool held = false;
};

// The ticket list with its updated snooze list and changed flag.
struct ServedTickets {
    struct Call {
        R::Tickets::SnoozeList snoozes;
        R::Tickets::TicketsCallback callback;
    };
    void operator()(R::Tickets::SnoozeList snoozes, R::Tickets::TicketsCallback callback) {
        calls.push_back({std::move(snoozes), std::move(callback)});
    }
    bool AnswerAll() {
        const bool any = answered < calls.size();
        while (answered < calls.size()) {
            const Call& call = calls[answered++];
            client_data::callbacks::CallbackQueue::Enqueue(call.callback, "RequestGetTickets", status, tickets,
                                                           updated ? updated : call.snoozes, changed);
        }
        return any;
    }
    void Serve(std::vector<Ticket> list) { tickets = std::make_shared<const std::vector<Ticket>>(std::move(list)); }

    std::vector<Call> calls;
    std::size_t answered = 0;
    RequestStatus status = RequestStatus::SUCCESS;
    R::Tickets::Tickets tickets = std::make_shared<const std::vector<Ticket>>();
    R::Tickets::SnoozeList updated;
    bool changed = false;
};

struct ScriptedTicketRequests {
    Served<DateTime, bool> startTime{"RequestGetLastCompletedLeagueMatchStartTimeAsync"};
    Served<Id> matchGUID{"RequestGetLastCompletedLeagueMatchGUIDAsync"};
    Served<client_data::match::records::MatchResultDataContainer, Id> matchResult{"RequestGetMatchResult"};
    Served<::Enum::Services::Match::MatchOutcome, Id> outcome{"RequestGetMatchOutcome"};
    Served<Id> myUserId{"RequestGetMyUserID"};
    Served<std::int32_t, Id> seasonGame{"RequestGetSeasonGameNumberOfMatch"};
    std::shared_ptr<ServedTickets> tickets = std::make_shared<ServedTickets>();
    Served<std::optional<std::string>, Ticket> dismiss{"RequestDismissTicket"};
    Served<R::Transfers::ScoutList> activeScouts{"RequestGetActiveScouts"};
    Served<std::int32_t> maxScouts{"RequestGetMaxActiveScouts"};
    // Left unanswered: the views of these keep their template content.
    ScriptedRequest<client_data::facilities::FacilityUpgradeDataContainer> upgrade;
    ScriptedRequest<client_data::transfer::ScoutDataContainer, std::string> scout;
    ScriptedRequest<client_data::transfer::TransferPlayerDataContainer, std::string> auction;
    ScriptedRequest<client_data::player::containers::PlayerDataContainer, Id> player;
    ScriptedRequest<client_data::player::containers::PlayerAnalysisDataContainer> analysis;
    ScriptedRequest<client_data::player::containers::PlayerContractDataContainer, Id> contract;
    ScriptedRequest<client_data::team::containers::TeamJerseyDataContainer> jersey;
    ScriptedRequest<client_data::team::containers::TeamEmblemDataContainer> emblem;
    ScriptedRequest<std::vector<client_data::facilities::AcademySlotDataContainer>> slots;
    ScriptedRequest<std::vector<client_data::facilities::AcademyEntryDataContainer>> academy;

    ScriptedTicketRequests() {
        auto r = std::make_shared<HomeTicketRequests>();
        r->RequestGetLastCompletedLeagueMatchStartTimeAsync = startTime.request;
        r->RequestGetLastCompletedLeagueMatchGUIDAsync = matchGUID.request;
        r->RequestGetMatchResult = matchResult.request;
        r->RequestGetMatchOutcome = outcome.request;
        r->RequestGetMyUserID = myUserId.request;
        r->RequestGetSeasonGameNumberOfMatch = seasonGame.request;
        r->RequestGetTickets = [list = tickets](R::Tickets::SnoozeList s, R::Tickets::TicketsCallback c) {
            (*list)(std::move(s), std::move(c));
        };
        r->RequestDismissTicket = dismiss.request;
        r->RequestGetActiveScouts = activeScouts.request;
        r->RequestGetMaxActiveScouts = maxScouts.request;
        r->RequestGetActiveFacilityUpgrade = upgrade;
        r->RequestGetActiveScout = scout;
        r->RequestGetAuction = auction;
        r->RequestGetPlayer = player;
        r->RequestGetCurrentlyAnalysingPlayerDevelopment = analysis;
        r->RequestGetContract = contract;
        r->RequestGetTeamJersey = jersey;
        r->RequestTeamEmblem = emblem;
        r->RequestGetAcademySlotUnlockLevels = slots;
        r->RequestGetAcademyPlayers = academy;
        previous = HomeTicketRequestsBinding::Bind(std::move(r));
        // No last league match by default.
        matchGUID.Serve(RequestStatus::SUCCESS, Id{});
        maxScouts.Serve(RequestStatus::SUCCESS, 3);
    }
    ~ScriptedTicketRequests() { HomeTicketRequestsBinding::Bind(std::move(previous)); }
    ScriptedTicketRequests(const ScriptedTicketRequests&) = delete;
    ScriptedTicketRequests& operator=(const ScriptedTicketRequests&) = delete;

    bool AnswerAll() {
        bool any = false;
        any |= startTime.AnswerAll();
        any |= matchGUID.AnswerAll();
        any |= matchResult.AnswerAll();
        any |= outcome.AnswerAll();
        any |= myUserId.AnswerAll();
        any |= seasonGame.AnswerAll();
        any |= tickets->AnswerAll();
        any |= dismiss.AnswerAll();
        any |= activeScouts.AnswerAll();
        any |= maxScouts.AnswerAll();
        return any;
    }

    std::shared_ptr<const HomeTicketRequests> previous;
};

// The carousel over scripted requests, for what the services cannot make:
// a ticket type the ticket builder never lists, and answers held in an
// order of the test's choosing.
class HomeTicketsTest : public CarouselTest<LoopTest> {
protected:
    bool AnswerScripted() override { return requests.AnswerAll(); }
    ScriptedTicketRequests requests;
};

// ---- over scripted requests ----

struct Row {
    const char* name;
    Ticket ticket;
    // The view's template; none when the ticket gets no page.
    const char* view;
    SceneType scene;
    std::string contextId;
    int page;
};

// What the ticket builder never writes: a finished arena upgrade names no
// arena part, identifiers always have their parts, and no cup event.
std::vector<Row> TicketRows() {
    using T = Ticket;
    const Id p{"p1"};
    const int none = framework::core::controllers::SceneRoot::NO_PAGE;
    return {
        {"arena upgraded, an arena part", T::FinishedFacilityUpgrade(FacilityType::ARENA, 2, ArenaUpgradeType(1), 0),
         "arenaUpgradeCompleteTicket", SceneType::ARENA, "", 0},
        // Identifiers that lack their parts, and the cup event: no page.
        {"player ticket without a player", Ticket(TicketType::PLAYER_LOW_ENERGY, "201"), nullptr, SceneType::TEMPLATE, "", none},
        {"facility ticket of three parts", Ticket(TicketType::RECOMMEND_FACILITY_UPGRADE, "301%0%2"), nullptr,
         SceneType::TEMPLATE, "", none},
        {"auction without its flag", Ticket(TicketType::FINISHED_TRANSFER, "101%a1"), nullptr, SceneType::TEMPLATE, "", none},
        {"training without its card", Ticket(TicketType::RECOMMEND_START_INDIVIDUAL_TRAINING, "304%p1"), nullptr,
         SceneType::TEMPLATE, "", none},
        {"cup event", T::RecommendCupEvent(Id{"c1"}), nullptr, SceneType::TEMPLATE, "", none},
    };
}

TEST_F(HomeTicketsTest, EachTicketTypeShowsItsViewAndItsButtonOpensItsScreen) {
    // Dismissals stay unanswered, so every page stays.
    requests.dismiss.held = true;
    for (const Row& row : TicketRows()) {
        SCOPED_TRACE(row.name);
        requests.tickets->Serve({row.ticket});
        Open();
        ASSERT_TRUE(Expanded());
        if (row.view == nullptr) {
            EXPECT_TRUE(Pages().empty());
            continue;
        }
        ASSERT_EQ(Pages(), std::vector<std::string>{row.view});
        const std::size_t dismissed = requests.dismiss.request.CallCount();
        TapOnPage(1, "snoozeButton");
        EXPECT_EQ(requests.dismiss.request.CallCount(), dismissed + 1) << "the snooze button is bound";
        if (row.scene == SceneType::TEMPLATE) continue;
        TapOnPage(1, "ticketButton");
        EXPECT_EQ(Top().sceneType, row.scene);
        EXPECT_EQ(Top().page, row.page);
        if (Top().dataContext != nullptr) {
            EXPECT_EQ(Top().dataContext->ID(), row.contextId);
        }
    }
}

// The data layer refuses a match record without an id, so an empty GUID
// comes only from scripted requests.
TEST_F(HomeTicketsTest, AnEmptyLastLeagueMatchGUIDShowsNoLeagueMatchTicket) {
    const auto& seenKey = PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME();
    const DateTime stored = DateTime::UtcNow();
    PreferenceUtilities::SetPreference(seenKey, stored);
    requests.tickets->Serve({Ticket::RecommendSendScout()});
    requests.startTime.Serve(RequestStatus::SUCCESS, stored + TimeSpan::FromHours(1));
    requests.matchGUID.Serve(RequestStatus::SUCCESS, Id{""});
    Open();
    EXPECT_EQ(Refused(), 0U);
    EXPECT_EQ(requests.matchResult.request.CallCount(), 0U);
    EXPECT_EQ(Pages(), std::vector<std::string>{"scoutPromptTicket"});
    EXPECT_EQ(PreferenceUtilities::GetPreference(seenKey), stored);
}

// The ticket builder never lists a cup event.
TEST_F(HomeTicketsTest, ACupEventAloneExpandsTheCarouselWithoutAPage) {
    requests.tickets->Serve({Ticket::RecommendCupEvent(Id{"c1"})});
    Open();
    EXPECT_TRUE(Expanded());
    EXPECT_TRUE(Pages().empty());
}

}  // namespace
}  // namespace game::screens::account::home_tickets::test
