// The home-ticket carousel on a small test scene (the carousel added to the
// scene's root, an upcoming-match stand-in under page 0) over the shell's
// scene handling and transition managers, with placeholder scenes for what
// the tickets open; a recording status policy, a memory preference store and
// the loop's manual clock.
//
// Most cases run the data layer's own requests against the loopback
// services (the ticket builder's tickets from the served club, squad and
// documents, the views filled with the served records). A few run over
// scripted requests, each answering every call with its served answer
// through the callback queue: what the services cannot make (a ticket type
// the builder never lists, identifiers it never writes, an empty match GUID)
// and the ticket kinds whose worlds are not served here yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/match/cache/last_finished_league_match_data.h"
#include "client_data/tickets/records/snooze_data_container.h"
#include "client_data/tracker/running_requests.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/tickets/records/ticket_data_container.h"
#include "client_data/transfer/containers/scout_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/scene.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/account/home_tickets/home_ticket_data_controller.h"
#include "game/screens/account/home_tickets/home_ticket_requests.h"
#include "game/screens/account/home_tickets/home_ticket_scene.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/tickets/home_tickets.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/ticket.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/inventory/card_records.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/facility_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/region_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/ticket_config.h"
#include "testing/player_data/record_makers.h"

namespace game::screens::account::home_tickets {
namespace {

using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using test_kit::game::ScriptedRequest;
using Ticket = client_data::tickets::records::TicketDataContainer;
using TicketType = Ticket::TicketType;
using FacilityType = Ticket::FacilityType;
using ArenaUpgradeType = Ticket::ArenaUpgradeType;
using Id = HomeTicketRequests::Id;
using R = HomeTicketRequests;
namespace md = test_kit::match_data;
namespace pd = test_kit::player_data;

const std::string kScene = "LEAGUE";
const std::string kContent = kScene + ":Root/TicketContainer/Carousel/Content/";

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

// The test scene: the root with its canvas, scene root and the carousel, the
// upcoming-match stand-in in its own group.
void BuildTestScene(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    // Phone-sized, so a whole ticket fits on screen.
    root.AddComponent<engine::Canvas>()->SetReferenceSize({1080.0F, 1920.0F});
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    engine::SceneObject& upcoming = root.CreateChild("UpcomingMatch");
    auto& group = *upcoming.AddComponent<engine::GroupVisibility>();
    AddHomeTicketCarousel(root, root, group);
    root.SetActive(true);
}

// A fixture with a headless loop of its own, for the scripted requests.
class LoopTest : public ::testing::Test {
protected:
    test_kit::client_data::HeadlessLoop loop;
};

// The carousel's scene over the shell's scene handling and transition
// managers on `Base`'s loop, with the helpers of both fixtures.
template <class Base>
class CarouselTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        engine.emplace(this->loop);
        managers = &engine->BaseScene().CreateObject("Managers");
        events = managers->AddComponent<framework::core::app_events::EventManager>();
        managers->AddComponent<shell::localization::LocalizationManager>();
        managers->AddComponent<shell::references::ImageReferenceManager>();
        screens.emplace(*engine, *managers,
                        std::vector<SceneType>{SceneType::PLAYER, SceneType::TEAM, SceneType::ARENA,
                                               SceneType::FACILITY_UPGRADE, SceneType::TRANSFER_FACILITY,
                                               SceneType::REWARD, SceneType::ACADEMY_FACILITY,
                                               SceneType::TRAINING_FACILITY, SceneType::MATCH_SUMMARY},
                        shell::popups::PopupScreens::SceneBuilder{}, std::vector<SceneType>{SceneType::LEAGUE});
        pointer.emplace(*engine);
        engine->Engine().RegisterScene(kScene, BuildTestScene);
        const auto load = engine->Engine().LoadSceneAdditive(kScene);
        ASSERT_TRUE(engine->RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<HomeTicketDataController>(engine->Engine(), kScene + ":Root");
        ASSERT_NE(controller, nullptr);
        snap = test_kit::engine::FindComponent<toolkit::scroll::ScrollSnap>(engine->Engine(),
                                                                           kScene + ":Root/TicketContainer/Carousel");
        group = test_kit::engine::FindComponent<engine::GroupVisibility>(engine->Engine(), kScene + ":Root/UpcomingMatch");
        ASSERT_NE(snap, nullptr);
        ASSERT_NE(group, nullptr);
    }
    void TearDown() override {
        DropScene();
        Base::TearDown();
    }
    // The scenes go before the data layer's fixture ends.
    void DropScene() {
        pointer.reset();
        screens.reset();
        engine.reset();
    }

    // Answers the scripted requests sent so far; whether there were any.
    virtual bool AnswerScripted() { return false; }

