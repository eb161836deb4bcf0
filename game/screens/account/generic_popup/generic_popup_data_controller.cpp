/*
 * Turns one GenericPopupSettings record from the data context into the popup on screen.
 * LoadContent passes it through background, buttons, header and content, and these steps replace
 * what an earlier popup left in the same objects: listeners, pooled entries and the top template's
 * copy. SetUpButtons also registers tutorial targets, which HighlightWhenCurrent looks up again
 * when the tutorial state is refreshed. SceneDisabled reports the close to the dialog manager.
 */
#include "game/screens/account/generic_popup/generic_popup_data_controller.h"

#include <string>
#include <utility>
#include <variant>

#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/spacer/spacer.h"

namespace game::screens::account::generic_popup {
namespace {

using engine::SceneObject;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::utilities::scene_objects::SceneObjectUtilities;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using shell::localization::LocalizationManager;
using toolkit::basics::UiEventExtensions;
using toolkit::color::Color;
using toolkit::color::ColorUtilities;
using toolkit::color::VKDGradient;

// Painted on a button whose option brings no gradient, so that it doesn't keep the one of an
// earlier popup.
constexpr VKDGradient kSolidBlack{Color{0.0F, 0.0F, 0.0F, 1.0F}, Color{0.0F, 0.0F, 0.0F, 1.0F}, 0.0F};

// A colour left at its default, all four channels zero.
bool IsUnset(const Color& color) {
    // The alpha counts as well: opaque black sums to 1 and is kept as a chosen colour, while a
    // fully transparent black can't be told from an unset one.
    const float squared = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
    return squared < 1e-10F;
}

// Paints the object's own painters and then those of its whole subtree, so a button's nested parts
// share one gradient.
void PaintAll(SceneObject& object, const VKDGradient& gradient) {
    object.ForEachComponent<toolkit::gradient::GradientPainter>(
        [&](toolkit::gradient::GradientPainter& painter) { painter.SetGradient(gradient); });
    for (SceneObject* child : object.Children()) PaintAll(*child, gradient);
}

void Show(const engine::Handle<SceneObject>& object, bool shown) {
    if (SceneObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace

// Gives the weight alone; the slant of the italic fonts comes from ConvertFontStyles. A value
// without a case gets 400.
int GenericPopupDataController::ConvertFontWeight(SupportedFonts font) {
    switch (font) {
        case SupportedFonts::MEDIUM: return 500;
        case SupportedFonts::MEDIUM_ITALIC: return 500;
        case SupportedFonts::DEMI_BOLD: return 400;
        case SupportedFonts::BOLD: return 700;
        case SupportedFonts::HEAVY: return 800;
        case SupportedFonts::HEAVY_ITALIC: return 700;
    }
    return 400;
}

// Only adds to the flags the record asks for and clears none: MEDIUM with the italic flag stays
// italic, and MEDIUM_ITALIC without flags becomes italic.
std::int32_t GenericPopupDataController::ConvertFontStyles(SupportedFonts font, SupportedFontStyles fontStyles) {
    auto styles = static_cast<std::int32_t>(fontStyles);
    switch (font) {
        case SupportedFonts::MEDIUM_ITALIC:
        case SupportedFonts::DEMI_BOLD:
        case SupportedFonts::HEAVY_ITALIC:
            styles |= ITALIC_STYLE;
            break;
        default:
            break;
    }
    return styles;
}

void GenericPopupDataController::LoadContent() {
    // A default record, used as it is when the context carries no settings.
    GenericPopupSettings settings;
    DataContext()->TryGet(DataContextIdentifiers::GenericPopup::SETTINGS(), settings);
    SetUpBackground(settings);
    if (auto* root = SceneRoot()) root->checkTriggeredContentOnClose = settings.CheckTriggeredContentOnClose;
    SetUpButtons(settings);
    SetUpHeader(settings);
    SetUpContent(settings);
}

void GenericPopupDataController::SetUpBackground(const GenericPopupSettings& settings) {
    // The action is copied into the listener, because `settings` is a local of LoadContent and is
    // gone by the time of a click. The listener is set even for an empty action; a click then does
    // nothing, instead of running the action of an earlier popup.
    const auto clicked = [action = settings.OnBackgroundClicked] {
        if (action) action();
    };
    if (engine::Button* background = backgroundButton.Get()) UiEventExtensions::RefreshListener(background->OnClick(), clicked);
    if (engine::Button* over = backgroundContentOverrideButton.Get()) {
        UiEventExtensions::RefreshListener(over->OnClick(), clicked);
        // When active, this button covers the content, so a tap on an entry counts as a tap on the
        // background.
        over->Object().SetActive(settings.ContentTriggersBackgroundClicked);
    }
}

void GenericPopupDataController::SetUpButtons(const GenericPopupSettings& settings) {
    Show(footer, !settings.Buttons.empty());
    // The buttons keep their earlier state here; the next popup with options sets each of them
    // anew.
    if (settings.Buttons.empty()) return;
    std::size_t shown = 0;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        toolkit::buttons::PressReleasableAnimatedButton* button = buttons[index].Get();
        if (button == nullptr) continue;
        // With three buttons and one option, the second and third are hidden. Options beyond the
        // last button are not shown.
        if (index >= settings.Buttons.size()) {
            button->Object().SetActive(false);
            continue;
        }
        const GenericPopupSettings::ButtonOption& option = settings.Buttons[index];
        button->Object().SetActive(true);
        UiEventExtensions::RefreshListener(button->buttonCallback, option.Callback);
        button->SetTextOnAllChildren(option.ShownText());
        PaintAll(button->Object(), option.Gradient.value_or(kSolidBlack));
        // Compares before it counts: the first button shown sees 0 and is passed over, the second
        // sees 1 and becomes the target of both tutorial steps. The count follows the buttons
        // shown, not the index, so an empty handle in the list doesn't shift it.
        if (shown++ > 0) {
            TutorialObjectLoaded(TutorialStateIdentifiers::UpgradeArena::CONFIRM_START_UPGRADE(), button->Object());
            TutorialObjectLoaded(TutorialStateIdentifiers::UpgradeArena::CONFIRM_FINISH_UPGRADE(), button->Object());
        }
    }
}

void GenericPopupDataController::SetUpHeader(const GenericPopupSettings& settings) {
    const GenericPopupSettings::TopSettings& top = settings.Top;
    // The template alone decides whether the header shows; the title is part of the content and
    // appears without it.
    const bool hasTemplate = top.Template.Get() != nullptr;
    Show(header, hasTemplate);
    Show(topContentRoot, hasTemplate);
    // A record made without a gradient carries solid white, as none reads.
    if (auto* painter = topGradient.Get()) painter->SetGradient(top.Gradient);
    if (!hasTemplate) return;
    InstantiateTopTemplate(*top.Template);
    // The callback gets the copy once it is active and under its parent. Without a parent or a
    // copy the handle is empty and the callback is left out.
    if (SceneObject* made = currentlyInstantiatedTopTemplate_.Get(); made != nullptr && top.SetupCallback) {
        top.SetupCallback(*made);
    }
}

void GenericPopupDataController::InstantiateTopTemplate(const SceneObject& topTemplate) {
    // The old copy goes before the new one is made, so the header never holds two. The handle is
    // cleared next, so that an early return below leaves it empty.
    if (SceneObject* previous = currentlyInstantiatedTopTemplate_.Get()) engine::DestroyNow(*previous);
    currentlyInstantiatedTopTemplate_ = {};
    SceneObject* parent = topContentRoot.Get();
    if (parent == nullptr) return;
    if (SceneObject* made = SceneObjectUtilities::InstantiateTemplate(&topTemplate, *parent)) {
        made->SetActive(true);
        currentlyInstantiatedTopTemplate_ = engine::Handle<SceneObject>(*made);
    }
}

void GenericPopupDataController::SetUpContent(const GenericPopupSettings& settings) {
    // All three pools are reset before any entry is taken, so this popup can reuse the objects of
    // the last one.
    TextContentObjectPool.ResetPooledObjects();
    SpacerContentObjectPool.ResetPooledObjects();
    TemplateContentObjectPool.ResetPooledObjects();
    if (engine::TextLabel* title = titleText.Get()) {
        // First, ahead of the entries of an earlier popup, now hidden.
        title->Object().SetIndexInParent(0);
        title->Object().SetActive(!settings.Top.Title.empty());
        title->SetText(LocalizationManager::Term(settings.Top.Title));
    }
    // Entries are made in the record's order, each from the pool of its own kind.
    for (const GenericPopupSettings::ContentItem& item : settings.Content) {
        if (const auto* text = std::get_if<GenericPopupSettings::TextContent>(&item)) {
            AddText(*text);
        } else if (const auto* spacer = std::get_if<GenericPopupSettings::SpacerContent>(&item)) {
            AddSpacer(*spacer);
        } else if (const auto* entry = std::get_if<GenericPopupSettings::TemplateContent>(&item)) {
            AddTemplate(*entry);
        }
    }
    // The override button stays over every entry.
    if (engine::Button* over = backgroundContentOverrideButton.Get()) {
        SceneObject& object = over->Object();
        // Repeated at each load, since new entries may have joined the parent after the button.
        // With six children the last index is 5.
        if (SceneObject* parent = object.Parent()) object.SetIndexInParent(parent->ChildCount() - 1);
    }
}

void GenericPopupDataController::AddText(const GenericPopupSettings::TextContent& text) {
    // A scene without this pool skips the entry; the other kinds are still added.
    if (!TextContentObjectPool.IsDefined()) return;
    engine::TextLabel* label = TextContentObjectPool.GetPooledObject<engine::TextLabel>();
    if (label == nullptr) return;
    label->SetText(LocalizationManager::Term(text.Text));
    // The slant can come from the font or from the record's flags, so both setters below read the
    // combined value.
    const std::int32_t styles = ConvertFontStyles(text.Font, text.FontStyle);
    label->SetFontWeight(ConvertFontWeight(text.Font));
    label->SetItalic((styles & ITALIC_STYLE) != 0);
    label->SetStyleFlags(styles);
    // A size of zero or less means the scene's default. Every property is set on each use, because
    // a pooled label still has the look of its last entry.
    label->SetFontSize(text.FontSize > 0.0F ? text.FontSize : defaultFontSize);
    label->SetColor(IsUnset(text.Color) ? ColorUtilities::GetDefaultTextColor() : text.Color);
}

void GenericPopupDataController::AddSpacer(const GenericPopupSettings::SpacerContent& spacer) {
    if (!SpacerContentObjectPool.IsDefined()) return;
    if (auto* made = SpacerContentObjectPool.GetPooledObject<toolkit::spacer::Spacer>()) made->SetSize(spacer.Size);
}

void GenericPopupDataController::AddTemplate(const GenericPopupSettings::TemplateContent& entry) {
    if (!TemplateContentObjectPool.IsDefined()) return;
    SceneObject* holder = TemplateContentObjectPool.GetPooledObject();
    if (holder == nullptr) return;
    // A pooled holder may still contain the copy made for an earlier entry, which would otherwise
    // appear beside the new one.
    SceneObjectUtilities::DestroyChildren(holder, true);
    SceneObject* made = SceneObjectUtilities::InstantiateTemplate(entry.Template.Get(), *holder);
    // The holder then stays empty and the setup callback doesn't run.
    if (made == nullptr) return;
    made->SetActive(true);
    if (entry.SetupCallback) entry.SetupCallback(*made);
}

void GenericPopupDataController::SceneDisabled() {
    if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) popups->OnPopupClosed();
}

// Both steps are offered on each refresh, and the tutorial manager decides whether a callback
// runs.
void GenericPopupDataController::TutorialStateRefreshed() {
    HighlightWhenCurrent(TutorialStateIdentifiers::UpgradeArena::CONFIRM_START_UPGRADE(), CONFIRM_START_UPGRADE_TERM);
    HighlightWhenCurrent(TutorialStateIdentifiers::UpgradeArena::CONFIRM_FINISH_UPGRADE(), CONFIRM_FINISH_UPGRADE_TERM);
}

void GenericPopupDataController::HighlightWhenCurrent(const framework::core::identifiers::UniqueIdentifier<>& subState,
                                                      const char* term) {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    // Works in two stages: the manager's callback first, then the lookup of the target registered
    // under the same `subState` by SetUpButtons. The controller is held by handle because it may
    // be gone in between. `term` is captured as a bare pointer, so it has to outlive the
    // callbacks.
    tutorials->TryTriggerTutorialState(subState, [self = engine::Handle<GenericPopupDataController>(*this), subState,
                                                  term] {
        GenericPopupDataController* controller = self.Get();
        if (controller == nullptr) return;
        controller->CheckTutorialObjectLoaded(subState, [subState, term](TutorialObject target) {
            SceneObject* object = target.Get();
            const auto highlighter = Highlighter::Instance();
            // The button may have been destroyed since it was registered, and the highlighter may
            // not exist.
            if (object == nullptr || !highlighter) return;
            Highlighter::TutorialSettings settings;
            settings.FlipSetting = Highlighter::Flip::FORCE_FLIP;
            highlighter->HighlightTutorial(*object, LocalizationManager::Term(term), subState, settings);
        });
    });
}

}  // namespace game::screens::account::generic_popup
