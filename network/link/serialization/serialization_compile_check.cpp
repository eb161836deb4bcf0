// SerializeEnum takes enumerations only: an integer does not compile.

#include <cstdint>

#include "network/link/serialization/serialization.h"

using network::link::serialization::Serialization;
using network::link::serialization::Stream;

enum class Kind : std::int32_t { A = 0 };

bool Enumeration(Stream& stream) {
    Kind kind = Kind::A;
    return Serialization::SerializeEnum(stream, kind);
}

#ifdef KLD_COMPILE_FAILURE
bool Integer(Stream& stream) {
    int number = 0;
    return Serialization::SerializeEnum(stream, number);
}
#endif
