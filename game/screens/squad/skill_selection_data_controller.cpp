/*
 * Runs and builds the page that edits the market search's skill filters. Loading fills the
 * category row, selects the first category and lists its skills; the first skill listed becomes
 * the edited one, to which the single slider and add button are bound. Switching on another
 * category or skill repeats the later part of that path. The add and remove buttons write to the
 * data layer and then rebuild the filter list from it, so the controller itself holds only scene
 * handles and object pools. The builder must fill in the handles before the controller wakes,
 * because that is when the pools are made.
 */
#include "game/screens/squad/skill_selection_data_controller.h"

#include <cstdint>
#include <string>
#include <utility>

#include "client_data/player/containers/skill_data_container.h"
#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/sliders/range_slider.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/transfer/filter_views.h"
#include "platform/text/format.h"

namespace game::screens::squad {
namespace {

using client_data::transfer::FilterDataContainer;
using client_data::transfer::TransferFilterRequests;
using engine::Handle;
using engine::SceneObject;
using toolkit::basics::UiEventExtensions;
using views::transfer::SkillSelectionObject;

// The order is the order of the toggles on the page, and SetupCategories opens the first entry.
constexpr SkillSelectionDataController::SkillCategory kCategories[] = {
    SkillSelectionDataController::SkillCategory::FITNESS, SkillSelectionDataController::SkillCategory::ATTACKING, SkillSelectionDataController::SkillCategory::DEFENDING,
    SkillSelectionDataController::SkillCategory::MENTALITY, SkillSelectionDataController::SkillCategory::GENERAL};
constexpr float kRowHeight = 32.0F;

// Slider values are stored as whole numbers, cut toward zero.
std::int32_t Whole(float value) { return static_cast<std::int32_t>(value); }

template <class E>
std::string NameOf(E value) {
    // Without a translation manager the name is empty, so the page still builds, only without
    // these texts. The enum type of `value` selects the GetString overload, which lets categories
    // and skills share this helper.
    const auto names = shell::references::TranslationReferenceManager::Instance();
    return names.IsEmpty() ? std::string() : names.Get()->GetString(value);
}

FilterDataContainer Filter() {
    FilterDataContainer filter;
    // The callback writes to a local by reference. This works only because the request answers
    // before it returns; a late answer would write to a dead variable.
    TransferFilterRequests::RequestGetFilters([&filter](const FilterDataContainer& current) { filter = current; });
    return filter;
}

}  // namespace

void SkillSelectionDataController::OnWake() {
    // A pool is made only for an assigned template. Handles set after waking would have no effect
    // on the pools.
    if (!categoryTemplate.IsEmpty()) categoryPool_ = toolkit::pools::ObjectPool(categoryTemplate.Get(), categoryParent.Get());
    if (!skillTemplate.IsEmpty()) skillPool_ = toolkit::pools::ObjectPool(skillTemplate.Get(), skillParent.Get());
    if (!filterTemplate.IsEmpty()) filterPool_ = toolkit::pools::ObjectPool(filterTemplate.Get(), filterParent.Get());
}

void SkillSelectionDataController::OnEnabled() {
    // The scene is enabled before the load is triggered. Since both happen each time the page is
    // shown, the Setup methods must cope with rows left from an earlier load.
    TriggerSceneStateChanged(true);
    TriggerLoadContent(nullptr);
}

void SkillSelectionDataController::OnDisabled() { TriggerSceneStateChanged(false); }

void SkillSelectionDataController::LoadContent() {
    SetupCategories();
    // Comes second because it ends with the hierarchy refresh, which then also covers the category
    // and skill rows just built.
    SetupFilters();
}

void SkillSelectionDataController::SceneDisabled() {
    // The event manager may be absent, in which case hiding the page raises nothing.
    if (const auto events = framework::core::app_events::EventManager::Instance()) events->OnSkillSelectorFinished.Trigger();
}

void SkillSelectionDataController::SetupCategories() {
    // Hands back the rows of the previous load; without this, a second load would list the
    // categories twice.
    categoryPool_.ResetPooledObjects();
    toolkit::toggles::PressReleasableAnimatedToggleGroup* group = categoryToggleGroup.Get();
    SkillSelectionObject* first = nullptr;
    for (const SkillCategory category : kCategories) {
        auto* entry = categoryPool_.GetPooledObject<SkillSelectionObject>();
        if (entry == nullptr) continue;
        if (first == nullptr) first = entry;
        toolkit::toggles::PressReleasableAnimatedToggle* toggle = entry->Toggle();
        if (toggle != nullptr && group != nullptr) group->Register(*toggle);
        entry->SetText(NameOf(category));
        if (toggle != nullptr) {
            // Rows are reused, so the listener is replaced, not added. The handle guards against a
            // controller that is gone by the time of the press, and the `on` test ignores the
            // toggle being switched off, so one change of category fills the skill list once.
            UiEventExtensions::RefreshListener(toggle->toggleCallback, [self = Handle<SkillSelectionDataController>(*this), category](bool on) {
                if (SkillSelectionDataController* live = self.Get(); live != nullptr && on) live->SetupSkills(category);
            });
        }
    }
    if (first == nullptr) return;
    if (toolkit::toggles::PressReleasableAnimatedToggle* toggle = first->Toggle()) toggle->Set(true, false);
    // The skills are filled by a direct call, so the first load does not depend on the toggle
    // raising its callback.
    SetupSkills(kCategories[0]);
}

void SkillSelectionDataController::SetupSkills(SkillCategory currentCategory) {
    // Each row is switched off as it goes back to the pool. Otherwise a row reused for another
    // category could still look selected.
    skillPool_.ResetPooledObjects([](SceneObject& object) {
        if (auto* entry = object.GetComponent<SkillSelectionObject>(); entry != nullptr && entry->Toggle() != nullptr) {
            entry->Toggle()->Set(false, false);
        }
    });
    const auto* skills = client_data::player::containers::SkillDataContainer::GetSkillsInCategory(currentCategory);
    // The rows are already cleared at this point, so a category without a skill list shows an
    // empty list.
    if (skills == nullptr) return;
    toolkit::toggles::PressReleasableAnimatedToggleGroup* group = skillToggleGroup.Get();
    // Marks the first row that is really built: three skills get true, false, false. A row skipped
    // below leaves the mark for the next one.
    bool isTarget = true;
    for (const SkillType skill : *skills) {
        auto* entry = skillPool_.GetPooledObject<SkillSelectionObject>();
        if (entry == nullptr) continue;
        if (entry->Toggle() != nullptr && group != nullptr) group->Register(*entry->Toggle());
        entry->SetText(NameOf(skill));
        SetupSingleSkill(skill, isTarget, *entry);
        isTarget = false;
    }
}

void SkillSelectionDataController::SetupSingleSkill(SkillType skill, bool isTarget, SkillSelectionObject& skillObject) {
    // Read anew on each call, because the toggle listener below comes back here later, when the
    // filter may have changed.
    const FilterDataContainer filter = Filter();
    if (toolkit::toggles::PressReleasableAnimatedToggle* toggle = skillObject.Toggle()) {
        toggle->Set(isTarget, false);
        UiEventExtensions::RefreshListener(
            toggle->toggleCallback, [self = Handle<SkillSelectionDataController>(*this), entry = Handle<SkillSelectionObject>(skillObject),
                                     skill](bool on) {
                SkillSelectionDataController* live = self.Get();
                SkillSelectionObject* shown = entry.Get();
                // Switching a row on runs this method again with that row as the target, which
                // binds the slider and the add button to its skill.
                if (live != nullptr && shown != nullptr && on) live->SetupSingleSkill(skill, true, *shown);
            });
    }
    // Rows other than the target only get their toggle wired. If they went on, the last skill of
    // the list would take over the slider and the button.
    if (!isTarget) return;

    toolkit::sliders::RangeSlider* slider = rangeSlider.Get();
    if (slider != nullptr) {
        // Detached first: setting the limits and values raises the change event.
        UiEventExtensions::RefreshListener(slider->OnValueChanged, {});
        // The limits come before the values, since the branch for a skill without a range reads
        // them back from the slider.
        slider->SetLimits(static_cast<float>(filter.AverageSkillRangeLimit.Min),
                          static_cast<float>(filter.AverageSkillRangeLimit.Max));
        const auto stored = filter.Skills->find(skill);
        if (stored != filter.Skills->end()) {
            slider->SetValues(static_cast<float>(stored->second.Min), static_cast<float>(stored->second.Max));
            // Attached only after SetValues, so showing a stored range does not write it back. The
            // cut to whole numbers turns 54.9 into 54.
            UiEventExtensions::RefreshListener(slider->OnValueChanged, [skill](float min, float max) {
                TransferFilterRequests::RequestSetSkill(skill, Whole(min), Whole(max));
            });
        } else {
            // A skill without a range starts at the full span, for example 0 and 100 for those
            // limits. No listener is attached, so moving a handle here does not create a filter;
            // pressing the add button does.
            slider->SetValues(slider->MinLimit(), slider->MaxLimit());
        }
    }
    EnableAddButton(filter.Skills->size());
    if (toolkit::buttons::PressReleasableAnimatedButton* button = addSkillButton.Get()) {
        // Replacing the listener keeps the one button tied to the latest target skill. The range
        // is read from the slider at the time of the press, not captured here.
        UiEventExtensions::RefreshListener(button->buttonCallback, [self = Handle<SkillSelectionDataController>(*this), skill] {
            SkillSelectionDataController* live = self.Get();
            if (live == nullptr) return;
            if (toolkit::sliders::RangeSlider* range = live->rangeSlider.Get()) {
                TransferFilterRequests::RequestSetSkill(skill, Whole(range->LowValue()), Whole(range->HighValue()));
            }
            // Lists the new filter and also updates the add button, which goes off when this was
            // the last free place.
            live->SetupFilters();
        });
    }
}

void SkillSelectionDataController::SetupFilters() {
    const FilterDataContainer filter = Filter();
    // The list is always rebuilt in full from the filter just read, so adding and removing need no
    // separate handling of rows.
    filterPool_.ResetPooledObjects();
    for (const auto& [skill, range] : *filter.Skills) {
        auto* row = filterPool_.GetPooledObject<views::transfer::IndividualSkillFilter>();
        if (row == nullptr) continue;
        // Only the minimum is shown: a range of 60 to 80 appears as the skill's name followed by
        // "60+".
        if (engine::TextLabel* text = row->Text()) text->SetText(platform::text::Format("{0} {1}+", NameOf(skill), range.Min));
        if (auto* button = row->Button()) {
            UiEventExtensions::RefreshListener(button->buttonCallback, [self = Handle<SkillSelectionDataController>(*this), skill] {
                TransferFilterRequests::RequestRemoveSkill(skill);
                // The rebuild comes last because it resets the pool this row belongs to and may
                // rewire the very button that was pressed.
                if (SkillSelectionDataController* live = self.Get()) live->SetupFilters();
            });
        }
    }
    // Called after the loop, when the final set of rows is in place.
    TriggerHierarchyRefresh();
    EnableAddButton(filter.Skills->size());
}

void SkillSelectionDataController::EnableAddButton(std::size_t skillFilters) {
    if (toolkit::buttons::PressReleasableAnimatedButton* button = addSkillButton.Get()) {
        // With five filters set the button is still on, with six it is off. The count alone
        // decides, even if the edited skill already has a range; that range can still be changed
        // with the slider.
        button->SetEnabled(skillFilters < MAX_SKILL_FILTERS);
    }
}

// ---------------------------------------------------------------------------

namespace {

SceneObject& Part(SceneObject& parent, std::string name, float left, float bottom, float right, float top) {
    SceneObject& part = parent.CreateChild(std::move(name));
    engine::LayoutRect& rect = engine::LayoutRect::On(part);
    // The edges are fractions of the parent, measured from its lower left corner, and the zero
    // size delta adds nothing to them. On a page 640 units high, 0.85 to 0.95 spans 544 to 608.
    rect.SetAnchors({left, bottom}, {right, top});
    rect.SetSizeDelta({0.0F, 0.0F});
    return part;
}

engine::TextLabel& CentredText(SceneObject& parent, std::string name) {
    SceneObject& object = Part(parent, std::move(name), 0.0F, 0.0F, 1.0F, 1.0F);
    auto& text = *object.AddComponent<engine::TextLabel>();
    // The text fills its whole parent, so it must let presses through to the controls it overlaps.
    text.SetHitTarget(false);
    text.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    return text;
}

// A row list "<name>" of stacked rows with its hidden template, a toggle
// with its text.
SceneObject& ToggleTemplate(SceneObject& list, const char* name, bool horizontal) {
    if (horizontal) {
        list.AddComponent<engine::HorizontalStack>();
    } else {
        list.AddComponent<engine::VerticalStack>();
    }
    auto& button = *toolkit::buttons::BuildGenericSquareButton(list, name, "");
    SceneObject& row = button.Object();
    // The template is only a pattern for the pool and is never meant to be seen as a row itself.
    row.SetActive(false);
    auto* size = row.AddComponent<engine::LayoutSize>();
    size->SetPreferredHeight(kRowHeight);
    // At 72 units each, the five categories take 360 units side by side, not counting any spacing.
    size->SetPreferredWidth(horizontal ? 72.0F : 200.0F);
    auto& toggle = *row.AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    // The button's own background image doubles as the toggle's graphic, so the whole row changes
    // between green and faint white.
    toggle.toggleGraphic = *row.GetComponent<engine::Image>();
    toggle.onColor = engine::Color{0.24F, 0.79F, 0.49F, 1.0F};
    toggle.offColor = engine::Color{1.0F, 1.0F, 1.0F, 0.15F};
    auto& entry = *row.AddComponent<SkillSelectionObject>();
    entry.toggle = toggle;
    // A row without a "Label" child simply gets no text entry.
    if (SceneObject* label = row.FindChild("Label")) entry.textMeshes.emplace_back(*label->GetComponent<engine::TextLabel>());
    return row;
}

}  // namespace

SkillSelectionDataController& BuildSkillSelectionPage(SceneObject& page) {
    // Must come first: on an active page the controller could wake as soon as it is added, with
    // its template handles still empty, and would make no pools.
    page.SetActive(false);
    page.AddComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
    auto& controller = *page.AddComponent<SkillSelectionDataController>();

    // The page is cut into bands that do not overlap, from the top: categories 0.85 to 0.95,
    // skills 0.45 to 0.85, slider 0.38 to 0.42, add button 0.30 to 0.36 and filters 0 to 0.28.
    SceneObject& categories = Part(page, "Categories", 0.0F, 0.85F, 1.0F, 0.95F);
    controller.categoryTemplate = ToggleTemplate(categories, "CategoryTemplate", true);
    controller.categoryParent = categories;
    auto& categoryGroup = *categories.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    // Asks the group to keep one toggle on, in line with the controller, which works on one chosen
    // category; the skill group is set up the same way.
    categoryGroup.requireActiveToggle = true;
    controller.categoryToggleGroup = categoryGroup;

    SceneObject& skills = Part(page, "Skills", 0.0F, 0.45F, 1.0F, 0.85F);
    controller.skillTemplate = ToggleTemplate(skills, "SkillTemplate", false);
    controller.skillParent = skills;
    auto& skillGroup = *skills.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    skillGroup.requireActiveToggle = true;
    controller.skillToggleGroup = skillGroup;

    auto& slider = toolkit::sliders::BuildRangeSlider(Part(page, "RangeArea", 0.1F, 0.38F, 0.9F, 0.42F), "Range");
    controller.rangeSlider = slider;

    auto& add = *toolkit::buttons::BuildGenericRoundedButton(page, "AddSkillButton",
                                                              shell::localization::LocalizationManager::Term("transfer/add_skill_filter"));
    engine::LayoutRect::On(add.Object()).SetAnchors({0.25F, 0.3F}, {0.75F, 0.36F});
    controller.addSkillButton = add;

    SceneObject& filters = Part(page, "Filters", 0.0F, 0.0F, 1.0F, 0.28F);
    filters.AddComponent<engine::VerticalStack>();
    SceneObject& row = filters.CreateChild("FilterTemplate");
    row.SetActive(false);
    auto* size = row.AddComponent<engine::LayoutSize>();
    size->SetPreferredHeight(kRowHeight);
    size->SetPreferredWidth(300.0F);
    auto& filter = *row.AddComponent<views::transfer::IndividualSkillFilter>();
    // The text is created before the button and spans the full row, so the button comes later
    // among the children and lies over the text's right end.
    filter.textMesh = CentredText(row, "Text");
    filter.button = *toolkit::buttons::BuildGenericSquareButton(row, "Button", "X");
    // The right-hand 15 percent of the row, 45 of its preferred 300 units.
    engine::LayoutRect::On(filter.button->Object()).SetAnchors({0.85F, 0.0F}, {1.0F, 1.0F});
    controller.filterTemplate = row;
    controller.filterParent = filters;
    return controller;
}

}  // namespace game::screens::squad
