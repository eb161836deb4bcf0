#pragma once
// For the generator's feature test: the last level of the chain that starts
// in the first feature schema.

#include <cstdint>

#include "network/core/messages/generator_features_chain.h"

namespace Feature::Chain {

class ChainLeaf : public ChainLeafBase {
public:
    std::int32_t Score() const override { return Level * Weight; }

    static const common::reflection::ClassDesc& Desc() {
        static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
            common::reflection::ClassBuilder<ChainLeaf>("ChainLeaf").DataContract().Base<ChainLeafBase>().Build());
        return desc;
    }
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Feature::Chain
