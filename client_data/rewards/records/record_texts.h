#pragma once
// The text of a configuration's translation link in the current interface
// language, as the reward records show it.

#include <memory>
#include <string>
#include <string_view>

#include "client_data/translation/translation_manager.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/config/values/shared_values.h"

namespace client_data::rewards::records {

// "" for an absent map, link, key or text.
inline std::string TranslatedText(const std::shared_ptr<const ::Config::TranslationMapDataResult>& translation,
                                  const std::shared_ptr<::Config::Shared::TranslationLink>& link) {
    if (!translation) return {};
    ::Config::TranslationMapDataResult::Key key;
    if (link && link->Key) key = std::string_view(*link->Key);
    return translation->GetTextSafe(key, translation::TranslationSettings::CurrentLanguage());
}

}  // namespace client_data::rewards::records
