// Reads any text as a match document, which holds the start record, both
// sides' team and player records, the result with its reports and the
// simulator address, so most generated readers of these services meet hostile
// input here. A read may fail only with the reader's own errors; what reads
// validates without failing and is written, and that text reads and writes
// back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/messages/match/match_response.h"
#include "platform/errors/errors.h"

namespace {

using common::json::Deserializer;
using common::json::Serializer;
using Message::Services::Match::MatchResponse;

std::shared_ptr<MatchResponse> Read(std::string_view text, bool* refused) {
    try {
        return Deserializer::Deserialize<MatchResponse>(text);
    } catch (const platform::errors::Error&) {
        *refused = true;
        return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool refused = false;
    const auto match = Read(text, &refused);
    if (!match)
        return 0;
    std::string texts;
    (void)match->Validate(texts);
    // Custom writing on and off, and every member.
    (void)Serializer::Serialize(match, {true, false});
    // Numbers may settle one step later (a text can name a number whose own text differs).
    const std::string first = Serializer::Serialize(match);
    const auto again = Read(first, &refused);
    if (!again)
        std::abort();
    const std::string second = Serializer::Serialize(again);
    const auto third = Read(second, &refused);
    if (!third || Serializer::Serialize(third) != second)
        std::abort();
    return 0;
}
