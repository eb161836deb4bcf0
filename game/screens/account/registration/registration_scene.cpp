/*
 * Builds the registration screen in code as one object tree and wires it to the
 * RegistrationDataController on the root. A start page leads to one wizard page, where the header,
 * shirt carousel, player figure and sliding panels share the space. BuildRegistrationScene calls
 * the Build helpers in turn; they create objects and store handles to them in the controller's
 * fields. Later helpers read some of those fields back, so the order of calls matters. Clicks and
 * edits travel the other way, through callbacks that call the controller.
 */
#include "game/screens/account/registration/registration_scene.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/account/registration/registration_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/animation/animated_rect.h"
#include "game/toolkit/animation/rect_transition.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/header_step_paginator/header_step_paginator.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/onboarding/emblem_jersey_flipper.h"
#include "game/views/onboarding/registration_scroll_selection.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::screens::account::registration {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using shell::localization::LocalizationManager;
using Operation = std::function<void(RegistrationDataController&)>;
using RegistrationState = RegistrationDataController::RegistrationState;

constexpr float kMargin = 24.0F;
// Panels take their bottom offset from this height as well as from kMargin, so a change here moves
// them along with the buttons. The start page's title height and upper button, and the club name
// field, use it too.
constexpr float kButtonHeight = 48.0F;
constexpr float kButtonWidth = 140.0F;
constexpr float kHeaderHeight = 56.0F;
constexpr float kPanelHeight = 150.0F;
constexpr float kFigureSize = 160.0F;
constexpr float kShieldSize = 56.0F;
constexpr float kFlagSize = 48.0F;
constexpr float kTitleFontSize = 22.0F;
constexpr float kTextFontSize = 16.0F;
constexpr float kShirtPageWidth = 200.0F;
// Also sets the size of a choice in the picker rows, which is 1.5 times this, or 84.
constexpr float kSwatchSize = 56.0F;
constexpr Vector2 kCentre{0.5F, 0.5F};
// The start page's flipping shield and jersey.
constexpr views::onboarding::EmblemJerseyFlipperSettings kFlipper{
    .generationCount = 5, .flipDuration = 0.6F, .flipDelay = 2.0F, .startOnEnable = true};

// Puts an object into its parent's space. With equal anchors, `size` is the object's own size;
// with anchors apart on an axis, it is added to the span between them, so a negative value insets.
// For example, the header's width of -48 on a page 400 wide gives 352, from 24 to 376. `position`
// is where the pivot lands relative to the anchors, and y grows upwards, so offsets from a top
// anchor are negative.
LayoutRect& Place(SceneObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                  Vector2 size) {
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

SceneObject& Page(SceneObject& parent, std::string name) {
    SceneObject& page = parent.CreateChild(std::move(name));
    LayoutRect::On(page).FillParent();
    return page;
}

// A rectangle at the page's centre, `size` big, at `position` and `scale`.
LayoutRect& Centred(SceneObject& parent, std::string name, Vector2 position, float scale, Vector2 size) {
    LayoutRect& rect = Place(parent.CreateChild(std::move(name)), kCentre, kCentre, kCentre, position, size);
    rect.SetLocalScale({scale, scale});
    return rect;
}

// Adds a centred, wrapping label. The text is stored as a finished string, so a localized label
// keeps the language it was built with until someone sets its text again. Callers pass an empty
// string where the controller supplies the words later.
engine::TextLabel& Text(SceneObject& object, std::string text, float fontSize) {
    auto& label = *object.AddComponent<engine::TextLabel>();
    label.SetFontSize(fontSize);
    // With rich text off, markup characters in a name the player typed show as plain characters
    // and don't restyle the label.
    label.SetRichText(false);
    label.SetWrapping(true);
    label.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    label.SetText(std::move(text));
    return label;
}

// A panel along the bottom, above the buttons, hidden until it slides in,
// with its title.
Handle<toolkit::animation::RectTransition> Panel(SceneObject& parent, std::string name, const char* term) {
    // `term` must not be null, because its first character is read to tell an empty term from a
    // real one.
    SceneObject& panel = parent.CreateChild(std::move(name));
    // The buttons sit from 24 to 72 above the bottom edge. The offset of 2 * 24 + 48 = 96 starts
    // the panel one margin above them, and its height of 150 takes it up to 246.
    Place(panel, {0.0F, 0.0F}, {1.0F, 0.0F}, {0.5F, 0.0F}, {0.0F, 2.0F * kMargin + kButtonHeight},
          {-2.0F * kMargin, kPanelHeight});
    panel.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.08F});
    // BuildPickers finds this label again by the name "Title", so the two names have to stay the
    // same.
    SceneObject& label = panel.CreateChild("Title");
    // Hangs 8 below the panel's top edge and is two lines tall, so it covers 110 to 142 of the
    // panel's height of 150. Contents placed in a panel need to stay below that.
    Place(label, {0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, -8.0F}, {-16.0F, 2.0F * kTextFontSize});
    // An empty term leaves the title to the controller.
    Text(label, *term != '\0' ? LocalizationManager::Term(term) : std::string(), kTextFontSize);
    auto& transition = *panel.AddComponent<toolkit::animation::RectTransition>();
    // Switching the panel off doesn't prevent it from being filled: the builders go on adding
    // children to it through the returned handle.
    panel.SetActive(false);
    return Handle<toolkit::animation::RectTransition>(transition);
}

