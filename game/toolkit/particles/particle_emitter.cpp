/*
 * Keeps a list of world-space particles and turns it into a mesh of one quad each. An update first
 * ages, drops and moves the particles already there, then, while playing, converts elapsed time
 * into owed particles and adds the whole ones. AppendDrawEntries decides whether there is anything
 * to draw and with which sprite, and PopulateMesh builds the quads from the same list, so a change
 * to the list has to mark the vertices dirty.
 */
#include "game/toolkit/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/random/random_generator.h"

namespace game::toolkit::particles {

using engine::MeshVertex;
using engine::Vector2;

namespace {

float NotNegative(float value) noexcept { return value > 0.0F ? value : 0.0F; }

// Tests above zero first, so NaN gives 0 and never reaches std::min; 2.5 gives 1.
float Unit(float value) noexcept { return value > 0.0F ? std::min(value, 1.0F) : 0.0F; }

}  // namespace

ParticleEmitter::ParticleEmitter() { SetHitTarget(false); }

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : CopyableComponent(other),
      playing_(other.playing_),
      startSize_(other.startSize_),
      rate_(other.rate_),
      lifetime_(other.lifetime_),
      speed_(other.speed_),
      startAlpha_(other.startAlpha_),
      endAlpha_(other.endAlpha_),
      spriteName_(other.spriteName_),
      spriteSheet_(other.spriteSheet_) {}

void ParticleEmitter::SetStartSize(float size) noexcept { startSize_ = NotNegative(size); }

void ParticleEmitter::SetEmissionRate(float rate) noexcept { rate_ = NotNegative(rate); }

void ParticleEmitter::SetLifetime(float seconds) noexcept { lifetime_ = NotNegative(seconds); }

void ParticleEmitter::SetSpeed(float speed) noexcept { speed_ = NotNegative(speed); }

void ParticleEmitter::SetAlphaOverLifetime(float start, float end) noexcept {
    startAlpha_ = Unit(start);
    endAlpha_ = Unit(end);
}

void ParticleEmitter::SetSpriteName(std::string name) { spriteName_ = std::move(name); }

void ParticleEmitter::SetSpriteSheet(std::string sheet) { spriteSheet_ = std::move(sheet); }

// playing_ is left alone, so a shown emitter resumes; clearing owed_ keeps an old fraction from
// bringing its first birth forward.
void ParticleEmitter::OnDisabled() {
    particles_.clear();
    owed_ = 0.0;
    SetVerticesDirty();
}

void ParticleEmitter::OnUpdate() {
    const float elapsed = float(Loop().FrameTime().TotalSeconds());
    const bool hadParticles = !particles_.empty();
    // Runs before emission, so a newborn is first drawn at age 0, where it was born. With a
    // lifetime of 0.45 and steps of 0.1, a particle survives at 0.4 and goes at 0.5.
    std::erase_if(particles_, [&](Particle& particle) {
        particle.age += elapsed;
        if (particle.age >= lifetime_) return true;
        particle.position = particle.position + particle.velocity * elapsed;
        return false;
    });
    if (playing_) {
        // Rate 25 over 0.1 s owes 2.5: two are born and 0.5 carries over, so the next such frame
        // yields three.
        owed_ += double(rate_) * double(elapsed);
        // A whole particle owed up to rounding counts as owed.
        auto due = std::size_t(std::floor(owed_ + 1e-6));
        // Paid off before the cap applies, so dropped births are not made up later. The rounding
        // allowance can make due slightly exceed owed_, hence the floor at 0.
        owed_ = std::max(0.0, owed_ - double(due));
        if (lifetime_ > 0.0F) {
            const Vector2 at = GetComponent<engine::LayoutRect>()->PivotWorldPosition();
            // The list grows only here, so its size never passes the cap and the subtraction
            // cannot wrap.
            due = std::min(due, MAX_PARTICLES - particles_.size());
            for (std::size_t i = 0; i < due; ++i) {
                const double radians = double(common::random::RandomGenerator::NextFloat()) * 2.0 * std::numbers::pi;
                const Vector2 velocity{float(std::cos(radians)) * speed_, float(std::sin(radians)) * speed_};
                particles_.push_back(Particle{at, velocity, startSize_, 0.0F});
            }
        }
    } else {
        owed_ = 0.0;
    }
    // hadParticles covers the frame in which the last particle dies and the old mesh must go.
    if (hadParticles || !particles_.empty()) SetVerticesDirty();
}

void ParticleEmitter::AppendDrawEntries(engine::DrawContext& context) const {
    if (particles_.empty()) return;
    if (spriteName_.empty()) {
        AppendMesh(context);
        return;
    }
    auto sprite = context.Sprites().Find(spriteName_, spriteSheet_);
    // A named sprite that is not found draws nothing, not plain squares.
    if (!sprite) return;
    AppendMesh(context, std::move(sprite), spriteName_);
}

void ParticleEmitter::PopulateMesh(engine::Mesh& mesh, const engine::LayoutRect& rect) const {
    // Particles live in world space; meshes are built in the emitter's own.
    const Vector2 pivot = rect.PivotWorldPosition();
    const Vector2 scale = rect.WorldScale();
    if (scale.x == 0.0F || scale.y == 0.0F) return;
    for (const Particle& particle : particles_) {
        // SetLifetime may shorten the lifetime below a live particle's age, so the ratio is held
        // at 1 until an update drops it.
        const float life = lifetime_ > 0.0F ? std::min(particle.age / lifetime_, 1.0F) : 1.0F;
        engine::Color color = GetColor();
        color.a *= std::lerp(startAlpha_, endAlpha_, life);
        const Vector2 centre{(particle.position.x - pivot.x) / scale.x, (particle.position.y - pivot.y) / scale.y};
        // Dividing by the scale cancels it: size 8 at scale 2 gives a local half side of 2.
        const Vector2 half{particle.size / 2 / scale.x, particle.size / 2 / scale.y};
        const auto corner = [&](float dx, float dy, float u, float v) {
            MeshVertex vertex;
            vertex.position = {centre.x + dx * half.x, centre.y + dy * half.y};
            vertex.color = color;
            vertex.uv0 = {u, v, 0.0F, 0.0F};
            return vertex;
        };
        mesh.AddQuad(corner(-1, -1, 0, 0), corner(-1, 1, 0, 1), corner(1, 1, 1, 1), corner(1, -1, 1, 0));
    }
}

}  // namespace game::toolkit::particles
