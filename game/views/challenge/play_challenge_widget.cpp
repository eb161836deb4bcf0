/*
 * Shows the state of one challenge and opens it on a tap. Refresh lets GetActiveChallenge pick
 * from the list, keeps the id of the result and writes the labels. OnPlayClicked works from that
 * kept id alone, so a tap leads to what the last Refresh found.
 */
#include "game/views/challenge/play_challenge_widget.h"

#include <algorithm>
#include <cstdint>

#include "client_data/asset_links/sprite_strings.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "network/core/time/server_time.h"
#include "platform/text/format.h"

namespace game::views::challenge {

using ::Enum::Services::Match::ChallengeType;
using toolkit::basics::TextWidgetExtensions;

namespace {

// The first character of a UTF-8 text, whole; "" for an empty text.
std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return {};
    // Bytes of the form 10xxxxxx continue a character, so for "Élite" the length grows to 2 and
    // the É is not cut in half.
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

}  // namespace

bool PlayChallengeWidget::GetActiveChallenge(const Challenges& challenges, Challenge& activeChallenge) {
    // Reset first, so a record left from an earlier call does not survive a false result.
    activeChallenge = Challenge();
    if (!challenges) return false;
    // Pointers are reordered instead of the records, which leaves the shared list as the caller
    // ordered it.
    std::vector<const Challenge*> ordered;
    for (const Challenge& challenge : *challenges) ordered.push_back(&challenge);
    // The stable form keeps the list order within the cups and within the rest, so of two running
    // blitzes the earlier one wins.
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const Challenge* challenge) { return challenge->ChallengeType() == ChallengeType::CUP; });
    for (const Challenge* challenge : ordered) {
        if (!challenge->HasEnded() && challenge->UserActive()) {
            activeChallenge = *challenge;
            return true;
        }
    }
    return false;
}

void PlayChallengeWidget::Refresh(const Challenges& challenges) {
    Challenge active;
    if (!GetActiveChallenge(challenges, active)) {
        // Without this a tap would still open the challenge of an earlier Refresh.
        activeChallengeID_.clear();
        TextWidgetExtensions::SetText(titleText.Get(), "");
        return;
    }
    // A record without an id gives "", which a tap treats like no active challenge.
    activeChallengeID_ = active.ChallengeId().value_or("");
    const std::string title = active.Display() ? active.Display()->Title() : std::string();
    switch (active.ChallengeType()) {
        case ChallengeType::BLITZ: {
            TextWidgetExtensions::SetText(characterText.Get(), FirstCharacter(title));
            // The end is a server time. Whole days are not counted.
            const auto left = active.EndTime() - network::core::time::ServerTime::UtcNow();
            // The cast drops the part hour and the remainder drops the days: 26.5 hours gives 26
            // and then 2, while 40 minutes gives 0 and reads "<1h".
            const auto hours = static_cast<std::int64_t>(left.TotalHours()) % 24;
            TextWidgetExtensions::SetText(
                titleText.Get(),
                toolkit::basics::StringExtensions::InsertParameters(
                    shell::localization::LocalizationManager::Term("challenge/ends_in"),
                    {title, hours < 1 ? std::string("<1h") : platform::text::Format("{0}h", hours)}));
            break;
        }
        case ChallengeType::CUP:
            TextWidgetExtensions::SetText(titleText.Get(),
                                          platform::text::Format("{0} {1}/{2}",
                                                                 client_data::asset_links::SpriteStrings::PLAYER,
                                                                 active.PlayerAmount(), active.MaxPlayerAmount()));
            break;
        default:
            TextWidgetExtensions::SetText(titleText.Get(), "");
            break;
    }
}

void PlayChallengeWidget::OnPlayClicked() {
    auto transitions = shell::scenes::TransitionManager::Instance();
    auto* manager = transitions.Get();
    // With no transition manager alive the tap does nothing.
    if (manager == nullptr) return;
    // A null context stands for the lobby.
    manager->OpenPopup(framework::core::scene_type::SceneType::CHALLENGE,
                       activeChallengeID_.empty()
                           ? nullptr
                           : std::make_shared<framework::core::identifiers::DataContext>(activeChallengeID_));
}

}  // namespace game::views::challenge
