/*
 * Fills the search popup's toggles, sliders, skill rows and buy-now tick from the stored filter,
 * and writes the player's changes back through TransferFilterRequests. LoadContent asks which
 * filter groups are unlocked, labels the controls, attaches their listeners and ends with
 * RefreshFilters. RefreshFilters is the path from the stored filter to the screen: clearing,
 * returning to the start page, removing a skill and the skill selector's finish event all lead
 * back to it. The controller itself keeps just the row pool and a buy-now flag that mirrors the
 * stored type filter.
 */
#include "game/screens/facilities_transfers/transfer_search_data_controller.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/sliders/range_slider.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/transfer/filter_views.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::facilities_transfers {

using game::toolkit::basics::Show;
namespace {

using client_data::transfer::FilterDataContainer;
using client_data::transfer::TransferFilterRequests;
using client_data::transfer::TransferTypeFilter;
using client_data::transfer::TransferUpgradeFeature;
using client_data::transfer::TransferUpgradeFeatures;
using engine::Handle;
using framework::core::app_events::EventManager;
using shell::localization::LocalizationManager;
using toolkit::basics::UiEventExtensions;
using Position = TransferSearchForPlayersDataController::SidedPlayingPosition;

// Slider values are stored as whole numbers, cut toward zero.
std::int32_t Whole(float value) { return static_cast<std::int32_t>(value); }

void SetToggleText(const TransferSearchForPlayersDataController::Toggle& toggle, const std::string& text) {
    if (toolkit::toggles::PressReleasableAnimatedToggle* live = toggle.Get()) {
        toolkit::buttons::SetTextOnAllChildren(live->Object(), text);
    }
}

// On without its handler, and the one the toggle row starts with.
void SwitchOnQuietly(toolkit::toggles::PressReleasableAnimatedToggle& toggle) {
    // The handler must stay silent here: for a role toggle it ends in RoleSelected, which stores
    // the DEFAULT position and would wipe the saved sub-role while the popup is merely showing it.
    toggle.Set(true, false);
    toggle.startActive = true;
}

// Limits go in before values, so the values are set against the new range and not the one left
// from the previous fill.
void SetSlider(toolkit::sliders::RangeSlider* slider, const client_data::values::VKDRange& limits,
               const client_data::values::VKDRange& values) {
    if (slider == nullptr) return;
    slider->SetLimits(static_cast<float>(limits.Min), static_cast<float>(limits.Max));
    slider->SetValues(static_cast<float>(values.Min), static_cast<float>(values.Max));
}

// An empty feature list counts as nothing unlocked, so LoadContent then hides all three optional
// groups.
bool Has(const TransferUpgradeFeatures& features, TransferUpgradeFeature feature) {
    return features && std::find(features->begin(), features->end(), feature) != features->end();
}

template <class E>
std::string Name(E value) {
    return shell::text::StringUtilities::ObjectToString(value);
}

}  // namespace

// The order is a contract with the scene's sub-role toggles and with the index tests in
// RefreshSubRoles: 0 is "all", 1 to 7 are midfield, 8 to 12 are the back positions. A new position
// must go inside its block, with the matching count constant raised.
const std::array<Position, TransferSearchForPlayersDataController::SUB_ROLE_COUNT>& TransferSearchForPlayersDataController::SubRoles() {
    static const std::array<Position, SUB_ROLE_COUNT> subRoles = {
        Position::DEFAULT,           Position::CENTER_ATTACKING_MIDFIELDER, Position::LEFT_ATTACKING_MIDFIELDER,
        Position::RIGHT_ATTACKING_MIDFIELDER, Position::CENTER_MIDFIELDER, Position::LEFT_MIDFIELDER,
        Position::RIGHT_MIDFIELDER,  Position::DEFENDING_MIDFIELDER,        Position::CENTER_BACK,
        Position::LEFT_FULL_BACK,    Position::RIGHT_FULL_BACK,             Position::LEFT_WING_BACK,
        Position::RIGHT_WING_BACK};
    return subRoles;
}

TransferSearchForPlayersDataController::~TransferSearchForPlayersDataController() = default;

