#pragma once
// Reading the flags the summary screens are opened with.

#include <memory>

#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/unique_identifier.h"

namespace game::screens::match::summary::context_flags {

// The flag under `key`; false without a context or the key.
inline bool Flag(const std::shared_ptr<framework::core::identifiers::DataContext>& context,
                 const framework::core::identifiers::UniqueIdentifier<bool>& key) {
    bool value = false;
    if (context) context->TryGet(key, value);
    return value;
}

}  // namespace game::screens::match::summary::context_flags