    // Frames until nothing is left to answer or running and no transition
    // runs, `quietFrames` in a row (a request group starts its requests a
    // frame or more after the one before it answered).
    void Settle() {
        const int frames = quietFrames;
        int quiet = 0;
        ASSERT_TRUE(engine->RunUntil([&] {
            this->loop.Pump().Tick();
            const bool any = AnswerScripted();
            const bool busy = any || screens->transitions.IsInTransition() ||
                              client_data::tracker::RunningRequestCount() != 0;
            quiet = busy ? 0 : quiet + 1;
            return quiet >= frames;
        }));
    }
    // Opens the scene, or loads it again when it is open.
    void Open() {
        if (screens->transitions.CurrentSceneType() == SceneType::LEAGUE) {
            controller->RefreshTickets();
        } else {
            screens->transitions.TransitionToScene(SceneType::LEAGUE);
        }
        Settle();
    }
    void Reload() {
        controller->RefreshTickets();
        Settle();
    }
    bool Expanded() {
        const auto* container = test_kit::engine::Find(engine->Engine(), kScene + ":Root/TicketContainer");
        return container != nullptr && container->IsActiveSelf();
    }
    // The names of the carousel's pages after page 0.
    std::vector<std::string> Pages() const {
        std::vector<std::string> names;
        const auto pages = snap->GetActiveChildren();
        for (std::size_t i = 1; i < pages.size(); ++i) names.push_back(pages[i]->Object().Name());
        return names;
    }
    views::tickets::HomeTicketBase* Page(int index) const {
        const auto pages = snap->GetActiveChildren();
        return std::size_t(index) < pages.size() ? pages[std::size_t(index)]->Object().GetComponent<views::tickets::HomeTicketBase>()
                                                 : nullptr;
    }
    // The text of `widget` on page `index`.
    std::string TextOnPage(int index, const std::string& widget) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(
            engine->Engine(), kContent + Pages().at(std::size_t(index - 1)) + "/" + widget);
        return text != nullptr ? text->Text() : "<none>";
    }
    // Shows the page and taps one of its buttons (by the page's own object:
    // pages of one kind share their name).
    void TapOnPage(int index, const std::string& button) {
        snap->SetTarget(index, true);
        engine->RunFrames(2);
        views::tickets::HomeTicketBase* view = Page(index);
        ASSERT_NE(view, nullptr);
        const engine::SceneObject* target = nullptr;
        for (const engine::SceneObject* child : view->Object().Children()) {
            if (child->Name() == button) target = child;
        }
        ASSERT_NE(target, nullptr) << button;
        const auto* rect = target->GetComponent<engine::LayoutRect>();
        ASSERT_NE(rect, nullptr);
        pointer->PressAt(rect->WorldRect().Center());
        pointer->Release();
        Settle();
    }
    PreferenceUtilities::TextList Snoozes() const {
        return PreferenceUtilities::GetPreference(PreferenceIdentifiers::SNOOZED_TICKETS());
    }
    const auto& Top() const { return screens->transitions.Stack().back(); }
    std::size_t Refused() const {
        return static_cast<std::size_t>(std::count_if(policy.Calls().begin(), policy.Calls().end(),
                                                      [](const auto& call) { return !call.status.IsSuccess(); }));
    }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    std::optional<test_kit::engine::HeadlessEngine> engine;
    engine::SceneObject* managers = nullptr;
    framework::core::app_events::EventManager* events = nullptr;
    std::optional<shell::popups::PopupScreens> screens;
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::game::FakeStatusPolicy policy;
    std::optional<test_kit::engine::Pointer> pointer;
    HomeTicketDataController* controller = nullptr;
    toolkit::scroll::ScrollSnap* snap = nullptr;
    engine::GroupVisibility* group = nullptr;
    int quietFrames = 3;
};

// The carousel over scripted requests, for what the services cannot make:
// a ticket type the ticket builder never lists, and answers held in an
// order of the test's choosing.
class HomeTicketsTest : public CarouselTest<LoopTest> {
protected:
    bool AnswerScripted() override { return requests.AnswerAll(); }
    ScriptedTicketRequests requests;
};

// The carousel over the data layer's own requests against the loopback
// services: the club, squad and team from the service double, the documents
// from the configuration double, no last league match. The club has only
// its arena and boardroom, at their top levels and their last upgrades seen,
// so the squad alone makes tickets: p0 is tired (201) and has not started an
// analysis (305), listed analysis first.
class HomeTicketsServiceTest : public CarouselTest<pd::FacilityTest> {
protected:
    void SetUp() override {
        CarouselTest::SetUp();
        quietFrames = 10;
        ClearDocuments();
        SignIn();
        ServeDocuments();
        ServeClub(Club(me, pd::FacilityLevels{3, 0, 0, 2, 0}, [](ClubResponse& club) {
            club.ArenaFacility->PreviousUpgradeFinishedActive = true;
            club.BoardroomFacility->PreviousUpgradeFinishedActive = true;
        }));
        ServeSquad({pd::Member{.energy = 0.1}, pd::Member{}});
        client_data::match::cache::LastFinishedLeagueMatchData::Setup(me);
        md::ServeLatestFinishedLeagueMatch(service, me, nullptr);
    }
    void TearDown() override {
        DropScene();
        loop.RunWorkers();
        test_kit::client_data::ForgetUsers();
        ClearDocuments();
        client_data::inventory::InventoryManager::MyInventory(nullptr);
        FacilityTest::TearDown();
        pd::EmptyMap(client_data::inventory::InventoryManager::Cards());
    }
    void ServeDocuments() {
        pd::AnswerClub(config, clubConfig);
        ::Config::ClubConfig::Clear();
        config.Answer<::Config::AccountConfig>(std::make_shared<::Config::AccountConfigResponse>());
        ServeTickets();
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(pd::SquadPlayerConfig()));
        config.Answer<::Config::RegionConfig>(::Config::RegionConfig::GetResponseFromValue(
            std::const_pointer_cast<::Config::RegionConfig>(pd::ScoutRegions())));
        pd::AnswerSeasons(config, pd::DaySeasonsFromAnHourAgo());
        auto client = std::make_shared<::Config::ClientConfigResponse>();
        client->Tickets = std::make_shared<::Config::ClientTicketValues>();
        client->Tickets->OnboardingMatchesPlayedRequired = false;
        config.Answer<::Config::ClientConfig>(client);
        config.Answer<::Config::RewardTrackConfig>(std::make_shared<::Config::RewardTrackConfigResponse>());
        ClearDocuments();
    }
    static void ClearDocuments() {
        ::Config::AccountConfig::Clear();
        ::Config::TicketConfig::Clear();
        ::Config::PlayerConfig::Clear();
        ::Config::RegionConfig::Clear();
        ::Config::ClientConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
    }
    // Every type shown for a day (pd::TicketsShown); `shape` changes the document first.
    void ServeTickets(const std::function<void(::Config::TicketConfigResponse&)>& shape = {}) {
        auto document = pd::TicketsShown();
        if (shape) shape(*document);
        config.Answer<::Config::TicketConfig>(document);
        ::Config::TicketConfig::Clear();
    }
    // The user's squad and team, as complete records as the services send them.
    void ServeSquad(std::vector<pd::Member> members) {
        namespace P = ::Message::Services::Player;
        for (pd::Member& member : members) {
            member.shape = [more = std::move(member.shape)](P::PlayerResponse& player) {
                player.PlayerTraits = std::make_shared<std::vector<std::shared_ptr<P::PlayerTraitLevel>>>();
                if (!player.StatusEffects) {
                    player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>();
                }
                player.Records = std::make_shared<P::PlayerRecords>();
                player.SeasonRecords = std::make_shared<std::vector<std::shared_ptr<P::PlayerRecordsGroup>>>();
                player.Analysis = std::make_shared<P::AnalysisData>();
                if (more) more(player);
            };
        }
        pd::ServeSquad(service, me, members, false, {}, &CompleteTeam);
    }
    static void CompleteTeam(::Message::Services::Team::TeamResponse& team) {
        namespace T = ::Message::Services::Team;
        team.Tactics = pd::Tactics({});
        team.Records = std::make_shared<T::TeamRecords>();
        team.DesiredMatchCards = std::make_shared<std::vector<std::shared_ptr<T::MatchCardDescription>>>();
        team.Trophies = std::make_shared<std::vector<std::shared_ptr<T::TrophyData>>>();
        team.Jersey = std::make_shared<T::JerseyData>();
        team.Jersey->PrimaryColor = "#112233";
        team.Jersey->SecondaryColor = "#445566";
        team.Jersey->TertiaryColor = "#778899";
        team.Emblem = std::make_shared<T::EmblemData>();
        team.Emblem->MainColor = "#aa0000";
        team.Emblem->BorderColor = "#00bb00";
    }
    // The user's team as its read answers it.
    test_kit::http::Reply TeamAnswer() const {
        auto team = pd::Team(me, "Team " + me);
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        CompleteTeam(*team);
        return pd::Answer(std::vector{team});
    }
    // The world as the services hold it now, read anew.
    void ReadAnew() { network::cache::registry::CacheManager::ClearAllCaches(); }

    std::string Player(int i) const { return me + "-p" + std::to_string(i); }
    // The text of a snooze of `ticket` ending `left` from now.
    static std::string SnoozeText(const Ticket& ticket, TimeSpan left) {
        return client_data::tickets::records::SnoozeDataContainer(ticket, DateTime::UtcNow() + left).Serialize();
    }
    // The text widget `name` anywhere under page `index`.
    std::string TextUnder(int index, const std::string& name) {
        views::tickets::HomeTicketBase* view = Page(index);
        if (view == nullptr) return "<no page>";
        const std::function<const engine::TextLabel*(const engine::SceneObject&)> find =
            [&](const engine::SceneObject& object) -> const engine::TextLabel* {
            for (const engine::SceneObject* child : object.Children()) {
                if (child->Name() == name) {
                    if (const auto* text = child->GetComponent<engine::TextLabel>()) return text;
                }
                if (const engine::TextLabel* found = find(*child)) return found;
            }
            return nullptr;
        };
        const engine::TextLabel* text = find(view->Object());
        return text != nullptr ? text->Text() : "<none>";
    }
    // Every call of the status policy a success.
    void ExpectNothingFailed() {
        for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess()) << static_cast<int>(call.status.Code());
    }
    int LastCode() const {
        return policy.Calls().empty() ? 0 : static_cast<int>(policy.Calls().back().status.Code());
    }
};

