#pragma once
// Messages that routing tests pass as calls' arguments.

#include <functional>
#include <memory>

namespace test_kit::routing {

// A default T, changed by `fill` when one is given.
template <class T>
std::shared_ptr<T> Made(const std::function<void(T&)>& fill = {}) {
    auto m = std::make_shared<T>();
    if (fill) fill(*m);
    return m;
}

}  // namespace test_kit::routing
