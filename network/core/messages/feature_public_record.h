#pragma once
// For the generator's feature test: a hand-written class whose name is also
// the public name of the generated class it derives from.

#include "network/core/messages/generator_features_chain.h"

namespace Feature::Chain {

class PublicRecord : public PublicRecordBase {
public:
    static const common::reflection::ClassDesc& Desc() {
        static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(common::reflection::ClassBuilder<PublicRecord>("PublicRecord")
                                                              .DataContract()
                                                              .Base<PublicRecordBase>()
                                                              .Build());
        return desc;
    }
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Feature::Chain
