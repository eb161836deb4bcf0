// The writer refuses, at compile time, a value outside the object model
// (a plain vector once wrote "{}" without a word).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"

using common::json::Serializer;

void WritesTheModel() {
    (void)Serializer::Serialize(std::make_shared<std::vector<int>>(std::vector<int>{1, 2}));
    (void)Serializer::Serialize(std::make_shared<std::vector<std::optional<std::string>>>());
    (void)Serializer::Serialize(std::string("bare text"));
    (void)Serializer::Serialize(42);
}

#ifdef KLD_COMPILE_FAILURE
void RefusesAPlainVector() { (void)Serializer::Serialize(std::vector<int>{1, 2}); }
#endif