// A mannequin wearing a kit, with an external picture hidden.
views::team::TeamJersey& Jersey(SceneObject& object) {
    // The component goes on the object itself and its three pictures become children that fill it,
    // so the jersey takes whatever size the caller gave the object. It serves the wizard's figure,
    // the carousel's page template and the flipper's template alike.
    auto& jersey = *object.AddComponent<views::team::TeamJersey>();
    // Pairs each child's name with the address of the jersey field that receives its image. A
    // braced list in a range-for needs elements of one type, which holds here because each pair
    // deduces to a plain character pointer and an image handle pointer. The images are no hit
    // targets, so they don't take presses meant for what holds them.
    for (auto [name, image] : {std::pair{"Mannequin", &jersey.mannequinImage}, std::pair{"Kit", &jersey.kitImage},
                               std::pair{"External", &jersey.externalImage}}) {
        SceneObject& part = object.CreateChild(name);
        LayoutRect::On(part).FillParent();
        *image = *part.AddComponent<engine::Image>();
        (*image)->SetHitTarget(false);
    }
    jersey.mannequinImage->SetColor({0.85F, 0.85F, 0.9F, 1.0F});
    jersey.externalImage->Object().SetActive(false);
    return jersey;
}

// Keeps the controller at hand for the buttons. The reference has to stay valid while buttons are
// being made, but the callbacks carry their own handle and never refer to the builder, so it can
// be a local that ends with the build.
class Builder {
public:
    explicit Builder(RegistrationDataController& controller) : controller_(controller) {}

    SceneObject& Button(SceneObject& parent, std::string name, const char* term, Vector2 anchor, Vector2 position,
                        Operation operation) {
        toolkit::buttons::PressReleasableAnimatedButton* button =
            toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), LocalizationManager::Term(term));
        // The anchor's x doubles as the pivot's x, so a button is measured from the edge it is
        // anchored to. At anchor 0 an x of 24 leaves a margin of 24 on the left; at anchor 1 an x
        // of -24 leaves the same on the right; at 0.5 the button is centred.
        Place(button->Object(), anchor, anchor, {anchor.x, 0.0F}, position, {kButtonWidth, kButtonHeight});
        // The callback holds a handle, not a reference, and looks the controller up on each press.
        // A press that arrives after the controller is gone does nothing. `operation` is called
        // without a check, so callers must pass a real function.
        button->buttonCallback.Add([controller = Handle<RegistrationDataController>(controller_),
                                    operation = std::move(operation)] {
            if (RegistrationDataController* live = controller.Get()) operation(*live);
        });
        return button->Object();
    }

private:
    RegistrationDataController& controller_;
};

