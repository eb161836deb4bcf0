// The generic popup's own scene over the shell's scene handling, transition
// and popup managers, with the tutorial manager and the highlight overlay;
// HOME beneath it is a recording screen. Buttons and the background are
// tapped through the pointer; what shows is read from the scene and the
// draw list.

#include "game/screens/account/generic_popup/generic_popup_data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/account/generic_popup/generic_popup_scene.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/spacer/spacer.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/find.h"
#include "testing/engine/pointer.h"

namespace game::screens::account::generic_popup {
namespace {

using engine::Color;
using engine::SceneObject;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::scene_type::SceneType;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialLoopState;
using guided_content::tutorial::TutorialLoopType;
using guided_content::tutorial::TutorialManager;
using guided_content::tutorial::TutorialState;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupSettings;
using shell::popups::HeadlessManagers;
using shell::popups::PopupScreens;
using shell::popups::PopupTemplate;
using toolkit::color::VKDGradient;
using services::network::RequestStatus;
using services::network::RequestStatusCode;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Texts = std::vector<std::string>;
using Option = GenericPopupSettings::ButtonOption;

// Scene name, a colon, then the object's path inside that scene. kPanel is built from this string,
// so it must stay defined after it.
const std::string kRoot = "GENERIC_POPUP:Root/";
const std::string kPanel = kRoot + "Panel/";

// The defaults stand for an entry that sets nothing: size 0 gives the controller's
// defaultFontSize, and a colour of four zero channels gives the default text colour. The text is a
// term, yet the tests expect strings such as "one" to be drawn as they stand.
GenericPopupSettings::TextContent TextEntry(std::string text, shell::popups::SupportedFonts font = shell::popups::SupportedFonts::MEDIUM,
                                            shell::popups::SupportedFontStyles styles = shell::popups::SupportedFontStyles::Normal,
                                            float size = 0.0F, Color color = {0.0F, 0.0F, 0.0F, 0.0F}) {
    GenericPopupSettings::TextContent entry;
    entry.Text = std::move(text);
    entry.Font = font;
    entry.FontStyle = styles;
    entry.FontSize = size;
    entry.Color = color;
    return entry;
}

// HeadlessManagers comes first in the base list, so it is constructed before PopupScreens, whose
// constructor is handed the engine and the managers. Swapping the two bases would pass on objects
// that do not exist yet.
class GenericPopupScreenTest : public ::testing::Test, protected HeadlessManagers, public PopupScreens {
protected:
    // The controller is looked up in the constructor's body because its own member initialiser
    // sets it to null, which would undo an earlier assignment.
    GenericPopupScreenTest()
        : PopupScreens(engine, managers, {}, [](engine::Scene& scene) { BuildGenericPopupScene(scene); }) {
        controller = test_kit::engine::FindComponent<GenericPopupDataController>(engine.Engine(), "GENERIC_POPUP:Root");
    }

