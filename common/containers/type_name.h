#pragma once
// Readable full name of a C++ type for diagnostic texts
// ("common::containers::ModQueueList<int>").

#include <string>
#include <typeinfo>

namespace common::containers {

std::string TypeFullName(const std::type_info& type);

}  // namespace common::containers