void TransferSearchForPlayersDataController::OnWake() {
    if (!skillFilterTemplate.IsEmpty()) {
        skillFilterPool_ = toolkit::pools::ObjectPool(skillFilterTemplate.Get(), skillFilterParent.Get());
    }
    if (const auto events = EventManager::Instance()) {
        // The subscription names this object and method, and OnDestroyed builds the same pair to
        // take it off again, so the event cannot call a destroyed popup.
        events->OnSkillSelectorFinished.Subscribe(EventManager::Event<>::Handler::Of(*this, &TransferSearchForPlayersDataController::RefreshFilters));
    }
}

void TransferSearchForPlayersDataController::OnDestroyed() {
    if (const auto events = EventManager::Instance()) {
        events->OnSkillSelectorFinished.Unsubscribe(
            EventManager::Event<>::Handler::Of(*this, &TransferSearchForPlayersDataController::RefreshFilters));
    }
    DataController::OnDestroyed();
}

void TransferSearchForPlayersDataController::LoadContent() {
    if (shell::pages::ContentPageRoot* pages = pageRoot.Get()) pages->SetToStartPage();
    // The answer may come after the popup is gone, so the callback holds a handle and checks it
    // instead of keeping a raw pointer.
    DataRequest(
        &TransferFilterRequests::RequestGetEnabledFilters,
        [self = Handle<TransferSearchForPlayersDataController>(*this)](TransferUpgradeFeatures features) {
            TransferSearchForPlayersDataController* live = self.Get();
            if (live == nullptr) return;
            Show(live->ageContainer, Has(features, TransferUpgradeFeature::ENABLE_AGE_FILTER));
            Show(live->skillContainer, Has(features, TransferUpgradeFeature::ENABLE_INDIVIDUAL_SKILL_FILTER));
            Show(live->buyNowContainer, Has(features, TransferUpgradeFeature::ENABLE_BUY_NOW_FILTER));
        },
        {});

    const Handle<TransferSearchForPlayersDataController> self(*this);
    for (std::size_t i = 0; i < roleToggles.size(); ++i) {
        // The index is cast straight to Role, so the toggles in the scene must follow the enum's
        // values, with "all" at 0.
        SetToggleText(roleToggles[i], i == 0 ? LocalizationManager::Term(ALL_TERM)
                                             : shell::text::StringUtilities::PlayerRoleToShortString(static_cast<Role>(i)));
        if (auto* toggle = roleToggles[i].Get()) {
            // Choosing another toggle in a row can also report the old one going off; acting on
            // "on" alone keeps that report from storing the role just left.
            UiEventExtensions::RefreshListener(toggle->toggleCallback, [self, i](bool on) {
                if (TransferSearchForPlayersDataController* live = self.Get(); live != nullptr && on) live->RoleSelected(i);
            });
        }
    }
    // The toggle list comes from scene data while the position table is fixed at 13, so the loop
    // stops at whichever is shorter.
    for (std::size_t i = 0; i < subRoleToggles.size() && i < SUB_ROLE_COUNT; ++i) {
        SetToggleText(subRoleToggles[i], i == 0 ? LocalizationManager::Term(ALL_TERM)
                                                : shell::text::StringUtilities::PlayingPositionToShortString(SubRoles()[i]));
        if (auto* toggle = subRoleToggles[i].Get()) {
            UiEventExtensions::RefreshListener(toggle->toggleCallback, [self, i](bool on) {
                if (TransferSearchForPlayersDataController* live = self.Get(); live != nullptr && on) live->SubRoleSelected(i);
            });
        }
    }
    if (auto* button = buyNowButton.Get()) {
        UiEventExtensions::RefreshListener(button->buttonCallback, [self] {
            if (TransferSearchForPlayersDataController* live = self.Get()) live->BuyNowPressed();
        });
    }
    // Runs last so that the controls already have their labels and listeners when the stored
    // filter is shown on them.
    RefreshFilters();
}

void TransferSearchForPlayersDataController::ClearAll() {
    TransferFilterRequests::RequestClearFilters();
    RefreshFilters();
}

void TransferSearchForPlayersDataController::SearchClicked() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

