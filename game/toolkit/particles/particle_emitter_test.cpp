/*
 * Steps the engine in fixed tenths of a second and reads particles back from the drawn mesh, with
 * the random directions scripted. At the fixture's rate of ten per second a playing frame bears
 * exactly one particle, so counts, ages and positions follow from the number of frames. The
 * fixture runs one frame before any test, because a birth uses the pivot of the last layout. Where
 * a test ends on Exhausted, its script holds one draw per expected birth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/toolkit/particles/particle_emitter.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "platform/time/time_span.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/random/scripted_draws.h"

namespace game::toolkit::particles {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using test_kit::engine::MeshOf;
using test_kit::random::ScriptedDraws;

const platform::time::TimeSpan kTenth = platform::time::TimeSpan::FromSeconds(0.1);

// One quad read back from the mesh: its middle, its width and the alpha of its first corner.
struct Drawn {
    Vector2 centre;
    float side;
    float alpha;
};

class ParticleEmitterTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    ParticleEmitter* emitter = nullptr;
    LayoutRect* rect = nullptr;

    ParticleEmitterTest() {
        root.AddComponent<engine::Canvas>();
        SceneObject& object = root.CreateChild("Trail");
        emitter = object.AddComponent<ParticleEmitter>();
        emitter->SetEmissionRate(10);
        // Lies between two steps, so rounding in the summed ages cannot shift the death: alive at
        // 0.4, gone at 0.5.
        emitter->SetLifetime(0.45F);
        emitter->SetSpeed(100);
        emitter->SetStartSize(8);
        rect = object.GetComponent<LayoutRect>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition({100, 200});
        engine.Frame(kTenth);
    }

    // Oldest first, since the emitter appends births and removes the dead without reordering;
    // empty when nothing was drawn.
    std::vector<Drawn> Particles() {
        const auto mesh = MeshOf(engine.LastDrawList(), emitter->Object());
        std::vector<Drawn> drawn;
        if (!mesh) return drawn;
        for (std::size_t quad = 0; quad * 4 < mesh->positions.size(); ++quad) {
            const Vector2 lower = mesh->positions[quad * 4];
            // Corners 0 and 2 are opposite, as PopulateMesh adds them lower left, upper left,
            // upper right, lower right.
            const Vector2 upper = mesh->positions[quad * 4 + 2];
            drawn.push_back({{(lower.x + upper.x) / 2, (lower.y + upper.y) / 2}, upper.x - lower.x,
                             mesh->colors[quad * 4].a});
        }
        return drawn;
    }
};

TEST_F(ParticleEmitterTest, PlayEmitsOverFramesAndAfterStopTheLiveOnesFadeToNone) {
    // Directions right, up, left, as fractions of a turn.
    ScriptedDraws draws({0.0, 0.25, 0.5, 0.75});
    engine.Frame(kTenth);
    EXPECT_FALSE(MeshOf(engine.LastDrawList(), emitter->Object()).has_value());

    emitter->Play();
    EXPECT_TRUE(emitter->IsPlaying());
    engine.Frame(kTenth);
    ASSERT_EQ(Particles().size(), 1U);
    EXPECT_NEAR(Particles()[0].centre.x, 100, 1e-3F);
    EXPECT_NEAR(Particles()[0].alpha, 1, 1e-5F);
    engine.Frame(kTenth);
    engine.Frame(kTenth);
    std::vector<Drawn> drawn = Particles();
    ASSERT_EQ(drawn.size(), 3U);
    // The oldest has flown right for two tenths and lost two ninths of its alpha at each.
    EXPECT_NEAR(drawn[0].centre.x, 120, 1e-3F);
    EXPECT_NEAR(drawn[0].centre.y, 200, 1e-3F);
    EXPECT_NEAR(drawn[0].alpha, 1 - 0.2F / 0.45F, 1e-5F);
    // The second has flown up for one tenth at speed 100: 200 + 10.
    EXPECT_NEAR(drawn[1].centre.y, 210, 1e-3F);
    EXPECT_NEAR(drawn[2].centre.x, 100, 1e-3F);

    emitter->Stop();
    EXPECT_FALSE(emitter->IsPlaying());
    // Ages become 0.3, 0.2 and 0.1, with no birth.
    engine.Frame(kTenth);
    EXPECT_EQ(emitter->ParticleCount(), 3U);
    // Played again, it goes on from the live ones.
    emitter->Play();
    engine.Frame(kTenth);
    EXPECT_EQ(emitter->ParticleCount(), 4U);
    emitter->Stop();
    // The newest reaches 0.4 and is the only one still below 0.45.
    engine.RunFrames(4, kTenth);
    EXPECT_EQ(emitter->ParticleCount(), 1U);
    engine.Frame(kTenth);
    EXPECT_EQ(emitter->ParticleCount(), 0U);
    EXPECT_FALSE(MeshOf(engine.LastDrawList(), emitter->Object()).has_value());
    EXPECT_TRUE(draws.Exhausted());
}

TEST_F(ParticleEmitterTest, ANewStartSizeAppliesToNewParticlesWhichLeaveAMovingEmitterBehind) {
    ScriptedDraws draws({0.25, 0.25, 0.25});
    // Without speed a particle stays at its birthplace, which its centre then shows.
    emitter->SetSpeed(0);
    emitter->Play();
    engine.Frame(kTenth);
    emitter->SetStartSize(20);
    rect->SetAnchoredPosition({150, 200});
    // Born where the last layout placed the emitter.
    engine.Frame(kTenth);
    engine.Frame(kTenth);
    const std::vector<Drawn> drawn = Particles();
    ASSERT_EQ(drawn.size(), 3U);
    EXPECT_NEAR(drawn[0].side, 8, 1e-4F);
    EXPECT_NEAR(drawn[0].centre.x, 100, 1e-4F);
    EXPECT_NEAR(drawn[1].side, 20, 1e-4F);
    EXPECT_NEAR(drawn[1].centre.x, 100, 1e-4F);
    EXPECT_NEAR(drawn[2].side, 20, 1e-4F);
    // Only the third birth follows a layout at 150.
    EXPECT_NEAR(drawn[2].centre.x, 150, 1e-4F);
}

TEST_F(ParticleEmitterTest, LiveParticlesStayWithinTheCap) {
    ScriptedDraws draws;
    // Exactly one draw per particle under the cap, so a draw spent on a dropped birth would be one
    // too many.
    draws.RepeatedSamples(ParticleEmitter::MAX_PARTICLES, 0.5);
    // 100000 per second owes 10000 in a tenth, ten times the cap, and a lifetime of 60 lets none
    // die meanwhile.
    emitter->SetEmissionRate(100000);
    emitter->SetLifetime(60);
    emitter->Play();
    engine.RunFrames(3, kTenth);
    EXPECT_EQ(emitter->ParticleCount(), ParticleEmitter::MAX_PARTICLES);
    EXPECT_EQ(MeshOf(engine.LastDrawList(), emitter->Object())->triangles, 2 * ParticleEmitter::MAX_PARTICLES);
    EXPECT_TRUE(draws.Exhausted());
}

TEST_F(ParticleEmitterTest, AHiddenEmitterNeitherEmitsNorDrawsAndStartsAfreshWhenShown) {
    ScriptedDraws draws({0.0, 0.0});
    emitter->Play();
    engine.Frame(kTenth);
    ASSERT_EQ(Particles().size(), 1U);
    emitter->Object().SetActive(false);
    engine.RunFrames(3, kTenth);
    EXPECT_FALSE(MeshOf(engine.LastDrawList(), emitter->Object()).has_value());
    EXPECT_EQ(emitter->ParticleCount(), 0U);

    emitter->Object().SetActive(true);
    engine.Frame(kTenth);
    // One birth, not four: the three hidden frames are not made up.
    ASSERT_EQ(Particles().size(), 1U);
    EXPECT_NEAR(Particles()[0].centre.x, 100, 1e-3F);
    EXPECT_TRUE(draws.Exhausted());
}

}  // namespace
}  // namespace game::toolkit::particles
