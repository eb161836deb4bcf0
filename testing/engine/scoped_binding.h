#pragma once
// A fake bound as the process's implementation of an interface while it
// lives; what was bound before comes back when it goes.

#include <memory>
#include <utility>

#include "common/singleton/binding.h"

namespace test_kit::engine {

template <class Interface, class Fake>
class ScopedBinding {
public:
    template <class... Args>
    explicit ScopedBinding(Args&&... args)
        : fake_(std::make_shared<Fake>(std::forward<Args>(args)...)),
          previous_(common::singleton::Binding<Interface>::Bind(fake_)) {}
    ~ScopedBinding() { common::singleton::Binding<Interface>::Bind(std::move(previous_)); }
    ScopedBinding(const ScopedBinding&) = delete;
    ScopedBinding& operator=(const ScopedBinding&) = delete;

    Fake& operator*() const noexcept { return *fake_; }
    Fake* operator->() const noexcept { return fake_.get(); }
    const std::shared_ptr<Fake>& Shared() const noexcept { return fake_; }

private:
    std::shared_ptr<Fake> fake_;
    std::shared_ptr<Interface> previous_;
};

}  // namespace test_kit::engine