void BuildHeader(SceneObject& page, RegistrationDataController& controller) {
    SceneObject& header = page.CreateChild("Header");
    Place(header, {0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, -kMargin}, {-2.0F * kMargin, kHeaderHeight});
    SceneObject& steps = header.CreateChild("Steps");
    steps.AddComponent<engine::HorizontalStack>()->SetExpandsChildWidth(true);
    LayoutRect::On(steps).FillParent();
    SceneObject& marker = header.CreateChild("Marker");
    marker.AddComponent<engine::Image>()->SetColor({0.3F, 0.8F, 0.5F, 1.0F});
    // The pivot is at the bottom centre, so the marker's x position names its middle, counted from
    // the header's left edge.
    Place(marker, {0.0F, 0.0F}, {0.0F, 0.0F}, {0.5F, 0.0F}, {}, {24.0F, 4.0F});

    // The template is a child of the header, beside "Steps" and not inside it, so it takes up no
    // room in the stack of real steps.
    SceneObject& step = header.CreateChild("StepTemplate");
    step.SetActive(false);
    // The steps ask for the same small width, and the stack's expansion then shares out the space
    // that is left.
    step.AddComponent<engine::LayoutSize>()->SetPreferredWidth(10.0F);
    auto& view = *step.AddComponent<toolkit::header_step_paginator::PaginatorStep>();
    SceneObject& title = step.CreateChild("Title");
    LayoutRect::On(title).FillParent();
    view.title = Text(title, "", 9.0F);
    // Creates one of the three marks for a step's state. They have the same size and lie on the
    // same spot, 8 above the step's bottom edge, and differ in colour alone.
    const auto look = [&step](const char* name, engine::Color color) {
        SceneObject& object = step.CreateChild(name);
        Place(object, {0.5F, 0.0F}, {0.5F, 0.0F}, {0.5F, 0.0F}, {0.0F, 8.0F}, {10.0F, 10.0F});
        object.AddComponent<engine::Image>()->SetColor(color);
        return Handle<SceneObject>(object);
    };
    view.doneLook = look("Done", {0.3F, 0.8F, 0.5F, 1.0F});
    view.currentLook = look("Current", {1.0F, 1.0F, 1.0F, 1.0F});
    view.upcomingLook = look("Upcoming", {1.0F, 1.0F, 1.0F, 0.3F});

    auto& paginator = *header.AddComponent<toolkit::header_step_paginator::HeaderStepPaginator>();
    paginator.stepTemplate = step;
    paginator.stepParent = steps;
    paginator.marker = LayoutRect::On(marker);
    controller.headerPaginator = paginator;
}

void BuildFigure(SceneObject& page, RegistrationDataController& controller) {
    const Vector2 size{kFigureSize, kFigureSize};
    // The Ref objects carry no picture. They are empty rectangles whose position and scale record
    // a pose, so the controller can read a target from the scene. The figure below starts with the
    // same values as InitialPlayerRef.
    controller.initialPlayerRef = Centred(page, "InitialPlayerRef", INITIAL_PLAYER_POSITION, INITIAL_PLAYER_SCALE, size);
    controller.centeredPlayerRef =
        Centred(page, "CenteredPlayerRef", CENTERED_PLAYER_POSITION, CENTERED_PLAYER_SCALE, size);
    controller.leftPlayerRef = Centred(page, "LeftPlayerRef", LEFT_PLAYER_POSITION, LEFT_PLAYER_SCALE, size);

    SceneObject& backdrop = Centred(page, "PlayerBackdrop", INITIAL_PLAYER_POSITION, 1.0F,
                                    {kFigureSize + 2.0F * kMargin, kFigureSize + 2.0F * kMargin})
                                .Object();
    backdrop.AddComponent<engine::Image>()->SetColor({0.3F, 0.8F, 0.5F, 0.35F});
    auto& animated = *backdrop.AddComponent<toolkit::animation::VKDAnimatedRect>();
    // Two keys describe the backdrop's growth: at 0 it is transparent and at 0.6 scale, at 1
    // opaque and full size. Its side is 160 + 2 * 24 = 208, so it begins at about 125. The poses
    // set scale and opacity here, not position.
    toolkit::animation::RectAnimationGroup grow;
    toolkit::animation::RectPose hidden;
    hidden.localScale = Vector2{0.6F, 0.6F};
    hidden.opacity = 0.0F;
    toolkit::animation::RectPose shown;
    shown.localScale = Vector2{1.0F, 1.0F};
    shown.opacity = 1.0F;
    grow.keys = {{0.0F, hidden}, {1.0F, shown}};
    animated.groups.push_back(std::move(grow));
    controller.playerBackdrop = animated;

    SceneObject& figure = Centred(page, "DynamicPlayer", INITIAL_PLAYER_POSITION, INITIAL_PLAYER_SCALE, size).Object();
    views::team::TeamJersey& jersey = Jersey(figure);
    // As a child of the figure, the emblem follows the figure's position and scale. The controller
    // also gets the emblem's own rectangle, apart from the emblem component, and can place it
    // within the figure.
    views::team::TeamEmblem& emblem = *views::team::BuildTeamEmblem(figure, "Emblem");
    Place(emblem.Object(), kCentre, kCentre, kCentre, {0.0F, 8.0F}, {kShieldSize, kShieldSize});
    controller.dynamicPlayer = jersey;
    controller.dynamicPlayerEmblem = emblem;
    controller.playerEmblemTransform = LayoutRect::On(emblem.Object());
}

