// A view of a temporary EnumText would dangle (its digits live in the
// temporary): taking one does not compile, from an lvalue it does.

#include <string>
#include <string_view>

#include "network/core/enums/enum_text.h"

using network::core::enums::EnumText;

std::string Kept() {
    const EnumText text = EnumText::Number(705);
    const std::string_view view = text;
    return std::string(view) + std::string(text.View()) + EnumText::Number(1).ToString();
}

#ifdef KLD_COMPILE_FAILURE
std::string_view Dangling() {
    const std::string_view view = EnumText::Number(705);
    return view;
}
#endif
