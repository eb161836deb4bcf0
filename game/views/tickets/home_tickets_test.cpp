// The home ticket views on the headless engine, on a server clock 12 hours
// ahead of the device: the base's button bindings tapped through pointer
// input, the facility kinds over a table (levels, pictures, and a pooled view
// refilled for a ticket without facility data), the timed blocks, the player
// kinds' texts, bars and cards, the scout counts, the last league match, and
// the test kit's kind for every ticket type.

#include "game/views/tickets/home_tickets.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/tickets/records/ticket_data_container.h"
#include "client_data/transfer/containers/scout_data_container.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "engine/layout/canvas.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/tickets/ticket_templates.h"
#include "game/views/tickets/ticket_views_test_kit.h"
#include "network/core/time/server_time.h"
#include "testing/engine/find.h"
#include "testing/engine/pointer.h"
#include "testing/game/screen_scene.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/arena_config.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/player_view.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/region_config.h"

namespace game::views::tickets {
namespace {

using engine::SceneObject;
using engine::TextLabel;
using framework::core::controllers::SceneRoot;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using shell::text::StringUtilities;
using toolkit::timer_display::TimerDisplay;
using Kind = HomeTicketKind;
using FacilityType = TicketDataContainer::FacilityType;
using ArenaUpgradeType = TicketDataContainer::ArenaUpgradeType;
using TicketType = TicketDataContainer::TicketType;
namespace md = test_kit::match_data;
namespace pd = test_kit::player_data;

// A view that read the device clock would be off by this much: a scouting with three hours left
// would count down from fifteen. The gap is large enough that the timed tests cannot pass by
// accident.
const TimeSpan kServerAhead = TimeSpan::FromHours(12);

// Adds the ticket terms to the card terms. The wordings differ on purpose between similar keys, so
// a test can tell which term a view used: one scouting count reads "1 of 3", the other "2/3".
// Placeholders are named or numbered, and the names have to match the arguments the views pass.
std::vector<shell::localization::TermSource> TicketTerms() {
    std::vector<shell::localization::TermSource> terms = cards::test::CardTerms();
    terms.push_back({engine::SystemLanguage::ENGLISH, R"({
        "facilities/upgrade_facility": "Upgrade {[facility]}", "general/level_number": "Level {[level]}",
        "general/finish": "Finish", "facilities/academy/slots_available": "{[slots]} free",
        "transfer/scouting/x_of_y_slots_available": "{[1]} of {[2]}", "transfer/scouting/scouting": "{[1]}/{[2]}",
        "team/duration_days": "{[days]} days", "team/player/end_in_days": "Ends in {[days]}",
        "general/win": "Win", "general/loss": "Loss", "general/tie": "Tie", "match/round_x": "Round {[round]}",
        "facilitytype/arena": "Arena", "facilitytype/training": "Training", "facilitytype/academy": "Academy"
    })"});
    return terms;
}

// Adds arena and academy pictures for levels 1 and 2 to the card tables. The training pictures
// that the facility test expects are not added here, so they have to come from the card tables.
// Two levels are needed because some kinds show the ticket's level and others the next one.
shell::references::ImageTables TicketImages() {
    shell::references::ImageTables tables = cards::test::CardImages();
    tables.facilities[FacilityType::ARENA] = {{1, "arena-1"}, {2, "arena-2"}};
    tables.facilities[FacilityType::ACADEMY] = {{1, "academy-1"}, {2, "academy-2"}};
    return tables;
}

// Holds the managers, the canvas and the record makers that the tests share. A test usually calls
// LoadScenes first if it taps a button, then Build, then the view's SetupTicket, and then reads
// widgets through Text or Widget. Those helpers follow the last view built. GoogleTest makes a new
// fixture for each test, so scenes, views and counters do not carry over.
class TicketViewsTest : public test_kit::game::ScreenSceneTest {
public:
    TicketViewsTest() {
        canvas.AddComponent<engine::Canvas>();
        // The offset is static state, not part of the fixture, so it is set before any test body
        // makes a record dated on the server clock.
        ServerTime::SetServerOffset(kServerAhead);
    }
    // Puts the shared offset back, so that tests of other fixtures in the same program do not run
    // twelve hours ahead.
    ~TicketViewsTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Builds a view of the kind under the canvas and returns it as the requested class. With the
    // default class a test can loop over different kinds and cast later. Building also redirects
    // Path, Widget, Text and Tap to the new view, so widgets of an earlier view must be read
    // before the next Build or through its own reference.
    template <class View = HomeTicketBase>
    View& Build(Kind kind) {
        // Earlier views stay on the canvas, so the counter keeps the paths apart: the first view
        // is "Ticket1", the second "Ticket2".
        name = "Ticket" + std::to_string(++built);
        // The template builder returns the base class. The cast checks that the kind really
        // produced the class the test asked for.
        View* view = dynamic_cast<View*>(&BuildTicketTemplate(canvas, name, kind));
        EXPECT_NE(view, nullptr);
        // Frames run before the view is handed out, so tests fill a view that has already been
        // through the engine's updates.
        engine.RunFrames(2);
        return *view;
    }
    // The widget may itself be a path below the view, as in "cost/costText".
    std::string Path(const std::string& widget) const { return "Canvas/" + name + "/" + widget; }
    // The result can be null when the path or the component is not found. Text handles that case;
    // callers that use the pointer directly have to expect it.
    template <class T = TextLabel>
    T* Widget(const std::string& widget) {
        return test_kit::engine::FindComponent<T>(engine.Engine(), Path(widget));
    }
    // A missing label gives a marker instead of an empty string. Tests that expect a cleared label
    // compare with "", and a label that does not exist must not satisfy them.
    std::string Text(const std::string& widget) {
        TextLabel* label = Widget(widget);
        return label != nullptr ? label->Text() : "<missing>";
    }
    // Taps a widget of the last view built and lets the transition end.
    void Tap(const std::string& widget) {
        // The tap goes through pointer input at the widget's path and not straight to a callback,
        // so the button's own wiring is tested too.
        pointer.Tap(Path(widget));
        // If the tap started no transition, the condition already holds and nothing is waited for,
        // as with the snooze button. A failed ASSERT leaves only this helper and the test goes on,
        // which is why callers check the current scene themselves.
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
    }
    // Loads the scenes that tickets may open and keeps their roots, so that a test can read which
    // page a transition asked for. It ends on the home scene, the starting point the navigation
    // tests rely on.
    void LoadScenes() {
        for (SceneType type : {SceneType::HOME, SceneType::TEAM, SceneType::TRANSFER_FACILITY, SceneType::ARENA,
                               SceneType::MATCH_SUMMARY}) {
            roots[type] = LoadScreenScene(type, false).sceneRoot;
        }
        engine.RunFrames(2);
        GoHome();
    }
    // Tests that tap in a loop call this before each tap. Without it the second round would
    // already stand in the target scene, and reaching that scene would prove nothing.
    void GoHome() {
        transitions.TransitionToScene(SceneType::HOME);
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
    }
    // Gives the data context of the newest entry on the transition stack, which may be null when
    // the ticket passed none. It is a reference into the stack, so read it again after each
    // transition instead of keeping it. The stack must not be empty.
    const DataContextPtr& TopContext() const { return transitions.Stack().back().dataContext; }