void TransferSearchForPlayersDataController::GoToAddSkillFilterPage() {
    if (shell::pages::ContentPageRoot* pages = pageRoot.Get()) pages->SetPage(1);
}

void TransferSearchForPlayersDataController::GoToStartPage() {
    if (shell::pages::ContentPageRoot* pages = pageRoot.Get()) pages->SetPage(0);
    // The skill page may have changed the stored filter, so the rows are rebuilt on the way back.
    RefreshFilters();
}

void TransferSearchForPlayersDataController::BuyNowPressed() {
    // The flag is flipped first and the stored type follows from its new value: off becomes on and
    // stores BUY_NOW, and the next press stores ALL.
    SetExpressBuyOnly(!expressBuyOnly_);
    TransferFilterRequests::RequestSetType(expressBuyOnly_ ? TransferTypeFilter::BUY_NOW : TransferTypeFilter::ALL);
}

// A new role drops the old sub-role, both on screen and in the filter. Going from DEFENDER with
// CENTER_BACK to MIDFIELDER, for instance, would otherwise keep searching for a position whose
// toggle is now hidden.
void TransferSearchForPlayersDataController::RoleSelected(std::size_t role) {
    RefreshSubRoles(static_cast<Role>(role), Position::DEFAULT);
    TransferFilterRequests::RequestSetRole(static_cast<Role>(role));
    TransferFilterRequests::RequestSetPlayingPosition(Position::DEFAULT);
}

void TransferSearchForPlayersDataController::SubRoleSelected(std::size_t index) {
    // An index past the table is ignored; index 8, for example, stores CENTER_BACK.
    if (index < SUB_ROLE_COUNT) TransferFilterRequests::RequestSetPlayingPosition(SubRoles()[index]);
}

// Both ends are cut, not rounded: 17.9 to 24.6 is stored as 17 to 24. The slider is not refilled
// here, so it keeps its own position until the next RefreshFilters.
void TransferSearchForPlayersDataController::AgeRangeChanged(float min, float max) { TransferFilterRequests::RequestSetAgeRange(Whole(min), Whole(max)); }

void TransferSearchForPlayersDataController::AverageSkillRangeChanged(float min, float max) {
    TransferFilterRequests::RequestSetAverageSkillRange(Whole(min), Whole(max));
}

void TransferSearchForPlayersDataController::RefreshSubRoles(Role role, SidedPlayingPosition position) {
    const bool midfielder = role == Role::MIDFIELDER;
    const bool defender = role == Role::DEFENDER;
    // Other roles have no sub-roles, so the whole group is hidden and its toggles are left as they
    // were.
    if (!midfielder && !defender) {
        Show(subRoleContainer, false);
        return;
    }
    Show(subRoleContainer, true);
    for (std::size_t i = 0; i < subRoleToggles.size() && i < SUB_ROLE_COUNT; ++i) {
        toolkit::toggles::PressReleasableAnimatedToggle* toggle = subRoleToggles[i].Get();
        if (toggle == nullptr) continue;
        // "All" shows for both roles. Midfielders get 1 to 7; defenders start at 13 - 5 = 8 and
        // run to 12, so the two blocks meet without overlapping.
        const bool shown = i == 0 || (midfielder && i <= MIDFIELDER_SUBROLES) ||
                           (defender && i >= SUB_ROLE_COUNT - DEFENDER_SUBROLES);
        toggle->Object().SetActive(shown);
        // Cleared on hidden toggles too, so a start mark from an earlier role does not linger
        // beside the one set below.
        toggle->startActive = false;
        if (SubRoles()[i] == position) SwitchOnQuietly(*toggle);
    }
}