TEST_F(HomeTicketsServiceTest, TheBuildersTicketsStandInItsOrderFilledWithTheirRecordsAndOpenTheirScreens) {
    Open();
    ExpectNothingFailed();
    ASSERT_TRUE(Expanded());
    ASSERT_EQ(Pages(), (std::vector<std::string>{"playerAnalysisPromptTicket", "playerLowEnergyTicket"}));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(TextUnder(page, "nameText"), "John Smith");
    }

    TapOnPage(1, "ticketButton");
    EXPECT_EQ(Top().sceneType, SceneType::PLAYER);
    EXPECT_EQ(Top().page, framework::core::controllers::SceneRoot::NO_PAGE);
    ASSERT_NE(Top().dataContext, nullptr);
    EXPECT_EQ(Top().dataContext->ID(), Player(0));
    Open();
    TapOnPage(2, "ticketButton");
    EXPECT_EQ(Top().sceneType, SceneType::TEAM);
    EXPECT_EQ(Top().page, 0);
    ExpectNothingFailed();
}

TEST_F(HomeTicketsServiceTest, WithoutTicketsTheCarouselCollapsesAndTheAnswersListIsStored) {
    ServeSquad({});
    group->SetOpacity(0.3F);
    Open();
    ExpectNothingFailed();
    EXPECT_FALSE(Expanded());
    EXPECT_EQ(group->Opacity(), 1.0F);
    EXPECT_TRUE(Pages().empty());
    // No list was stored, so none was sent and the answer's (empty) list is stored.
    EXPECT_TRUE(PreferenceUtilities::IsPreferenceInitiated(PreferenceIdentifiers::SNOOZED_TICKETS()));
    EXPECT_TRUE(Snoozes().empty());
}

TEST_F(HomeTicketsServiceTest, ARefusedTicketListIsReportedAndKeepsTheCarouselAndTheSnoozes) {
    const std::vector<std::string> stored{SnoozeText(Ticket::RecommendStartAnalysis(Player(0)), TimeSpan::FromHours(5))};
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), stored);
    Open();
    ASSERT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});
    config.Reply<::Config::TicketConfig>(test_kit::http::Reply{.status = 503});
    ::Config::TicketConfig::Clear();
    Reload();
    EXPECT_EQ(LastCode(), 503);
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});
    EXPECT_EQ(TextUnder(1, "nameText"), "John Smith");
    EXPECT_EQ(Snoozes(), stored);
}

TEST_F(HomeTicketsServiceTest, ARefusedTicketDataKeepsTheTemplateContentAndTheBoundButtons) {
    // The team's read fails: the jersey and the emblem of every player ticket.
    service.Route(pd::GetTeamPath({me}), test_kit::http::Reply{.status = 503});
    Open();
    ASSERT_EQ(Pages(), (std::vector<std::string>{"playerAnalysisPromptTicket", "playerLowEnergyTicket"}));
    EXPECT_EQ(LastCode(), 503);
    EXPECT_EQ(TextUnder(1, "nameText"), "") << "the template's content";
    EXPECT_EQ(TextUnder(2, "nameText"), "");
    TapOnPage(2, "ticketButton");
    EXPECT_EQ(Top().sceneType, SceneType::TEAM);
    Open();
    TapOnPage(1, "snoozeButton");
    EXPECT_EQ(Snoozes().size(), 1U) << "the snooze button is bound";
}

TEST_F(HomeTicketsServiceTest, SnoozingStoresTheAnswerAndTakesThePageOut) {
    const auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    Open();
    ASSERT_EQ(Pages().size(), 2U);
    TapOnPage(1, "snoozeButton");
    ExpectNothingFailed();
    ASSERT_EQ(Snoozes().size(), 1U);
    EXPECT_TRUE(endsWith(Snoozes()[0], "#305%" + Player(0))) << Snoozes()[0];
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});
    EXPECT_EQ(snap->TargetIndex(), 0) << "the page before";
    EXPECT_TRUE(Expanded());

    // A type snoozed for 0 hours is refused: nothing stored, the ticket kept.
    ServeTickets([](::Config::TicketConfigResponse& document) { (*document.Tickets)[9]->SnoozeHours = 0; });
    TapOnPage(1, "snoozeButton");
    EXPECT_EQ(LastCode(), static_cast<int>(RequestStatusCode::InvalidData));
    EXPECT_EQ(Snoozes().size(), 1U);
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});

    // The only ticket left: the carousel collapses.
    ServeTickets();
    group->SetOpacity(0.3F);
    TapOnPage(1, "snoozeButton");
    EXPECT_FALSE(Expanded());
    EXPECT_EQ(group->Opacity(), 1.0F);
    ASSERT_EQ(Snoozes().size(), 2U);
    EXPECT_TRUE(endsWith(Snoozes()[1], "#201%" + Player(0))) << Snoozes()[1];
    // Both stay snoozed.
    Reload();
    EXPECT_FALSE(Expanded());
    EXPECT_EQ(Snoozes().size(), 2U);
}

