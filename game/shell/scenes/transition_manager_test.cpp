/*
 * Drives the transition manager, joined to the scene handling and event managers, over a headless
 * engine and checks the order in which screens are loaded, shown, left and told about it.
 * Controllers and the stubbed slide write into one shared recorder, so a whole transition can be
 * compared as a single list of texts. A test loads its scenes, sets flags on their roots, makes a
 * request and then steps frames until nothing runs or waits. Flags and hooks must be set before
 * the request that reads them, and the recorder is cleared after the setup so that the list holds
 * just the change under test.
 */
#include "game/shell/scenes/transition_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/scene_type/core_scenes.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/services/login/login_manager.h"
#include "testing/engine/fake_device_services.h"
#include "testing/game/screen_scene.h"
#include "testing/logging/log_capture.h"

namespace game::shell::scenes {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using framework::core::controllers::WaitForRequests;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::game::RecordingController;
using test_kit::game::ScreenScene;
using test_kit::logging::LogCapture;
using Texts = std::vector<std::string>;

// The same string serves as the label in recorded hook texts, as the name a scene builder is
// registered under and as the stack entry in assertions, so these can be compared directly.
std::string NameOf(SceneType sceneType) {
    return std::string(framework::core::scene_type::SceneName(sceneType));
}

// Adds the key for false as well as for true. A key present with false is a different case from a
// missing key: the first overrules the root's own flag, the second leaves the decision to it.
std::shared_ptr<DataContext> EnsureLoadContext(bool ensure) {
    auto context = std::make_shared<DataContext>();
    context->Add(DataContextIdentifiers::SceneOverrideIdentifiers::ENSURE_LOAD_CONTENT_ON_CLOSE(), ensure);
    return context;
}

// The managers over the headless engine; each scene has one recording
// controller labelled with its scene type's name, and the slide is noted as
// "slide".
class TransitionManagerTest : public test_kit::game::ScreenSceneTest {
public:
    // The managers are default member initialisers, so they already exist when this body runs.
    // Tests that need no slide replace this animation with their own.
    TransitionManagerTest() {
        transitions.SetTransitionAnimation([this](SceneType, SceneType) { return Slide(); });
    }

    // Waiting one frame keeps a transition that plays the slide from ending inside the call that
    // asked for it. Tests that check IsInTransition right after a request, or queue more requests
    // behind it, depend on that.
    engine::Routine Slide() {
        Note("slide");
        co_await engine::NextFrame{};
    }

    // Stores the scene so that Controller and Root can find it later. Map entries do not move when
    // others are added, so the returned reference survives further loads; loading the same type
    // again overwrites the entry.
    ScreenScene& Load(SceneType sceneType) {
        return scenes[sceneType] = LoadScreenScene(sceneType, false);
    }
    // Works for scenes loaded through Load; at() throws for others. Scenes that the engine builds
    // from a registered builder are not in the map and are reached through the handling manager
    // instead.
    RecordingController& Controller(SceneType sceneType) { return *scenes.at(sceneType).controllers.front(); }
    framework::core::controllers::SceneRoot& Root(SceneType sceneType) { return *scenes.at(sceneType).sceneRoot; }

    // Frames until no transition runs or is queued.
    void Settle() {
        // A fatal assertion leaves just this helper, not the test that called it, so after a
        // timeout the test runs on with the failure recorded.
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
    }
    // Returns after the transition has ended along with whatever was queued behind it, so it
    // cannot be used to look at a state midway; such tests call the manager directly.
    void Open(SceneType sceneType) {
        transitions.TransitionToScene(sceneType);
        Settle();
    }
    void Popup(SceneType sceneType) {
        transitions.OpenPopup(sceneType);
        Settle();
    }
    // Makes the scene's load start one request that stays open until the
    // test finishes it.
    void StallLoad(SceneType sceneType) {
        // Nothing is stalled yet at this point: the hook runs when the load does, and pending is
        // filled then. A caller has to step frames before using pending, and must finish the
        // request or the transition stays open.
        Controller(sceneType).On("LoadContent", [this](RecordingController& controller) {
            pending = controller.CurrentRequestRecorder();
            // One started request without its finish is what keeps the recorder waiting.
            pending->RequestStarted();
        });
    }
    // Runs from the bottom of the stack to the top, so the core scene comes first and the screen
    // being shown comes last.
    Texts TypesOnStack() const {
        Texts types;
        for (const auto& entry : transitions.Stack()) types.push_back(NameOf(entry.sceneType));
        return types;
    }