    // ---- records ----

    // An upgrade of the facility's next level of which `left` remains, its
    // times sent on the server's clock.
    FacilityUpgradeDataContainer Upgrade(FacilityType type, std::optional<double> leftShare) {
        // Both facilities start at level 1. The record is dated so that the given share of the
        // upgrade time is still to come: with a total of 10 hours and a share of 0.25, it started
        // 7.5 hours ago and ends in 2.5 hours.
        auto club = pd::Club("club", {.arena = 1, .training = 1});
        // Any type other than the arena uses the training record, so this helper suits just those
        // two facilities.
        std::shared_ptr<::Message::Services::Club::FacilityDataBase> record = club->TrainingFacility;
        if (type == FacilityType::ARENA) record = club->ArenaFacility;
        // This first container is made only to learn how long the configuration says the upgrade
        // takes. The dates below are derived from that length, so it has to be known before the
        // upgrade is started.
        const TimeSpan total = FacilityUpgradeDataContainer::Create(clubConfig, type, 0, record).TotalUpgradeTime();
        // No share counts as 0.0, an upgrade that ends right now.
        const TimeSpan left = TimeSpan::FromMilliseconds(total.TotalMilliseconds() * leftShare.value_or(0.0));
        const DateTime now = ServerTime::UtcNow();
        // Start and end lie exactly the total apart, whatever the share. Otherwise the share done
        // that a view derives from the dates would not match the share asked for.
        pd::StartUpgrade(*record, now - (total - left), now + left);
        // The container is made anew from the record that now carries the dates; the one used for
        // the total was created before they were set.
        return FacilityUpgradeDataContainer::Create(clubConfig, type, 0, record);
    }
    // Makes the player Ann Lee with id "p1", healthy unless a remaining injury time is given. The
    // name and id are what the tests compare with.
    PlayerDataContainer Player(std::optional<TimeSpan> injuryLeft = std::nullopt) const {
        auto record = pd::Player("p1", "me", "Ann", "Lee");
        pd::GiveSkills(*record, 61.5);
        record->Records = ::Message::Services::Player::PlayerRecords::Create();
        if (injuryLeft) {
            auto injury = std::make_shared<::Message::Services::Player::StatusEffectData>();
            injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
            // The end is set on the server clock, like the other times in these records, so the
            // views must measure the remaining time on that clock too.
            injury->EndTime = ServerTime::UtcNow() + *injuryLeft;
            // The count and value form of the vector constructor gives a list with exactly one
            // effect. Without an injury the list is left as the maker made it.
            record->StatusEffects =
                std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::StatusEffectData>>>(1, injury);
        }
        return PlayerDataContainer(
            client_data::player::containers::PlayerContainerConfigs(pd::TranslationMap({}), playerDocument,
                                                                    pd::FortnightLeague()),
            record, 0.5F, false, {});
    }

    // Both containers made in Upgrade read this one configuration, so the total used for the dates
    // is also the total the view divides by.
    client_data::facilities::ClubConfigs clubConfig{::Config::ClubConfig::FromResponse(*pd::ClubWithArenaLevels())};
    // Shared by the players and by the analysis container, so both are computed from the same
    // player configuration.
    std::shared_ptr<::Config::PlayerConfig> playerDocument = pd::ContainerPlayerConfig();
    // Default jersey and emblem data for the kinds whose SetupTicket asks for them. No test here
    // checks what a view draws from them.
    TeamJerseyDataContainer jersey;
    TeamEmblemDataContainer emblem;

