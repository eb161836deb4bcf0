#pragma once
// Whether every tracked request has ended and no answer waits for its
// callback: what a test waits for before it looks at a screen.

namespace test_kit::client_data {

bool RequestsIdle();

}  // namespace test_kit::client_data