    // Settle carries the popup through its transition, and the frames after it give the draw list
    // that ContentDrawn and the label checks read. A test may call this while the popup still
    // shows: the open popup is then laid out anew with the new settings.
    void Open(GenericPopupSettings settings) {
        popups.OpenGenericPopupWithCustomTextAndSettings(std::move(settings));
        Settle();
        engine.RunFrames(2);
    }
    // A wrong path throws with its name instead of returning null, so callers can dereference the
    // result at once and a typing error is not mistaken for a hidden object.
    SceneObject& At(const std::string& path) {
        SceneObject* object = test_kit::engine::Find(engine.Engine(), kPanel + path);
        if (object == nullptr) throw std::runtime_error("no object at " + path);
        return *object;
    }
    // True only if the object and its parents are all active, so a child of a hidden section
    // counts as hidden even when its own flag is on. Use IsActiveSelf where the object's own flag
    // matters.
    bool Shown(const std::string& path) { return At(path).IsActiveInHierarchy(); }
    // The texts of the content column as drawn, in order.
    Texts ContentDrawn() {
        // The order is the draw list's, not the order of children or of pool entries, and hidden
        // texts are missing because they are not drawn.
        Texts texts;
        const SceneObject& content = At("Content");
        const SceneObject* last = nullptr;
        for (const auto& entry : engine.LastDrawList().entries) {
            const SceneObject* object = entry.object.Get();
            // Only direct children of Content count. The text inside a template's copy lies one
            // level deeper, under its pool holder, so it is left out: the "badge" label of the
            // list-order test does not appear among that test's drawn texts.
            if (entry.kind != engine::DrawEntry::Kind::TEXT || object == nullptr || object->Parent() != &content) continue;
            // A wrapped text draws one entry per line.
            if (object == last) {
                // The pieces are joined without a separator. Entries are matched by object and not
                // by text, so two neighbouring labels with the same words remain two results.
                texts.back() += entry.text;
            } else {
                texts.push_back(entry.text);
            }
            // Set only for accepted entries, so a skipped entry between two lines of one label
            // does not split that label's text.
            last = object;
        }
        return texts;
    }
    // The labels the text pool has in use, in the order of the text entries in the settings; the
    // tests index them that way. The title is a separate label of the scene and is not among them.
    std::vector<engine::TextLabel*> TextEntries() const {
        return controller->TextContentObjectPool.UsedPooledObjectsAsComponents<engine::TextLabel>();
    }
    // Taps the screen's lower left corner, outside the panel.
    void TapBackground() {
        // Press and release at one spot make a tap, and the frame afterwards lets the click be
        // handled before the test reads its counters.
        pointer.PressAt({4.0F, 4.0F});
        pointer.Release();
        engine.RunFrames(1);
    }

