#pragma once
// A particle emitter: while playing it emits particles at its pivot (its
// rectangle's size plays no part) at a rate per second, each flying off in a
// random direction at a set speed and living for a set time while its alpha
// fades from a start to an end value. All live particles are drawn as one
// mesh of squares of their size, in the graphic's colour and textured by one
// sprite (filled squares without one).
//
// - Particles are born at the pivot where the last layout placed it and
//   move in world space: those already out stay behind when the emitter
//   moves (the ball's trail).
// - It does not play until Play: a celebration's builder plays it once and
//   then shows and hides its object.
// - Stop ends emission only; live particles fade out over what is left of
//   their lives. Play after Stop resumes without clearing them.
// - A new particle takes the start size in force when it is born.
// - At most MAX_PARTICLES live at once: emission beyond them is dropped, so
//   memory never grows with play time.
// - A hidden emitter (object inactive or component disabled) neither emits
//   nor draws, and lets go of its live particles; shown again while playing
//   it emits afresh.
// - One direction draw of common/random per particle born.
// - It never catches pointer input.
//
// Main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/mesh.h"

namespace game::toolkit::particles {

class ParticleEmitter final
    : public engine::CopyableComponent<ParticleEmitter, engine::Graphic> {
public:
    static constexpr std::size_t MAX_PARTICLES = 1000;
    static constexpr float DEFAULT_START_SIZE = 10.0F;
    static constexpr float DEFAULT_RATE = 10.0F;
    static constexpr float DEFAULT_LIFETIME = 1.0F;
    static constexpr float DEFAULT_SPEED = 50.0F;

    ParticleEmitter();
    // A copy has the settings and whether it plays, without live particles.
    ParticleEmitter(const ParticleEmitter& other);

    void Play() noexcept { playing_ = true; }
    void Stop() noexcept { playing_ = false; }
    bool IsPlaying() const noexcept { return playing_; }

    // Settings; negative (or NaN) values read as 0.
    // The side of a new particle's square, in canvas units.
    float StartSize() const noexcept { return startSize_; }
    void SetStartSize(float size) noexcept;
    // Particles per second.
    float EmissionRate() const noexcept { return rate_; }
    void SetEmissionRate(float rate) noexcept;
    // Seconds.
    float Lifetime() const noexcept { return lifetime_; }
    void SetLifetime(float seconds) noexcept;
    // Canvas units per second.
    float Speed() const noexcept { return speed_; }
    void SetSpeed(float speed) noexcept;
    // Alpha factors at birth and at the end of life, 1 to 0 by default;
    // clamped to 0..1.
    float StartAlpha() const noexcept { return startAlpha_; }
    float EndAlpha() const noexcept { return endAlpha_; }
    void SetAlphaOverLifetime(float start, float end) noexcept;
    const std::string& SpriteName() const noexcept { return spriteName_; }
    void SetSpriteName(std::string name);
    const std::string& SpriteSheet() const noexcept { return spriteSheet_; }
    void SetSpriteSheet(std::string sheet);

    std::size_t ParticleCount() const noexcept { return particles_.size(); }

    void AppendDrawEntries(engine::DrawContext& context) const override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;
    void PopulateMesh(engine::Mesh& mesh, const engine::LayoutRect& rect) const override;

private:
    struct Particle {
        engine::Vector2 position;
        engine::Vector2 velocity;
        float size = 0.0F;
        float age = 0.0F;
    };

    bool playing_ = false;
    float startSize_ = DEFAULT_START_SIZE;
    float rate_ = DEFAULT_RATE;
    float lifetime_ = DEFAULT_LIFETIME;
    float speed_ = DEFAULT_SPEED;
    float startAlpha_ = 1.0F;
    float endAlpha_ = 0.0F;
    std::string spriteName_;
    std::string spriteSheet_;
    std::vector<Particle> particles_;
    // Particles owed to the rate, short of a whole one.
    double owed_ = 0.0;
};

}  // namespace game::toolkit::particles