void BuildNameAndFlag(SceneObject& page, RegistrationDataController& controller) {
    const Vector2 nameSize{180.0F, 2.0F * kTextFontSize};
    // Name and flag follow the same scheme as the figure: one Ref for the nationality step, one
    // for the final step, and a visible object that starts at the nationality pose.
    controller.teamNameSelectNationalityRef =
        Centred(page, "TeamNameSelectNationalityRef", TEAM_NAME_SELECT_NATIONALITY_POSITION, 1.0F, nameSize);
    controller.teamNameFinalRef = Centred(page, "TeamNameFinalRef", TEAM_NAME_FINAL_POSITION, 1.0F, nameSize);
    LayoutRect& name = Centred(page, "TeamNameText", TEAM_NAME_SELECT_NATIONALITY_POSITION, 1.0F, nameSize);
    Text(name.Object(), "", kTitleFontSize);
    controller.teamNameText = name;

    const Vector2 flagSize{kFlagSize, kFlagSize};
    controller.flagSelectNationalityRef =
        Centred(page, "FlagSelectNationalityRef", FLAG_SELECT_NATIONALITY_POSITION, 1.0F, flagSize);
    controller.flagFinalRef = Centred(page, "FlagFinalRef", FLAG_FINAL_POSITION, 1.0F, flagSize);
    LayoutRect& flag = Centred(page, "SelectedFlagContainer", FLAG_SELECT_NATIONALITY_POSITION, 1.0F, flagSize);
    // The image is a child that fills the container, so the controller holds two handles: the
    // container for placement and the image for the picture.
    SceneObject& flagImage = flag.Object().CreateChild("SelectedFlagImage");
    LayoutRect::On(flagImage).FillParent();
    controller.selectedFlagImage = *flagImage.AddComponent<engine::Image>();
    controller.selectedFlagContainer = flag;

    // The pointer's centre lies 48 below the flag's centre. The flag reaches down 24 and the
    // pointer up 8, which leaves a gap of 16 between them.
    SceneObject& pointer =
        Centred(page, "NationalityPointer", FLAG_SELECT_NATIONALITY_POSITION + Vector2{0.0F, -kFlagSize}, 1.0F,
                {16.0F, 16.0F})
            .Object();
    pointer.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 1.0F});
    controller.nationalityPointer = pointer;

    toolkit::input_field::InputFieldValidator& field =
        *toolkit::input_field::BuildInputField(page, "ClubNameInputField");
    Place(field.Object(), kCentre, kCentre, kCentre, {60.0F, 150.0F}, {200.0F, kButtonHeight});
    toolkit::input_field::AddDefaultText(field, LocalizationManager::Term("social/team_name"));
    // The edited text is ignored here; the controller is told just whether editing is going on.
    // The handle makes a late edit event harmless once the controller is gone.
    field.editCallback.Add([self = Handle<RegistrationDataController>(controller)](const std::string&, bool editing) {
        if (RegistrationDataController* live = self.Get()) live->OnNameEdit(editing);
    });
    controller.clubNameInputField = field;
}