    // Members are initialised from top to bottom, so this object has to stay above the managers
    // that are added to it. They all exist before the constructor body runs, and so before any
    // ticket view is built that looks up texts or pictures.
    SceneObject& managers = scene.CreateObject("Managers");
    shell::localization::LocalizationManager& localization =
        *managers.AddComponent<shell::localization::LocalizationManager>(TicketTerms());
    shell::references::TranslationReferenceManager& translations =
        *managers.AddComponent<shell::references::TranslationReferenceManager>();
    shell::references::ImageReferenceManager& images =
        *managers.AddComponent<shell::references::ImageReferenceManager>(TicketImages());
    shell::scenes::SceneHandlingManager& handling = *managers.AddComponent<shell::scenes::SceneHandlingManager>();
    shell::scenes::TransitionManager& transitions = *managers.AddComponent<shell::scenes::TransitionManager>();
    // The object's name is the first part of the paths that Path puts together; renaming it here
    // means changing it there.
    SceneObject& canvas = scene.CreateObject("Canvas");
    test_kit::engine::Pointer pointer{engine};
    // Filled by LoadScenes and empty in tests that do not call it. Looking up a scene that was not
    // loaded through the index operator would insert a null root.
    std::map<SceneType, SceneRoot*> roots;
    // Name of the last view built, written by Build and read by Path. It is empty until the first
    // Build, so the widget helpers need a view to have been built.
    std::string name;
    // Also numbers the views of the test kit's test, which are built without going through Build.
    int built = 0;
};

// ---------------------------------------------------------------------------
// The base.

TEST_F(TicketViewsTest, TheTicketOpensItsSceneOnItsPageFromEitherButtonAndThenRunsTheExtraAction) {
    // One view is bound again in every round instead of being rebuilt, so a page, context or
    // action left over from the round before would show up in the checks.
    LoadScenes();
    HomeTicketBase& view = Build(Kind::TRAINING_PROMPT);
    struct Case {
        const char* button;
        int page;
        int openOnPage;
    };
    // A page of -1 stands for no particular page and has to arrive as NO_PAGE. Page 0 is a real
    // page, so the case with 0 guards against treating it as if none were given. Both buttons
    // appear with and without a page.
    for (const Case& c : {Case{"ticketButton", -1, SceneRoot::NO_PAGE}, Case{"clickAnywhereButton", -1, SceneRoot::NO_PAGE},
                          Case{"ticketButton", 0, 0}, Case{"clickAnywhereButton", 2, 2}}) {
        SCOPED_TRACE(std::string(c.button) + " page " + std::to_string(c.page));
        GoHome();
        // Collects one entry per run of the extra action, so a single comparison covers both how
        // often it ran and when.
        std::vector<bool> inTransitionWhenRun;
        view.SetupTicketButton(SceneType::TEAM, std::make_shared<DataContext>(std::string("p1")), c.page,
                               [&] { inTransitionWhenRun.push_back(transitions.IsInTransition()); });
        Tap(c.button);
        ASSERT_EQ(transitions.CurrentSceneType(), SceneType::TEAM);
        EXPECT_EQ(roots[SceneType::TEAM]->openOnPage, c.openOnPage);
        // Stops the test here if no context arrived, because the next line reads through the
        // pointer.
        ASSERT_NE(TopContext(), nullptr);
        EXPECT_EQ(TopContext()->ID(), "p1");
        // A second run would add a second entry, and a run before the transition was requested
        // would record false.
        EXPECT_EQ(inTransitionWhenRun, std::vector<bool>{true}) << "once, after the transition was asked for";
    }
}

TEST_F(TicketViewsTest, ALaterBindingReplacesTheEarlierOnBothButtons) {
    LoadScenes();
    HomeTicketBase& view = Build(Kind::TRAINING_PROMPT);
    int first = 0;
    int second = 0;
    // The two bindings go to different scenes and count separately. If bindings piled up, the
    // first counter would rise with the second.
    view.SetupTicketButton(SceneType::TEAM, nullptr, -1, [&] { ++first; });
    view.SetupTicketButton(SceneType::ARENA, nullptr, -1, [&] { ++second; });
    for (const char* button : {"ticketButton", "clickAnywhereButton"}) {
        SCOPED_TRACE(button);
        GoHome();
        Tap(button);
        EXPECT_EQ(transitions.CurrentSceneType(), SceneType::ARENA);
    }
    EXPECT_EQ(first, 0);
    // Two taps, one on each button, and one run for each of them.
    EXPECT_EQ(second, 2);
}

TEST_F(TicketViewsTest, TheClickOverrideTakesTheWholeCardUntilItIsCleared) {
    LoadScenes();
    HomeTicketBase& view = Build(Kind::TRAINING_PROMPT);
    int overridden = 0;
    // The override is set after a normal binding, so the test can show that the binding is covered
    // but not lost.
    view.SetupTicketButton(SceneType::TEAM, nullptr, -1);
    view.SetOnClickOverride([&] { ++overridden; });
    Tap("clickAnywhereButton");
    EXPECT_EQ(overridden, 1);
    // The override replaces the navigation and does not merely run beside it: the tap counted
    // once, yet the home scene is still current.
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::HOME);
    Tap("ticketButton");
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::TEAM) << "the ticket button keeps the ticket action";

    GoHome();
    // An empty function removes the override. The action bound earlier takes the card back without
    // another SetupTicketButton call.
    view.SetOnClickOverride(nullptr);
    Tap("clickAnywhereButton");
    // Still one: the tap after clearing no longer reaches the override.
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::TEAM);
}

TEST_F(TicketViewsTest, TheSnoozeButtonRunsTheLastSnoozeActionOnly) {
    LoadScenes();
    HomeTicketBase& view = Build(Kind::TRAINING_PROMPT);
    std::vector<std::string> snoozed;
    // Two actions are set in turn and each leaves its own word, so the list shows which ones ran,
    // in what order and how often.
    view.SetupSnoozeButton([&] { snoozed.push_back("first"); });
    view.SetupSnoozeButton([&] { snoozed.push_back("second"); });
    Tap("snoozeButton");
    EXPECT_EQ(snoozed, std::vector<std::string>{"second"});
    // Snoozing does not navigate, even though scenes are loaded and a transition would be
    // possible.
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::HOME);
}

TEST_F(TicketViewsTest, TheArenaPromptOpensTheArenaWhateverWasBoundBefore) {
    LoadScenes();
    auto& view = Build<ArenaUpgradePrompt>(Kind::ARENA_UPGRADE_PROMPT);
    // Binds a different scene, a context and a page first. SetupTicket has to replace all three,
    // and the checks below look at each of them.
    view.SetupTicketButton(SceneType::TEAM, std::make_shared<DataContext>(std::string("p1")), 2);
    view.SetupTicket(TicketDataContainer::RecommendFacilityUpgrade(FacilityType::ARENA, 1, ArenaUpgradeType{}));
    Tap("ticketButton");
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::ARENA);
    EXPECT_EQ(roots[SceneType::ARENA]->openOnPage, SceneRoot::NO_PAGE);
    // The context "p1" from the earlier binding must not travel on to the arena scene.
    EXPECT_EQ(TopContext(), nullptr);
}

// ---------------------------------------------------------------------------
// Facility kinds.

