/*
 * Fills the scroll view with one tappable shield per emblem that a registration request answers
 * with, and stores the one tapped. Both public set-ups go through SetupEmblems, which clears the
 * pages at once and sends the request; Fill builds the shields when the answer comes, and a tap
 * leads to Picked. Requests and buttons hold handles instead of plain pointers, so an answer or
 * tap that comes after the component is gone does nothing.
 */
#include "game/views/onboarding/emblem_picking_page_handler.h"

#include <memory>
#include <utility>

#include "engine/widgets/button.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"

namespace game::views::onboarding {

using client_data::onboarding::RegistrationRequests;
using client_data::team::containers::TeamEmblemDataContainer;
using framework::utilities::scene_objects::SceneObjectUtilities;
using toolkit::basics::UiEventExtensions;

// Shields destroyed since the last fill are skipped, so the list can be shorter than the answer
// was.
std::vector<team::TeamEmblem*> EmblemPickingPageHandler::instantiatedEmblems() const {
    std::vector<team::TeamEmblem*> shields;
    for (const auto& handle : instantiatedEmblems_) {
        if (team::TeamEmblem* shield = handle.Get()) shields.push_back(shield);
    }
    return shields;
}

// The flag set here hides the symbols on the pages and later decides that a tap stores the shape.
void EmblemPickingPageHandler::SetupEmblemShapePicking(Callback callback) {
    SetupEmblems(false, &RegistrationRequests::RequestGetSelectableEmblemShapes, std::move(callback));
}

void EmblemPickingPageHandler::SetupEmblemSymbolPicking(Callback callback) {
    SetupEmblems(true, &RegistrationRequests::RequestGetSelectableEmblemSymbols, std::move(callback));
}

// The snap's own scroll view comes first. A snap without one falls back to the scroll view on this
// object.
engine::SceneObject* EmblemPickingPageHandler::Pages() const {
    toolkit::scroll::ScrollView* view = nullptr;
    if (const auto* snap = GetComponent<toolkit::scroll::ScrollSnap>()) view = snap->scrollView.Get();
    if (view == nullptr) view = GetComponent<toolkit::scroll::ScrollView>();
    if (view == nullptr || view->content.IsEmpty()) return nullptr;
    return &view->content->Object();
}

void EmblemPickingPageHandler::SetupEmblems(bool symbolActive, GetRequest getRequest, Callback callback) {
    SceneObjectUtilities::DestroyChildren(Pages(), true);
    instantiatedEmblems_.clear();
    // Each request remembers its number. Of two set-ups in a row, numbered 1 and 2, the first
    // answer finds setups_ at 2 and is dropped.
    const std::uint64_t setup = ++setups_;
    getRequest([self = engine::Handle<EmblemPickingPageHandler>(*this), setup, symbolActive,
                callback = std::move(callback)](RegistrationRequests::RequestStatus,
                                                std::shared_ptr<std::vector<TeamEmblemDataContainer>> emblems) {
        EmblemPickingPageHandler* handler = self.Get();
        // A newer set-up owns the pages now.
        if (handler == nullptr || handler->setups_ != setup || emblems == nullptr) return;
        handler->Fill(symbolActive, *emblems, callback);
    });
}

void EmblemPickingPageHandler::Fill(bool symbolActive, const std::vector<TeamEmblemDataContainer>& emblems,
                                    const Callback& callback) {
    engine::SceneObject* pages = Pages();
    if (pages == nullptr) return;
    for (const TeamEmblemDataContainer& emblem : emblems) {
        team::TeamEmblem* shield = SceneObjectUtilities::InstantiateTemplate(emblemTemplate.Get(), *pages);
        // Every entry uses the same template, so the loop ends at the first failure.
        if (shield == nullptr) return;
        shield->Object().SetActive(true);
        shield->ApplyEmblem(emblem);
        shield->SetSymbolActive(symbolActive);
        shield->SetSelected(true);
        instantiatedEmblems_.emplace_back(*shield);
        engine::Button* button = SceneObjectUtilities::GetOrCreateComponent<engine::Button>(shield->Object());
        // The emblem is captured by value, because the list belongs to the answer and a tap comes
        // later.
        UiEventExtensions::RefreshListener(
            button->OnClick(), [self = engine::Handle<EmblemPickingPageHandler>(*this),
                                picked = engine::Handle<team::TeamEmblem>(*shield), emblem, symbolActive, callback] {
                EmblemPickingPageHandler* handler = self.Get();
                team::TeamEmblem* shield = picked.Get();
                if (handler != nullptr && shield != nullptr) handler->Picked(*shield, emblem, symbolActive, callback);
            });
    }
}

void EmblemPickingPageHandler::Picked(team::TeamEmblem& picked, const TeamEmblemDataContainer& emblem,
                                      bool symbolActive, const Callback& callback) {
    // The tapped shield is in this list too, so it must be selected after the loop, or it would
    // fade with the others.
    for (team::TeamEmblem* shield : instantiatedEmblems()) shield->SetSelected(false);
    picked.SetSelected(true);
    auto stored = [callback](RegistrationRequests::RequestStatus) {
        // Calling an empty std::function throws, and a caller may pass none.
        if (callback) callback();
    };
    if (symbolActive) {
        RegistrationRequests::RequestSetEmblemSymbol(emblem.Symbol, std::move(stored));
    } else {
        RegistrationRequests::RequestSetEmblemShape(emblem.Shape, std::move(stored));
    }
}

}  // namespace game::views::onboarding
