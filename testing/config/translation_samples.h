#pragma once
// Translation maps as data-layer tests script them: texts by key and
// language, and the translation document's links of transfer features to
// keys. Without a feature link a feature reads as its display text.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/config/platform/translation.h"
#include "network/config/platform/translation_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/enums/club.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/shared.h"
#include "network/core/messages/shared.h"

namespace test_kit::config {

struct TranslationText {
    std::string key;
    ::Enum::Shared::TranslationLanguage language;
    std::string text;
};

// The map of `texts` (a key's texts in the order given) whose translation
// document links each feature of `featureKeys` and each transaction label of
// `labelKeys` to its key.
inline std::shared_ptr<const ::Config::TranslationMapDataResult> TranslationMap(
    const std::vector<TranslationText>& texts,
    const std::vector<std::pair<::Enum::Services::Club::TransferUpgradeFeature, std::string>>& featureKeys = {},
    const std::vector<std::pair<::Enum::Services::GameAccount::TransactionLabel, std::string>>& labelKeys = {}) {
    std::map<std::string, std::shared_ptr<::Message::Shared::TranslationContent>> contents;
    for (const TranslationText& text : texts) {
        auto& content = contents[text.key];
        if (!content) {
            content = std::make_shared<::Message::Shared::TranslationContent>();
            content->Link = std::make_shared<::Message::Shared::TranslationLink>();
            content->Link->Key = text.key;
            content->Text = std::make_shared<std::vector<::Config::TranslationMapDataResult::LanguageText>>();
        }
        auto languageText = std::make_shared<::Message::Shared::TranslationLanguageText>();
        languageText->Language = text.language;
        languageText->Text = text.text;
        content->Text->push_back(std::move(languageText));
    }
    ::Config::TranslationMapDataResult::Map map(contents.begin(), contents.end());
    auto document = std::make_shared<::Config::TranslationConfigResponse>();
    for (const auto& [feature, key] : featureKeys) {
        auto link = std::make_shared<::Config::TranslatedEnumTransferUpgradeFeature>();
        link->Key = feature;
        link->Value = std::make_shared<::Config::Shared::TranslationLink>();
        link->Value->Key = key;
        document->Enum->TransferUpgradeFeature->TransferUpgradeFeature->push_back(std::move(link));
    }
    for (const auto& [label, key] : labelKeys) {
        auto link = std::make_shared<::Config::TranslatedEnumTransactionLabel>();
        link->Key = label;
        link->Value = std::make_shared<::Config::Shared::TranslationLink>();
        link->Value->Key = key;
        if (!document->Enum->TransactionLabel) {
            document->Enum->TransactionLabel = std::make_shared<::Config::TranslatedEnumTransactionLabelValues>();
        }
        if (!document->Enum->TransactionLabel->TransactionLabel) {
            document->Enum->TransactionLabel->TransactionLabel =
                std::make_shared<std::vector<std::shared_ptr<::Config::TranslatedEnumTransactionLabel>>>();
        }
        document->Enum->TransactionLabel->TransactionLabel->push_back(std::move(link));
    }
    return std::make_shared<const ::Config::TranslationMapDataResult>(
        ::Config::TranslationMapDataResult::Documents(nullptr, ::Config::TranslationConfig::FromResponse(*document)),
        ::Config::PrefixList{""}, std::move(map));
}

}  // namespace test_kit::config