TEST_F(TicketViewsTest, FacilityKindsShowTheLevelReachedOrFinishedAndClearTheFacilityWithoutData) {
    const auto arena = FacilityType::ARENA;
    const auto training = FacilityType::TRAINING;
    // The image, header and level fields are widget names, because the kinds name their widgets
    // differently; the last three are the values expected in them. A null header marks the academy
    // kind, which is checked by its slot count instead of by a header and level.
    struct Case {
        Kind kind;
        TicketDataContainer ticket;
        TicketType type;
        const char* image;
        const char* header;
        const char* level;
        std::string picture;
        std::string headerText;
        std::string levelText;
    };
    // All the upgrade tickets carry level 1. The finished kinds show it as the level reached,
    // while the kinds in progress and the prompts show the next one: level 1 becomes "Level 2"
    // with the second picture. The header wording differs too, "Upgrade Training" when finished
    // but plain "Training" otherwise. The finished training view's level label is really named
    // "arenaLevelText".
    const std::vector<Case> cases{
        {Kind::ARENA_UPGRADE_FINISHED, TicketDataContainer::FinishedFacilityUpgrade(arena, 1, {}, 0),
         TicketType::FINISHED_FACILITY_UPGRADE, "arenaImage", "arenaTypeText", "arenaLevelText", "arena-1",
         "Upgrade Arena", "Level 1"},
        {Kind::ARENA_UPGRADE_IN_PROGRESS, TicketDataContainer::InProgressFacilityUpgrade(arena, 1, {}, 0),
         TicketType::IN_PROGRESS_FACILITY_UPGRADE, "arenaImage", "arenaTypeText", "arenaLevelText", "arena-2",
         "Upgrade Arena", "Level 2"},
        {Kind::ARENA_UPGRADE_PROMPT, TicketDataContainer::RecommendFacilityUpgrade(arena, 1, {}),
         TicketType::RECOMMEND_FACILITY_UPGRADE, "arenaImage", "upgradeText", "arenaLevelText", "arena-2",
         "Upgrade Arena", "Level 2"},
        {Kind::FACILITY_UPGRADE_FINISHED, TicketDataContainer::FinishedFacilityUpgrade(training, 1, {}, 0),
         TicketType::FINISHED_FACILITY_UPGRADE, "facilityImage", "headerText", "arenaLevelText", "training-1",
         "Upgrade Training", "Level 1"},
        {Kind::FACILITY_UPGRADE_IN_PROGRESS, TicketDataContainer::InProgressFacilityUpgrade(training, 1, {}, 0),
         TicketType::IN_PROGRESS_FACILITY_UPGRADE, "facilityImage", "headerText", "facilityLevelText", "training-2",
         "Training", "Level 2"},
        {Kind::FACILITY_UPGRADE_PROMPT, TicketDataContainer::RecommendFacilityUpgrade(training, 1, {}),
         TicketType::RECOMMEND_FACILITY_UPGRADE, "facilityImage", "headerText", "facilityLevelText", "training-2",
         "Training", "Level 2"},
        {Kind::ACADEMY_EMPTY_SLOTS, TicketDataContainer::RecommendGetAcademyPlayer(1),
         TicketType::RECOMMEND_GET_JUNIOR_PLAYER, "facilityImage", nullptr, nullptr, "academy-1", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TicketKindName(c.kind)));
        HomeTicketBase& view = Build(c.kind);
        // The facility is read off the expected picture's name. The academy case ends up with
        // training as well, which does no harm because its view takes no upgrade.
        const FacilityType upgradeType = c.picture.starts_with("arena") ? arena : training;
        // An upgrade at its end: the timed block reads 100.
        const FacilityUpgradeDataContainer upgrade = Upgrade(upgradeType, 0.0);
        // The kinds' SetupTicket methods take different arguments, so the view is tried against
        // each class and filled through the cast that succeeds. Keeping this in one function lets
        // the same view be filled twice, first with the full ticket and then with one that lacks
        // facility data.
        const auto fill = [&](const TicketDataContainer& ticket) {
            if (auto* v = dynamic_cast<ArenaUpgradeFinished*>(&view)) v->SetupTicket(ticket);
            if (auto* v = dynamic_cast<ArenaUpgradeInProgress*>(&view)) v->SetupTicket(ticket, upgrade);
            if (auto* v = dynamic_cast<ArenaUpgradePrompt*>(&view)) v->SetupTicket(ticket);
            if (auto* v = dynamic_cast<FacilityUpgradeFinished*>(&view)) v->SetupTicket(ticket);
            if (auto* v = dynamic_cast<FacilityUpgradeInProgress*>(&view)) v->SetupTicket(ticket, upgrade);
            if (auto* v = dynamic_cast<FacilityUpgradePrompt*>(&view)) v->SetupTicket(ticket);
            if (auto* v = dynamic_cast<AcademyEmptySlots*>(&view)) {
                // Of the three slots, the one made with 3 does not count as unlocked. That leaves
                // two, and the one academy entry takes one of them, so the label reads "1 free".
                v->SetupTicket(ticket, {client_data::facilities::AcademySlotDataContainer(1, 1),
                                        client_data::facilities::AcademySlotDataContainer(1, 1),
                                        client_data::facilities::AcademySlotDataContainer(3, 1)},
                               {client_data::facilities::AcademyEntryDataContainer()});
            }
        };
        fill(c.ticket);
        // The pointer is fetched once and used after both fills, so the second round of checks
        // looks at the very same widget.
        engine::Image* image = Widget<engine::Image>(c.image);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->SpriteName(), c.picture);
        EXPECT_TRUE(image->Object().IsActiveSelf());
        if (c.header != nullptr) {
            EXPECT_EQ(Text(c.header), c.headerText);
            EXPECT_EQ(Text(c.level), c.levelText);
        } else {
            EXPECT_EQ(Text("emptySlotsText"), "1 free") << "two unlocked slots, one player";
        }
        // Only these two kinds are asked for a progress bar; for the others the pointer stays null
        // and the bar checks are skipped.
        const bool timed = c.kind == Kind::ARENA_UPGRADE_IN_PROGRESS || c.kind == Kind::FACILITY_UPGRADE_IN_PROGRESS;
        engine::Slider* bar = timed ? Widget<engine::Slider>("upgradeProgressBar") : nullptr;
        // The first fill has already set the bar to 100. Moving it to 40 means that a later 100
        // can only come from the second fill.
        if (bar != nullptr) bar->SetValue(40.0F);

        // The pooled view refilled for a ticket of the type without facility data.
        fill(TicketDataContainer(c.type, std::to_string(static_cast<int>(c.type))));
        // The picture of the earlier ticket must not stay on a reused view: the sprite is emptied
        // and the image's object switched off.
        EXPECT_EQ(image->SpriteName(), "");
        EXPECT_FALSE(image->Object().IsActiveSelf());
        if (c.header != nullptr) {
            // The label has to exist and be empty, since a missing one would read "<missing>".
            EXPECT_EQ(Text(c.header), "");
            EXPECT_EQ(Text(c.level), "");
        }
        if (bar != nullptr) {
            EXPECT_FLOAT_EQ(bar->Value(), 100.0F) << "the timed block is filled all the same";
        }
    }
}