    // A shared instance rather than one per fixture, which is why tests clear it before the step
    // whose messages they judge.
    LogCapture& log = LogCapture::Instance();
    // Members are initialised in the order they are declared: this object must come before the
    // components added to it, and those before the constructor body that uses the transition
    // manager. The references own nothing.
    engine::SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events = *managers.AddComponent<framework::core::app_events::EventManager>();
    SceneHandlingManager& handling = *managers.AddComponent<SceneHandlingManager>();
    TransitionManager& transitions = *managers.AddComponent<TransitionManager>();
    std::map<SceneType, ScreenScene> scenes;
    // The recorder of the most recent stalled load; null until such a load has begun.
    std::shared_ptr<WaitForRequests> pending;
};

// Registration happens on loading and hides the scene without telling its controllers: the
// recorder is still empty after both loads, although HOME went out of sight.
TEST_F(TransitionManagerTest, LoadedScenesAreRegisteredAndAllButTheLoaderHiddenWithoutAHook) {
    Load(SceneType::LOADER);
    Load(SceneType::HOME);
    EXPECT_TRUE(Root(SceneType::LOADER).IsShown());
    EXPECT_FALSE(Root(SceneType::HOME).IsShown());
    EXPECT_TRUE(Root(SceneType::LOADER).IsInitialized());
    EXPECT_TRUE(Root(SceneType::HOME).IsInitialized());
    // Compares addresses, so the registered root must be the very object in the loaded scene.
    EXPECT_EQ(handling.GetSceneRoot(SceneType::HOME).Get(), &Root(SceneType::HOME));
    EXPECT_TRUE(recorder->Texts().empty());
    // A scene whose name is no scene type stays unregistered and shown.
    const ScreenScene other = LoadScreenScene("Sandbox", {"sandbox"}, false);
    EXPECT_TRUE(other.sceneRoot->IsShown());
    EXPECT_FALSE(other.sceneRoot->IsInitialized());
}

TEST_F(TransitionManagerTest, TheStartUpScenesLoadWithOnlyTheLoaderShown) {
    for (const SceneType sceneType : SceneHandlingManager::STARTUP_SCENES) {
        // The builder is looked up by scene name, and the built scene's own name becomes its
        // controller's label, which matches what Load would have produced.
        engine.Engine().RegisterScene(NameOf(sceneType), [this](engine::Scene& built) {
            test_kit::game::BuildScreenScene(built, recorder, {built.Name()});
        });
    }
    handling.LoadStartupScenes();
    engine.RunFrames(2);
    for (const SceneType sceneType : SceneHandlingManager::STARTUP_SCENES) {
        const auto root = handling.GetSceneRoot(sceneType);
        ASSERT_TRUE(root) << NameOf(sceneType);
        EXPECT_TRUE(root->IsInitialized());
        // One comparison covers both outcomes: it expects true for LOADER and false for the
        // remaining start-up scenes.
        EXPECT_EQ(root->IsShown(), sceneType == SceneType::LOADER) << NameOf(sceneType);
    }
}

TEST_F(TransitionManagerTest, AnEmptyStackShowsTemplateAndTheFirstScreenIsTheCoreScene) {
    // With no entry on the stack there is no type to report, so TEMPLATE stands for nothing being
    // open.
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::TEMPLATE);
    Load(SceneType::HOME);
    std::vector<SceneType> changed;
    events.OnCoreSceneChanged.Subscribe([&](SceneType type) { changed.push_back(type); });
    Open(SceneType::HOME);
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::HOME);
    // Nothing was open before, so the list has no SceneDisabled or TransitionedFrom; compare the
    // seven texts of a change between two screens with the five here.
    EXPECT_THAT(recorder->Texts(), ElementsAre("HOME.LoadContent", "HOME.SceneEnabled", "slide",
                                               "HOME.TransitionedTo", "HOME.TutorialStateRefreshed"));
    Load(SceneType::GENERIC_POPUP);
    Popup(SceneType::GENERIC_POPUP);
    Load(SceneType::TEAM);
    Open(SceneType::TEAM);
    // The popup opened in between raised no core scene change, and opening TEAM removed it from
    // the stack together with HOME.
    EXPECT_THAT(changed, ElementsAre(SceneType::HOME, SceneType::TEAM));
    EXPECT_THAT(TypesOnStack(), ElementsAre("TEAM"));
}

TEST_F(TransitionManagerTest, ThePageFormHandsThePageToTheOpenedRootOnlyWhenTheSceneChanges) {
    Load(SceneType::HOME);
    Load(SceneType::TRAINING_FACILITY);
    Open(SceneType::HOME);
    // HOME was opened through the form without a page, which leaves the marker value rather than
    // page 0; 0 is a page that can be asked for.
    EXPECT_EQ(Root(SceneType::HOME).openOnPage, framework::core::controllers::SceneRoot::NO_PAGE);
    transitions.TransitionToScene(SceneType::TRAINING_FACILITY, 2);
    Settle();
    EXPECT_EQ(Root(SceneType::TRAINING_FACILITY).openOnPage, 2);
    EXPECT_EQ(transitions.Stack().back().page, 2);
    recorder->Clear();
    // The scene already shown: nothing happens, the page it has stays.
    transitions.TransitionToScene(SceneType::TRAINING_FACILITY, 0);
    Settle();
    EXPECT_EQ(Root(SceneType::TRAINING_FACILITY).openOnPage, 2);
    EXPECT_TRUE(recorder->Texts().empty());
    // The form without a page opens on the default page.
    Open(SceneType::HOME);
    Open(SceneType::TRAINING_FACILITY);
    EXPECT_EQ(Root(SceneType::TRAINING_FACILITY).openOnPage, framework::core::controllers::SceneRoot::NO_PAGE);
}

// One combination of root flags and history, with the full list of hooks expected from going HOME
// to TEAM.
struct OrderCase {
    const char* name;
    // Sets the root's flag and also makes the load hold an open request, so the transition has
    // something to wait for.
    bool stalls;
    bool loadAfterTransition;
    // Opens TEAM once before the measured change, because loading after the slide applies to a
    // scene that has been loaded already.
    bool loadedBefore;
    Texts expected;
};

class TransitionOrderTest : public TransitionManagerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TransitionOrderTest, BothScenesHearTheHooksInOrder) {
    const OrderCase& c = GetParam();
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    // The flags sit on the scene being opened, not on the one being left.
    Root(SceneType::TEAM).loadStallsTransition = c.stalls;
    Root(SceneType::TEAM).loadDataAfterTransition = c.loadAfterTransition;
    // HOME follows, so TEAM is loaded but no longer on top and the measured request is a real
    // change.
    if (c.loadedBefore) Open(SceneType::TEAM);
    Open(SceneType::HOME);
    recorder->Clear();
    // Set after the earlier opening of TEAM on purpose. Stalling that one too would leave its
    // request unfinished and Settle would run out of frames.
    if (c.stalls) StallLoad(SceneType::TEAM);

    transitions.TransitionToScene(SceneType::TEAM);
    if (c.stalls) {
        // Five frames are more than the slide needs, so a transition still running here is held by
        // the load. They also let the load begin where it follows the slide, so pending is set for
        // that case too.
        engine.RunFrames(5);
        EXPECT_TRUE(transitions.IsInTransition());
        ASSERT_NE(pending, nullptr);
        pending->RequestFinished(RequestStatus::SUCCESS);
    }
    Settle();

    EXPECT_THAT(recorder->Texts(), ElementsAreArray(c.expected));
    EXPECT_FALSE(Root(SceneType::HOME).IsShown());
    EXPECT_TRUE(Root(SceneType::TEAM).IsShown());
    // Unloaded: the parameters were dropped.
    EXPECT_FALSE(Controller(SceneType::HOME).DataContext()->IsLocked());
}