TEST_F(HomeTicketsServiceTest, AChangedSnoozeListReplacesTheStoredOneAndAnUnchangedOneIsLeft) {
    const std::string analysis = SnoozeText(Ticket::RecommendStartAnalysis(Player(0)), TimeSpan::FromHours(5));
    const std::string unused = SnoozeText(Ticket::InProgressScout(R::Id{"s1"}), TimeSpan::FromHours(5));
    const std::string energy = SnoozeText(Ticket::PlayerLowEnergy(R::Id{"anyone"}), TimeSpan::FromHours(5));
    // A text that holds nothing back is dropped.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), {analysis, unused});
    Open();
    EXPECT_EQ(Snoozes(), std::vector<std::string>{analysis});
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});
    // The same texts in another order: unchanged, so the stored order stays.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), {energy, analysis});
    Reload();
    EXPECT_EQ(Snoozes(), (std::vector<std::string>{energy, analysis}));
    EXPECT_FALSE(Expanded());
}

// The last league match: won 2-1 by the user at home, the fourth game of
// the season, started `startFromNow` on the server clock.
class HomeTicketsLeagueMatchTest : public HomeTicketsServiceTest {
protected:
    std::shared_ptr<::Message::Services::Match::MatchResponse> LastMatch(TimeSpan startFromNow) {
        namespace M = ::Message::Services::Match;
        auto match = md::MatchRecord(Id("last"), ::Enum::Services::Match::MatchState::RECEIVED_RESULT,
                                     network::core::time::ServerTime::UtcNow() + startFromNow);
        md::SetSides(*match, me, Id("away"));
        match->Timestamp = network::core::time::ServerTime::UtcNow();
        match->MatchStart = md::Start(pd::Team(me, "Home FC"), pd::Team(Id("away"), "Away FC"));
        match->MatchResult = md::Score(me, 2, Id("away"), 1);
        match->League = std::make_shared<M::LeagueData>();
        match->League->RoundInSeason = 4;
        return match;
    }
    void ServeLastMatch(const std::shared_ptr<::Message::Services::Match::MatchResponse>& match) {
        md::ServeLatestFinishedLeagueMatch(service, me, match);
        if (match) md::ServeMatches(service, {match});
        ReadAnew();
    }
};

TEST_F(HomeTicketsLeagueMatchTest, TheLastLeagueMatchShowsFirstOnlyWhenItStartedAfterTheStoredTime) {
    const auto& seenKey = PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME();
    const auto match = LastMatch(-TimeSpan::FromHours(2));
    const DateTime start = match->StartTime;
    struct Case {
        const char* name;
        std::optional<DateTime> storedTime;
        bool pairFails;
        bool shown;
        std::shared_ptr<::Message::Services::Match::MatchResponse> last;
    };
    const std::vector<Case> cases{
        {"no stored time", std::nullopt, false, false, match},
        {"a later start", start - TimeSpan::FromHours(24), false, true, match},
        {"an equal start", start, false, false, match},
        {"a failed pair", start - TimeSpan::FromHours(24), true, false, match},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceUtilities::RemovePreference(seenKey);
        if (c.storedTime) PreferenceUtilities::SetPreference(seenKey, *c.storedTime);
        // A squad of its own for each case, so the pages show this case's refresh.
        ServeSquad({pd::Member{.energy = 0.1, .shape = [&c](auto& p) { p.LastName = c.name; }}, pd::Member{}});
        ServeLastMatch(c.last);
        if (c.pairFails) service.Route(md::LatestFinishedLeagueMatchPath(me), test_kit::http::Reply{.status = 503});
        Open();
        ExpectNothingFailed();  // a failed pair included
        std::vector<std::string> expected{"playerAnalysisPromptTicket", "playerLowEnergyTicket"};
        if (c.shown) expected.insert(expected.begin(), "finishedLeagueMatchTicket");
        ASSERT_EQ(Pages(), expected);
        EXPECT_EQ(TextUnder(c.shown ? 2 : 1, "nameText"), std::string("John ") + c.name);
        if (c.shown) {
            EXPECT_EQ(TextUnder(1, "resultText"), shell::localization::LocalizationManager::Term("general/win"));
            EXPECT_EQ(TextUnder(1, "scoreText"), "2-1");
            EXPECT_NE(TextUnder(1, "roundText"), "");
        }
        if (!c.storedTime) {
            EXPECT_EQ(PreferenceUtilities::GetPreference(seenKey), start);
        }
    }
    // The league-match ticket's snooze marks it seen and refreshes without it.
    PreferenceUtilities::SetPreference(seenKey, start - TimeSpan::FromHours(24));
    ServeLastMatch(match);
    Open();
    ASSERT_EQ(Pages().front(), "finishedLeagueMatchTicket");
    TapOnPage(1, "snoozeButton");
    EXPECT_EQ(PreferenceUtilities::GetPreference(seenKey), start);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"playerAnalysisPromptTicket", "playerLowEnergyTicket"}));
    EXPECT_TRUE(Snoozes().empty()) << "not snoozed through the ticket service";
}

TEST_F(HomeTicketsLeagueMatchTest, AFailedLeagueMatchGroupIsReportedAndKeepsTheCarouselAsItWas) {
    const auto match = LastMatch(-TimeSpan::FromHours(2));
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME(),
                                       match->StartTime - TimeSpan::FromHours(24));
    ServeLastMatch(nullptr);
    Open();
    const std::vector<std::string> before{"playerAnalysisPromptTicket", "playerLowEnergyTicket"};
    ASSERT_EQ(Pages(), before);
    // A refresh of the tickets would show the new squad's.
    ServeSquad({pd::Member{.morale = 0.1}});
    // A last match without its result: the match result of the four fails.
    auto unreported = LastMatch(-TimeSpan::FromHours(2));
    unreported->MatchResult = nullptr;
    ServeLastMatch(unreported);
    const std::size_t refused = Refused();
    Reload();
    EXPECT_GT(Refused(), refused);
    EXPECT_EQ(Pages(), before);
}