    // These members are initialised after the bases, so the managers and the base scene they
    // attach to already exist.
    TutorialManager& tutorials = *managers.AddComponent<TutorialManager>();
    Highlighter& highlighter = *engine.BaseScene().CreateObject("Highlighter").AddComponent<Highlighter>();
    test_kit::engine::Pointer pointer{engine};
    GenericPopupDataController* controller = nullptr;
};

// ---- no data -----------------------------------------------------------------

TEST_F(GenericPopupScreenTest, WithoutSettingsThePopupIsEmpty) {
    // Opened through the transition manager directly, so no GenericPopupSettings are put in the
    // context and the load has to work from empty ones.
    transitions.OpenPopup(SceneType::GENERIC_POPUP);
    Settle();
    engine.RunFrames(2);
    ASSERT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_FALSE(Shown("Header"));
    EXPECT_FALSE(Shown("Footer"));
    EXPECT_FALSE(Shown("Content/TitleText"));
    // One sum is enough: counts are not negative, so a total of zero means that each of the three
    // pools has nothing in use.
    EXPECT_EQ(controller->TextContentObjectPool.UsedObjectCount() + controller->SpacerContentObjectPool.UsedObjectCount() +
                  controller->TemplateContentObjectPool.UsedObjectCount(),
              0);
    EXPECT_TRUE(ContentDrawn().empty());
    // Without an action the background does nothing, and the popup stays.
    TapBackground();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
}

// ---- layout --------------------------------------------------------------------

TEST_F(GenericPopupScreenTest, TheFooterShowsOneButtonPerOptionUpToTheScenesButtons) {
    const VKDGradient blue("1E3C72", "2A5298", 45.0F);
    // What a button without a gradient is expected to show: both ends opaque black, at angle zero.
    const VKDGradient black{Color{0.0F, 0.0F, 0.0F, 1.0F}, Color{0.0F, 0.0F, 0.0F, 1.0F}, 0.0F};
    const struct {
        const char* name;
        std::vector<Option> options;
        bool footer;
        // The expected own flag of Button0 to Button2. The last row has four options but three
        // flags, so the loop below stops at index 2 and the fourth option is never compared with a
        // button that does not exist.
        std::vector<bool> shown;
    } rows[] = {
        {"no options hide the footer", {}, false, {false, false, false}},
        {"one", {{"general/yes", blue, {}}}, true, {true, false, false}},
        {"three", {{"general/yes", blue, {}}, {"general/no", {}, {}}, {"ok", {}, {}}}, true, {true, true, true}},
        {"more than the scene has: the extra is ignored",
         {{"general/yes", blue, {}}, {"general/no", {}, {}}, {"ok", {}, {}}, {"general/shop", {}, {}}},
         true,
         {true, true, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GenericPopupSettings settings;
        settings.Buttons = row.options;
        Open(settings);
        EXPECT_EQ(Shown("Footer"), row.footer);
        for (std::size_t index = 0; index < row.shown.size(); ++index) {
            const std::string path = "Footer/Button" + std::to_string(index);
            SCOPED_TRACE(path);
            // With the footer hidden its buttons cannot be seen, so their own flags are left
            // unchecked in that row.
            if (!row.footer) continue;
            EXPECT_EQ(At(path).IsActiveSelf(), row.shown[index]);
            if (!row.shown[index]) continue;
            const Option& option = row.options[index];
            // The label is read from the draw list and compared with the looked-up term, which
            // covers both the lookup and the drawing.
            EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), *At(path).FindChild("Label")),
                      LocalizationManager::Term(option.Text));
            // A missing gradient paints solid opaque black, over an opaque white image.
            EXPECT_EQ(At(path).GetComponent<toolkit::gradient::GradientEffect>()->Gradient(),
                      option.Gradient.value_or(black));
            EXPECT_EQ(At(path).GetComponent<engine::Image>()->GetColor(), (Color{1.0F, 1.0F, 1.0F, 1.0F}));
        }
        // Closing here makes the next row a fresh opening from HOME instead of a reload of the
        // open popup.
        transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(GenericPopupScreenTest, AButtonRunsOnlyItsOptionsCallbackOnceHoweverOftenThePopupIsReused) {
    Texts pressed;
    // The name is captured by value because the callback outlives this call, while `pressed` is
    // captured by reference and lives until the test ends.
    const auto settingsFor = [&](const std::string& name) {
        GenericPopupSettings settings;
        settings.Buttons = {{"general/first", {}, [&pressed, name] { pressed.push_back(name + " first"); }},
                            {"general/second", {}, {}}};
        return settings;
    };
    // The first popup is closed without a tap. Were its callback still attached to the reused
    // Button0, the tap further down would also record "one first".
    Open(settingsFor("one"));
    transitions.ClosePopup();
    Settle();
    Open(settingsFor("two"));

    pointer.Tap(kPanel + "Footer/Button0");
    // The second option has no callback, so this tap must add nothing to the list and leave the
    // popup open.
    pointer.Tap(kPanel + "Footer/Button1");
    engine.RunFrames(2);
    EXPECT_THAT(pressed, ElementsAre("two first"));
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP")) << "a button never closes the popup by itself";
}

TEST_F(GenericPopupScreenTest, TheHeaderShowsOnlyWithATemplateAndReopeningReplacesItsObject) {
    SceneObject& templates = engine.BaseScene().CreateObject("HeaderTemplates");
    // Only the parent is switched off. The templates stay out of sight through it but keep their
    // own active flags, so a copy made under the active TopContentRoot shows.
    templates.SetActive(false);
    SceneObject& ball = templates.CreateChild("BallHeader");
    SceneObject& coin = templates.CreateChild("CoinHeader");
    std::vector<SceneObject*> setUp;

    GenericPopupSettings plain;
    // A gradient alone must not bring up the header; the template decides whether it shows.
    plain.Top.Gradient = toolkit::color::ColorDefinitions::GenericPopupErrorGradient;
    Open(plain);
    EXPECT_FALSE(Shown("Header"));
    EXPECT_FALSE(Shown("Header/TopContentRoot"));
    EXPECT_EQ(controller->CurrentlyInstantiatedTopTemplate(), nullptr);

    // The second round opens the popup after the first one's BallHeader was made, so finding
    // exactly one child named CoinHeader shows that the old copy was destroyed and not merely
    // covered.
    for (SceneObject* headerTemplate : {&ball, &coin}) {
        SCOPED_TRACE(headerTemplate->Name());
        GenericPopupSettings settings;
        settings.Top.Template = PopupTemplate(*headerTemplate);
        settings.Top.Gradient = toolkit::color::ColorDefinitions::GenericPopupConfirmGradient;
        // Records the address of the object it receives, so the test can tell that setup runs on
        // the new copy under TopContentRoot and not on the shared template.
        settings.Top.SetupCallback = [&](SceneObject& made) { setUp.push_back(&made); };
        Open(settings);
        EXPECT_TRUE(Shown("Header/TopContentRoot"));
        SceneObject& root = At("Header/TopContentRoot");
        ASSERT_EQ(root.ChildCount(), 1U) << "the previous header object is gone";
        EXPECT_EQ(root.Child(0).Name(), headerTemplate->Name());
        EXPECT_TRUE(root.Child(0).IsActiveInHierarchy());
        ASSERT_FALSE(setUp.empty());
        EXPECT_EQ(setUp.back(), &root.Child(0));
        EXPECT_EQ(controller->CurrentlyInstantiatedTopTemplate(), &root.Child(0));
        EXPECT_EQ(At("Header").GetComponent<toolkit::gradient::GradientEffect>()->Gradient(),
                  toolkit::color::ColorDefinitions::GenericPopupConfirmGradient);
        transitions.CloseAllPopups();
        Settle();
    }
    // One call for each of the two openings with a template; the plain popup before them set no
    // callback and made no object.
    EXPECT_EQ(setUp.size(), 2U);
}

TEST_F(GenericPopupScreenTest, EntriesStandInListOrderAndAShorterPopupHidesTheLeftovers) {
    SceneObject& badge = engine.BaseScene().CreateObject("Badge");
    badge.SetActive(false);
    badge.AddComponent<engine::TextLabel>()->SetText("badge");
    int badgesSetUp = 0;

    GenericPopupSettings first;
    // The settings have a title but no header template, so the title must show in the content
    // column while the header itself stays hidden.
    first.Top.Title = "general/question";
    // The kinds are mixed on purpose: each comes from its own pool, so filling the column pool by
    // pool would give a different order from the list.
    first.Content = {TextEntry("one"), GenericPopupSettings::SpacerContent{24.0F}, TextEntry("two"),
                     GenericPopupSettings::TemplateContent{PopupTemplate(badge), [&](SceneObject&) { ++badgesSetUp; }},
                     TextEntry("three")};
    Open(first);
    EXPECT_THAT(ContentDrawn(), ElementsAre(LocalizationManager::Term("general/question"), "one", "two", "three"));
    EXPECT_EQ(badgesSetUp, 1);
    ASSERT_EQ(controller->SpacerContentObjectPool.UsedObjectCount(), 1);
    const SceneObject& spacer = *controller->SpacerContentObjectPool.UsedPooledObjects().front();
    EXPECT_EQ(spacer.GetComponent<engine::LayoutSize>()->PreferredHeight(), 24.0F);
    // The badge copy sits between "two" and "three".
    const SceneObject& content = At("Content");
    std::vector<std::string> order;
    for (std::size_t index = 0; index < content.ChildCount(); ++index) {
        const SceneObject& child = content.Child(index);
        // Pools keep unused objects as inactive children of the column; they hold no place in the
        // visible order.
        if (!child.IsActiveSelf()) continue;
        const auto* text = child.GetComponent<engine::TextLabel>();
        // A label is named by its text, an object with children by its first child, and anything
        // else by its own name. So the pool's holder reads as "Badge", the copy inside it, and the
        // spacer reads as "SpacerTemplate".
        order.push_back(text != nullptr ? text->Text() : child.ChildCount() > 0 ? child.Child(0).Name() : child.Name());
    }
    EXPECT_THAT(order, ElementsAre(LocalizationManager::Term("general/question"), "one", "SpacerTemplate", "two",
                                   "Badge", "three"));

    GenericPopupSettings second;
    second.Content = {TextEntry("only")};
    // Opened over the first popup without closing it, so the title, spacer, badge and two spare
    // texts have to be cleared by the new layout itself.
    Open(second);
    EXPECT_THAT(ContentDrawn(), ElementsAre("only"));
    EXPECT_FALSE(Shown("Content/TitleText"));
    EXPECT_EQ(controller->SpacerContentObjectPool.UsedObjectCount(), 0);
    EXPECT_EQ(controller->TemplateContentObjectPool.UsedObjectCount(), 0);
    // The holders remain in the pool for later use, so being unused has to show in their active
    // flag and not in their absence.
    for (const auto& holder : controller->TemplateContentObjectPool.PooledObjects()) EXPECT_FALSE(holder->IsActiveSelf());
}

// ---- texts ---------------------------------------------------------------------

TEST_F(GenericPopupScreenTest, TextsFollowTheFontTableRowByRow) {
    using F = shell::popups::SupportedFonts;
    using S = shell::popups::SupportedFontStyles;
    // Weight and slant are looked up per font and cannot be derived from one another: HEAVY is 800
    // but HEAVY_ITALIC 700. The row cast from a number expects the fallback, weight 400 without a
    // slant.
    const struct {
        F font;
        int weight;
        bool italic;
    } rows[] = {
        {F::MEDIUM, 500, false},       {F::MEDIUM_ITALIC, 500, true}, {F::DEMI_BOLD, 400, true},
        {F::BOLD, 700, false},         {F::HEAVY, 800, false},        {F::HEAVY_ITALIC, 700, true},
        {static_cast<F>(900), 400, false},
    };
    GenericPopupSettings settings;
    for (const auto& row : rows) {
        settings.Content.emplace_back(TextEntry("font " + std::to_string(static_cast<int>(row.font)), row.font,
                                                S::Underline | S::UpperCase, 30.0F));
    }
    // Left at TextEntry's defaults, this entry checks the fallback size and that no style flag
    // carries over from the entries before it.
    settings.Content.emplace_back(TextEntry("own size"));
    Open(settings);
    const std::vector<engine::TextLabel*> labels = TextEntries();
    ASSERT_EQ(labels.size(), std::size(rows) + 1);
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        SCOPED_TRACE(static_cast<int>(rows[index].font));
        EXPECT_EQ(labels[index]->FontWeight(), rows[index].weight);
        EXPECT_EQ(labels[index]->IsItalic(), rows[index].italic);
        // Underline and UpperCase together give 4 | 16 = 20, and a slanted font adds ITALIC_STYLE,
        // 2. MEDIUM therefore ends at 20 and MEDIUM_ITALIC at 22: the font's slant is added to the
        // requested styles and does not replace them.
        EXPECT_EQ(labels[index]->StyleFlags(), 4 | 16 | (rows[index].italic ? 2 : 0));
        EXPECT_EQ(labels[index]->FontSize(), 30.0F);
        EXPECT_EQ(GenericPopupDataController::ConvertFontWeight(rows[index].font), rows[index].weight);
    }
    // No size in the settings: the popup's own.
    EXPECT_EQ(labels.back()->FontSize(), controller->defaultFontSize);
    EXPECT_EQ(labels.back()->StyleFlags(), 0);
}

TEST_F(GenericPopupScreenTest, AColourOfFourZeroChannelsIsTheDefaultTextColourAndOpaqueBlackStaysBlack) {
    // Differs from the unset colour in its alpha alone, so a check that looked only at red, green
    // and blue would wrongly turn this text into the default colour.
    const Color black{0.0F, 0.0F, 0.0F, 1.0F};
    const Color red{0.9F, 0.1F, 0.1F, 1.0F};
    GenericPopupSettings settings;
    settings.Content = {TextEntry("unset", shell::popups::SupportedFonts::MEDIUM, {}, 0.0F, {0.0F, 0.0F, 0.0F, 0.0F}),
                        TextEntry("black", shell::popups::SupportedFonts::MEDIUM, {}, 0.0F, black),
                        TextEntry("red", shell::popups::SupportedFonts::MEDIUM, {}, 0.0F, red)};
    Open(settings);
    const std::vector<engine::TextLabel*> labels = TextEntries();
    ASSERT_EQ(labels.size(), 3U);
    const Color expected[] = {toolkit::color::ColorUtilities::GetDefaultTextColor(), black, red};
    for (std::size_t index = 0; index < labels.size(); ++index) {
        SCOPED_TRACE(labels[index]->Text());
        // The colour is taken from the draw list, so the test sees what reaches the screen and not
        // just what was set on the label.
        const engine::DrawEntry* drawn = test_kit::engine::TextEntryOf(engine.LastDrawList(), labels[index]->Object());
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->color, expected[index]);
    }
}

// ---- background ----------------------------------------------------------------

TEST_F(GenericPopupScreenTest, TheBackgroundRunsItsActionAndTheContentOnlyWhenAskedTo) {
    for (const bool contentToo : {false, true}) {
        SCOPED_TRACE(contentToo);
        // Declared inside the loop, so each round counts from zero. The callback refers to it,
        // which is why the popup is closed before the round ends.
        int clicked = 0;
        GenericPopupSettings settings;
        settings.OnBackgroundClicked = [&] { ++clicked; };
        settings.ContentTriggersBackgroundClicked = contentToo;
        settings.Content = {TextEntry("tap me"), GenericPopupSettings::SpacerContent{80.0F}};
        Open(settings);

        TapBackground();
        EXPECT_EQ(clicked, 1);
        pointer.Tap(kPanel + "Content");
        engine.RunFrames(1);
        // The background tap has already made the count 1. The tap on the content raises it to 2
        // when the flag is set and leaves it at 1 when it is not.
        EXPECT_EQ(clicked, contentToo ? 2 : 1);
        transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(GenericPopupScreenTest, CheckTriggeredContentOnCloseReachesTheSceneRootAndItsClose) {
    int checks = 0;
    // The check refers to the local counter, so it must be removed again before the test returns;
    // the last line does that by passing nullptr.
    transitions.SetTriggeredContentCheck([&](std::function<void(bool)> finished) {
        ++checks;
        finished(false);
    });
    // True comes first, so the second round also shows that a load writes false over the flag the
    // previous popup left on the scene root.
    for (const bool check : {true, false}) {
        SCOPED_TRACE(check);
        GenericPopupSettings settings;
        settings.CheckTriggeredContentOnClose = check;
        Open(settings);
        EXPECT_EQ(handling.GetSceneRoot(SceneType::GENERIC_POPUP)->checkTriggeredContentOnClose, check);
        // Reset after opening, so that only a check made by the close is counted.
        checks = 0;
        transitions.ClosePopup();
        Settle();
        EXPECT_EQ(checks, check ? 1 : 0);
    }
    transitions.SetTriggeredContentCheck(nullptr);
}

// ---- replaceable ---------------------------------------------------------------

TEST_F(GenericPopupScreenTest, AfterANonOverridablePopupClosedAnErrorPopupOpensAgain) {
    GenericPopupSettings locked;
    // While this popup shows, a request for another one is dropped and not queued: the test has to
    // ask for the error popup again after the close.
    locked.Overridable = false;
    locked.Content = {TextEntry("general/locked")};
    Open(locked);
    popups.OpenDefaultErrorPopup();
    Settle();
    EXPECT_THAT(ContentDrawn(), ElementsAre("general/locked")) << "dropped while it shows";

    transitions.ClosePopup();
    Settle();
    // The lock ends with the popup's close; without that, the second request would be dropped like
    // the first.
    EXPECT_FALSE(popups.IsNonOverridablePopupShown());
    popups.OpenDefaultErrorPopup();
    Settle();
    engine.RunFrames(2);
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_THAT(ContentDrawn(), ElementsAre(LocalizationManager::Term(shell::popups::GenericPopupDialogManager::DEFAULT_ERROR_TITLE),
                                            LocalizationManager::Term(shell::popups::GenericPopupDialogManager::DEFAULT_ERROR_TEXT)));
    // Its "ok" closes it.
    pointer.Tap(kPanel + "Footer/Button0");
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
}

// ---- tutorial ------------------------------------------------------------------

TEST_F(GenericPopupScreenTest, TheArenaUpgradeConfirmationPointsAtTheLastButtonOfSeveral) {
    using Upgrade = TutorialStateIdentifiers::UpgradeArena;
    // With three options, Button1 and then Button2 take the highlight, and the later one keeps it.
    // With one option there is only the first button, which is never a target, so nothing is
    // highlighted.
    for (const std::size_t options : {3U, 1U}) {
        SCOPED_TRACE(options);
        events.OnLogOut.Trigger();
        tutorials.SetupState(TutorialLoopType::UPGRADE_ARENA, TutorialLoopState::FORCED_ACTIVE, false, 0);
        TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(TutorialLoopType::UPGRADE_ARENA, loop));
        loop->Activate();
        // The step is made current before the popup opens, so the load finds it and places the
        // highlight.
        loop->SubStateIndex = loop->GetIndexOfSubState(Upgrade::CONFIRM_START_UPGRADE());

        GenericPopupSettings settings;
        // The options have no callbacks, so a tap cannot close the popup, and the changes seen
        // below come from the tutorial step alone.
        for (std::size_t index = 0; index < options; ++index) settings.Buttons.push_back({"ok", {}, {}});
        Open(settings);
        if (options == 1) {
            EXPECT_FALSE(highlighter.IsHighlighting());
            // This is the last round, so the popup can be left open; a round added after it would
            // need the closing lines below.
            continue;
        }
        ASSERT_TRUE(highlighter.IsHighlighting());
        EXPECT_EQ(test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), "Highlighter/Overlay/Tooltip/Text")
                      ->Text(),
                  LocalizationManager::Term(GenericPopupDataController::CONFIRM_START_UPGRADE_TERM));
        // Only the target takes the tap, and the tap finishes the step.
        pointer.Tap(kPanel + "Footer/Button1");
        engine.RunFrames(1);
        EXPECT_TRUE(highlighter.IsHighlighting());
        pointer.Tap(kPanel + "Footer/Button2");
        engine.RunFrames(1);
        EXPECT_FALSE(highlighter.IsHighlighting());
        // The finishing tap also moves the loop on, from the confirmation to the FINISH_UPGRADE
        // sub state.
        EXPECT_EQ(loop->SubStateIndex, loop->GetIndexOfSubState(Upgrade::FINISH_UPGRADE()));
        transitions.CloseAllPopups();
        Settle();
    }
}