// The carousel of shirts: a horizontal scroll view over pooled jersey pages
// that snaps to the page in the middle.
void BuildShirtCarousel(SceneObject& shirts, RegistrationDataController& controller) {
    SceneObject& viewport = shirts.CreateChild("ShirtScroll");
    LayoutRect::On(viewport).FillParent();
    viewport.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.0F});
    viewport.AddComponent<engine::ClipRect>();
    SceneObject& content = viewport.CreateChild("Content");
    LayoutRect& rect = LayoutRect::On(content);
    // The content is as tall as the viewport and pinned to its left edge. With the pivot on that
    // edge too, added width extends to the right and the first page stays put.
    rect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    rect.SetPivot({0.0F, 0.5F});
    rect.SetSizeDelta({0.0F, 0.0F});
    content.AddComponent<engine::HorizontalStack>();
    auto& view = *viewport.AddComponent<toolkit::scroll::ScrollView>();
    view.content = rect;
    view.horizontal = true;
    view.vertical = false;
    controller.jerseyScrollSnap = *viewport.AddComponent<toolkit::scroll::ScrollSnap>();

    // The template hangs beside the viewport, outside the content, so it is never one of the pages
    // being scrolled. The pool gets it as the object to reproduce, together with the content that
    // holds the pages.
    SceneObject& page = shirts.CreateChild("ShirtTemplate");
    page.SetActive(false);
    auto& size = *page.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(kShirtPageWidth);
    size.SetPreferredHeight(kFigureSize);
    Jersey(page);
    controller.shirtPool = toolkit::pools::ObjectPool(&page, &content);
}

// The colour step's panel: the three current colours, each opening the
// picker for its slot.
void BuildColorSelectors(SceneObject& panel, RegistrationDataController& controller) {
    // Each row ties a swatch to the controller field that receives its image and to the method its
    // click calls. The x offsets are -112, 0 and 112, so swatches 56 wide have gaps of 56 between
    // them.
    const struct {
        const char* name;
        engine::Handle<engine::Image>* selector;
        void (RegistrationDataController::*pick)();
        float x;
    } selectors[] = {
        {"PrimaryColorSelector", &controller.primaryColorSelector, &RegistrationDataController::PickPrimaryColor,
         -2.0F * kSwatchSize},
        {"SecondaryColorSelector", &controller.secondaryColorSelector, &RegistrationDataController::PickSecondaryColor,
         0.0F},
        {"TertiaryColorSelector", &controller.tertiaryColorSelector, &RegistrationDataController::PickTertiaryColor,
         2.0F * kSwatchSize},
    };
    for (const auto& selector : selectors) {
        SceneObject& swatch = panel.CreateChild(selector.name);
        Place(swatch, kCentre, kCentre, kCentre, {selector.x, -12.0F}, {kSwatchSize, kSwatchSize});
        *selector.selector = *swatch.AddComponent<engine::Image>();
        swatch.AddComponent<engine::Button>()->OnClick().Add(
            [controller = Handle<RegistrationDataController>(controller), pick = selector.pick] {
                if (RegistrationDataController* live = controller.Get()) (live->*pick)();
            });
    }
}

// A choice row filling a panel below its title.
views::onboarding::RegistrationScrollSelection& Row(SceneObject& panel, std::string name, SceneObject& entry) {
    // Stretches the row across the panel, 4 above its bottom edge. The height the row was built
    // with is read back and kept, so only the width and placement change.
    views::onboarding::RegistrationScrollSelection& row =
        *views::onboarding::BuildRegistrationScrollSelection(panel, std::move(name), entry);
    LayoutRect& rect = *row.GetComponent<LayoutRect>();
    rect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
    rect.SetPivot({0.5F, 0.0F});
    rect.SetAnchoredPosition({0.0F, 4.0F});
    rect.SetSizeDelta({0.0F, rect.SizeDelta().y});
    return row;
}