// Two rules combine here. A stalling load comes before SceneEnabled, a plain one after it. The
// slide moves to the front when loading after the transition is asked for and the scene was loaded
// before; FirstLoadBeforeTheSlide asks for it on a first load and gets the same list as
// NotStalling. In these cases HOME hears its two leaving hooks before TEAM hears TransitionedTo.
INSTANTIATE_TEST_SUITE_P(
    Loads, TransitionOrderTest,
    ::testing::Values(
        OrderCase{"Stalling", true, false, false,
                  {"TEAM.LoadContent", "TEAM.SceneEnabled", "slide", "HOME.SceneDisabled", "HOME.TransitionedFrom",
                   "TEAM.TransitionedTo", "TEAM.TutorialStateRefreshed"}},
        OrderCase{"NotStalling", false, false, false,
                  {"TEAM.SceneEnabled", "TEAM.LoadContent", "slide", "HOME.SceneDisabled", "HOME.TransitionedFrom",
                   "TEAM.TransitionedTo", "TEAM.TutorialStateRefreshed"}},
        OrderCase{"FirstLoadBeforeTheSlide", false, true, false,
                  {"TEAM.SceneEnabled", "TEAM.LoadContent", "slide", "HOME.SceneDisabled", "HOME.TransitionedFrom",
                   "TEAM.TransitionedTo", "TEAM.TutorialStateRefreshed"}},
        OrderCase{"LoadAfterTheSlide", false, true, true,
                  {"slide", "TEAM.SceneEnabled", "TEAM.LoadContent", "HOME.SceneDisabled", "HOME.TransitionedFrom",
                   "TEAM.TransitionedTo", "TEAM.TutorialStateRefreshed"}},
        OrderCase{"StallingAfterTheSlide", true, true, true,
                  {"slide", "TEAM.LoadContent", "TEAM.SceneEnabled", "HOME.SceneDisabled", "HOME.TransitionedFrom",
                   "TEAM.TransitionedTo", "TEAM.TutorialStateRefreshed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The popup is tried first, over HOME, then TEAM as the core scene. A failed request must release
// the transition just as a successful one does, or Settle would fail.
TEST_F(TransitionManagerTest, AFailedLoadHidesOnlyANonCoreScreenAndTheTransitionStillEnds) {
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    Load(SceneType::GENERIC_POPUP);
    Open(SceneType::HOME);
    for (const SceneType sceneType : {SceneType::GENERIC_POPUP, SceneType::TEAM}) {
        SCOPED_TRACE(NameOf(sceneType));
        StallLoad(sceneType);
        // Drops the recorder of the previous round. Otherwise the wait below would be satisfied at
        // once by the old pointer, and the request of the new load would stay unfinished.
        pending.reset();
        if (sceneType == SceneType::TEAM) {
            transitions.TransitionToScene(sceneType);
        } else {
            transitions.OpenPopup(sceneType);
        }
        ASSERT_TRUE(engine.RunUntil([&] { return pending != nullptr; }));
        pending->RequestFinished(RequestStatus(RequestStatusCode::HttpInternalServerError));
        Settle();
        EXPECT_EQ(transitions.CurrentSceneType(), sceneType);
        // The failed popup stays on the stack as the current scene but is hidden; the core scene
        // stays visible, since there is nothing beneath it to look at.
        EXPECT_EQ(Root(sceneType).IsShown(), TransitionManager::IsCoreScene(sceneType));
    }
}

// One way of asking for a reload on close. The key in the popup's context decides when it is
// there; otherwise the flag on the popup's root does.
struct CloseCase {
    const char* name;
    // ENSURE_LOAD_CONTENT_ON_CLOSE in the popup's context, when set.
    std::optional<bool> ensureInContext;
    bool ensureOnRoot;
    // Whether HOME, the screen beneath, is expected to load again.
    bool reloads;
};

class GoingBackDownTest : public TransitionManagerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(GoingBackDownTest, TheScreenStillShownReloadsOnlyWhenTheClosedOneAsks) {
    const CloseCase& c = GetParam();
    Load(SceneType::HOME);
    Load(SceneType::GENERIC_POPUP);
    // Keeps HOME visible under the popup. A hidden HOME would have to be loaded and enabled on the
    // way back whatever the flags say, which would mask the rule being tested.
    Root(SceneType::GENERIC_POPUP).keepSceneUnderActive = true;
    Root(SceneType::GENERIC_POPUP).ensureLoadContentOnClose = c.ensureOnRoot;
    Open(SceneType::HOME);
    // An unset optional passes no context at all, so the key is missing rather than false.
    transitions.OpenPopup(SceneType::GENERIC_POPUP,
                          c.ensureInContext ? EnsureLoadContext(*c.ensureInContext) : nullptr);
    Settle();
    recorder->Clear();

    transitions.ClosePopup();
    Settle();

    // The reload comes ahead of the slide, so HOME has its content before the popup moves away.
    // Neither list holds HOME.SceneEnabled, because HOME was not disabled.
    const Texts reloaded = {"HOME.LoadContent", "slide", "GENERIC_POPUP.SceneDisabled",
                            "GENERIC_POPUP.TransitionedFrom", "HOME.TransitionedTo", "HOME.TutorialStateRefreshed"};
    const Texts kept = {"slide", "GENERIC_POPUP.SceneDisabled", "GENERIC_POPUP.TransitionedFrom",
                        "HOME.TransitionedTo", "HOME.TutorialStateRefreshed"};
    EXPECT_THAT(recorder->Texts(), ElementsAreArray(c.reloads ? reloaded : kept));
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME"));
}

// ContextFalseOverridesTheRoot is the telling case: the root asks for a reload, the context says
// false, and HOME is kept as it is.
INSTANTIATE_TEST_SUITE_P(Rules, GoingBackDownTest,
                         ::testing::Values(CloseCase{"ContextTrue", true, false, true},
                                           CloseCase{"ContextFalseOverridesTheRoot", false, true, false},
                                           CloseCase{"NoKeyRootTrue", std::nullopt, true, true},
                                           CloseCase{"NoKeyRootFalse", std::nullopt, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionManagerTest, APopupKeepsTheSceneBeneathOnlyWhenItsRootSaysSo) {
    Load(SceneType::HOME);
    Load(SceneType::GENERIC_POPUP);
    Open(SceneType::HOME);
    // With true, HOME stays shown, its context stays locked and it hears no SceneDisabled; with
    // false it is hidden, unlocked and disabled once.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        Root(SceneType::GENERIC_POPUP).keepSceneUnderActive = keep;
        recorder->Clear();
        // The last argument arrives on the popup's root as openWithGraze.
        transitions.OpenPopup(SceneType::GENERIC_POPUP, nullptr, true);
        Settle();
        EXPECT_TRUE(Root(SceneType::GENERIC_POPUP).openWithGraze);
        EXPECT_EQ(Root(SceneType::HOME).IsShown(), keep);
        EXPECT_EQ(Controller(SceneType::HOME).DataContext()->IsLocked(), keep);
        const Texts hooks = recorder->Texts();
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "HOME.SceneDisabled"), keep ? 0 : 1);
        // TransitionedFrom either way: the screen on top changed.
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "HOME.TransitionedFrom"), 1);
        // Takes the popup off again so that the next round opens it over HOME alone; opening a
        // popup that is already on top does nothing.
        transitions.ClosePopup();
        Settle();
    }
}

// Whether a named close applies is decided when it runs, not when it is requested, so requests
// queued ahead of it count.
TEST_F(TransitionManagerTest, APopupsOwnCloseClosesItOnlyWhileItIsOnTopWhenTheCloseRuns) {
    Load(SceneType::HOME);
    Load(SceneType::SETTINGS);
    Load(SceneType::PROFILE);
    Open(SceneType::HOME);
    Popup(SceneType::SETTINGS);
    // Behind a running transition, a popup opened first comes on top.
    transitions.OpenPopup(SceneType::PROFILE);
    ASSERT_TRUE(transitions.IsInTransition());
    // Three requests now wait behind the opening of PROFILE. They close it, open it again and ask
    // to close SETTINGS, which by then lies beneath PROFILE: that last one is refused with a
    // warning. Judged at request time, the reopening could have been dropped as already under way.
    transitions.ClosePopup(SceneType::PROFILE);
    transitions.OpenPopup(SceneType::PROFILE);
    transitions.ClosePopup(SceneType::SETTINGS);
    // Nothing queued has run yet, so clearing here leaves exactly the warnings that the queue
    // produces.
    log.Clear();
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME", "SETTINGS", "PROFILE"));
    EXPECT_THAT(log.At(test_kit::logging::LogLevel::WARNING),
                ElementsAre("Transition Manager - SETTINGS is not the popup on top: not closed"));

    // The same kind of call succeeds now, since PROFILE is on top.
    transitions.ClosePopup(SceneType::PROFILE);
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME", "SETTINGS"));
    transitions.ClosePopup(SceneType::HOME);
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME", "SETTINGS")) << "the core scene is no popup";
}

// Both checks run the action at once and return true while idle. During a transition both return
// false, but the first keeps the action for the end and the second discards it.
TEST_F(TransitionManagerTest, CheckTransitionQueuesUntilTheEndAndCheckNotInTransitionDrops) {
    Load(SceneType::HOME);
    Texts ran;
    EXPECT_TRUE(transitions.CheckTransition([&] { ran.push_back("now"); }));
    transitions.TransitionToScene(SceneType::HOME);
    ASSERT_TRUE(transitions.IsInTransition());
    EXPECT_FALSE(transitions.CheckTransition([&] { ran.push_back("queued"); }));
    EXPECT_FALSE(transitions.CheckNotInTransition([&] { ran.push_back("dropped"); }));
    EXPECT_THAT(ran, ElementsAre("now"));
    Settle();
    // The queued action ran once the transition had ended; the dropped one is missing here and
    // from the final list.
    EXPECT_THAT(ran, ElementsAre("now", "queued"));
    EXPECT_TRUE(transitions.CheckNotInTransition([&] { ran.push_back("idle"); }));
    EXPECT_THAT(ran, ElementsAre("now", "queued", "idle"));
}

// A reload keeps the scene's objects and replaces what they are given: a new context and a new
// request recorder. It has no slide and no enabling, just the load and the tutorial refresh.
TEST_F(TransitionManagerTest, ReloadingACoreSceneReplacesItsEntryAndWaitsOnANewRecorder) {
    Load(SceneType::HOME);
    Open(SceneType::HOME);
    const auto* root = &Root(SceneType::HOME);
    RecordingController* controller = &Controller(SceneType::HOME);
    // Copied now, while the first call is the load from opening HOME, to be compared with the
    // recorder of the reload.
    const auto firstRecorder = controller->Calls().front().recorder;
    recorder->Clear();

    const auto context = std::make_shared<DataContext>("club-7");
    transitions.ReloadScene(context);
    EXPECT_TRUE(transitions.IsInTransition());
    Settle();

    // Shared pointers compare by address, so the entry and the controller must hold the context
    // passed in, not an equal one.
    EXPECT_EQ(transitions.Stack().back().dataContext, context);
    EXPECT_EQ(controller->DataContext(), context);
    EXPECT_THAT(recorder->Texts(), ElementsAre("HOME.LoadContent", "HOME.TutorialStateRefreshed"));
    // The reload adds two calls, LoadContent and TutorialStateRefreshed, so the last but one is
    // the load. Counting from the end is independent of how many calls the opening made.
    const auto& reload = controller->Calls()[controller->Calls().size() - 2];
    ASSERT_NE(reload.recorder, nullptr);
    EXPECT_NE(reload.recorder, firstRecorder);
    EXPECT_EQ(handling.GetSceneRoot(SceneType::HOME).Get(), root);
    EXPECT_EQ(&Controller(SceneType::HOME), controller);
}

// The hook bound for a scene type runs before that scene's own reload, and
// only then; an empty one unbinds it.
TEST_F(TransitionManagerTest, AReloadHookRunsBeforeItsOwnScenesReloadOnly) {
    Load(SceneType::HOME);
    Load(SceneType::SHOP);
    std::vector<std::string> ran;
    transitions.SetReloadHook(SceneType::HOME, [&] {
        // Notes what had been recorded at the moment the hook runs. The recorder is cleared just
        // before the reload, so an empty list means that HOME.LoadContent has not happened yet.
        ran.push_back(recorder->Texts().empty() ? "hook first" : "hook after a load");
    });
    Open(SceneType::HOME);
    // Opening the scene loads it too, but does not count as a reload.
    EXPECT_TRUE(ran.empty());
    recorder->Clear();
    transitions.ReloadScene(false);
    Settle();
    EXPECT_THAT(ran, ElementsAre("hook first"));

    Open(SceneType::SHOP);
    transitions.ReloadScene(false);
    Settle();
    // Still a single entry: reloading SHOP did not run the hook bound to HOME.
    EXPECT_THAT(ran, ElementsAre("hook first"));

    transitions.SetReloadHook(SceneType::HOME, {});
    Open(SceneType::HOME);
    transitions.ReloadScene(false);
    Settle();
    EXPECT_THAT(ran, ElementsAre("hook first"));
}

TEST_F(TransitionManagerTest, ReloadingAPopupSetsItsContextAndLoadsItPlainly) {
    Load(SceneType::HOME);
    Load(SceneType::GENERIC_POPUP);
    Open(SceneType::HOME);
    Popup(SceneType::GENERIC_POPUP);
    RecordingController* controller = &Controller(SceneType::GENERIC_POPUP);
    recorder->Clear();

    const auto context = std::make_shared<DataContext>("offer-2");
    transitions.ReloadScene(context);
    // Unlike a core scene, a popup is reloaded inside the call, so the results are checked without
    // stepping a frame.
    EXPECT_FALSE(transitions.IsInTransition());

    EXPECT_EQ(transitions.Stack().back().dataContext, context);
    EXPECT_EQ(controller->DataContext(), context);
    EXPECT_EQ(controller->Calls().back().hook, "TutorialStateRefreshed");
    EXPECT_THAT(recorder->Texts(), ElementsAre("GENERIC_POPUP.LoadContent", "GENERIC_POPUP.TransitionedTo",
                                               "GENERIC_POPUP.TutorialStateRefreshed"));
    // The reload makes three calls, so the third from the end is LoadContent. It gets no recorder
    // because no transition waits for its requests.
    EXPECT_EQ(controller->Calls()[controller->Calls().size() - 3].recorder, nullptr);
    EXPECT_EQ(&Controller(SceneType::GENERIC_POPUP), controller);
}

TEST_F(TransitionManagerTest, PopupsTakenOutWithoutTheirOwnTransitionAreUnloadedAtOnce) {
    Load(SceneType::HOME);
    for (const SceneType popup : {SceneType::GENERIC_POPUP, SceneType::INBOX, SceneType::SETTINGS}) {
        Load(popup);
        // Keeps the lower popups visible under the next one. If they were hidden on being covered,
        // finding them hidden after their removal would prove nothing.
        Root(popup).keepSceneUnderActive = true;
    }
    Open(SceneType::HOME);
    Popup(SceneType::GENERIC_POPUP);
    Popup(SceneType::INBOX);
    Popup(SceneType::SETTINGS);

    // Beneath the top: out at once, before any frame.
    transitions.RemoveSceneFromStack(SceneType::GENERIC_POPUP);
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME", "INBOX", "SETTINGS"));
    EXPECT_FALSE(Root(SceneType::GENERIC_POPUP).IsShown());
    EXPECT_FALSE(Controller(SceneType::GENERIC_POPUP).DataContext()->IsLocked());
    EXPECT_FALSE(transitions.IsInTransition());
    // Not on the stack: nothing.
    transitions.RemoveSceneFromStack(SceneType::GENERIC_POPUP);
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME", "INBOX", "SETTINGS"));

    recorder->Clear();
    // Popups beneath the top leave at once and the top one leaves through a normal transition back
    // to HOME.
    transitions.CloseAllPopups();
    // INBOX goes now; SETTINGS, the one on top, after the slide.
    EXPECT_FALSE(Root(SceneType::INBOX).IsShown());
    EXPECT_TRUE(Root(SceneType::SETTINGS).IsShown());
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME"));
    // INBOX hears SceneDisabled but no TransitionedFrom, since it was not the screen on top. HOME
    // is neither loaded nor enabled, as it stayed visible under the popups.
    EXPECT_THAT(recorder->Texts(),
                ElementsAre("INBOX.SceneDisabled", "slide", "SETTINGS.SceneDisabled", "SETTINGS.TransitionedFrom",
                            "HOME.TransitionedTo", "HOME.TutorialStateRefreshed"));
    EXPECT_TRUE(Root(SceneType::HOME).IsShown());

    // Nothing left to close.
    log.Clear();
    // With just the core scene left, the close is logged and starts no transition.
    transitions.ClosePopup();
    EXPECT_FALSE(transitions.IsInTransition());
    EXPECT_TRUE(log.AnyContains("No popup open"));
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME"));
}

TEST_F(TransitionManagerTest, RemovingTheTopSceneGoesBackDown) {
    Load(SceneType::HOME);
    Load(SceneType::GENERIC_POPUP);
    Open(SceneType::HOME);
    Popup(SceneType::GENERIC_POPUP);
    recorder->Clear();
    transitions.RemoveSceneFromStack(SceneType::GENERIC_POPUP, false);
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME"));
    // HOME was hidden under the popup, so it is loaded and enabled before the slide. Removed this
    // way, with false as the second argument, the list ends without HOME.TransitionedTo or a
    // tutorial refresh, which a close would bring.
    EXPECT_THAT(recorder->Texts(), ElementsAre("HOME.LoadContent", "HOME.SceneEnabled", "slide",
                                               "GENERIC_POPUP.SceneDisabled", "GENERIC_POPUP.TransitionedFrom"));
}

TEST_F(TransitionManagerTest, ModifyingTheCoreSceneReplacesItUnderThePopupsWithoutATransition) {
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    Load(SceneType::GENERIC_POPUP);
    std::vector<SceneType> changed;
    events.OnCoreSceneChanged.Subscribe([&](SceneType type) { changed.push_back(type); });
    // On an empty stack: the first entry, not shown yet.
    transitions.ModifyCoreSceneInStack(SceneType::HOME);
    EXPECT_FALSE(transitions.IsInTransition());
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME"));
    EXPECT_FALSE(Root(SceneType::HOME).IsShown());
    Load(SceneType::INBOX);
    Popup(SceneType::GENERIC_POPUP);
    // Leaves GENERIC_POPUP visible beneath INBOX, so that hiding it at the end is the work of
    // CloseAllPopups.
    Root(SceneType::INBOX).keepSceneUnderActive = true;
    Popup(SceneType::INBOX);
    recorder->Clear();

    const auto context = std::make_shared<DataContext>("team-1");
    transitions.ModifyCoreSceneInStack(SceneType::TEAM, context);
    EXPECT_FALSE(transitions.IsInTransition());
    EXPECT_THAT(TypesOnStack(), ElementsAre("TEAM", "GENERIC_POPUP", "INBOX"));
    EXPECT_EQ(transitions.Stack().front().dataContext, context);
    // The event is raised for both replacements although no transition ran, so listeners still
    // learn of the new core scene.
    EXPECT_THAT(changed, ElementsAre(SceneType::HOME, SceneType::TEAM));
    // TEAM has merely taken HOME's place in the stack. It gets its context and is shown when the
    // popups above it close.
    EXPECT_TRUE(recorder->Texts().empty());

    transitions.CloseAllPopups();
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("TEAM"));
    EXPECT_TRUE(Root(SceneType::TEAM).IsShown());
    EXPECT_EQ(Controller(SceneType::TEAM).DataContext(), context);
    EXPECT_FALSE(Root(SceneType::GENERIC_POPUP).IsShown());
}

