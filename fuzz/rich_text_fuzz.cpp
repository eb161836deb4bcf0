// Parses any bytes as rich text and lays the runs out with and without a
// wrap width: nothing fails, and the runs never hold more text than the
// input (markup is only ever dropped, bytes are copied unchanged).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/widgets/rich_text.h"
#include "engine/widgets/text_layout.h"
#include "engine/widgets/text_measurer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<RichTextRun> runs = ParseRichText(text);
    std::size_t kept = 0;
    for (const RichTextRun& run : runs) kept += run.text.size();
    if (kept > size) std::abort();
    const HeadlessTextMeasurer measurer;
    const FontStyle font;
    const TextBlock unwrapped = LayOutText(runs, font, measurer);
    const TextBlock wrapped = LayOutText(runs, font, measurer, 50.0F);
    if (wrapped.height < unwrapped.height) std::abort();
    return 0;
}