// What a ticket's page is: its view, the screen its button opens and the
// widget its data fills.
struct PageOf {
    const char* view;
    SceneType scene;
    std::string contextId;
    int page;
    // None: the view shows its template's content.
    const char* filled;
    // What it shows, when the test knows.
    const char* text = nullptr;
};

PageOf ExpectedPage(const Ticket& ticket) {
    const int none = framework::core::controllers::SceneRoot::NO_PAGE;
    Id id;
    ticket.TryGetItemIdentifier(id);
    const std::string item = id.value_or("");
    FacilityType facility{};
    std::int32_t level = 0;
    ArenaUpgradeType part{};
    const bool arena = ticket.TryGetFacilityData(facility, level, part) && facility == FacilityType::ARENA;
    switch (ticket.Type()) {
        case TicketType::IN_PROGRESS_PLAYER_ANALYSIS:
            return {"playerAnalysisInProgressTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::FINISHED_PLAYER_ANALYSIS:
            return {"playerAnalysisFinishedTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::IN_PROGRESS_FACILITY_UPGRADE:
            if (arena) return {"arenaUpgradeInProgressTicket", SceneType::ARENA, "", none, "arenaLevelText"};
            return {"facilityUpgradeInProgressTicket", SceneType::FACILITY_UPGRADE, "", none, "facilityLevelText"};
        case TicketType::FINISHED_TRANSFER: {
            bool owned = false;
            ticket.TryGetAuctionData(id, owned);
            return {owned ? "auctionPlayerSoldTicket" : "auctionPlayerWonTicket", SceneType::REWARD, id.value_or(""), 0,
                    "nameText", "Ann Lee"};
        }
        case TicketType::AUCTION_OUTBID:
            return {"auctionPlayerOutbidTicket", SceneType::PLAYER, "player-" + item, none, "nameText", "Ann Lee"};
        case TicketType::IN_PROGRESS_SCOUT:
            return {"scoutInProgressTicket", SceneType::TRANSFER_FACILITY, "", 1, "scoutAvailableText"};
        case TicketType::FINISHED_SCOUT:
            return {"scoutFinishedTicket", SceneType::TRANSFER_FACILITY, "", 1, "scoutAvailableText"};
        case TicketType::PLAYER_CONTRACT_ENDING:
            return {"playerContractExpiringTicket", SceneType::PLAYER, item, none, "playerContractText"};
        case TicketType::PLAYER_LOW_ENERGY: return {"playerLowEnergyTicket", SceneType::TEAM, "", 0, "nameText"};
        case TicketType::PLAYER_LOW_MORALE: return {"playerLowMoraleTicket", SceneType::TEAM, "", 0, "nameText"};
        case TicketType::PLAYER_INJURED: return {"playerInjuredTicket", SceneType::TEAM, "", 0, "nameText"};
        case TicketType::RECOMMEND_START_PLAYER_ANALYSIS:
            return {"playerAnalysisPromptTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::FINISHED_FACILITY_UPGRADE:
            if (arena) {
                return {"arenaUpgradeCompleteTicket", static_cast<int>(part) != 0 ? SceneType::ARENA : SceneType::REWARD,
                        "", 0, "arenaTypeText"};
            }
            return {"facilityUpgradeCompleteTicket", SceneType::REWARD, "", 0, "headerText"};
        case TicketType::RECOMMEND_FACILITY_UPGRADE:
            if (arena) return {"arenaUpgradePromptTicket", SceneType::ARENA, "", none, "upgradeText"};
            return {"facilityUpgradePromptTicket", SceneType::FACILITY_UPGRADE, "", none, "facilityLevelText"};
        case TicketType::RECOMMEND_GET_JUNIOR_PLAYER:
            return {"academyEmptySlotsTicket", SceneType::ACADEMY_FACILITY, "", 1, "emptySlotsText"};
        case TicketType::RECOMMEND_START_TEAM_TRAINING:
            return {"teamTrainingPromptTicket", SceneType::TRAINING_FACILITY, "", none, nullptr};
        case TicketType::RECOMMEND_SEND_SCOUT:
            return {"scoutPromptTicket", SceneType::TRANSFER_FACILITY, "", 1, "scoutsAvailableText"};
        case TicketType::CLAIMABLE_SPECIAL_ABILITY:
            return {"playerSpecialAbilityClaimableTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD:
            return {"playerSpecialAbilityAssignPromptTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::RECOMMEND_START_INDIVIDUAL_TRAINING:
            return {"individualTrainingPromptTicket", SceneType::TRAINING_FACILITY, item, none, "nameText"};
        default: return {"<not in these worlds>", SceneType::TEMPLATE, "", none, nullptr};
    }
}

TEST_F(HomeTicketsServiceTest, EachTicketOfTheBuildersWorldsShowsItsFilledViewAndOpensItsScreen) {
    namespace P = ::Message::Services::Player;
    const auto analysis = [](TimeSpan endFromNow) {
        return [endFromNow](P::PlayerResponse& player) {
            player.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
            player.Analysis->Progress->TargetStage = 1;
            player.Analysis->Progress->End = network::core::time::ServerTime::UtcNow() + endFromNow;
        };
    };
    namespace C = ::Message::Services::Club;
    using AuctionPtr = std::shared_ptr<C::PlayerTransferAuctionResponse>;
    // Auction `id` of a player listed by `seller`, bids latest first.
    const auto auction = [&](const char* id, const std::string& seller, bool finished,
                             std::vector<std::shared_ptr<C::PlayerTransferBidResponse>> bids) {
        auto player = pd::Snapshot("player-" + Id(id), seller);
        player->FirstName = "Ann";
        player->LastName = "Lee";
        auto record = pd::Auction(Id(id), player, 100, std::move(bids));
        record->Finished = finished;
        record->Type = ::Enum::Services::Club::TransferAuctionType::BID;
        record->EndTime = network::core::time::ServerTime::UtcNow() + TimeSpan::FromHours(finished ? -1 : 1);
        record->Timestamp = network::core::time::ServerTime::UtcNow();
        return record;
    };
    const auto bid = [&](const char* id, const char* auctionId, const std::string& user, std::uint32_t index) {
        return pd::Bid(Id(id), Id(auctionId), user, index, 100 + index);
    };
    const std::string other = Id("other");
    const auto scout = [&](const char* id, TimeSpan left) {
        auto record = std::make_shared<P::PlayerScoutResponse>();
        record->Identifier = Id(id);
        record->Owner = me;
        record->Region = std::make_shared<P::NationalityRegionSettings>();
        record->Region->Identifier = "fr";
        record->Region->Level = ::Enum::Services::Player::NationalityRegionLevel::SINGLE_NATIONALITY;
        record->ScoutedPlayers = 1;
        record->StartTime = network::core::time::ServerTime::UtcNow() - TimeSpan::FromHours(5);
        record->Endtime = network::core::time::ServerTime::UtcNow() + left;
        record->Timestamp = network::core::time::ServerTime::UtcNow();
        return record;
    };
    struct World {
        const char* name;
        std::vector<pd::Member> squad;
        pd::FacilityLevels levels;
        std::function<void(ClubResponse&)> club;
        std::vector<std::shared_ptr<P::PlayerScoutResponse>> scouts;
        std::vector<AuctionPtr> owned{};
        std::vector<AuctionPtr> bidding{};
        std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>> cards{};
        // Types the world must produce, when the test names them.
        std::vector<TicketType> shows{};
    };
    using Skill = ::Enum::Services::Player::SkillType;
    using AbilityType = ::Enum::Services::Player::SpecialAbilityType;
    namespace inv = test_kit::inventory;
    // A player whose SPEED maximum is still unknown: a SPEED card trains him.
    const auto developingSpeed = [](P::PlayerResponse& player) {
        player.Skills = std::make_shared<std::vector<std::shared_ptr<P::Skill>>>();
        for (const Skill type : {Skill::STAMINA, Skill::SPEED, Skill::FINISHING, Skill::POSITIONING, Skill::PASSING}) {
            auto entry = std::make_shared<P::Skill>();
            entry->SkillType = type;
            entry->Value = 50;
            entry->MaximumKnown = type != Skill::SPEED;
            entry->Maximum = type == Skill::SPEED ? 0 : 50;
            player.Skills->push_back(std::move(entry));
        }
    };
    const auto slot = [](std::shared_ptr<P::SpecialAbilityData> ability) {
        return [ability](P::PlayerResponse& player) {
            player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<P::SpecialAbilityData>>>(1, ability);
        };
    };
    const auto owned = [&](std::shared_ptr<::Message::Services::InventoryItem::CardResponse> card) {
        card->Owner = me;
        card->Timestamp = network::core::time::ServerTime::UtcNow();
        return card;
    };
    const auto seen = [](ClubResponse& club) {
        club.ArenaFacility->PreviousUpgradeFinishedActive = true;
        club.BoardroomFacility->PreviousUpgradeFinishedActive = true;
    };
    const std::vector<World> worlds{
        {"the squad's tickets",
         {pd::Member{.energy = 0.1},
          pd::Member{.morale = 0.1},
          pd::Member{.injuryLeft = TimeSpan::FromDays(2)},
          pd::Member{.shape = analysis(TimeSpan::FromHours(1))},
          pd::Member{.shape = analysis(-TimeSpan::FromHours(1))},
          pd::Member{.shape =
                         [](P::PlayerResponse& player) {
                             player.Contract = std::make_shared<P::PlayerContract>();
                             player.Contract->ContractType = ::Enum::Services::Player::PlayerContractType::PAID;
                             player.Contract->EndTime = network::core::time::ServerTime::UtcNow() + TimeSpan::FromHours(1);
                         }}},
         pd::FacilityLevels{3, 0, 0, 2, 0},
         seen,
         {}},
        {"the club's tickets",
         {pd::Member{}},
         pd::FacilityLevels{2, 1, 2, 2, 1},
         [](ClubResponse& club) {
             pd::FinishSubUpgrades(*club.ArenaFacility, {0, 2});
             club.AcademyFacility->PreviousUpgradeFinishedActive = true;
         },
         {}},
        {"an upgrade and scouts under way",
         {pd::Member{}},
         pd::FacilityLevels{1, 1, 0, 1, 1},
         [](ClubResponse& club) {
             const DateTime now = network::core::time::ServerTime::UtcNow();
             pd::StartUpgrade(*club.ArenaFacility, now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1), 2);
         },
         {scout("s1", -TimeSpan::FromHours(2)), scout("s2", TimeSpan::FromHours(1))}},
        {"auctions",
         {pd::Member{}},
         pd::FacilityLevels{3, 0, 0, 2, 1},
         seen,
         {scout("s1", TimeSpan::FromHours(5)), scout("s2", TimeSpan::FromHours(5))},
         {auction("sold", me, true, {bid("b1", "sold", other, 1)})},
         {auction("won", other, true, {bid("b3", "won", me, 2), bid("b4", "won", other, 1)}),
          auction("outbid", other, false, {bid("b7", "outbid", other, 3), bid("b8", "outbid", me, 2)})}},
        {"the arena recommended, three upgrades finished",
         {pd::Member{}},
         pd::FacilityLevels{1, 1, 2, 2, 2},
         // Three finished upgrades: three pages of one kind.
         [](ClubResponse&) {},
         {}},
        {"special abilities and an individual training",
         {pd::Member{.shape = developingSpeed}, pd::Member{.shape = slot(pd::UnclaimedSlot(0))},
          pd::Member{.shape = slot(pd::ClaimedSlot(AbilityType::EMPTY_SLOT, "", 0))}},
         pd::FacilityLevels{3, 1, 0, 2, 0},
         [](ClubResponse& club) {
             club.ArenaFacility->PreviousUpgradeFinishedActive = true;
             club.BoardroomFacility->PreviousUpgradeFinishedActive = true;
             // The team trained in this cycle: an individual training is next.
             club.TrainingFacility->TrainingHistory =
                 std::make_shared<std::vector<std::shared_ptr<::Message::Services::Club::TrainingSessionSnapshot>>>(
                     1, pd::TrainingSession(::Enum::Services::InventoryItem::TrainingCardTargetType::TEAM_SENIORS, {},
                                            network::core::time::ServerTime::UtcNow()));
         },
         {},
         {},
         {},
         {owned(inv::TrainingCard(Id("speed"), static_cast<::Enum::Services::InventoryItem::CardRarity>(1),
                                  ::Enum::Services::InventoryItem::TrainingCardType::SPEED)),
          owned(inv::AssignCard(Id("strike"), AbilityType::MATCH_ABILITY, "strike"))},
         {TicketType::CLAIMABLE_SPECIAL_ABILITY, TicketType::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD,
          TicketType::RECOMMEND_START_INDIVIDUAL_TRAINING}},
        {"the training facility upgrading",
         {pd::Member{}},
         pd::FacilityLevels{1, 1, 0, 1, 0},
         [](ClubResponse& club) {
             const DateTime now = network::core::time::ServerTime::UtcNow();
             pd::StartUpgrade(*club.TrainingFacility, now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1));
         },
         {}},
    };
    // A training cycle and scouting, for the club's recommendations.
    clubConfig->TrainingFacility->CycleLengthHours = 24;
    clubConfig->TransferFacility->Scout->MaxActiveScouts = 2;
    pd::SetFinishScoutCost(*clubConfig, 1, 0, 100);
    pd::AnswerClub(config, clubConfig);
    ::Config::ClubConfig::Clear();
    // "strike" suits the squad's centre forwards, so the empty slot wants its card.
    auto players = pd::SquadPlayerConfig();
    players->SpecialAbility->Definitions->MatchAbilities->front()->Positions =
        std::make_shared<std::vector<::Enum::Services::Player::PlayingPosition>>(
            1, ::Enum::Services::Player::PlayingPosition::CENTER_FORWARD);
    config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(players));
    ::Config::PlayerConfig::Clear();
    client_data::inventory::InventoryManager::MyInventory(std::make_shared<client_data::inventory::InventoryManager>(me));
    // Finished upgrades show only to a caller with a snooze list.
    const PreferenceUtilities::TextList given{SnoozeText(Ticket::InProgressScout(R::Id{"gone"}), TimeSpan::FromHours(5))};
    for (const World& world : worlds) {
        SCOPED_TRACE(world.name);
        ServeClub(Club(me, world.levels, world.club));
        ServeSquad(world.squad);
        service.Route(pd::GET_SCOUTS_BY_OWNER_PATH + me, pd::Answer(world.scouts));
        service.Route(pd::GET_PLAYER_AUCTION_BY_OWNER_PATH + me, pd::Answer(world.owned));
        service.Route(pd::GET_PLAYER_AUCTION_BY_BIDDER_PATH + me, pd::Answer(world.bidding));
        service.Route(inv::GET_CARD_BY_OWNER_PATH + me, pd::Answer(world.cards));
        std::vector<std::string> cardIds;
        for (const auto& card : world.cards) cardIds.push_back(*card->Identifier);
        if (!cardIds.empty()) service.Route(inv::GetCardPath(cardIds), pd::Answer(world.cards));
        ReadAnew();
        const auto [status, tickets, updated, changed] = Ask<R::Tickets::Tickets, R::Tickets::SnoozeList, bool>(
            "RequestGetTickets", [&given](auto callback) {
                client_data::tickets::requests::TicketRequests::RequestGetTickets(
                    std::make_shared<const std::vector<std::string>>(given), callback);
            });
        ASSERT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
        ASSERT_TRUE(tickets);
        std::vector<std::string> expected;
        for (const Ticket& ticket : *tickets) expected.push_back(ExpectedPage(ticket).view);
        ASSERT_GE(expected.size(), 2U);
        for (const TicketType type : world.shows) {
            EXPECT_TRUE(std::any_of(tickets->begin(), tickets->end(), [type](const Ticket& t) { return t.Type() == type; }))
                << "no ticket of type " << static_cast<int>(type);
        }
        for (std::size_t i = 0; i < tickets->size(); ++i) {
            const Ticket& ticket = (*tickets)[i];
            const PageOf row = ExpectedPage(ticket);
            SCOPED_TRACE(ticket.Serialize());
            const int page = static_cast<int>(i) + 1;
            PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), given);
            Open();
            ASSERT_EQ(Pages(), expected) << "the pages stand in the ticket order";
            if (row.filled != nullptr) {
                EXPECT_NE(TextUnder(page, row.filled), "") << "filled from the records";
                EXPECT_NE(TextUnder(page, row.filled), "<none>");
                if (row.text != nullptr) {
                    EXPECT_EQ(TextUnder(page, row.filled), row.text);
                }
            }
            const std::size_t snoozes = Snoozes().size();
            TapOnPage(page, "ticketButton");
            EXPECT_EQ(Top().sceneType, row.scene);
            EXPECT_EQ(Top().page, row.page);
            if (Top().dataContext != nullptr && (row.scene != SceneType::REWARD || !row.contextId.empty())) {
                EXPECT_EQ(Top().dataContext->ID(), row.contextId);
            }
            FacilityType facility{};
            std::int32_t level = 0;
            ArenaUpgradeType part{};
            const bool facilityContext = row.scene == SceneType::REWARD || row.scene == SceneType::FACILITY_UPGRADE;
            if (facilityContext && ticket.TryGetFacilityData(facility, level, part)) {
                ASSERT_NE(Top().dataContext, nullptr);
                FacilityType opened{};
                const auto& key = row.scene == SceneType::REWARD ? DataContextIdentifiers::Reward::FACILITY_TYPE()
                                                                 : DataContextIdentifiers::FacilityUpgrade::FACILITY_TYPE();
                EXPECT_TRUE(Top().dataContext->TryGet(key, opened));
                EXPECT_EQ(opened, facility);
            }
            if (ticket.Type() == TicketType::FINISHED_TRANSFER) {
                ASSERT_NE(Top().dataContext, nullptr);
                rewards::RewardType reward{};
                client_data::transfer::TransferPlayerType kind{};
                EXPECT_TRUE(Top().dataContext->TryGet(DataContextIdentifiers::Reward::REWARD_TYPE(), reward));
                EXPECT_EQ(reward, rewards::RewardType::TRANSFER_COMPLETED);
                EXPECT_TRUE(Top().dataContext->TryGet(DataContextIdentifiers::Reward::TRANSFER_PLAYER_TYPE(), kind));
                EXPECT_EQ(kind, client_data::transfer::TransferPlayerType::AUCTION);
            }
            if (ticket.Type() == TicketType::FINISHED_FACILITY_UPGRADE || ticket.Type() == TicketType::FINISHED_TRANSFER) {
                EXPECT_EQ(Snoozes().size(), snoozes + 1) << "opening a finished ticket snoozes it";
            }
        }
        // Every snooze button is bound: each takes its page out.
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), given);
        Open();
        for (std::size_t i = 0; i < tickets->size(); ++i) {
            const std::size_t snoozes = Snoozes().size();
            TapOnPage(1, "snoozeButton");
            EXPECT_EQ(Snoozes().size(), snoozes + 1);
        }
        EXPECT_FALSE(Expanded());
        ExpectNothingFailed();
    }
}

