/*
 * Fills the lock page and picks the page to show from three separate requests, each of whose
 * answers touches only its own widgets. No answer relies on another having come first. The sample
 * cards need no answer and are built straight from the shared templates during the same load.
 * Widgets are looked up through their handles when an answer arrives, and one that is gone is
 * passed over.
 */
#include "game/screens/social/social_lock_data_controller.h"

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "engine/widgets/text_label.h"
#include "game/framework/utilities/animation/image_tinter.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/cards/player_match_cards.h"
#include "network/core/status/request_status_code.h"

namespace game::screens::social {
namespace {

using client_data::challenge::requests::ChallengeRequests;
using client_data::league::LeagueRequests;
using framework::utilities::scene_objects::SceneObjectUtilities;
using network::core::status::RequestStatusCode;
using shell::references::InventoryCardType;
using shell::references::TemplateReferenceManager;

}  // namespace

void SocialLockDataController::LoadContent() {
    DataRequest(&ChallengeRequests::RequestGetSocialChallengeDisplay,
                [this](const auto& display) {
                    if (engine::TextLabel* text = header.Get()) text->SetText(display.Title());
                    if (engine::TextLabel* text = description.Get()) text->SetText(display.LongDescription());
                },
                {});
    // The cast picks the overload that takes a BoolCallback, since the bare name of an overloaded
    // function can't be passed to a template that deduces its type.
    DataRequest(static_cast<void (*)(LeagueRequests::BoolCallback)>(&LeagueRequests::RequestGetIsInQualification), [this](bool inQualification) { ShowPage(inQualification); },
                {});
    DataRequest(&LeagueRequests::RequestGetMyNextLeague,
                [this](const auto& league) {
                    // The league's name is optional. Without one the term gets an empty parameter,
                    // so the sentence still shows but with nothing in the name's place.
                    if (auto* text = lockDescription.Get()) text->SetParameter(league.LeagueName().value_or(""));
                },
                {RequestStatusCode::NotFound});
    BuildSampleCards();
}

// Changes the page only if both the page root and the chosen page exist. Otherwise the page
// already showing stays.
void SocialLockDataController::ShowPage(bool inQualification) {
    shell::pages::ContentPageRoot* pages = socialPageRoot.Get();
    engine::SceneObject* page = inQualification ? lockContentPage.Get() : socialContentPage.Get();
    if (pages != nullptr && page != nullptr) pages->SetPage(*page);
}

void SocialLockDataController::BuildSampleCards() {
    framework::utilities::animation::ImageTinter* holder = cardParent.Get();
    // LoadContent runs on every load, and this check keeps a second load from adding another set
    // of cards. If no template was found the holder is still empty, and the next load tries again.
    if (holder == nullptr || !holder->Object().Children().empty()) return;
    const auto templates = TemplateReferenceManager::Instance();
    const auto create = [&](InventoryCardType kind) -> engine::SceneObject* {
        shell::references::TemplateHandle found;
        if (!templates || !templates->TryGetTemplate(kind, TemplateReferenceManager::TemplateType::LARGE, found)) {
            return nullptr;
        }
        const engine::SceneObject* original = found.Get();
        // The copy is made under the holder, which is what makes the check for children above
        // work. Null means no template manager, no such template or a template object that is
        // gone, and callers must test for it before using the card.
        return original != nullptr ? SceneObjectUtilities::InstantiateTemplate(original, holder->Object()) : nullptr;
    };
    if (engine::SceneObject* card = create(InventoryCardType::MATCH)) {
        if (auto* match = card->GetComponent<views::cards::MatchInventoryCard>()) {
            match->SetupMatchCardType(views::cards::MatchCardType::THE_GREAT_DANE);
        }
    }
    // The result is dropped because this card gets no further setup, unlike the two around it.
    create(InventoryCardType::SPECIALABILITYUPGRADE);
    if (engine::SceneObject* card = create(InventoryCardType::TRAINING)) {
        if (auto* training = card->GetComponent<views::cards::TrainingInventoryCard>()) {
            training->SetupTrainingCardType(views::cards::TrainingCardType::FINISHING);
        }
    }
    // Comes last because the cards must already be under the holder. Run any earlier, it would
    // have no new cards to work on.
    holder->Apply();
}

}  // namespace game::screens::social
