#pragma once
// A stored record as its message class; null when it is of another class (or absent).

#include <memory>

#include "tools/local_service/world/message_class.h"

namespace tools::local_service::world {

template <class T>
std::shared_ptr<T> Typed(const RecordPtr& record) {
    return std::dynamic_pointer_cast<T>(record);
}

}  // namespace tools::local_service::world