// Each of the four kinds of change, from HOME with a popup open.
struct ChangeCase {
    const char* name;
    // Takes the manager as a parameter because the cases are built outside a fixture and have none
    // to capture.
    std::function<void(TransitionManager&)> change;
    // The screen on top changes (or reloads): TransitionStarted is raised once.
    bool starts = true;
};

class LocalActionsTest : public TransitionManagerTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LocalActionsTest, AreDroppedByTheChange) {
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    Load(SceneType::GENERIC_POPUP);
    Load(SceneType::INBOX);
    Load(SceneType::SETTINGS);
    Open(SceneType::HOME);
    Popup(SceneType::GENERIC_POPUP);
    // INBOX lies over GENERIC_POPUP, which gives the removal cases one popup at the top and one
    // beneath it.
    Popup(SceneType::INBOX);
    bool ran = false;
    // A delay of zero still leaves the action waiting for a later frame, so the change made below
    // can drop it first.
    events.InvokeLocalAction([&] { ran = true; }, 0.0);
    int started = 0;
    // Subscribed after the setup, so the three openings above are not counted.
    transitions.TransitionStarted().Add([&] { ++started; });
    GetParam().change(transitions);
    Settle();
    // The same two frames in which an action runs when nothing changes; an action still not run by
    // now was dropped, not merely late.
    engine.RunFrames(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(started, GetParam().starts ? 1 : 0);
}

// RemoveBeneathTheTop separates the two effects: it drops the local actions like the others, yet
// raises no TransitionStarted because the screen on top stays.
INSTANTIATE_TEST_SUITE_P(
    Changes, LocalActionsTest,
    ::testing::Values(ChangeCase{"Open", [](TransitionManager& t) { t.TransitionToScene(SceneType::TEAM); }},
                      ChangeCase{"OpenPopup", [](TransitionManager& t) { t.OpenPopup(SceneType::SETTINGS); }},
                      ChangeCase{"Close", [](TransitionManager& t) { t.ClosePopup(); }},
                      ChangeCase{"Reload", [](TransitionManager& t) { t.ReloadScene(false); }},
                      ChangeCase{"RemoveBeneathTheTop",
                                 [](TransitionManager& t) { t.RemoveSceneFromStack(SceneType::GENERIC_POPUP); }, false},
                      ChangeCase{"RemoveTheTop", [](TransitionManager& t) { t.RemoveSceneFromStack(SceneType::INBOX); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the dropped actions: without a change, the same action with the same delay
// runs within two frames.
TEST_F(TransitionManagerTest, LocalActionsSurviveWithoutAChange) {
    Load(SceneType::HOME);
    Open(SceneType::HOME);
    bool ran = false;
    events.InvokeLocalAction([&] { ran = true; }, 0.0);
    engine.RunFrames(2);
    EXPECT_TRUE(ran);
}

// A change and whether it should run the triggered content check once or not at all.
struct CheckCase {
    const char* name;
    std::function<void(TransitionManager&)> change;
    bool checks;
    // The popup open over HOME before the change.
    SceneType popup = SceneType::GENERIC_POPUP;
};

class TriggeredContentTest : public TransitionManagerTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TriggeredContentTest, RunsAfterTheNamedChangesAndFoundContentSkipsTransitionedTo) {
    const CheckCase& c = GetParam();
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    Load(SceneType::GENERIC_POPUP);
    Load(SceneType::INBOX);
    // Set on INBOX alone, so closing it asks for the check while closing GENERIC_POPUP does not.
    Root(SceneType::INBOX).checkTriggeredContentOnClose = true;
    Open(SceneType::HOME);
    // Run once with nothing found and once with content found, as the answer decides whether
    // TransitionedTo follows.
    for (const bool found : {false, true}) {
        SCOPED_TRACE(found);
        int checks = 0;
        // The check reports through the callback it is given; here it answers at once. It holds
        // references to the variables of this round, so it must be unset before the round ends.
        transitions.SetTriggeredContentCheck([&](std::function<void(bool)> finished) {
            ++checks;
            finished(found);
        });
        Popup(c.popup);
        // Forgets whatever opening the popup did, so the count belongs to the change alone.
        checks = 0;
        recorder->Clear();
        c.change(transitions);
        Settle();
        EXPECT_EQ(checks, c.checks ? 1 : 0);
        const Texts hooks = recorder->Texts();
        const bool transitionedTo =
            std::any_of(hooks.begin(), hooks.end(), [](const std::string& hook) {
                return hook.ends_with(".TransitionedTo");
            });
        // The hook is withheld only if the check ran and found something. CloseAllPopups with
        // content found has none, while ReloadSceneOtherwise has it in both rounds, as nothing was
        // asked.
        EXPECT_EQ(transitionedTo, !(c.checks && found));
        // Unset before HOME is reopened, because that transition could call the check again.
        transitions.SetTriggeredContentCheck(nullptr);
        Open(SceneType::HOME);
    }
}

// ClosePopup and ClosePopupAskingForIt make the same call; the popup that is open, and the flag on
// its root, makes the difference.
INSTANTIATE_TEST_SUITE_P(
    Changes, TriggeredContentTest,
    ::testing::Values(
        CheckCase{"TransitionToScene", [](TransitionManager& t) { t.TransitionToScene(SceneType::TEAM); }, true},
        CheckCase{"ReloadSceneWhenAsked", [](TransitionManager& t) { t.ReloadScene(true); }, true},
        CheckCase{"ReloadSceneOtherwise", [](TransitionManager& t) { t.ReloadScene(false); }, false},
        CheckCase{"CloseAllPopups", [](TransitionManager& t) { t.CloseAllPopups(); }, true},
        CheckCase{"ClosePopup", [](TransitionManager& t) { t.ClosePopup(); }, false},
        CheckCase{"ClosePopupAskingForIt", [](TransitionManager& t) { t.ClosePopup(); }, true, SceneType::INBOX},
        CheckCase{"OpenPopup", [](TransitionManager& t) { t.OpenPopup(SceneType::INBOX); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionManagerTest, RequestsMadeTogetherRunOneAfterTheOtherInOrder) {
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    Load(SceneType::GENERIC_POPUP);
    transitions.TransitionToScene(SceneType::HOME);
    transitions.TransitionToScene(SceneType::TEAM);
    transitions.OpenPopup(SceneType::GENERIC_POPUP);
    // The first one only is running.
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME"));
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("TEAM", "GENERIC_POPUP"));
    const Texts hooks = recorder->Texts();
    // Gives the position of the first match, or the size of the list if the hook was not recorded.
    const auto at = [&](const std::string& hook) { return std::find(hooks.begin(), hooks.end(), hook) - hooks.begin(); };
    EXPECT_LT(at("HOME.TransitionedTo"), at("TEAM.LoadContent"));
    EXPECT_LT(at("TEAM.TransitionedTo"), at("GENERIC_POPUP.LoadContent"));
    // One slide per request: TEAM is not skipped even though the popup request was already waiting
    // behind it.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "slide"), 3);
    // Already shown: nothing.
    recorder->Clear();
    transitions.TransitionToScene(SceneType::GENERIC_POPUP);
    EXPECT_FALSE(transitions.IsInTransition());
    EXPECT_TRUE(recorder->Texts().empty());
}

TEST_F(TransitionManagerTest, ARequestFromTheScreenLeftBehindRunsAfterTheFinish) {
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    Load(SceneType::GENERIC_POPUP);
    Open(SceneType::HOME);
    // This hook runs while the change to TEAM is still finishing. The popup request has to wait,
    // or TEAM would be left before it had heard TransitionedTo and its tutorial refresh.
    Controller(SceneType::HOME).On("TransitionedFrom", [this](RecordingController&) {
        transitions.OpenPopup(SceneType::GENERIC_POPUP);
    });
    recorder->Clear();
    transitions.TransitionToScene(SceneType::TEAM);
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("TEAM", "GENERIC_POPUP"));
    const Texts hooks = recorder->Texts();
    const auto at = [&](const std::string& hook) { return std::find(hooks.begin(), hooks.end(), hook) - hooks.begin(); };
    EXPECT_LT(at("TEAM.TutorialStateRefreshed"), at("GENERIC_POPUP.LoadContent"));
    // Once for its own opening; the queued popup must not make the finish run a second time.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "TEAM.TransitionedTo"), 1);
}

TEST_F(TransitionManagerTest, ARequestFromTheCoreSceneChangeWaitsForTheTransition) {
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    Load(SceneType::GENERIC_POPUP);
    Open(SceneType::HOME);
    events.OnCoreSceneChanged.Subscribe([this](SceneType type) {
        if (type == SceneType::TEAM) transitions.OpenPopup(SceneType::GENERIC_POPUP);
    });
    recorder->Clear();
    transitions.TransitionToScene(SceneType::TEAM);
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("TEAM", "GENERIC_POPUP"));
    // Two complete runs of seven texts, one after the other. The popup asked for during TEAM's
    // change adds nothing to the first run.
    EXPECT_THAT(recorder->Texts(),
                ElementsAre("TEAM.LoadContent", "TEAM.SceneEnabled", "slide", "HOME.SceneDisabled",
                            "HOME.TransitionedFrom", "TEAM.TransitionedTo", "TEAM.TutorialStateRefreshed",
                            "GENERIC_POPUP.LoadContent", "GENERIC_POPUP.SceneEnabled", "slide", "TEAM.SceneDisabled",
                            "TEAM.TransitionedFrom", "GENERIC_POPUP.TransitionedTo",
                            "GENERIC_POPUP.TutorialStateRefreshed"));
}

TEST_F(TransitionManagerTest, ATransitionWithoutASlideOrAWaitStillEndsWithTheScreenLeftBehindFirst) {
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    Root(SceneType::TEAM).loadStallsTransition = false;
    Open(SceneType::HOME);
    // An empty routine has nothing to wait for. With a load that does not stall either, the whole
    // transition finishes inside the request, so there is no Settle before the checks.
    transitions.SetTransitionAnimation([](SceneType, SceneType) { return engine::Routine(); });
    recorder->Clear();
    transitions.TransitionToScene(SceneType::TEAM);
    EXPECT_FALSE(transitions.IsInTransition());
    // Even with no frame in between, HOME is disabled and told it was left before TEAM hears that
    // it was reached.
    EXPECT_THAT(recorder->Texts(), ElementsAre("TEAM.SceneEnabled", "TEAM.LoadContent", "HOME.SceneDisabled",
                                               "HOME.TransitionedFrom", "TEAM.TransitionedTo",
                                               "TEAM.TutorialStateRefreshed"));
}

TEST_F(TransitionManagerTest, AScreenDestroyedByItsOwnPlainLoadIsNotCalledAfterIt) {
    Load(SceneType::HOME);
    Load(SceneType::TEAM);
    Open(SceneType::HOME);
    Root(SceneType::TEAM).loadStallsTransition = false;
    Controller(SceneType::TEAM).On("LoadContent", [](RecordingController& controller) {
        // Destroys the controller's object in the middle of its own load hook, so the manager must
        // check that the screen still exists before it goes on with the later hooks.
        engine::DestroyNow(controller.Object());
    });
    transitions.TransitionToScene(SceneType::TEAM);
    Settle();
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::TEAM);
    // Asked through the handling manager because the pointers the fixture stored for TEAM can no
    // longer be used. The stack entry outlives the root.
    EXPECT_FALSE(handling.GetSceneRoot(SceneType::TEAM));
}

TEST_F(TransitionManagerTest, ATransitionToASceneWithoutARootIsDroppedWithAnError) {
    Load(SceneType::HOME);
    Open(SceneType::HOME);
    log.Clear();
    // SHOP is neither loaded nor given a builder. The request ends inside the call, leaving the
    // stack and the idle state as they were.
    transitions.TransitionToScene(SceneType::SHOP);
    EXPECT_FALSE(transitions.IsInTransition());
    EXPECT_THAT(TypesOnStack(), ElementsAre("HOME"));
    EXPECT_TRUE(log.AnyContains("No scene registered for SHOP"));
}

TEST_F(TransitionManagerTest, AScreenWithABuilderIsLoadedFirstAndQueuedRequestsWaitForIt) {
    Load(SceneType::HOME);
    Open(SceneType::HOME);
    for (const SceneType sceneType : {SceneType::INBOX, SceneType::SHOP}) {
        // Registers builders without loading the scenes, so neither has a root when it is first
        // requested.
        engine.Engine().RegisterScene(NameOf(sceneType), [this](engine::Scene& built) {
            test_kit::game::BuildScreenScene(built, recorder, {built.Name()});
        });
    }
    transitions.OpenPopup(SceneType::INBOX);
    transitions.TransitionToScene(SceneType::SHOP);
    // Loading the missing scene already counts as being in transition; that keeps the request for
    // SHOP behind the popup's.
    EXPECT_TRUE(transitions.IsInTransition()) << "the load holds the queue";
    Settle();
    EXPECT_THAT(TypesOnStack(), ElementsAre("SHOP"));
    // INBOX is off the stack, since opening SHOP removed it, but its scene and root are still
    // loaded.
    ASSERT_TRUE(handling.GetSceneRoot(SceneType::INBOX));
    ASSERT_TRUE(handling.GetSceneRoot(SceneType::SHOP));
    EXPECT_TRUE(handling.GetSceneRoot(SceneType::SHOP)->IsShown());
    // Loaded once: opening it again uses the same root.
    const auto inbox = handling.GetSceneRoot(SceneType::INBOX);
    Popup(SceneType::INBOX);
    EXPECT_THAT(TypesOnStack(), ElementsAre("SHOP", "INBOX"));
    EXPECT_EQ(handling.GetSceneRoot(SceneType::INBOX), inbox);
    EXPECT_FALSE(log.AnyContains("No scene registered"));
}

TEST_F(TransitionManagerTest, TheTutorialRefreshWaitsForTheTransitionAndIsAskedOnceWhilePending) {
    Load(SceneType::HOME);
    Open(SceneType::HOME);
    int refreshed = 0;
    events.OnTutorialRefresh.Subscribe([&] { ++refreshed; });
    recorder->Clear();
    transitions.ReloadScene(false);
    ASSERT_TRUE(transitions.IsInTransition());
    // Two asked during the transition come as one at its end, before the
    // reload's own.
    transitions.TriggerTransitionToSceneFinished(false, true);
    transitions.TriggerTransitionToSceneFinished(false, true);
    EXPECT_EQ(refreshed, 0);
    Settle();
    // One for the two merged calls and one for the reload itself; without merging it would be
    // three.
    EXPECT_EQ(refreshed, 2);
    EXPECT_THAT(recorder->Texts(),
                ElementsAre("HOME.LoadContent", "HOME.TutorialStateRefreshed", "HOME.TutorialStateRefreshed"));
}

class LogoutTest : public TransitionManagerTest {
public:
    // Both stores are declared ahead of the login manager so that they are in place when that
    // component is added.
    test_kit::engine::ScopedPreferenceStore store;
    test_kit::engine::ScopedSecureStore secure;
    services::login::LoginManager& login = *managers.AddComponent<services::login::LoginManager>();
};

TEST_F(LogoutTest, OpensTheSignInScreenWithTheRetryFlagUnlessItIsTheCoreScene) {
    Load(SceneType::HOME);
    Load(SceneType::LOGIN);
    Load(SceneType::GENERIC_POPUP);
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        // The second round starts with LOGIN as the core scene from the first, so HOME has to
        // return before a logout will open LOGIN again.
        Open(SceneType::HOME);
        login.HandleLogout(RequestStatus::SUCCESS, forced);
        Settle();
        EXPECT_THAT(TypesOnStack(), ElementsAre("LOGIN"));
        // Starts at the opposite of the expected value, so a lookup that leaves the variable
        // untouched cannot pass.
        bool retry = !forced;
        ASSERT_TRUE(transitions.Stack().back().dataContext->TryGet(
            DataContextIdentifiers::Login::RETRY_LOGIN_ON_LOADED(), retry));
        EXPECT_EQ(retry, forced);
    }
    Popup(SceneType::GENERIC_POPUP);
    login.HandleLogout(RequestStatus::SUCCESS, true);
    Settle();
    // The popup is the current scene, but LOGIN is the core scene beneath it. The logout goes by
    // the core scene, so it opens nothing and the popup stays.
    EXPECT_THAT(TypesOnStack(), ElementsAre("LOGIN", "GENERIC_POPUP"));
}

}  // namespace
}  // namespace game::shell::scenes