// ---- a stale snooze answer ----

TEST_F(HomeTicketsServiceTest, ASnoozeWhoseViewIsNoLongerAPageRunsAFullRefresh) {
    Open();
    ASSERT_EQ(Pages().size(), 2U);
    // A player with low morale joins; only a refresh shows him.
    ServeSquad({pd::Member{.energy = 0.1}, pd::Member{}, pd::Member{.morale = 0.1}});
    ReadAnew();
    // Two presses before either answer: the second answer finds its page gone.
    engine::Button* snooze = Page(1)->snoozeButton.Get();
    ASSERT_NE(snooze, nullptr);
    snooze->OnClick().Raise();
    snooze->OnClick().Raise();
    Settle();
    ExpectNothingFailed();
    // Both answers were stored; the refresh's answer keeps one per ticket held back.
    EXPECT_EQ(Snoozes().size(), 1U);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"playerLowEnergyTicket", "playerLowMoraleTicket"}));
}

// ---- the upcoming-match alpha, the opening, events ----

TEST_F(HomeTicketsServiceTest, TheUpcomingMatchFadesBetweenPagesZeroAndOneAndIsClampedBeyond) {
    Open();
    engine->RunFrames(12);
    auto* view = test_kit::engine::FindComponent<toolkit::scroll::ScrollView>(engine->Engine(),
                                                                             kScene + ":Root/TicketContainer/Carousel");
    ASSERT_NE(view, nullptr);
    const float first = snap->GetTargetPosition(0).x;
    const float second = snap->GetTargetPosition(1).x;
    const float third = snap->GetTargetPosition(2).x;
    ASSERT_NE(first, second);
    struct Case {
        float position;
        float alpha;
    };
    for (const Case& c : {Case{first, 1.0F}, Case{first + 0.25F * (second - first), 0.75F},
                          Case{first + 0.5F * (second - first), 0.5F}, Case{second, 0.0F}, Case{third, 0.0F}}) {
        SCOPED_TRACE(c.position);
        view->SetPosition(engine::LayoutAxis::HORIZONTAL, c.position);
        engine->RunFrames(1);
        EXPECT_NEAR(group->Opacity(), c.alpha, 1e-4);
    }
}

