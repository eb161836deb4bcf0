#pragma once
// The fixed chrome of the live match screen: the header with the score and
// the commentary bar (MatchHeader), and the bottom bar that switches between
// the line-up page, the tactics page and the pitch with its name plates
// (MatchMenu). The bar's icon buttons are the toolkit's MatchBarButton.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine
namespace game::toolkit::buttons {
class MatchBarButton;
}

namespace game::views::match::header {

class MatchHeader final : public engine::CopyableComponent<MatchHeader> {
public:
    // A bar lighter than this takes the dark text.
    static constexpr float DARK_TEXT_LUMINOSITY_LIMIT = 0.6F;

    // Scene data.
    engine::Handle<engine::TextLabel> homeScoreText;
    engine::Handle<engine::TextLabel> awayScoreText;
    engine::Handle<engine::Image> commentaryBar;
    engine::Handle<engine::TextLabel> commentaryBarText;
    engine::Color textColor;
    engine::Color textColorDark;

    void ResetHeader() { ResetCommentaryBarColor(); }
    // Opaque white with the dark text.
    void ResetCommentaryBarColor();
    // The primary jersey colour of the live home or away team.
    void UpdateCommentaryBarColor(bool forHomeTeam);
    // `animate` has no effect.
    void RefreshStandings(std::int32_t homeTeamScore, std::int32_t awayTeamScore, bool animate);

private:
    void SetBarColor(const engine::Color& color);
};

class MatchMenu final : public engine::CopyableComponent<MatchMenu> {
public:
    // Scene data.
    engine::Handle<engine::SceneObject> menuParent;
    engine::Handle<toolkit::buttons::MatchBarButton> lineupButton;
    engine::Handle<toolkit::buttons::MatchBarButton> tacticsButton;
    engine::Handle<engine::SceneObject> closeTacticsButton;
    engine::Handle<engine::SceneObject> commentaryBarParent;
    engine::Handle<engine::SceneObject> namePlatesParent;

    // Each sets its own parts and leaves the others as they are.
    void EnableMenu() { SetButtons(true); }
    void DisableMenu() { SetButtons(false); }
    void OnOpenLineup();
    void OnCloseLineup();
    void OpenTactics();
    void CloseTactics();

private:
    void SetButtons(bool enabled);
};

}  // namespace game::views::match::header
