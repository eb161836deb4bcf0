#pragma once
// For the generator's feature test: the hand-written abstract class over a
// generated abstract one; a class of the second feature schema builds on it.

#include <cstdint>

#include "network/core/messages/generator_features.h"

namespace Feature::Sample {

class ChainRoot : public ChainRootBase {
public:
    // What each class at the end of the chain computes for itself.
    virtual std::int32_t Score() const = 0;

    static const common::reflection::ClassDesc& Desc() {
        static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
            common::reflection::ClassBuilder<ChainRoot>("ChainRoot").DataContract().Base<ChainRootBase>().Build());
        return desc;
    }
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }

protected:
    ChainRoot() = default;
};

}  // namespace Feature::Sample
