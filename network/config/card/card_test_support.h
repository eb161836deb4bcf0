#pragma once
// Helpers the card section tests share.

#include <memory>
#include <vector>

#include "common/reflection/type_info.h"

namespace Config::test_support {

// The key of each entry of a table, -1 for an absent entry.
template <class T, class K>
std::vector<int> Keys(const common::reflection::Array<std::shared_ptr<T>>& table, K T::*key) {
    std::vector<int> keys;
    for (const auto& e : *table) keys.push_back(e ? static_cast<int>((*e).*key) : -1);
    return keys;
}

}  // namespace Config::test_support
