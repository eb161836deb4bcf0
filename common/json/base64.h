#pragma once
// Forwards to the shared codec in platform/text for the files that still
// include it from here; new code includes "platform/text/base64.h".

#include "platform/text/base64.h"

namespace common::json {

using platform::text::AppendBase64;
using platform::text::DecodeBase64;
using platform::text::EncodeBase64;

}  // namespace common::json