TEST_F(TicketViewsTest, AnIndividualTrainingPromptWithoutTrainingDataClearsItsTrainingImage) {
    auto& view = Build<IndividualTrainingPrompt>(Kind::INDIVIDUAL_TRAINING_PROMPT);
    // The first fill gives the image and the name something to lose, so the empty values after the
    // second fill mean that they were really cleared.
    view.SetupTicket(TicketDataContainer::RecommendStartIndividualTraining(
                         std::string("p1"), TicketDataContainer::TrainingCardType::SHOOTING),
                     "A. Lee");
    EXPECT_EQ(view.trainingImage->SpriteName(), "training-shooting");
    EXPECT_TRUE(view.trainingImage->Object().IsActiveSelf());
    EXPECT_EQ(Text("nameText"), "A. Lee");

    // Same ticket type, but made directly and not through the factory, so it carries no training
    // card type.
    view.SetupTicket(TicketDataContainer(TicketType::RECOMMEND_START_INDIVIDUAL_TRAINING, "304"), "B. Other");
    EXPECT_EQ(view.trainingImage->SpriteName(), "");
    EXPECT_FALSE(view.trainingImage->Object().IsActiveSelf());
    // A new name was passed in, yet the label is expected to be empty: without training data the
    // view shows neither the old name nor the new one.
    EXPECT_EQ(Text("nameText"), "");
}

// ---------------------------------------------------------------------------
// Timed blocks, on a server clock ahead of the device's.

TEST_F(TicketViewsTest, UpgradesInProgressShowTheirShareDoneAndCountDownOnTheServerClock) {
    // The expected progress is the share done in percent, (1 - leftShare) * 100, so a share left
    // of 1.0 gives 0 and 0.5 gives 50.
    struct Case {
        Kind kind;
        FacilityType type;
        double leftShare;
        float progress;
    };
    for (const Case& c : {Case{Kind::ARENA_UPGRADE_IN_PROGRESS, FacilityType::ARENA, 1.0, 0.0F},
                          Case{Kind::ARENA_UPGRADE_IN_PROGRESS, FacilityType::ARENA, 0.5, 50.0F},
                          Case{Kind::ARENA_UPGRADE_IN_PROGRESS, FacilityType::ARENA, 0.0, 100.0F},
                          Case{Kind::FACILITY_UPGRADE_IN_PROGRESS, FacilityType::TRAINING, 1.0, 0.0F},
                          Case{Kind::FACILITY_UPGRADE_IN_PROGRESS, FacilityType::TRAINING, 0.5, 50.0F},
                          Case{Kind::FACILITY_UPGRADE_IN_PROGRESS, FacilityType::TRAINING, 0.0, 100.0F}}) {
        SCOPED_TRACE(std::string(TicketKindName(c.kind)) + " left " + std::to_string(c.leftShare));
        HomeTicketBase& view = Build(c.kind);
        // The dates are relative to the moment of this call, so the upgrade is made after the view
        // is built and right before it is used.
        const FacilityUpgradeDataContainer upgrade = Upgrade(c.type, c.leftShare);
        const auto ticket = TicketDataContainer::InProgressFacilityUpgrade(c.type, 1, {}, 0);
        if (auto* v = dynamic_cast<ArenaUpgradeInProgress*>(&view)) v->SetupTicket(ticket, upgrade);
        if (auto* v = dynamic_cast<FacilityUpgradeInProgress*>(&view)) v->SetupTicket(ticket, upgrade);
        // The tolerance of a hundredth of a percent leaves room for the little time that passes
        // between dating the record and reading the clock.
        EXPECT_NEAR(Widget<engine::Slider>("upgradeProgressBar")->Value(), c.progress, 0.01F);
        // The term and the price follow each other without a space. The price is taken from the
        // same container the view received, so this checks the text and not how the cost is
        // calculated.
        EXPECT_EQ(Text("coinCostText"),
                  "Finish" + StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::COIN,
                                                                upgrade.FinishCost()));
        // The bar and the price are read straight after SetupTicket, but the countdown text only
        // after a frame has run.
        engine.RunFrames(1);
        // The countdown is compared for the half-way cases only, where the time left is simply
        // half the total.
        if (c.leftShare == 0.5) {
            EXPECT_EQ(Text("upgradeTimer"), TimerDisplay::DefaultFormat(TimeSpan::FromMilliseconds(upgrade.TotalUpgradeTime().TotalMilliseconds() / 2)));
        }
    }
}

