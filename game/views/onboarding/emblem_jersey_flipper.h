#pragma once
// EmblemJerseyFlipper: the registration start page's decoration, a shield
// and a jersey in random palette colours that flip to the next random pair
// at a fixed rhythm.
//
// Setup makes `generationCount` pairs from a copy of the palette (the
// caller's list stays as it is): each shield takes a random shape and
// symbol, and each pair three colours drawn from the palette, distinct
// across all pairs when there are fewer pairs than a third of the palette,
// else possibly repeated; pair i wears jersey pattern i modulo the number of
// patterns. An empty palette makes no pairs (with a WARNING). Only the
// current pair shows, and the backdrop takes its shield's main colour.
//
// The flip, a frame-driven routine: wait flipDelay seconds, narrow the
// shield (its pool parent's horizontal scale, cos(progress x 2 pi) / 2 +
// 1/2) over half of flipDuration, show the next pair when it has no width,
// widen it again, and repeat while the component is enabled. The jersey
// switches at once. Starting a flip ends one still running, so the rhythm
// never doubles.
//
// Enabled, it starts flipping when startOnEnable is set and goes back to the
// first pair. Parts left out of the scene are skipped. Main thread only.

#include <string>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::views::onboarding {

class EmblemJerseyFlipper final : public engine::CopyableComponent<EmblemJerseyFlipper> {
public:
    static constexpr const char* EMPTY_PALETTE_WARNING = "[EmblemJerseyFlipper] No colours to draw from";

    struct Pair {
        engine::Handle<team::TeamEmblem> emblem;
        engine::Handle<team::TeamJersey> jersey;
    };

    // Scene data.
    int generationCount = 0;
    float flipDuration = 0.0F;
    float flipDelay = 0.0F;
    bool startOnEnable = false;
    // The emblem pool's parent is what the flip scales.
    toolkit::pools::ObjectPool emblemPool;
    toolkit::pools::ObjectPool jerseyPool;
    engine::Handle<engine::Image> fieldTint;

    EmblemJerseyFlipper() = default;
    // A copy has the scene data, not the pairs or the flip.
    EmblemJerseyFlipper(const EmblemJerseyFlipper& other);

    const std::vector<Pair>& activePairs() const noexcept { return activePairs_; }
    int currentIndex() const noexcept { return currentIndex_; }
    bool IsFlipping() const noexcept { return flip_.IsRunning(); }

    void Setup(const std::vector<std::string>& colors);
    // Nothing on an object outside the active hierarchy.
    void StartFlip();
    void Reset();
    void Flip();
    void SetEmblemScale(float progress);

protected:
    void OnEnabled() override;

private:
    engine::Routine FlipRoutine();
    // The progress one frame adds.
    float Step() const;
    void ShowPair(std::size_t index, bool shown);

    std::vector<Pair> activePairs_;
    int currentIndex_ = 0;
    engine::RoutineHandle flip_;
};

// The flipper's scene settings.
struct EmblemJerseyFlipperSettings {
    int generationCount = 0;
    float flipDuration = 0.0F;
    float flipDelay = 0.0F;
    bool startOnEnable = false;
};

// A flipper named `name` under `parent`: "FieldTint" (the backdrop), then
// "Emblems" (the scaled parent of the shields) and "Jerseys", pooling copies
// of the two templates.
EmblemJerseyFlipper* BuildEmblemJerseyFlipper(engine::SceneObject& parent, std::string name,
                                              const EmblemJerseyFlipperSettings& settings,
                                              engine::SceneObject& emblemTemplate, engine::SceneObject& jerseyTemplate);

}  // namespace game::views::onboarding