// Fills panels that are reached through the controller's transition handles, so those panels must
// have been created first. The colour picker's own panel is the exception and is made here. One
// entry template serves all four rows, so a change to it affects each of them.
void BuildPickers(SceneObject& wizard, RegistrationDataController& controller) {
    SceneObject& entry = views::onboarding::BuildRegistrationScrollEntry(wizard, "ChoiceTemplate")->Object();
    LayoutRect::On(entry).SetSizeDelta({kSwatchSize * 1.5F, kSwatchSize * 1.5F});
    BuildColorSelectors(controller.pickColorTypeTransition->Object(), controller);

    // The empty term leaves this title blank, since one panel serves all three colour slots. The
    // label is passed to the controller to be filled in.
    controller.colorPickerTransition = Panel(wizard, "ColorPickerPanel", "");
    SceneObject& picker = controller.colorPickerTransition->Object();
    controller.colorPickerTitleText = *picker.FindChild("Title")->GetComponent<engine::TextLabel>();
    controller.colorPickerScrollSelection = Row(picker, "ColorPicker", entry);
    controller.emblemShapePicker = Row(controller.emblemShapePickerTransition->Object(), "EmblemShapePicker", entry);
    controller.emblemSymbolPicker = Row(controller.emblemSymbolPickerTransition->Object(), "EmblemSymbolPicker", entry);
    controller.nationalityPicker = Row(controller.nationalityPickerTransition->Object(), "NationalityPicker", entry);
}

// The confirmation's greeting and description.
void BuildConfirmTexts(SceneObject& panel, RegistrationDataController& controller) {
    SceneObject& greeting = panel.CreateChild("ClubNameText");
    Place(greeting, kCentre, kCentre, kCentre, {0.0F, 16.0F}, {-16.0F, 2.0F * kTextFontSize});
    // The controller keeps a list of club name labels, so this one is appended and not assigned.
    controller.clubNameText.emplace_back(Text(greeting, "", kTitleFontSize));
    SceneObject& description = panel.CreateChild("CongratulationDescriptionText");
    Place(description, kCentre, kCentre, kCentre, {0.0F, -24.0F}, {-16.0F, 3.0F * kTextFontSize});
    controller.congratulationDescriptionText = Text(description, "", kTextFontSize);
}

void BuildFlipper(SceneObject& start, RegistrationDataController& controller) {
    // The templates are hidden through this inactive parent and are not switched off themselves.
    // They have to exist before the flipper, which takes both as arguments.
    SceneObject& templates = start.CreateChild("FlipperTemplates");
    templates.SetActive(false);
    SceneObject& emblem = views::team::BuildTeamEmblem(templates, "EmblemTemplate")->Object();
    Place(emblem, kCentre, kCentre, kCentre, {}, {kFigureSize / 2.0F, kFigureSize / 2.0F});
    SceneObject& jersey = Centred(templates, "JerseyTemplate", {}, 1.0F, {kFigureSize, kFigureSize}).Object();
    Jersey(jersey);
    views::onboarding::EmblemJerseyFlipper& flipper =
        *views::onboarding::BuildEmblemJerseyFlipper(start, "EmblemJerseyFlipper", kFlipper, emblem, jersey);
    // The flipper's square is 240 on a side, leaving room around the jersey of 160 and the emblem
    // of 80.
    Place(flipper.Object(), kCentre, kCentre, kCentre, {0.0F, 60.0F}, {kFigureSize * 1.5F, kFigureSize * 1.5F});
    controller.emblemJerseyFlipper = flipper;
}

}  // namespace