TEST_F(TicketViewsTest, AnalysisAndScoutingShowTheirShareDoneAndCountDownOnTheServerClock) {
    // Taken once, so the analysis and the scouting are dated from the same moment.
    const DateTime now = ServerTime::UtcNow();

    auto& analysisView = Build<PlayerAnalysisInProgress>(Kind::PLAYER_ANALYSIS_IN_PROGRESS);
    auto progress = std::make_shared<::Message::Services::Player::AnalysisProgressData>();
    // Three hours done and one to go make four in all, the same length that is passed to the
    // container below, so the bar stands at 3 / 4 = 75.
    progress->Start = now - TimeSpan::FromHours(3);
    progress->End = now + TimeSpan::FromHours(1);
    progress->TargetStage = 1;
    const PlayerAnalysisDataContainer analysis(client_data::player::containers::PlayerDocumentConfig(playerDocument),
                                               "p1", 0, TimeSpan::FromHours(4), false, progress, false, {60.0, 70.0});
    analysisView.SetupTicket(TicketDataContainer::InProgressPlayerAnalysis(std::string("p1")), Player(), analysis,
                             jersey, emblem);
    EXPECT_NEAR(analysisView.analysisProgressBar->Value(), 75.0F, 0.01F);
    engine.RunFrames(1);
    // One hour on the server clock; measured against the device clock it would read thirteen.
    EXPECT_EQ(Text("analysisTimer"), TimerDisplay::DefaultFormat(TimeSpan::FromHours(1)));

    auto& scoutView = Build<ScoutInProgress>(Kind::SCOUT_IN_PROGRESS);
    auto club = pd::ClubWithFacilityValues();
    // Sets the figures from which the container works out its price for finishing early. The
    // expected text below asks the container for that price and does not repeat the figures.
    pd::SetFinishScoutCost(*club, 10, 5, 100);
    auto response = std::make_shared<client_data::transfer::PlayerScoutResponse>();
    response->Identifier = "s1";
    response->Region = std::make_shared<client_data::transfer::NationalityRegionSettings>();
    response->Region->Identifier = "fr";
    response->Region->Level = client_data::transfer::NationalityRegionLevel::SINGLE_NATIONALITY;
    // An empty list and not a null pointer: the scout has no wanted positions.
    response->PlayingPositions = std::make_shared<std::vector<::Enum::Services::Player::SidedPlayingPosition>>();
    // One hour of four has passed, so the bar is expected at 1 / 4 = 25.
    response->StartTime = now - TimeSpan::FromHours(1);
    response->Endtime = now + TimeSpan::FromHours(3);
    const ScoutDataContainer scout({pd::ScoutTranslations(), pd::ClubDocument(club), pd::ScoutRegions()}, *response,
                                   true);
    scoutView.SetupTicket(TicketDataContainer::InProgressScout(std::string("s1")), scout, 2, 3);
    EXPECT_NEAR(scoutView.scoutingProgressBar->Value(), 25.0F, 0.01F);
    // The view was given 2 and 3. The first is the number of scouts in use and the second the
    // maximum, so 3 - 2 = 1 is free.
    EXPECT_EQ(Text("scoutAvailableText"), "1 of 3");
    EXPECT_EQ(Text("coinCostText"), "Finish" + StringUtilities::GetCurrencyString(
                                                   StringUtilities::GameCurrencyType::COIN, scout.Progress().FinishCost()));
    engine.RunFrames(1);
    EXPECT_EQ(Text("scoutingTimer"), TimerDisplay::DefaultFormat(TimeSpan::FromHours(3)));
}

// ---------------------------------------------------------------------------
// Player and scout kinds.

TEST_F(TicketViewsTest, AnInjuryShowsItsStartedDayInFullAndOneHealingCard) {
    auto& view = Build<PlayerInjured>(Kind::PLAYER_INJURED);
    // 1.2 days is 28.8 hours. A day that has started counts in full, so the text is expected to
    // say 2 days and not 1.
    const PlayerDataContainer player = Player(TimeSpan::FromHours(1.2 * 24));
    // The date in the ticket is just the present moment, so the two days can only come from the
    // injury in the player's record.
    view.SetupTicket(TicketDataContainer::PlayerInjured(std::string("p1"), DateTime::UtcNow()), player, jersey,
                     emblem);
    EXPECT_EQ(Text("playerInjuryText"), "2 days");
    EXPECT_EQ(Text("nameText"), "Ann Lee");
    // The expected value is asked of the container, so the test does not depend on how the average
    // skill is computed.
    EXPECT_EQ(Text("playerStarValueText"), std::to_string(player.AverageSkill().AchievedSkill()));
    EXPECT_EQ(Text("playerFlagText"), StringUtilities::NationalitySpriteString(player.GetNationality()));
    // Checks the type as well as the picture, since the card could show the right icon while
    // standing for another kind of card.
    EXPECT_EQ(view.cardReference->DetailedInventoryCardType, cards::InventoryCardType::HEALING);
    EXPECT_EQ(view.cardReference->iconImage->SpriteName(), "booster-healing");
}

TEST_F(TicketViewsTest, LowEnergyAndMoraleShowTheirValueOnTheBarAndTheirBoosterCard) {
    pd::PlayerView player;
    // Energy and morale differ, so a bar bound to the wrong one of the two would show the wrong
    // number.
    player.energy = 20;
    player.morale = 35;
    // Both views get this low energy ticket. The values, the card and the name are expected from
    // the player and the view's kind, not from the ticket's type.
    const auto ticket = TicketDataContainer::PlayerLowEnergy(std::string("player-1"));

    auto& energy = Build<PlayerLowEnergy>(Kind::PLAYER_LOW_ENERGY);
    energy.SetupTicket(ticket, player, jersey, emblem);
    EXPECT_FLOAT_EQ(energy.energyBar->Value(), 20.0F);
    EXPECT_EQ(energy.cardReference->iconImage->SpriteName(), "booster-energy");

    auto& morale = Build<PlayerLowMorale>(Kind::PLAYER_LOW_MORALE);
    morale.SetupTicket(ticket, player, jersey, emblem);
    // The morale view's bar is also called energyBar, but it has to show the morale of 35.
    EXPECT_FLOAT_EQ(morale.energyBar->Value(), 35.0F);
    EXPECT_EQ(morale.cardReference->iconImage->SpriteName(), "booster-morale");
    // Reads the morale view, the last one built. The name is the player view's default, as the
    // test sets none.
    EXPECT_EQ(Text("nameText"), "Ada Lovelace");
}

TEST_F(TicketViewsTest, ScoutCountsShowWhatIsFreeOfTheMaximum) {
    auto& prompt = Build<ScoutPrompt>(Kind::SCOUT_PROMPT);
    // The prompt takes the list of scouts itself and counts it: three scouts out against a maximum
    // of 3 leave none free. Default scouts are enough, because only their number matters here.
    prompt.SetupTicket(TicketDataContainer::RecommendSendScout(), std::vector<ScoutDataContainer>(3), 3);
    EXPECT_EQ(Text("scoutsAvailableText"), "0 of 3");

    auto& finished = Build<ScoutFinished>(Kind::SCOUT_FINISHED);
    // This kind takes the count as a number: 1 in use of 3 leaves 2. Its label and its term differ
    // from those of the prompt.
    finished.SetupTicket(TicketDataContainer::FinishedScout(std::string("s1")), 1, 3);
    EXPECT_EQ(Text("scoutAvailableText"), "2/3");
}

