/*
 * Fills two popups from what their opener left in the data context and closes them through the
 * shared transition manager. The trait popup takes a trait type from the context, requests its
 * definition and fills labels and level views when the answer arrives. The showcase popup needs no
 * request: it paints background, gradients and images straight from the record in its context.
 * Both close buttons end in one helper, which the showcase also reaches by itself when it has no
 * record.
 */
#include "game/screens/squad/player_info_popups.h"

#include <memory>
#include <utility>

#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/requests/player_requests.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/info/player_info_views.h"

namespace game::screens::squad {
namespace {

using client_data::player::requests::PlayerRequests;
using framework::core::identifiers::DataContextIdentifiers;
using PlayerTraitType = ::Enum::Services::Player::PlayerTraitType;

void ClosePopups() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

}  // namespace

void PlayerTraitInfoDataController::LoadContent() {
    // The type that is requested when the popup has no context at all.
    PlayerTraitType type = PlayerTraitType::DEVELOPMENT;
    if (DataContext()) DataContext()->TryGet(DataContextIdentifiers::PlayerTraitInfo::PLAYER_TRAIT_TYPE(), type);
    DataRequest(
        &PlayerRequests::RequestGetPlayerTraitDefinition,
        [self = engine::Handle<PlayerTraitInfoDataController>(*this)](PlayerRequests::PlayerTraitDataContainer trait) {
            // The answer can arrive after the popup is gone, so the callback holds a handle and
            // resolves it before touching a field.
            PlayerTraitInfoDataController* live = self.Get();
            if (live == nullptr) return;
            if (auto* header = live->headerText.Get()) header->SetText(trait.Name());
            if (auto* description = live->descriptionText.Get()) description->SetText(trait.Description());
            // A definition without a level list counts as zero levels, which hides every view.
            const std::size_t levels = trait.TraitLevels() ? trait.TraitLevels()->size() : 0;
            for (std::size_t i = 0; i < live->levelViews.size(); ++i) {
                auto* view = live->levelViews[i].Get();
                if (view == nullptr) continue;
                // With 3 levels and 5 views, views 0 to 2 are shown and filled and the rest
                // hidden; levels beyond the last view are not shown.
                view->Object().SetActive(i < levels);
                if (i < levels) view->SetTrait((*trait.TraitLevels())[i]);
            }
        },
        {}, type);
}

void PlayerTraitInfoDataController::ClosePopupDialog() { ClosePopups(); }

void NFTPlayerShowcaseDataController::LoadContent() {
    DataContextIdentifiers::PlayerShowcase::PlayerData record;
    if (DataContext()) DataContext()->TryGet(DataContextIdentifiers::PlayerShowcase::PLAYER_DATA(), record);
    // The return matters as much as the close, since everything below dereferences the record.
    if (!record) {
        ClosePopup();
        return;
    }
    if (auto* shown = background.Get()) shown->ApplyPlayer(*record);
    const auto tier = record->SkillTier();
    for (const auto& handle : skillColoredGradients) {
        if (auto* gradient = handle.Get()) gradient->SetGradient(tier.BackgroundGradient());
    }
    const engine::Color border = toolkit::color::ColorUtilities::HexToColor(tier.BorderColor().value_or(std::string()));
    for (const auto& handle : skillColoredImages) {
        if (auto* image = handle.Get()) image->SetColor(border);
    }
}

void NFTPlayerShowcaseDataController::ClosePopup() { ClosePopups(); }

}  // namespace game::screens::squad