// ---- failed request ------------------------------------------------------------

// Over the network manager, whose central status policy opens its popups here.
class GenericPopupStatusPolicyTest : public shell::popups::PopupStatusPolicyTest {
protected:
    GenericPopupStatusPolicyTest()
        : PopupStatusPolicyTest({}, [](engine::Scene& scene) { BuildGenericPopupScene(scene); }) {}

    std::string Drawn(const std::string& path) {
        const SceneObject* object = test_kit::engine::Find(engine.Engine(), kPanel + path);
        return object != nullptr ? test_kit::engine::TextOf(engine.LastDrawList(), *object) : "<none>";
    }

    test_kit::engine::Pointer pointer{engine};
};

TEST_F(GenericPopupStatusPolicyTest, ARefusedRequestShowsTheReloadPopupWhoseButtonReloadsTheScreenBeneath) {
    using shell::popups::GenericPopupDialogManager;
    // False tells the caller that the request did not succeed; the popup is opened by the same
    // call, so the test only has to let the transition settle.
    EXPECT_FALSE(network->HandleRequestStatus(RequestStatus(RequestStatusCode::HttpInternalServerError)));
    screens.Settle();
    engine.RunFrames(2);
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_EQ(Drawn("Content/TitleText"), LocalizationManager::Term(GenericPopupDialogManager::DEFAULT_ERROR_TITLE));
    EXPECT_EQ(Drawn("Footer/Button0/Label"), LocalizationManager::Term(GenericPopupDialogManager::RELOAD_TERM));
    // The reload popup has a single option, so the scene's second button must be switched off by
    // its own flag.
    EXPECT_FALSE(test_kit::engine::Find(engine.Engine(), kPanel + "Footer/Button1")->IsActiveSelf());

    // HOME may already have been recorded loading before this point. Clearing the record means
    // that the LoadContent found at the end can only come from the reload.
    screens.recorder->Clear();
    pointer.Tap(kPanel + "Footer/Button0");
    screens.Settle();
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    EXPECT_THAT(screens.recorder->Texts(), ::testing::Contains("HOME.LoadContent"));
}

}  // namespace
}  // namespace game::screens::account::generic_popup
