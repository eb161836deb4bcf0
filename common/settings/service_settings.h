#pragma once
// Role of a service process, from the environment variable "INSTANCE_TYPE".

#include <string>

namespace common::settings {

class ServiceSettings {
public:
    // The value of "INSTANCE_TYPE"; "worker" when it is missing or empty.
    static std::string Type();
    // Whether Type is "master", ignoring case.
    static bool IsMaster();

    ServiceSettings() = delete;
};

}  // namespace common::settings
