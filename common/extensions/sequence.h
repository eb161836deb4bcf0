#pragma once
// Counting the elements of a sequence for which an asynchronous test yields
// true.

#include <concepts>
#include <cstdint>
#include <ranges>
#include <type_traits>

#include "platform/async/task.h"

namespace common::extensions {

// The number of elements for which `evaluator` yields true. The elements are
// tested one after another, each test awaited before the next starts. An
// error of the evaluator (thrown or carried by its task) or of the sequence
// fails the returned task.
//
// The operation keeps the sequence and the evaluator in its own frame, so an
// lvalue container is copied; to count over a container that outlives the
// operation without copying it, pass std::views::all(container).
template <std::ranges::input_range R, class F>
    requires std::invocable<F&, std::ranges::range_reference_t<R>> &&
             std::convertible_to<std::invoke_result_t<F&, std::ranges::range_reference_t<R>>,
                                 platform::async::Task<bool>>
platform::async::Task<std::int32_t> Count(R enumerable, F evaluator) {
    std::int32_t count = 0;
    for (auto&& element : enumerable) {
        const platform::async::Task<bool> test = evaluator(element);
        if (co_await test) ++count;
    }
    co_return count;
}

}  // namespace common::extensions
