// SerializeEnum takes enumerations only: an integer does not compile.

#include <cstdint>

#include "live_match/serialization/serialization.h"

using live_match::serialization::Serialization;
using live_match::serialization::Stream;

// A scoped enumeration with a fixed underlying type is the accepted case.
enum class Kind : std::int32_t { A = 0 };

bool Enumeration(Stream& stream) {
    Kind kind = Kind::A;
    return Serialization::SerializeEnum(stream, kind);
}

#ifdef KLD_COMPILE_FAILURE
// Compiled only with KLD_COMPILE_FAILURE defined; the call below must then stop the build.
bool Integer(Stream& stream) {
    int number = 0;
    return Serialization::SerializeEnum(stream, number);
}
#endif
