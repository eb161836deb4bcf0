#pragma once
// EmblemPickingPageHandler: the onboarding scenes' shield picker. It sits on a horizontal snapping scroll view and
// fills it with one page per selectable shield shape (or symbol, over the
// stored shape) of the club being created. Every shield looks selected
// until one is tapped; then only the tapped one does, its shape or symbol is
// stored in the creation data, and the caller's callback runs once that is
// done. Each set-up replaces the pages; an answer that arrives after a newer
// set-up has started fills nothing, so two set-ups in a row never leave both
// sets of pages. The answer's status is not read: the creation data's
// requests always answer SUCCESS.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "client_data/onboarding/requests/registration_requests.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::views::onboarding {

class EmblemPickingPageHandler final : public engine::CopyableComponent<EmblemPickingPageHandler> {
public:
    using Callback = std::function<void()>;
    using GetRequest = void (*)(client_data::onboarding::RegistrationRequests::EmblemsCallback);

    // Scene data.
    engine::Handle<team::TeamEmblem> emblemTemplate;

    EmblemPickingPageHandler() = default;
    // A copy has the template, not the shields.
    EmblemPickingPageHandler(const EmblemPickingPageHandler& other)
        : CopyableComponent(other), emblemTemplate(other.emblemTemplate) {}

    // The shields of the last set-up's answer, in page order.
    std::vector<team::TeamEmblem*> instantiatedEmblems() const;

    void SetupEmblemShapePicking(Callback callback);
    void SetupEmblemSymbolPicking(Callback callback);

private:
    void SetupEmblems(bool symbolActive, GetRequest getRequest, Callback callback);
    void Fill(bool symbolActive, const std::vector<client_data::team::containers::TeamEmblemDataContainer>& emblems,
              const Callback& callback);
    void Picked(team::TeamEmblem& picked, const client_data::team::containers::TeamEmblemDataContainer& emblem,
                bool symbolActive, const Callback& callback);
    // Where the pages go: the scroll view's content; none without one.
    engine::SceneObject* Pages() const;

    std::vector<engine::Handle<team::TeamEmblem>> instantiatedEmblems_;
    std::uint64_t setups_ = 0;
};

}  // namespace game::views::onboarding
