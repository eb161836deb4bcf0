#pragma once
// Readable names of a C++ type for diagnostic texts: the full name
// ("common::containers::ModQueueList<int>") and the short one ("ModQueueList").

#include <string>
#include <typeindex>
#include <typeinfo>

namespace common::containers {

std::string TypeFullName(const std::type_info& type);
std::string TypeFullName(std::type_index type);
// The class name without namespaces and template arguments ("TeamData").
std::string TypeShortName(const std::type_info& type);

}  // namespace common::containers
