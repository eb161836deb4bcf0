#pragma once
// What the JSON writer writes for a default object, for expected texts built
// from the defaults of their members.

#include <memory>
#include <string>

#include "common/json/serializer.h"

namespace test_kit::messages {

template <class T>
std::string DefaultOf() {
    return common::json::Serializer::Serialize(std::make_shared<T>());
}

}  // namespace test_kit::messages
