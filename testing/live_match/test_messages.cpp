#include "testing/live_match/test_messages.h"

#include "live_match/serialization/serialization.h"

namespace test_kit::live_match {

using ::live_match::serialization::Serialization;

bool CodeMessage::Serialize(::live_match::serialization::Stream& stream) {
    return Serialization::SerializeInt32(stream, code);
}

bool FlagMessage::Serialize(::live_match::serialization::Stream& stream) {
    return Serialization::SerializeBool(stream, flag);
}

bool TextMessage::Serialize(::live_match::serialization::Stream& stream) {
    return Serialization::SerializeString(stream, text);
}

}  // namespace test_kit::live_match