void TransferSearchForPlayersDataController::RefreshFilters() {
    TransferFilterRequests::RequestGetFilters([this](const FilterDataContainer& filter) {
        const auto role = static_cast<std::size_t>(filter.Role);
        for (std::size_t i = 0; i < roleToggles.size(); ++i) {
            toolkit::toggles::PressReleasableAnimatedToggle* toggle = roleToggles[i].Get();
            if (toggle == nullptr) continue;
            toggle->startActive = false;
            if (i == role) SwitchOnQuietly(*toggle);
        }
        RefreshSubRoles(filter.Role, filter.PlayingPosition);

        // SetSlider makes two calls per slider; with the listeners attached, a change reported
        // between them could store a half-filled range over the player's own.
        ListenToSliders(false);
        SetSlider(ageSlider.Get(), filter.AgeRangeLimit, filter.AgeRange);
        SetSlider(averageSkillSlider.Get(), filter.AverageSkillRangeLimit, filter.AverageSkillRange);
        ListenToSliders(true);

        // Rows from the previous refresh go back to the pool before new ones are taken, otherwise
        // old skills would stay listed beside the current ones.
        skillFilterPool_.ResetPooledObjects();
        const auto names = shell::references::TranslationReferenceManager::Instance();
        for (const auto& [skill, range] : *filter.Skills) {
            auto* row = skillFilterPool_.GetPooledObject<views::transfer::IndividualSkillFilter>();
            if (row == nullptr) continue;
            if (engine::TextLabel* text = row->Text()) {
                // Just the lower bound is shown: a range starting at 80 reads as the skill's name
                // followed by "80+".
                text->SetText(platform::text::Format("{0} {1}+", names.IsEmpty() ? std::string() : names.Get()->GetString(skill),
                                                     range.Min));
            }
            if (auto* button = row->Button()) {
                // A pooled row can serve a different skill after each refresh, so its button gets
                // a new listener holding its own copy of the skill. Removing a skill rebuilds the
                // whole list, since the request changes the filter and not the rows.
                UiEventExtensions::RefreshListener(button->buttonCallback, [self = Handle<TransferSearchForPlayersDataController>(*this), skill] {
                    TransferFilterRequests::RequestRemoveSkill(skill);
                    if (TransferSearchForPlayersDataController* live = self.Get()) live->RefreshFilters();
                });
            }
        }
        // The add-skill object stays after the last row.
        if (engine::SceneObject* add = addSkillObject.Get(); add != nullptr && add->Parent() != nullptr) {
            // The object counts among its parent's children, so with five children the last place
            // is index 4.
            add->SetIndexInParent(add->Parent()->ChildCount() - 1);
        }
        TriggerHierarchyRefresh();

        framework::core::debug::DebugWrapper::Log(
            platform::text::Format("Transfer Search - Role {0} Sub-Role {1}", Name(filter.Role), Name(filter.PlayingPosition)) +
            platform::text::Format("\nAge Range {0}-{1}", filter.AgeRange.Min, filter.AgeRange.Max) +
            platform::text::Format("\nSkillAverage Range {0}-{1}", filter.AverageSkillRange.Min,
                                   filter.AverageSkillRange.Max));

        // Takes the flag from the filter without writing back, unlike BuyNowPressed. Any type
        // other than BUY_NOW shows as off.
        SetExpressBuyOnly(filter.TypeFilter == TransferTypeFilter::BUY_NOW);
    });
}

// Flag and tick are changed together here, so the next press always flips the state the player
// sees.
void TransferSearchForPlayersDataController::SetExpressBuyOnly(bool on) {
    expressBuyOnly_ = on;
    Show(buyNowTick, on);
}

void TransferSearchForPlayersDataController::ListenToSliders(bool listen) {
    const Handle<TransferSearchForPlayersDataController> self(*this);
    using Listener = engine::UiEvent<float, float>::Listener;
    // Left empty when listen is false; handing an empty listener to RefreshListener is what
    // detaches the slider. Calls must come in pairs, false then true, or the sliders stop writing
    // to the filter.
    Listener age;
    Listener averageSkill;
    if (listen) {
        age = [self](float min, float max) {
            if (TransferSearchForPlayersDataController* live = self.Get()) live->AgeRangeChanged(min, max);
        };
        averageSkill = [self](float min, float max) {
            if (TransferSearchForPlayersDataController* live = self.Get()) live->AverageSkillRangeChanged(min, max);
        };
    }
    if (auto* slider = ageSlider.Get()) UiEventExtensions::RefreshListener(slider->OnValueChanged, std::move(age));
    if (auto* slider = averageSkillSlider.Get()) {
        UiEventExtensions::RefreshListener(slider->OnValueChanged, std::move(averageSkill));
    }
}

}  // namespace game::screens::facilities_transfers
