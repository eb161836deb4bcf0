// Reads any text as a status header; what reads must write and read back with the same code.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "network/core/status/request_status.h"

using network::core::status::RequestStatus;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RequestStatus status;
    if (!RequestStatus::TryDeserialize(text, status)) {
        if (status.Code() != RequestStatus().Code() || status.HasValues()) std::abort();
        return 0;
    }
    const std::string written = RequestStatus::Serialize(status);
    RequestStatus again;
    if (!RequestStatus::TryDeserialize(written, again) || again.Code() != status.Code()) std::abort();
    (void)status.ToString();
    return 0;
}
