#pragma once
// The short names the conformance rows of the service routing classes are
// written with (the sources of conformance_rows.h only).

#include <cstddef>
#include <optional>

#include "network/core/status/request_status_code.h"
#include "network/routing/frame/call_engine.h"

namespace test_kit::routing::rows {

using network::routing::TokenKind;
using Code = network::core::status::RequestStatusCode;
// A row's body count of a call without body.
inline const std::optional<std::size_t> none;
inline constexpr auto B = TokenKind::Bearer;
inline constexpr auto N = TokenKind::None;

}  // namespace test_kit::routing::rows
