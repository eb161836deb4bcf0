#pragma once
// The client's one translation map, and the language texts are picked in.

#include <atomic>
#include <memory>

#include "network/config/translation/translation_map_data.h"
#include "network/core/enums/shared.h"

namespace client_data::translation {

using Enum::Shared::TranslationLanguage;

class TranslationSettings {
public:
    TranslationSettings() = delete;

    // Written on the main thread, read there and on workers: a body that runs
    // while it changes may pick its texts in either language.
    static TranslationLanguage CurrentLanguage() noexcept { return currentLanguage_.load(std::memory_order_relaxed); }
    static void SetCurrentLanguage(TranslationLanguage language) noexcept {
        currentLanguage_.store(language, std::memory_order_relaxed);
    }

private:
    static inline std::atomic<TranslationLanguage> currentLanguage_{TranslationLanguage::NONE};
};

class TranslationManager {
public:
    using ContentRequest = Config::TranslationMapData::ContentRequest;

    TranslationManager() = delete;

    // Made on first use with the prefix list [""], which covers every key,
    // and kept for the process.
    static Config::TranslationMapData& Translation();

    // The unsent call of the translations under `prefixes` (sent as they
    // are), converted to each entry's content in answer order; an absent
    // entry gives an absent content. A failed call keeps its status and has
    // no contents.
    static std::shared_ptr<ContentRequest> CreateTranslationGetter(const Config::PrefixList& prefixes);
};

}  // namespace client_data::translation
