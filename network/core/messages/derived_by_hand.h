#pragma once
// For the generator's feature test: the hand-written class over a generated
// abstract one, with a rule of its own.

#include "network/core/messages/generator_features.h"

namespace Feature::Sample {

class DerivedByHand : public AbstractBase {
public:
    bool Validate(const AppendError& appendError) const override {
        bool ok = Count != 13 || network::core::messages::check::Fail(appendError, "DerivedByHand: unlucky");
        return AbstractBase::Validate(appendError) && ok;
    }
    using AbstractBase::Validate;

    static const common::reflection::ClassDesc& Desc() {
        static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
            common::reflection::ClassBuilder<DerivedByHand>("DerivedByHand").DataContract().Base<AbstractBase>().Build());
        return desc;
    }
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Feature::Sample