TEST_F(TicketViewsTest, AuctionKindsShowThePlayerAndTheUsersLastBidButTheSoldKindHidesItsCost) {
    // The user's id must be set before the auction container is made, so that the bid by "me" can
    // be recognised as the user's own.
    client_data::callbacks::MyIdentifier::Set("me");
    auto club = pd::ClubWithFacilityValues();
    auto& options = *club->TransferFacility->Auction;
    options.StartIncreaseCashPercentOptions = std::make_shared<std::vector<double>>(std::vector<double>{0.1});
    options.BidIncreaseCashPercentOptions = std::make_shared<std::vector<double>>(std::vector<double>{0.1});
    auto auctionDocument = pd::ContainerPlayerConfig();
    pd::GiveRenewalLengths(*auctionDocument, {{1, 0}});
    // The seller is neither the user nor the rival bidder, so the three roles cannot be mixed up.
    auto player = pd::Snapshot("p1", "seller", {}, 61.5, 60, 72);
    player->FirstName = "Ada";
    player->LastName = "Lovelace";
    // Latest first: another team outbid the user's 1200.
    auto response = pd::Auction("a1", player, 1000, {pd::Bid("b2", "a1", "rival", 1, 1500), pd::Bid("b1", "a1", "me", 0, 1200)});
    response->EndTime = DateTime::UtcNow() + TimeSpan::FromHours(1);
    const TransferPlayerDataContainer auction(
        {pd::TranslationMap({}), pd::ClubDocument(club), pd::FortnightLeague(), auctionDocument}, *response, 1);
    // The id is cleared before any view is built, so the views depend on what the container worked
    // out while it was set. It also leaves no id behind for later tests.
    client_data::callbacks::MyIdentifier::Clear();
    // The expected amount is the user's own 1200. A view that showed the leading bid would read
    // 1500 instead.
    const std::string lastBid = StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::CASH, 1200);
    struct Case {
        Kind kind;
        bool costShown;
    };
    for (const Case& c : {Case{Kind::AUCTION_PLAYER_OUTBID, true}, Case{Kind::AUCTION_PLAYER_WON, true},
                          Case{Kind::AUCTION_PLAYER_SOLD, false}}) {
        SCOPED_TRACE(std::string(TicketKindName(c.kind)));
        HomeTicketBase& view = Build(c.kind);
        // The flag tells a sale from a purchase: it is true for the sold kind, the one that hides
        // its cost, and false for the other two.
        const auto ticket = TicketDataContainer::FinishedTransfer(std::string("a1"), !c.costShown);
        if (auto* v = dynamic_cast<AuctionPlayerOutbid*>(&view)) v->SetupTicket(ticket, auction, jersey, emblem);
        if (auto* v = dynamic_cast<AuctionPlayerWon*>(&view)) v->SetupTicket(ticket, auction, jersey, emblem);
        if (auto* v = dynamic_cast<AuctionPlayerSold*>(&view)) v->SetupTicket(ticket, auction, jersey, emblem);
        EXPECT_EQ(Text("nameText"), "Ada Lovelace");
        EXPECT_EQ(Text("playerStarValueText"), std::to_string(auction.PlayerDetails().AverageSkill().AchievedSkill()));
        // Checks the active flag of the whole cost block, so hiding just the text inside it would
        // not be enough.
        EXPECT_EQ(test_kit::engine::Find(engine.Engine(), Path("cost"))->IsActiveSelf(), c.costShown);
        if (c.costShown) {
            EXPECT_EQ(Text("cost/costText"), lastBid);
        }
    }
}

// ---------------------------------------------------------------------------
// The last league match.

TEST_F(TicketViewsTest, TheLastLeagueMatchShowsTheOtherSideAndTheScoreHomeFirst) {
    // Home: two shots and an own goal; away: nothing.
    const MatchResultDataContainer result(
        false, md::Start(pd::Team("home", "Home FC"), pd::Team("away", "Away FC")),
        md::Result(md::Report("home", MatchOutcome::WIN, 2, 1), md::Report("away", MatchOutcome::LOSS, 0)));
    // Here "me" is the id of the user's team, which decides which side is the opponent. The
    // outcome is handed to the view separately from the result.
    struct Case {
        std::string me;
        MatchOutcome outcome;
        std::string opponent;
        std::string resultText;
    };
    auto& view = Build<LastLeagueMatch>(Kind::LAST_LEAGUE_MATCH);
    // The match result is the same in all three cases. The last one passes a tie although the
    // score is 2-1, which shows that the text follows the outcome given and is not worked out from
    // the score.
    for (const Case& c : {Case{"away", MatchOutcome::LOSS, "Home FC", "Loss"},
                          Case{"home", MatchOutcome::WIN, "Away FC", "Win"},
                          Case{"home", MatchOutcome::TIE, "Away FC", "Tie"}}) {
        SCOPED_TRACE(c.me);
        view.SetupTicket("m1", result, 7, c.outcome, c.me, [] {});
        EXPECT_EQ(view.opponentEmblem->teamNameText->Text(), c.opponent);
        EXPECT_EQ(Text("resultText"), c.resultText);
        // The home team's own goal counts for the other side: home has 2, and away has 0 + 1 = 1.
        // The order stays home first even when the user's team is the away side.
        EXPECT_EQ(Text("scoreText"), "2-1");
        EXPECT_EQ(Text("roundText"), "Round 7");
    }
}