TEST_F(HomeTicketsServiceTest, TheCarouselOpensByItselfOnceAfterTheDelay) {
    Open();
    EXPECT_FALSE(controller->FirstShown());
    engine->RunFrames(90);
    EXPECT_EQ(snap->TargetIndex(), 1);
    // Once per controller: back on page 0 it stays.
    snap->SetTarget(0, true);
    Reload();
    engine->RunFrames(90);
    EXPECT_EQ(snap->TargetIndex(), 0);
}

TEST_F(HomeTicketsServiceTest, ATransitionWithinTheDelayDropsTheOpening) {
    Open();
    screens->transitions.TransitionToScene(SceneType::TEAM);
    Settle();
    engine->RunFrames(90);
    EXPECT_EQ(snap->TargetIndex(), 0);
}

TEST_F(HomeTicketsServiceTest, AFacilityUpdateRefreshesOnlyWhileTheSceneIsEnabled) {
    Open();
    ASSERT_EQ(Pages().size(), 2U);
    ServeSquad({pd::Member{}});
    ReadAnew();
    events->OnFacilityUpdated.Trigger();
    Settle();
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerAnalysisPromptTicket"});
    screens->transitions.TransitionToScene(SceneType::TEAM);
    Settle();
    ReadAnew();
    const std::size_t reads = service.RequestCount();
    events->OnFacilityUpdated.Trigger();
    Settle();
    EXPECT_EQ(service.RequestCount(), reads) << "nothing read while the scene is away";
}

