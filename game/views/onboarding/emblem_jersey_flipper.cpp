/*
 * Shows a set of randomly coloured emblem and jersey pairs one at a time and swaps them with a
 * repeating flip. Setup fills activePairs_ from two object pools, and currentIndex_ marks the pair
 * on display. FlipRoutine waits, narrows the emblems to nothing, has Flip advance the index, then
 * widens them again. The builder assembles the object tree but creates no pairs, so Setup has to
 * run before there is anything to see.
 */
#include "game/views/onboarding/emblem_jersey_flipper.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "client_data/team/containers/team_jersey_data_container.h"
#include "common/logging/logger.h"
#include "common/random/random_generator.h"
#include "common/reflection/enum_desc.h"
#include "engine/layout/layout_rect.h"
#include "network/core/enums/team.h"

namespace game::views::onboarding {

using client_data::team::containers::TeamJerseyDataContainer;
using common::random::RandomGenerator;
using team::JerseyPattern;

// Copies the settings, pools and tint only. The pairs, the current index and the routine handle
// are left out, so a copy needs its own Setup and StartFlip.
EmblemJerseyFlipper::EmblemJerseyFlipper(const EmblemJerseyFlipper& other)
    : CopyableComponent(other),
      generationCount(other.generationCount),
      flipDuration(other.flipDuration),
      flipDelay(other.flipDelay),
      startOnEnable(other.startOnEnable),
      emblemPool(other.emblemPool),
      jerseyPool(other.jerseyPool),
      fieldTint(other.fieldTint) {}

// The index must be within activePairs_, as there is no range check here. Either half of a pair
// may be null and is then skipped. Hiding returns before the tint, so the backdrop changes only
// when a pair with an emblem is shown.
void EmblemJerseyFlipper::ShowPair(std::size_t index, bool shown) {
    const Pair& pair = activePairs_[index];
    if (team::TeamEmblem* emblem = pair.emblem.Get()) emblem->Object().SetActive(shown);
    if (team::TeamJersey* jersey = pair.jersey.Get()) jersey->Object().SetActive(shown);
    if (!shown) return;
    if (engine::Image* tint = fieldTint.Get(); tint != nullptr && !pair.emblem.IsEmpty()) {
        tint->SetColor(pair.emblem->PrimaryColor());
    }
}

// Old objects go back to the pools before the early returns, so a zero count or an empty palette
// leaves an empty list, which Flip and Reset accept. A running routine is not stopped; it carries
// on with the new pairs from index 0.
void EmblemJerseyFlipper::Setup(const std::vector<std::string>& colors) {
    if (emblemPool.IsDefined()) emblemPool.ResetPooledObjects();
    if (jerseyPool.IsDefined()) jerseyPool.ResetPooledObjects();
    activePairs_.clear();
    currentIndex_ = 0;
    if (generationCount < 1 || !emblemPool.IsDefined() || !jerseyPool.IsDefined()) return;
    if (colors.empty()) {
        common::logging::Logger::LogWarning(EMPTY_PALETTE_WARNING);
        return;
    }

    // Draws may remove entries, so they work on a copy and the caller's palette stays intact.
    std::vector<std::string> available = colors;
    const int limit = static_cast<int>(available.size() / 3);
    // Each pair uses three colours. With 12 colours the limit is 4: 3 pairs take 9 entries without
    // reuse, while 5 pairs would need 15, so entries are then picked with repeats.
    const bool distinct = generationCount < limit;
    const auto draw = [&available, distinct] {
        return distinct ? RandomGenerator::PickRandomAndRemove(available) : RandomGenerator::PickRandom(available);
    };
    const auto& patterns = common::reflection::EnumTraits<JerseyPattern>::Desc().members;

    for (int i = 0; i < generationCount; ++i) {
        team::TeamEmblem* emblem = emblemPool.GetPooledObject<team::TeamEmblem>();
        team::TeamJersey* jersey = jerseyPool.GetPooledObject<team::TeamJersey>();
        if (emblem != nullptr) emblem->ApplyRandomEmblem(nullptr);
        std::string primary = draw();
        std::string secondary = draw();
        std::string tertiary = draw();
        // The emblem receives copies here, because the jersey below moves the strings away.
        if (emblem != nullptr) emblem->SetupColors(std::optional(primary), std::optional(secondary));
        if (jersey != nullptr) {
            // Patterns cycle in enum order: with 3 patterns, pairs 0 to 4 get entries 0, 1, 2, 0,
            // 1.
            const auto pattern = static_cast<JerseyPattern>(patterns[std::size_t(i) % patterns.size()].value);
            jersey->ApplyJersey(TeamJerseyDataContainer(pattern, std::move(primary), std::move(secondary),
                                                        std::move(tertiary)));
        }
        // Stored even when a pool returned null, so the list length always equals generationCount.
        activePairs_.push_back({emblem, jersey});
        ShowPair(activePairs_.size() - 1, i == 0);
    }
}

// Reset can follow StartFlip because the routine waits out flipDelay before it touches scale or
// pairs.
void EmblemJerseyFlipper::OnEnabled() {
    if (startOnEnable) StartFlip();
    Reset();
}

void EmblemJerseyFlipper::Reset() {
    if (activePairs_.empty()) return;
    for (std::size_t index = 0; index < activePairs_.size(); ++index) ShowPair(index, false);
    currentIndex_ = 0;
    // The backdrop follows the pair shown again.
    ShowPair(0, true);
    // An interrupted flip can leave the emblems narrowed; progress 0 restores full width.
    SetEmblemScale(0.0F);
}

void EmblemJerseyFlipper::StartFlip() {
    if (!Object().IsActiveInHierarchy()) return;
    // Two live routines would both advance currentIndex_, so the earlier one ends first.
    StopRoutine(flip_);
    flip_ = StartRoutine(FlipRoutine());
}

// Maps progress to width along a cosine: 0 gives 1, 0.25 gives 0.5, 0.5 gives 0 and 1 gives 1
// again. Only the parent of the emblem pool is scaled, and its height is kept.
void EmblemJerseyFlipper::SetEmblemScale(float progress) {
    engine::SceneObject* parent = emblemPool.Parent();
    engine::LayoutRect* rect = parent != nullptr ? parent->GetComponent<engine::LayoutRect>() : nullptr;
    if (rect == nullptr) return;
    const engine::Vector2 scale = rect->LocalScale();
    const float width = static_cast<float>(std::cos(double(progress) * 2.0 * std::numbers::pi) * 0.5 + 0.5);
    rect->SetLocalScale({width, scale.y});
}

void EmblemJerseyFlipper::Flip() {
    if (activePairs_.empty()) return;
    ShowPair(std::size_t(currentIndex_), false);
    currentIndex_ = (currentIndex_ + 1) % static_cast<int>(activePairs_.size());
    ShowPair(std::size_t(currentIndex_), true);
}

// Share of a whole flip covered by this frame: 0.02 s of a 0.5 s flip is 0.04, so the halfway mark
// is passed on the 13th frame.
float EmblemJerseyFlipper::Step() const {
    const auto frame = static_cast<float>(Loop().FrameTime().TotalSeconds());
    // Without a duration the flip takes one frame a half.
    return flipDuration > 0.0F ? frame / flipDuration : 1.0F;
}

engine::Routine EmblemJerseyFlipper::FlipRoutine() {
    while (IsActiveInScene()) {
        co_await engine::WaitSeconds(double(flipDelay));
        float progress = 0.0F;
        SetEmblemScale(0.0F);
        while (true) {
            co_await engine::NextFrame{};
            progress += Step();
            if (progress >= 0.5F) break;
            SetEmblemScale(progress);
        }
        // The pair changes while the shield has no width.
        SetEmblemScale(0.5F);
        Flip();
        while (true) {
            co_await engine::NextFrame{};
            // Progress carries over from the first half, including any overshoot past 0.5, so it
            // is applied before the next step is added.
            if (progress >= 1.0F) break;
            SetEmblemScale(progress);
            progress += Step();
        }
        // Steps rarely land on exactly 1, so the full width is set explicitly.
        SetEmblemScale(1.0F);
    }
}

EmblemJerseyFlipper* BuildEmblemJerseyFlipper(engine::SceneObject& parent, std::string name,
                                              const EmblemJerseyFlipperSettings& settings,
                                              engine::SceneObject& emblemTemplate,
                                              engine::SceneObject& jerseyTemplate) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    engine::LayoutRect::On(object).SetSizeDelta({300.0F, 300.0F});
    // Inactive until the settings and parts are in place: enabling reads them.
    object.SetActive(false);
    EmblemJerseyFlipper* flipper = object.AddComponent<EmblemJerseyFlipper>();
    flipper->generationCount = settings.generationCount;
    flipper->flipDuration = settings.flipDuration;
    flipper->flipDelay = settings.flipDelay;
    flipper->startOnEnable = settings.startOnEnable;

    engine::SceneObject& tint = object.CreateChild("FieldTint");
    engine::LayoutRect::On(tint).FillParent();
    flipper->fieldTint = tint.AddComponent<engine::Image>();
    engine::SceneObject& emblems = object.CreateChild("Emblems");
    engine::LayoutRect::On(emblems).FillParent();
    engine::SceneObject& jerseys = object.CreateChild("Jerseys");
    engine::LayoutRect::On(jerseys).FillParent();
    flipper->emblemPool = toolkit::pools::ObjectPool(&emblemTemplate, &emblems);
    flipper->jerseyPool = toolkit::pools::ObjectPool(&jerseyTemplate, &jerseys);
    // Runs OnEnabled if the parent is active. No pairs exist yet, so Reset returns at once, and a
    // routine started here finds nothing to swap until Setup is called.
    object.SetActive(true);
    return flipper;
}

}  // namespace game::views::onboarding