TEST_F(TicketViewsTest, TheLastLeagueMatchOpensItsSummaryAsMissedAndBothButtonsRunTheSeenAction) {
    LoadScenes();
    const MatchResultDataContainer result(
        false, md::Start(pd::Team("home", "Home FC"), pd::Team("away", "Away FC")),
        md::Result(md::Report("home", MatchOutcome::TIE, 1), md::Report("away", MatchOutcome::TIE, 1)));
    auto& view = Build<LastLeagueMatch>(Kind::LAST_LEAGUE_MATCH);
    // Counts the runs of the one action given to SetupTicket, which both buttons have to share.
    int seen = 0;
    view.SetupTicket("m1", result, 3, MatchOutcome::TIE, "home", [&] { ++seen; });
    Tap("ticketButton");
    ASSERT_EQ(transitions.CurrentSceneType(), SceneType::MATCH_SUMMARY);
    EXPECT_EQ(roots[SceneType::MATCH_SUMMARY]->openOnPage, SceneRoot::NO_PAGE);
    ASSERT_NE(TopContext(), nullptr);
    // The context is identified by the match id that was passed to SetupTicket.
    EXPECT_EQ(TopContext()->ID(), "m1");
    // Both flags start with the opposite of the expected value, so a lookup that wrote nothing
    // could not pass the checks below.
    bool watched = true;
    bool missed = false;
    EXPECT_TRUE(TopContext()->TryGet(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), watched));
    EXPECT_TRUE(TopContext()->TryGet(DataContextIdentifiers::MatchSummary::IS_MISSED_LEAGUE_MATCH(), missed));
    EXPECT_FALSE(watched);
    EXPECT_TRUE(missed);
    EXPECT_EQ(seen, 1);
    // The ticket's canvas belongs to the test's own scene, so its snooze button can still be
    // tapped while the summary is the current scene.
    Tap("snoozeButton");
    EXPECT_EQ(seen, 2);
}

// ---------------------------------------------------------------------------
// The test kit.

TEST_F(TicketViewsTest, TheKitBuildsTheCarouselsKindForEveryTicketType) {
    using T = TicketDataContainer;
    const auto arena = FacilityType::ARENA;
    const auto training = FacilityType::TRAINING;
    const std::string id = "x1";
    // An empty kind means that the ticket is shown by no view, and the builder is then expected to
    // return null.
    struct Case {
        T ticket;
        std::optional<Kind> kind;
    };
    // Some ticket types need more than the type to choose a kind: the facility decides between the
    // arena and the general upgrade views, and the transfer's flag between sold and won. The
    // upgrade ticket made directly has no facility data to decide by, so it gets no kind, and
    // neither does the cup event.
    const std::vector<Case> cases{
        {T::InProgressPlayerAnalysis(id), Kind::PLAYER_ANALYSIS_IN_PROGRESS},
        {T::InProgressFacilityUpgrade(arena, 1, {}, 0), Kind::ARENA_UPGRADE_IN_PROGRESS},
        {T::InProgressFacilityUpgrade(training, 1, {}, 0), Kind::FACILITY_UPGRADE_IN_PROGRESS},
        {T(TicketType::IN_PROGRESS_FACILITY_UPGRADE, "1"), std::nullopt},
        {T::InProgressScout(id), Kind::SCOUT_IN_PROGRESS},
        {T::FinishedScout(id), Kind::SCOUT_FINISHED},
        {T::FinishedTransfer(id, true), Kind::AUCTION_PLAYER_SOLD},
        {T::FinishedTransfer(id, false), Kind::AUCTION_PLAYER_WON},
        {T::FinishedPlayerAnalysis(id), Kind::PLAYER_ANALYSIS_FINISHED},
        {T::FinishedFacilityUpgrade(arena, 1, {}, 0), Kind::ARENA_UPGRADE_FINISHED},
        {T::FinishedFacilityUpgrade(training, 1, {}, 0), Kind::FACILITY_UPGRADE_FINISHED},
        {T::ClaimableSpecialAbility(id, 0), Kind::PLAYER_SPECIAL_ABILITY_CLAIMABLE},
        {T::PlayerContractEnding(id, 0), Kind::PLAYER_CONTRACT_EXPIRING},
        {T::PlayerLowEnergy(id), Kind::PLAYER_LOW_ENERGY},
        {T::PlayerLowMorale(id), Kind::PLAYER_LOW_MORALE},
        {T::PlayerInjured(id, DateTime::UtcNow()), Kind::PLAYER_INJURED},
        {T::AuctionOutbid(id, false, std::string("b1")), Kind::AUCTION_PLAYER_OUTBID},
        {T::RecommendCupEvent(id), std::nullopt},
        {T::RecommendFacilityUpgrade(arena, 1, {}), Kind::ARENA_UPGRADE_PROMPT},
        {T::RecommendFacilityUpgrade(training, 1, {}), Kind::FACILITY_UPGRADE_PROMPT},
        {T::RecommendGetAcademyPlayer(1), Kind::ACADEMY_EMPTY_SLOTS},
        {T::RecommendStartTeamTraining(), Kind::TRAINING_PROMPT},
        {T::RecommendStartIndividualTraining(id, T::TrainingCardType::SHOOTING), Kind::INDIVIDUAL_TRAINING_PROMPT},
        {T::RecommendStartAnalysis(id), Kind::PLAYER_ANALYSIS_PROMPT},
        {T::RecommendSendScout(), Kind::SCOUT_PROMPT},
        {T::RecommendAssignSpecialAbilityCard(id, std::string("c1")), Kind::PLAYER_SPECIAL_ABILITY_ASSIGN_PROMPT},
    };
    for (const Case& c : cases) {
        // Names the failing ticket in the output by its serialized form, as several cases share a
        // type.
        SCOPED_TRACE(c.ticket.Serialize());
        // The choice of kind is checked apart from the building, so a failure shows which of the
        // two steps went wrong.
        EXPECT_EQ(test::TicketKindFor(c.ticket), c.kind);
        // This does not set the fixture's name, so Text, Widget and Tap would not find these
        // views; the checks use the returned pointer.
        HomeTicketBase* view = test::BuildTicketView(canvas, "Kit" + std::to_string(++built), c.ticket);
        // A view must exist exactly when a kind is expected. This catches a missing view as well
        // as one built for a ticket that should have none.
        ASSERT_EQ(view != nullptr, c.kind.has_value());
        if (view == nullptr) continue;
        // The base's button bindings rely on these three references, so each kind's template has
        // to fill them in.
        EXPECT_NE(view->ticketButton.Get(), nullptr);
        EXPECT_NE(view->clickAnywhereButton.Get(), nullptr);
        EXPECT_NE(view->snoozeButton.Get(), nullptr);
    }
}

}  // namespace
}  // namespace game::views::tickets
