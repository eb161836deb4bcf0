#pragma once
// The description of a hand-written message class that adds rules but no
// member to its generated base: the base's members under the class's name.

#include "common/reflection/class_desc.h"

namespace network::messages {

template <class T, class Base>
const common::reflection::ClassDesc& HandWrittenDesc(const char* name) {
    static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
        common::reflection::ClassBuilder<T>(name).DataContract().template Base<Base>().Build());
    return desc;
}

}  // namespace network::messages