TEST_F(HomeTicketsServiceTest, ThePageChangeIsLoggedAndPageZeroMakesTheFirstTicketBounce) {
    Open();
    auto* animator = test_kit::engine::FindComponent<engine::Animator>(engine->Engine(), kScene + ":Root/TicketContainer");
    ASSERT_NE(animator, nullptr);
    snap->OnSnappedToIndex.Raise(0);
    EXPECT_TRUE(animator->IsTriggerSet(BOUNCE_TRIGGER));
    EXPECT_FALSE(animator->IsTriggerSet(IDLE_TRIGGER));
    EXPECT_TRUE(log.AnyContains("Home Ticket - page 0"));
    // A tap anywhere on the peeking ticket opens the carousel, not the ticket.
    Page(1)->clickAnywhereButton.Get()->buttonCallback.Raise();
    Settle();
    EXPECT_EQ(Top().sceneType, SceneType::LEAGUE);
    EXPECT_EQ(snap->TargetIndex(), 1);
    snap->SetTarget(1, true);
    engine->RunFrames(2);
    snap->OnSnappedToIndex.Raise(1);
    EXPECT_TRUE(animator->IsTriggerSet(IDLE_TRIGGER));
    EXPECT_FALSE(animator->IsTriggerSet(BOUNCE_TRIGGER));
}

// ---- late answers ----

TEST_F(HomeTicketsServiceTest, ALaterRefreshKeepsTheEarlierOnesHeldAnswersFromItsViews) {
    // The first team read (the views' jersey and emblem) is held.
    test_kit::http::Reply held = TeamAnswer();
    held.hold = true;
    service.Route(pd::GetTeamPath({me}), std::vector{held, TeamAnswer()});
    screens->transitions.TransitionToScene(SceneType::LEAGUE);
    ASSERT_TRUE(engine->RunUntil([&] {
        loop.Pump().Tick();
        return !screens->transitions.IsInTransition() && Pages().size() == 2U && service.InFlight() == 1;
    }));
    EXPECT_EQ(TextUnder(1, "nameText"), "");
    // The players are renamed; the later refresh reuses the same views.
    ServeSquad({pd::Member{.energy = 0.1, .shape = [](auto& p) { p.FirstName = "Jack"; }},
                pd::Member{.shape = [](auto& p) { p.FirstName = "Jack"; }}});
    ReadAnew();
    controller->RefreshTickets();
    ASSERT_TRUE(engine->RunUntil([&] {
        loop.Pump().Tick();
        return TextUnder(1, "nameText") == "Jack Smith" && TextUnder(2, "nameText") == "Jack Smith";
    }));
    // The earlier refresh's answers now arrive and fill nothing.
    service.Release(1);
    Settle();
    EXPECT_EQ(TextUnder(1, "nameText"), "Jack Smith");
    EXPECT_EQ(TextUnder(2, "nameText"), "Jack Smith");
}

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
}  // namespace game::screens::account::home_tickets