// The scene owns everything built here and nothing is returned. Each call adds another complete
// "Root", so one call per scene is expected.
void BuildRegistrationScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<engine::Image>()->SetColor({0.05F, 0.11F, 0.15F, 1.0F});
    auto& sceneRoot = *root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<RegistrationDataController>();
    Builder build(controller);

    SceneObject& pages = Page(root, "OnboardingPageRoot");
    auto& pageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    // The scene root and the controller refer to the same page root, so both act on one set of
    // pages.
    sceneRoot.MainContentPageRoot = Handle<shell::pages::ContentPageRoot>(pageRoot);
    controller.onboardingPageRoot = pageRoot;

    SceneObject& start = Page(pages, "StartPage");
    SceneObject& title = start.CreateChild("Title");
    Place(title, {0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, -160.0F}, {-2.0F * kMargin, 2.0F * kButtonHeight});
    Text(title, LocalizationManager::Term("onboarding/create_club"), kTitleFontSize);
    BuildFlipper(start, controller);
    build.Button(start, "CreateClubButton", "general/next", {0.5F, 0.0F}, {0.0F, 2.0F * kMargin + kButtonHeight},
                 [](RegistrationDataController& c) { c.GoToDynamicPage(); });
    build.Button(start, "BackToLoginButton", "general/back", {0.5F, 0.0F}, {0.0F, kMargin},
                 [](RegistrationDataController& c) { c.GoToLogin(); });
    // The pages between are the scene's to fill; the wizard never opens them.
    for (int state = int(RegistrationState::JERSEY_PATTERN); state < int(RegistrationState::DYNAMIC); ++state) {
        Page(pages, "UnusedPage" + std::to_string(state));
    }

    SceneObject& wizard = Page(pages, "DynamicPage");
    BuildHeader(wizard, controller);
    SceneObject& shirts = wizard.CreateChild("ShirtCarousel");
    // Cuts 2 * (56 + 24) = 160 from the page's height, 80 at each end. The top then meets the
    // header's lower edge, and the bottom stays 8 above the buttons, whose tops are at 72.
    Place(shirts, {0.0F, 0.0F}, {1.0F, 1.0F}, kCentre, {0.0F, 0.0F}, {0.0F, -2.0F * (kHeaderHeight + kMargin)});
    // The visibility group sits on the carousel's outer object, so one fade covers all the shirts.
    // The figure is a child of the wizard and isn't affected.
    controller.shirtScrollFadeGroup = *shirts.AddComponent<engine::GroupVisibility>();
    BuildShirtCarousel(shirts, controller);
    BuildFigure(wizard, controller);
    // These five panels must be in place before BuildPickers and BuildConfirmTexts, which follow
    // the handles stored here. Moved below those calls, the handles would still be unset when they
    // are used.
    controller.pickColorTypeTransition = Panel(wizard, "PickColorTypePanel", "onboarding/team_colors");
    controller.emblemShapePickerTransition = Panel(wizard, "EmblemShapePickerPanel", "onboarding/team_shield");
    controller.emblemSymbolPickerTransition = Panel(wizard, "EmblemSymbolPickerPanel", "onboarding/team_logo");
    controller.nationalityPickerTransition = Panel(wizard, "NationalityPickerPanel", "misc/nationality");
    controller.confirmMessageTransition = Panel(wizard, "ConfirmMessagePanel", "onboarding/verify_team");
    BuildPickers(wizard, controller);
    BuildConfirmTexts(controller.confirmMessageTransition->Object(), controller);
    BuildNameAndFlag(wizard, controller);

    controller.backButton = build.Button(wizard, "BackButton", "general/back", {0.0F, 0.0F}, {kMargin, kMargin},
                                         [](RegistrationDataController& c) { c.BackButtonPressed(); });
    controller.nextButton = build.Button(wizard, "NextButton", "general/next", {1.0F, 0.0F}, {-kMargin, kMargin},
                                         [](RegistrationDataController& c) { c.NextButtonPressed(); });
    // Finish has exactly the rectangle of Next, in the bottom right corner. The controller
    // receives both objects, as it does Back and Apply.
    controller.finishButton = build.Button(wizard, "FinishButton", "general/finish", {1.0F, 0.0F}, {-kMargin, kMargin},
                                           [](RegistrationDataController& c) { c.FinalButtonPressed(); });
    controller.applyButton = build.Button(wizard, "ApplyButton", "general/apply", {0.5F, 0.0F}, {0.0F, kMargin},
                                          [](RegistrationDataController& c) { c.ApplyButtonPressed(); });

    // Has to stay the last step, after the final handle is stored. Panels and templates that were
    // switched off on their own remain hidden when the root becomes active.
    root.SetActive(true);
}

}  // namespace game::screens::account::registration
