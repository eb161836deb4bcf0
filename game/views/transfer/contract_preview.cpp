/*
 * Turns the renewal options of an auctioned player into pooled previews and two texts, by checking
 * each option's cost against the balance left after the bid.
 */
#include "game/views/transfer/contract_preview.h"

#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/views/transfer/filter_views.h"

namespace game::views::transfer {

ContractPreviewTexts SetupContractPreview(const client_data::transfer::TransferPlayerDataContainer& auction,
                                          std::int64_t remainingBalance, std::int32_t defaultTransferContractLength,
                                          toolkit::pools::ObjectPool& previewPool) {
    using shell::localization::LocalizationManager;
    using toolkit::basics::StringExtensions;
    // Hands back the previews of an earlier call first, so that a shorter list leaves no old ones
    // showing.
    previewPool.ResetPooledObjects();
    std::int32_t longestAffordable = 0;
    bool lastAffordable = true;
    bool any = false;
    const auto& options = auction.PlayerDetails().ContractExtendOptions();
    if (options) {
        for (const auto& option : *options) {
            const bool affordable = remainingBalance - option.Cost() >= 0;
            // Without a preview object the option isn't shown, but it still counts for the
            // warning.
            if (auto* preview = previewPool.GetPooledObject<ContractPreviewObject>()) {
                preview->Setup(option.Cost(), option.Seasons(), affordable);
            }
            // Later options overwrite earlier ones, so this relies on the options being ordered by
            // rising length. Zero means none was affordable.
            if (affordable) longestAffordable = option.Seasons();
            lastAffordable = affordable;
            any = true;
        }
    }
    ContractPreviewTexts texts;
    texts.contractText = StringExtensions::InsertParameters(LocalizationManager::Term("transfer/included_contract"),
                                                            defaultTransferContractLength);
    // The last option decides. With 500 left and costs of 200, 400 and 900 for 1, 2 and 3 seasons,
    // the warning names 2. No options means no warning.
    if (any && !lastAffordable) {
        texts.warning = longestAffordable != 0
                            ? StringExtensions::InsertParameters(LocalizationManager::Term("transfer/contract_warning"),
                                                                 longestAffordable)
                            : LocalizationManager::Term("transfer/contract_warning_full");
    }
    return texts;
}

}  // namespace game::views::transfer
