#pragma once
// White-space tests: the runtime's Unicode one, over code points.

namespace platform::text {

// The separators (Zs, Zl, Zp) and the controls U+0009 to U+000D and U+0085.
bool IsUnicodeWhiteSpace(char32_t cp);

}  // namespace platform::text
