/*
 * Holds the process's current measurer, falling back to a headless one made on first use, and a
 * counter by which cached layouts notice a change.
 */
#include "engine/widgets/text_measurer.h"

#include <atomic>

#include "common/singleton/binding.h"

namespace engine {

namespace {

using Binding = common::singleton::Binding<const TextMeasurer>;

std::atomic<std::uint64_t> generation{0};

}  // namespace

std::shared_ptr<const TextMeasurer> TextMeasurer::Current() {
    if (std::shared_ptr<const TextMeasurer> bound = Binding::Get()) return bound;
    static const std::shared_ptr<const TextMeasurer> headless = std::make_shared<HeadlessTextMeasurer>();
    return headless;
}

std::shared_ptr<const TextMeasurer> TextMeasurer::Bind(std::shared_ptr<const TextMeasurer> measurer) {
    std::shared_ptr<const TextMeasurer> previous = Binding::Bind(std::move(measurer));
    // Counted after the bind, so whoever sees the new number measures with the new measurer.
    generation.fetch_add(1);
    return previous;
}

std::uint64_t TextMeasurer::Generation() noexcept { return generation.load(); }

}  // namespace engine
