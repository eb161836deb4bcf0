// The hand-written part of a generated class of the feature test.
#include "network/core/messages/generator_features.h"

namespace Feature::Sample {

void Hooked::InitializeDefaults() {
    Stamp = platform::time::DateTime::UnixEpoch();
}

}  // namespace Feature::Sample
