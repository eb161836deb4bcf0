#pragma once
// GenericPopupDialogManager: opens the generic popup scene (GENERIC_POPUP)
// with a title, texts and buttons. A SceneSingleton of the base scene's
// managers. Each form builds GenericPopupSettings, puts them in a new
// DataContext under DataContextIdentifiers::GenericPopup::SETTINGS() and
// opens the popup through the transition manager, after closing the top
// popup or every popup as the transition option says.
//
// While it is the instance it binds the status policy's popups: the error
// popup with the policy's two terms, the currency popup for a shortage of
// cash or coins, and for any other refused code the reload popup
// ("error/reload", opened closing every other popup, reloading the scene
// beneath when pressed), and the error popups that take the top popup's
// place, among them the one naming the player under analysis (his last name
// read first). The policy's other hooks stay with the binding it found.
// It also binds the shop purchase's confirmation and its openers of pack
// opening and the inventory.
//
// Main thread only, like every manager.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/upgrades/facility_records.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "network/core/enums/game_account.h"
#include "game/shell/popups/generic_popup_settings.h"
#include "game/services/network/status_policy_hooks.h"
#include "game/services/shop/shop_purchase.h"

namespace game::shell::popups {

using services::network::RequestStatus;

class GenericPopupDialogManager final : public framework::core::singleton::SceneSingleton<GenericPopupDialogManager> {
public:
    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    using FacilityUpgradeDataContainer = client_data::facilities::FacilityUpgradeDataContainer;

    // The terms the forms below show of their own.
    static constexpr const char* OK_TERM = "ok";
    static constexpr const char* YES_TERM = "general/yes";
    static constexpr const char* NO_TERM = "general/no";
    static constexpr const char* RELOAD_TERM = "error/reload";
    static constexpr const char* DEFAULT_ERROR_TITLE = "error/header/something_went_wrong";
    static constexpr const char* DEFAULT_ERROR_TEXT = "error/content/please_try_again";
    static constexpr const char* CURRENCY_CONFIRM_TITLE = "popup/currency/confirm_title";
    static constexpr const char* CURRENCY_CONFIRM_TEXT = "popup/currency/confirm_text";
    static constexpr const char* UPGRADE_CONFIRM_TITLE = "popup/upgrade/confirm_title";
    static constexpr const char* UPGRADE_CONFIRM_TEXT = "popup/upgrade/confirm_text";
    static constexpr const char* UPGRADE_FINISH_TITLE = "popup/upgrade/finish_title";
    static constexpr const char* UPGRADE_FINISH_TEXT = "popup/upgrade/finish_text";
    static constexpr const char* NOT_ENOUGH_CASH_TITLE = "popup/currency/not_enough_cash";
    static constexpr const char* NOT_ENOUGH_COINS_TITLE = "popup/currency/not_enough_coins";
    static constexpr const char* CASH_EXCHANGE_TEXT = "popup/currency/exchange_coins_for_cash";
    static constexpr const char* CASH_SHORTAGE_TEXT = "popup/currency/get_cash_in_shop";
    static constexpr const char* COIN_SHORTAGE_TEXT = "popup/currency/get_coins_in_shop";
    static constexpr const char* SHOP_TERM = "general/shop";
    static constexpr const char* COMMUNITY_TITLE = "popup/community/title";
    static constexpr const char* COMMUNITY_TEXT = "popup/community/text";
    static constexpr const char* CLOSE_TERM = "general/close";
    static constexpr const char* JOIN_TERM = "general/join";
    static constexpr const char* PLAYER_IN_ANALYSIS_TEXT = "error/content/transfer_player_in_analysis";
    // Coins up to this amount are spent without asking.
    static constexpr std::int64_t COIN_CONFIRM_THRESHOLD = 10;
    // The status value of a cash shortage that holds the missing cash.
    static constexpr const char* CURRENCY_AMOUNT_VALUE = "currency_amount";

    // Scene fields, set by the base scene's builder: the headers of the
    // ball and the coin forms.
    PopupTemplate ballHeaderTemplate;
    PopupTemplate coinHeaderTemplate;
    // The community chat's invitation address, an application setting; the
    // invitation offers no "join" without one.
    std::string communityInvitationAddress;

