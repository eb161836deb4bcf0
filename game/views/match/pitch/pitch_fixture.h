#pragma once
// A live pitch for the tests of the pitch, the overlay and the screenshot:
// dots, the ball and the live teams the dots' cards read.
//
// The pitch object fills its canvas; its layers "Dots", then "Effects",
// "Stars" and "Cards" (drawn over the dots) fill it too, as the overlay
// manager leaves them once it has lifted the per-player objects. A dot
// "<name>" is 20 x 20 at its point anchor, with an image that catches taps,
// its GUID "guid-<name>", injury marks, a jersey, and its halo
// "Effects/<name>", star "Stars/<name>" (text "Skill") and card
// "Cards/<name>" (an 80 x 40 image with the read-only player token). The
// ball "Dots/Ball" is 10 x 10 with its image and trail.
//
// SeatTeams sets up both live teams (the user at home) with the given
// players.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/components/gu_object.h"
#include "game/toolkit/animation/animation_base.h"
#include "game/toolkit/particles/particle_emitter.h"
#include "game/views/match/pitch/match_field.h"
#include "game/views/match/pitch/match_player.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/jersey/team_jersey.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "testing/engine/place.h"
#include "testing/player_data/record_makers.h"

namespace game::views::match::pitch::test {

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;

inline constexpr Color PITCH_GREEN{0.1F, 0.6F, 0.2F, 1.0F};

// A live record: `skill` at every position.
inline LivePlayerDataContainer LivePlayer(std::string guid, std::string lastName, std::int32_t number,
                                          double skill = 70, std::int32_t energy = 80) {
    LivePlayerDataContainer player;
    player.SetGUID(std::move(guid));
    player.SetLastName(std::move(lastName));
    player.SetJerseyNumber(number);
    player.SetEnergy(energy);
    player.SetAverageSkillFromSidedPlayingPositionFunction([skill](auto) {
        return client_data::player::containers::AverageSkillDataContainer(skill);
    });
    player.SetTeamFormationSlot(::Enum::Services::Player::FormationSlot::CENTER_MIDFIELDER_CENTER);
    return player;
}

inline void SeatTeams(const std::vector<LivePlayerDataContainer>& home, const std::vector<LivePlayerDataContainer>& away,
                      const TeamJerseyDataContainer& homeJersey = {}, const TeamJerseyDataContainer& awayJersey = {}) {
    using live_match::match::LiveMatch;
    using live_match::team::LiveTeam;
    LiveMatch::ClearTeams();
    LiveMatch::SetIsUserHomeTeam(true);
    const auto seat = [](LiveTeam& team, std::string guid, const std::vector<LivePlayerDataContainer>& players,
                         const TeamJerseyDataContainer& jersey) {
        team.Setup(LiveTeam::SetupArgs(
            std::move(guid), "Team", test_kit::player_data::StrengthTactics(), [players] { return players; }, jersey,
            TeamEmblemDataContainer(), nullptr));
    };
    seat(LiveMatch::UsersTeam(), "home", home, homeJersey);
    seat(LiveMatch::OpponentsTeam(), "away", away, awayJersey);
}

struct Pitch {
    SceneObject& root;
    SceneObject& dots = Layer("Dots");
    SceneObject& effects = Layer("Effects");
    SceneObject& stars = Layer("Stars");
    SceneObject& cards = Layer("Cards");

    // `root` gets the canvas and the pitch's colour.
    explicit Pitch(SceneObject& pitchRoot) : root(pitchRoot) {}

    static SceneObject& MakeRoot(engine::Scene& scene, Vector2 size = {360, 640}) {
        SceneObject& made = scene.CreateObject("Pitch");
        made.AddComponent<engine::Canvas>();
        LayoutRect::On(made).SetSizeDelta(size);
        made.AddComponent<engine::Image>()->SetColor(PITCH_GREEN);
        return made;
    }

    SceneObject& Layer(const char* name) {
        SceneObject& layer = root.CreateChild(name);
        LayoutRect::On(layer).FillParent();
        return layer;
    }

    static LayoutRect& PlacePoint(SceneObject& object, Vector2 at, Vector2 size) {
        LayoutRect& rect = LayoutRect::On(object);
        rect.SetAnchors(at, at);
        rect.SetSizeDelta(size);
        return rect;
    }

    static engine::Image& Picture(SceneObject& parent, const std::string& name, Color color = Color{}) {
        return test_kit::engine::AddImage(parent, name, color, {0, 0, 10, 10});
    }

    MatchPlayer& Dot(const std::string& name, Vector2 at, Color color = Color{1, 1, 1, 1}) {
        SceneObject& object = dots.CreateChild(name);
        object.SetActive(false);
        PlacePoint(object, at, {20, 20});
        object.AddComponent<engine::Image>()->SetColor(color);
        auto* identity = object.AddComponent<shell::components::GUObject>();
        identity->GUID = "guid-" + name;
        MatchPlayer& dot = *object.AddComponent<MatchPlayer>();
        dot.guObject = identity;
        dot.jersey = object.CreateChild("Jersey").AddComponent<team::TeamJersey>();
        dot.injuryIcon = Picture(object, "Injury");
        dot.heavyInjuryIcon = Picture(object, "Heavy Injury");

        SceneObject& halo = effects.CreateChild(name);
        PlacePoint(halo, at, {30, 30});
        dot.cardEffectImage = halo.AddComponent<engine::Image>();
        dot.cardEffectAnimation = halo.AddComponent<toolkit::animation::VKDScale>();
        dot.cardEffectObject = halo;
        halo.SetActive(false);

        SceneObject& star = stars.CreateChild(name);
        PlacePoint(star, at, {16, 16});
        dot.starIcon = star.AddComponent<engine::Image>();
        SceneObject& skill = star.CreateChild("Skill");
        LayoutRect::On(skill).FillParent();
        dot.skillAverageText = skill.AddComponent<engine::TextLabel>();
        star.SetActive(false);

        SceneObject& card = cards.CreateChild(name);
        PlacePoint(card, at, {80, 40});
        card.AddComponent<engine::Image>();
        auto* info = card.AddComponent<SelectedPlayerInfo>();
        info->draggablePlayer = card.AddComponent<team::draggable::DraggablePlayer>();
        dot.selectedPlayerInfo = info;
        card.SetActive(false);

        object.SetActive(true);
        return dot;
    }

    MatchBall& Ball(Vector2 at) {
        SceneObject& object = dots.CreateChild("Ball");
        PlacePoint(object, at, {10, 10});
        MatchBall& ball = *object.AddComponent<MatchBall>();
        SceneObject& image = object.CreateChild("Image");
        LayoutRect::On(image).FillParent();
        image.AddComponent<engine::Image>();
        ball.ballImage = LayoutRect::On(image);
        ball.trail = object.CreateChild("Trail").AddComponent<toolkit::particles::ParticleEmitter>();
        return ball;
    }
};

}  // namespace game::views::match::pitch::test
