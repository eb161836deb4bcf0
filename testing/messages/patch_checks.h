#pragma once
// The patch behaviour of request classes, one case per class: a patch-aware
// request checks only what its SET operations select, any other request
// checks every member whatever its operations select.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/message/network_request.h"

namespace test_kit::messages {

struct PatchCase {
    const char* name;
    // A request whose rules fail, when the class has a rule that can.
    std::function<std::shared_ptr<network::core::message::NetworkRequest>()> make;
    bool patchAware;
    std::string keyWithoutRule;
    std::optional<std::string> checkedKey;  // absent: no rule of the class can fail
    std::vector<std::string> whole;         // the texts without operations
    std::vector<std::string> selected;      // a patch-aware class's texts for a SET of checkedKey
};

// Each case without operations, with a SET of its key without a rule and, when
// it has one, with a SET of its checked key: the texts in order and the result.
void CheckPatchCases(const std::vector<PatchCase>& cases);

}  // namespace test_kit::messages