    // The error popup: the title, the text, one "ok" button that closes it
    // and the error colour. Nothing, logged at INFORMATION, while a generic
    // popup that may not be overridden shows.
    void OpenErrorPopup(const std::string& title, const std::string& text,
                        GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The error popup with the default terms.
    void OpenDefaultErrorPopup();
    // The popup with these buttons, in order; a button only runs its
    // callback, so the popup stays open until a callback closes it. Without
    // buttons the popup gets an "ok" button that closes it.
    void OpenGenericPopup(const std::string& title, const std::string& text,
                          std::vector<GenericPopupSettings::ButtonOption> buttons,
                          GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // "general/yes" and "general/no": each closes the popup, and yes then
    // runs `confirm` (the caller does not close it again).
    void OpenGenericConfirmPopup(const std::string& title, const std::string& text, std::function<void()> confirm,
                                 GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // OpenGenericPopup with the ball or the coin header. Without that
    // header's template the popup opens without a header, with a WARNING.
    void OpenGenericBallHeaderPopup(const std::string& title, const std::string& text,
                                    std::vector<GenericPopupSettings::ButtonOption> buttons,
                                    GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    void OpenGenericCoinHeaderPopup(const std::string& title, const std::string& text,
                                    std::vector<GenericPopupSettings::ButtonOption> buttons,
                                    GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The caller's settings header (`settingHeaders`) under the title, the
    // information text unless it is empty, and one `confirmationOption`
    // button in `gradient` that closes the popup and then runs
    // `confirmCallback`. A tap on the background closes it without
    // confirming, as the back key does.
    void OpenSettingsHeaderPopup(const std::string& title, const std::string& confirmationOption,
                                 PopupTemplate settingHeaders, const std::string& informationText,
                                 std::function<void()> confirmCallback, VKDGradient gradient,
                                 GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The caller's settings with this title and text (in place of the
    // settings' own header title and content); without buttons of its own
    // the popup gets an "ok" button that closes it.
    void OpenGenericPopupWithCustomSettings(const std::string& title, const std::string& text,
                                            GenericPopupSettings settings,
                                            GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The header, content and buttons of the settings alone.
    void OpenGenericPopupWithCustomTextAndSettings(GenericPopupSettings settings,
                                                   GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The invitation to the community chat: "general/close", and
    // "general/join", which opens the invitation address on the device; both
    // close the popup.
    void OpenDiscordPopup(GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The status policy's popup for a refused code without a popup of its
    // own: "error/reload" reloads the scene beneath.
    void OpenReloadPopup();

    // Asks the user to confirm spending `amount` of `currency`: the custom
    // title and text (the own terms when empty), "general/no", which closes
    // it, and the price, which closes it and then runs `confirmed`. Coins up
    // to COIN_CONFIRM_THRESHOLD are confirmed at once unless
    // `ignoreThreshold`; cash always asks. Nothing, logged at INFORMATION,
    // while a generic popup that may not be overridden shows.
    void OpenCurrencyConfirmPopup(GameCurrencyType currency, std::int64_t amount, std::function<void()> confirmed,
                                  const std::string& customTitle = {}, const std::string& customText = {},
                                  GenericTransitionOption option = GenericTransitionOption::DEFAULT,
                                  bool ignoreThreshold = false);
    // Confirmations of starting `upgrade` and of finishing the running one at
    // once: "general/no", which closes it, then `priceText` (shown as it
    // is), which closes it and then runs `confirmed`.
    void OpenUpgradeConfirmPopup(const FacilityUpgradeDataContainer& upgrade, const std::string& priceText,
                                 std::function<void()> confirmed);
    void OpenUpgradeFinishConfirmPopup(const FacilityUpgradeDataContainer& upgrade, const std::string& priceText,
                                       std::function<void()> confirmed);
    // The status policy's popup for InsufficientCash and InsufficientCoins.
    // A cash shortage naming the missing cash under CURRENCY_AMOUNT_VALUE
    // (above 0, at most 2^32 - 1) previews its price in coins, then offers
    // "general/no" or that price; paying exchanges the coins for the cash,
    // closes the popup and runs `retry` (may be empty). Any other shortage
    // offers one "general/shop" button, which opens the shop. A refused
    // preview or exchange goes to the status policy (no popup, no retry).
    void OpenCurrencyPopup(const RequestStatus& status, std::function<void()> retry);

    // Whether a generic popup that may not be overridden is on the stack.
    bool IsNonOverridablePopupShown() const;
    // The generic popup scene was switched off: it may be replaced by the
    // next one again. The stack is what IsNonOverridablePopupShown reads,
    // and a closed popup has left it, so nothing of it is kept to clear.
    void OnPopupClosed() {}

protected:
    void Initiated() override;
    void OnDestroyed() override;

private:
    class Hooks;
    class ShopHooks;

    // A button that closes the generic popup on top, then runs `then`.
    static GenericPopupSettings::ButtonOption CloseButton(const std::string& text, std::function<void()> then = {},
                                                          std::optional<VKDGradient> gradient = std::nullopt);
    // The same with a price: a text shown as it is.
    static GenericPopupSettings::ButtonOption PriceButton(const std::string& priceText, std::function<void()> then);
    // "general/no", then the price, which confirms.
    void OpenPriceConfirmPopup(const std::string& title, const std::string& text, const std::string& priceText,
                               std::function<void()> confirmed, GenericTransitionOption option);
    void OpenCashExchangePopup(std::uint32_t cash, std::uint32_t coins, std::function<void()> retry);
    // Nothing, logged, while a popup that may not be overridden shows.
    bool MayOpen(const char* what, const std::string& title) const;
    // The title, the text and the buttons; an "ok" that closes it for none.
    static GenericPopupSettings PopupSettings(const std::string& title, const std::string& text,
                                              std::vector<GenericPopupSettings::ButtonOption> buttons);
    void OpenWithHeader(const PopupTemplate& header, const char* headerName, const std::string& title,
                        const std::string& text, std::vector<GenericPopupSettings::ButtonOption> buttons,
                        GenericTransitionOption option);

    services::network::StatusPolicyHooksScope hooks_;
    services::shop::ShopPurchaseHooksScope shopHooks_;
};

}  // namespace game::shell::popups
