/*
 * Turns requests for a dialog into popup settings and hands them to the transition manager, which
 * shows the scene. The dialog forms all end in Open, while the pack, reward and inventory scenes
 * go to the transition manager straight from the hook classes. The one state shared between calls
 * is the transition manager's stack: Open stores the settings in a popup's data context, and
 * IsNonOverridablePopupShown reads them back to decide whether a later popup may appear. Hooks and
 * ShopHooks carry calls from the status policy and the shop to the manager, or on to Next() once
 * the manager is gone. Two orders matter throughout: MayOpen is asked before anything is closed,
 * and a popup is closed before its follow-up action runs.
 */
#include "game/shell/popups/generic_popup_dialog_manager.h"

#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "client_data/player/requests/player_requests.h"
#include "common/logging/logger.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/services/network/status_policy_hooks.h"
#include "engine/device/link_opener.h"
#include "engine/scene/handle.h"

namespace game::shell::popups {

namespace {

using common::logging::Logger;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using game_requests::GameRequests;
using ::network::core::status::RequestStatusCode;
using scenes::TransitionManager;
using screens::rewards_shop_inventory::SeasonPassDetailsWindow;
using services::network::StatusPolicyHooks;
using text::StringUtilities;

GenericPopupSettings::TextContent TextOf(const std::string& text) {
    GenericPopupSettings::TextContent content;
    content.Text = text;
    return content;
}

// Closes the top popup or every popup as `option` says, then opens the
// popup; the transition manager runs the two in that order.
void Open(GenericPopupSettings settings, GenericTransitionOption option) {
    // Without a transition manager the request ends here with a log entry. None of the popup's
    // callbacks will run then, so a caller must not wait for a confirm or a cancel.
    const auto transitions = TransitionManager::Instance();
    if (!transitions) {
        Logger::LogError("Generic Popup - No transition manager to open \"{0}\"", settings.Top.Title);
        return;
    }
    // A stack of one entry counts as having no popup, so nothing is closed then. With three
    // entries, CLOSE_SINGLE asks for one close and CLOSE_ALL for all popups; any other option,
    // DEFAULT included, leaves the stack alone and the new popup goes on top.
    const bool popupOpen = transitions->Stack().size() > 1;
    if (popupOpen && option == GenericTransitionOption::CLOSE_SINGLE) transitions->ClosePopup();
    if (popupOpen && option == GenericTransitionOption::CLOSE_ALL) transitions->CloseAllPopups();
    auto context = std::make_shared<DataContext>();
    // The settings are moved into a context of this popup's own. IsNonOverridablePopupShown looks
    // under this same identifier, so the two must change together.
    context->Add(DataContextIdentifiers::GenericPopup::SETTINGS(), std::move(settings));
    transitions->OpenPopup(SceneType::GENERIC_POPUP, std::move(context));
}

// Closes the generic popup on top, not a popup opened above it meanwhile.
void CloseGenericPopup() {
    if (const auto transitions = TransitionManager::Instance()) transitions->ClosePopup(SceneType::GENERIC_POPUP);
}

// The missing cash of a shortage, when the exchange can buy it: a wrapped
// amount would buy the wrong cash.
std::optional<std::uint32_t> ExchangeableCash(const RequestStatus& status) {
    std::int64_t amount = 0;
    // The tests run from left to right, so the amount is read only for a cash shortage and
    // compared only after it was found. An amount of 4294967295 passes; 4294967296 is refused,
    // since the cast below would turn it into 0, and so are 0 and negative amounts.
    if (status.Code() != RequestStatusCode::InsufficientCash ||
        !status.TryGetValue(GenericPopupDialogManager::CURRENCY_AMOUNT_VALUE, amount) || amount <= 0 ||
        amount > std::int64_t{std::numeric_limits<std::uint32_t>::max()}) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(amount);
}

// Opens `scene` with the cards a pack gave: the pack's GUID as context id.
// False without a transition manager.
bool OpenCardsPopup(SceneType scene, const std::string& packGuid, StatusPolicyHooks::OpenedCards cards, bool noPack,
                    std::optional<SeasonPassDetailsWindow> window = std::nullopt) {
    const auto transitions = TransitionManager::Instance();
    // The false result lets the hooks below fall back to Next() instead of losing the opened
    // cards.
    if (!transitions) return false;
    auto context = std::make_shared<DataContext>(packGuid);
    context->Add(DataContextIdentifiers::PackOpening::ALREADY_OPENED_ITEMS(), std::move(cards));
    context->Add(DataContextIdentifiers::PackOpening::NO_PACK(), noPack);
    // The window is stored only when the caller names one: the reward claim does, pack opening
    // does not.
    if (window) context->Add(DataContextIdentifiers::SeasonPassDetails::WINDOW(), *window);
    transitions->OpenPopup(scene, std::move(context));
    return true;
}

}  // namespace

// The manager's popups for the status policy; the rest stays with the hooks
// bound before.
class GenericPopupDialogManager::Hooks final : public services::network::ForwardingStatusPolicyHooks {
public:
    explicit Hooks(GenericPopupDialogManager& manager) : manager_(manager) {}

    void OpenErrorPopup(std::string_view header, std::string_view content) override {
        // The handle is tested on each call, because the status policy may still hold these hooks
        // when the manager no longer exists. The strings are copied, as the views are only good
        // for the caller's own text.
        if (const auto manager = manager_) {
            manager->OpenErrorPopup(std::string(header), std::string(content));
        } else {
            Next().OpenErrorPopup(header, content);
        }
    }
    void OpenReloadPopup() override {
        if (const auto manager = manager_) {
            manager->OpenReloadPopup();
        } else {
            Next().OpenReloadPopup();
        }
    }
    void OpenErrorPopupInPlace(std::string_view header, std::string_view content) override {
        if (const auto manager = manager_) {
            // CLOSE_SINGLE is what makes this "in place": the top popup goes and the error takes
            // its position. When OpenErrorPopup drops the error because of a popup that may not be
            // overridden, the top popup stays as well.
            manager->OpenErrorPopup(std::string(header), std::string(content), GenericTransitionOption::CLOSE_SINGLE);
        } else {
            Next().OpenErrorPopupInPlace(header, content);
        }
    }
    void OpenPlayerInAnalysisPopup() override {
        if (!manager_) {
            Next().OpenPlayerInAnalysisPopup();
            return;
        }
        // The popup opens only once the name request has answered. The callback captures its own
        // copy of the handle, not this hook object, and tests it again: a manager that went away
        // in the meantime means no popup at all, not a call to Next().
        client_data::player::requests::PlayerRequests::RequestGetCurrentlyAnalysingPlayerLastName(
            [manager = manager_](RequestStatus status, std::optional<std::string> lastName) {
                if (!manager) return;
                // Without the name the popup still says why.
                const std::string name = status.IsSuccess() ? lastName.value_or(std::string()) : std::string();
                // The term is turned into localized text here, before the popup gets it, because
                // the name has to be inserted into the finished sentence. A failed request or a
                // missing name inserts an empty string.
                manager->OpenErrorPopup(DEFAULT_ERROR_TITLE,
                                        toolkit::basics::StringExtensions::InsertParameters(
                                            localization::LocalizationManager::Term(PLAYER_IN_ANALYSIS_TEXT), name),
                                        GenericTransitionOption::CLOSE_SINGLE);
            });
    }
    void OpenCurrencyPopup(const RequestStatus& status, std::function<void()> retry) override {
        if (const auto manager = manager_) {
            manager->OpenCurrencyPopup(status, std::move(retry));
        } else {
            Next().OpenCurrencyPopup(status, std::move(retry));
        }
    }
    void OpenPackOpening(const std::string& packGuid, OpenedCards cards, bool noPack) override {
        // The cards are passed as a copy, not moved, since Next() still needs them if
        // OpenCardsPopup returns false. Only the fallback, which is the last use, may move them.
        if (!manager_ || !OpenCardsPopup(SceneType::PACK_OPENING, packGuid, cards, noPack)) {
            Next().OpenPackOpening(packGuid, std::move(cards), noPack);
        }
    }
    void OpenSeasonPassRewardClaim(const std::string& packGuid, OpenedCards cards, bool noPack) override {
        // Same fallback rule as pack opening, but the season pass scene also needs to be told
        // which of its windows to show.
        if (!manager_ || !OpenCardsPopup(SceneType::SEASON_PASS_DETAILS, packGuid, cards, noPack,
                                         SeasonPassDetailsWindow::REWARD_CLAIM)) {
            Next().OpenSeasonPassRewardClaim(packGuid, std::move(cards), noPack);
        }
    }

private:
    // A handle and not a reference: the hooks are shared objects whose lifetime is not tied to the
    // manager's.
    engine::Handle<GenericPopupDialogManager> manager_;
};

// A shop purchase's confirmation and what it opens afterwards.
class GenericPopupDialogManager::ShopHooks final : public services::shop::ForwardingShopPurchaseHooks {
public:
    explicit ShopHooks(GenericPopupDialogManager& manager) : manager_(manager) {}

    void OpenCurrencyConfirmPopup(GameCurrencyType currency, std::int64_t amount,
                                  std::function<void()> confirmed) override {
        if (const auto manager = manager_) {
            // Passes no custom texts and no ignoreThreshold, so the defaults apply: a small coin
            // purchase is confirmed at once, without a popup.
            manager->OpenCurrencyConfirmPopup(currency, amount, std::move(confirmed));
        } else {
            Next().OpenCurrencyConfirmPopup(currency, amount, std::move(confirmed));
        }
    }
    void OpenPackOpening(const std::string& packGuid, OpenedCards cards) override {
        // This hook receives no noPack value, so a shop purchase passes false.
        if (!manager_ || !OpenCardsPopup(SceneType::PACK_OPENING, packGuid, cards, false)) {
            Next().OpenPackOpening(packGuid, std::move(cards));
        }
    }
    void OpenInventory(const std::string& itemGuid) override {
        const auto transitions = TransitionManager::Instance();
        // Both are needed before the inventory can open here; if either is missing, the earlier
        // binding gets the request. The item's GUID becomes the id of the new context.
        if (!manager_ || !transitions) {
            Next().OpenInventory(itemGuid);
            return;
        }
        transitions->OpenPopup(SceneType::INVENTORY, std::make_shared<DataContext>(itemGuid));
    }

private:
    engine::Handle<GenericPopupDialogManager> manager_;
};

void GenericPopupDialogManager::Initiated() {
    // The scopes are members, so the bindings last until OnDestroyed releases them. Each hook
    // object receives the manager by reference but keeps only a handle to it.
    hooks_.Bind(std::make_shared<Hooks>(*this));
    shopHooks_.Bind(std::make_shared<ShopHooks>(*this));
}

void GenericPopupDialogManager::OnDestroyed() {
    // Released in the reverse order of Initiated and ahead of the base class's own teardown, so
    // the manager's hooks are no longer bound while that runs.
    shopHooks_.Unbind();
    hooks_.Unbind();
    SceneSingleton::OnDestroyed();
}

GenericPopupSettings::ButtonOption GenericPopupDialogManager::CloseButton(const std::string& text,
                                                                          std::function<void()> then,
                                                                          std::optional<VKDGradient> gradient) {
    // The popup is closed before `then` runs. In the other order, a generic popup opened by `then`
    // would be on top and would be the one closed. An empty `then` is skipped, because calling an
    // empty std::function throws.
    return {text, gradient, [then = std::move(then)] {
                CloseGenericPopup();
                if (then) then();
            }};
}

GenericPopupSettings GenericPopupDialogManager::PopupSettings(const std::string& title, const std::string& text,
                                                              std::vector<GenericPopupSettings::ButtonOption> buttons) {
    // Fields not set here, such as Overridable and the header's template, keep their defaults;
    // OpenWithHeader adds its template to the result afterwards.
    GenericPopupSettings settings;
    settings.Top.Title = title;
    settings.Content.emplace_back(TextOf(text));
    settings.Buttons = std::move(buttons);
    // A plain popup still has a way out.
    if (settings.Buttons.empty()) settings.Buttons.push_back(CloseButton(OK_TERM));
    return settings;
}

GenericPopupSettings::ButtonOption GenericPopupDialogManager::PriceButton(const std::string& priceText,
                                                                          std::function<void()> then) {
    GenericPopupSettings::ButtonOption button = CloseButton(priceText, std::move(then));
    // The price is finished text, not a term to look up, and CloseButton leaves this flag at its
    // default.
    button.IsTerm = false;
    return button;
}

// The title serves only the log entry. A form that uses this check must call it before Open,
// because closing popups there could remove the very popup that is being protected.
bool GenericPopupDialogManager::MayOpen(const char* what, const std::string& title) const {
    if (!IsNonOverridablePopupShown()) return true;
    Logger::LogInfo("Generic Popup - {0} \"{1}\" dropped: a popup that may not be overridden shows", what, title);
    return false;
}

// Looks through the whole stack, not just its top, so a protected popup counts even with another
// scene above it. Entries of other scene types, without a context or without stored settings are
// passed over. Without a transition manager the answer is false, and the error is then logged by
// Open.
bool GenericPopupDialogManager::IsNonOverridablePopupShown() const {
    const auto transitions = TransitionManager::Instance();
    if (!transitions) return false;
    for (const TransitionManager::StackEntry& entry : transitions->Stack()) {
        if (entry.sceneType != SceneType::GENERIC_POPUP || entry.dataContext == nullptr) continue;
        GenericPopupSettings settings;
        if (entry.dataContext->TryGet(DataContextIdentifiers::GenericPopup::SETTINGS(), settings) &&
            !settings.Overridable) {
            return true;
        }
    }
    return false;
}

void GenericPopupDialogManager::OpenErrorPopup(const std::string& title, const std::string& text,
                                               GenericTransitionOption option) {
    // Title and text are joined so that the log's surrounding quotes fit both: title A and text B
    // are logged as "A" / "B".
    if (!MayOpen("Error popup", title + "\" / \"" + text)) return;
    GenericPopupSettings settings;
    settings.Top.Title = title;
    settings.Top.Gradient = toolkit::color::ColorDefinitions::GenericPopupErrorGradient;
    settings.Content.emplace_back(TextOf(text));
    settings.Buttons.push_back(CloseButton(OK_TERM));
    Open(std::move(settings), option);
}

void GenericPopupDialogManager::OpenDefaultErrorPopup() {
    OpenErrorPopup(DEFAULT_ERROR_TITLE, DEFAULT_ERROR_TEXT);
}

void GenericPopupDialogManager::OpenGenericPopup(const std::string& title, const std::string& text,
                                                 std::vector<GenericPopupSettings::ButtonOption> buttons,
                                                 GenericTransitionOption option) {
    // Does not ask MayOpen itself. The currency forms that end here ask it first, with a title and
    // a label for the log.
    Open(PopupSettings(title, text, std::move(buttons)), option);
}

void GenericPopupDialogManager::OpenDiscordPopup(GenericTransitionOption option) {
    std::vector<GenericPopupSettings::ButtonOption> buttons{CloseButton(CLOSE_TERM)};
    if (!communityInvitationAddress.empty()) {
        // The address is copied into the button, so a press does not depend on the manager still
        // existing or on the field staying unchanged.
        buttons.push_back(CloseButton(JOIN_TERM, [address = communityInvitationAddress] {
            engine::CurrentLinkOpener()->OpenUrl(address);
        }));
    }
    OpenGenericPopup(COMMUNITY_TITLE, COMMUNITY_TEXT, std::move(buttons), option);
}

void GenericPopupDialogManager::OpenGenericConfirmPopup(const std::string& title, const std::string& text,
                                                        std::function<void()> confirm,
                                                        GenericTransitionOption option) {
    // Yes comes first here, whereas the price confirmation puts "no" first. Both buttons close the
    // popup, but only the first carries a callback, so declining tells the caller nothing.
    Open(PopupSettings(title, text, {CloseButton(YES_TERM, std::move(confirm)), CloseButton(NO_TERM)}), option);
}

void GenericPopupDialogManager::OpenWithHeader(const PopupTemplate& header, const char* headerName,
                                               const std::string& title, const std::string& text,
                                               std::vector<GenericPopupSettings::ButtonOption> buttons,
                                               GenericTransitionOption option) {
    GenericPopupSettings settings = PopupSettings(title, text, std::move(buttons));
    // A missing template costs only the header: the popup still opens with its text and buttons,
    // so the player is not left without the choice.
    if (header) {
        settings.Top.Template = header;
    } else {
        Logger::LogWarning("Generic Popup - No {0} header template: \"{1}\" opens without a header", headerName, title);
    }
    Open(std::move(settings), option);
}

void GenericPopupDialogManager::OpenGenericBallHeaderPopup(const std::string& title, const std::string& text,
                                                           std::vector<GenericPopupSettings::ButtonOption> buttons,
                                                           GenericTransitionOption option) {
    OpenWithHeader(ballHeaderTemplate, "ball", title, text, std::move(buttons), option);
}

void GenericPopupDialogManager::OpenGenericCoinHeaderPopup(const std::string& title, const std::string& text,
                                                           std::vector<GenericPopupSettings::ButtonOption> buttons,
                                                           GenericTransitionOption option) {
    OpenWithHeader(coinHeaderTemplate, "coin", title, text, std::move(buttons), option);
}

void GenericPopupDialogManager::OpenSettingsHeaderPopup(const std::string& title, const std::string& confirmationOption,
                                                        PopupTemplate settingHeaders, const std::string& informationText,
                                                        std::function<void()> confirmCallback, VKDGradient gradient,
                                                        GenericTransitionOption option) {
    GenericPopupSettings settings;
    settings.Top.Title = title;
    settings.Top.Template = std::move(settingHeaders);
    if (!informationText.empty()) settings.Content.emplace_back(TextOf(informationText));
    // The background handler set below closes the popup without touching `confirmCallback`, so
    // this button is the only way to the confirmation.
    settings.Buttons.push_back(CloseButton(confirmationOption, std::move(confirmCallback), gradient));
    // A log-out or an account deletion can always be backed out of.
    settings.OnBackgroundClicked = CloseGenericPopup;
    Open(std::move(settings), option);
}

void GenericPopupDialogManager::OpenGenericPopupWithCustomSettings(const std::string& title, const std::string& text,
                                                                   GenericPopupSettings settings,
                                                                   GenericTransitionOption option) {
    settings.Top.Title = title;
    // Assigning replaces all content the caller's settings held, where emplace_back would add to
    // it. Everything else, such as the gradient, the template and Overridable, stays as the caller
    // set it.
    settings.Content = {TextOf(text)};
    if (settings.Buttons.empty()) settings.Buttons.push_back(CloseButton(OK_TERM));
    Open(std::move(settings), option);
}

void GenericPopupDialogManager::OpenGenericPopupWithCustomTextAndSettings(GenericPopupSettings settings,
                                                                          GenericTransitionOption option) {
    // The settings go through unchanged and no "ok" button is added, so the caller has to supply
    // the buttons and the callbacks that close the popup.
    Open(std::move(settings), option);
}

void GenericPopupDialogManager::OpenReloadPopup() {
    // The popup goes first, so the reload reaches the scene beneath.
    GenericPopupSettings::ButtonOption reload = CloseButton(RELOAD_TERM, [] {
        // The transition manager is looked up when the button is pressed, not when the popup is
        // built, and nothing happens if it is gone by then.
        if (const auto transitions = TransitionManager::Instance()) transitions->ReloadScene(false);
    });
    // CLOSE_ALL clears the popups already open, so that after this one closes the reload does not
    // meet another popup above the scene.
    OpenGenericPopup(DEFAULT_ERROR_TITLE, DEFAULT_ERROR_TEXT, {std::move(reload)}, GenericTransitionOption::CLOSE_ALL);
}


void GenericPopupDialogManager::OpenPriceConfirmPopup(const std::string& title, const std::string& text,
                                                      const std::string& priceText, std::function<void()> confirmed,
                                                      GenericTransitionOption option) {
    // Shared by the currency and both upgrade confirmations. The price itself is the confirming
    // button, and its text is shown exactly as passed in.
    Open(PopupSettings(title, text, {CloseButton(NO_TERM), PriceButton(priceText, std::move(confirmed))}), option);
}

void GenericPopupDialogManager::OpenCurrencyConfirmPopup(GameCurrencyType currency, std::int64_t amount,
                                                         std::function<void()> confirmed,
                                                         const std::string& customTitle,
                                                         const std::string& customText,
                                                         GenericTransitionOption option, bool ignoreThreshold) {
    const std::string title = customTitle.empty() ? CURRENCY_CONFIRM_TITLE : customTitle;
    // Comes before the threshold test on purpose of order: while a protected popup shows, even a
    // small coin amount is dropped and `confirmed` does not run.
    if (!MayOpen("Currency confirmation", title)) return;
    // With the threshold at 10, 10 coins run `confirmed` at once and 11 open the popup. One unit
    // of cash opens it too, as do 10 coins with `ignoreThreshold`. In the immediate case the
    // callback runs inside this call, before it returns to the caller.
    if (currency != GameCurrencyType::CASH && amount <= COIN_CONFIRM_THRESHOLD && !ignoreThreshold) {
        if (confirmed) confirmed();
        return;
    }
    OpenPriceConfirmPopup(title, customText.empty() ? CURRENCY_CONFIRM_TEXT : customText,
                          StringUtilities::GetCurrencyString(currency, amount), std::move(confirmed), option);
}

void GenericPopupDialogManager::OpenUpgradeConfirmPopup(const FacilityUpgradeDataContainer& /*upgrade*/,
                                                        const std::string& priceText,
                                                        std::function<void()> confirmed) {
    // DEFAULT closes nothing first, so the confirmation lies on top of whatever popup the upgrade
    // was started from.
    OpenPriceConfirmPopup(UPGRADE_CONFIRM_TITLE, UPGRADE_CONFIRM_TEXT, priceText, std::move(confirmed),
                          GenericTransitionOption::DEFAULT);
}

void GenericPopupDialogManager::OpenUpgradeFinishConfirmPopup(const FacilityUpgradeDataContainer& /*upgrade*/,
                                                              const std::string& priceText,
                                                              std::function<void()> confirmed) {
    OpenPriceConfirmPopup(UPGRADE_FINISH_TITLE, UPGRADE_FINISH_TEXT, priceText, std::move(confirmed),
                          GenericTransitionOption::DEFAULT);
}

void GenericPopupDialogManager::OpenCurrencyPopup(const RequestStatus& status, std::function<void()> retry) {
    // Chooses between two routes. A cash shortage of 250 goes on to the price preview; one with an
    // amount of 0, or with none, ends at the shop popup, as does every coin shortage.
    const std::optional<std::uint32_t> cash = ExchangeableCash(status);
    if (!cash) {
        // Any code other than InsufficientCoins gets the cash title and text. `retry` is not used
        // on this route: the player is sent to the shop and has to start the purchase again.
        const bool coins = status.Code() == RequestStatusCode::InsufficientCoins;
        const std::string title = coins ? NOT_ENOUGH_COINS_TITLE : NOT_ENOUGH_CASH_TITLE;
        if (!MayOpen("Currency popup", title)) return;
        OpenGenericPopup(title, coins ? COIN_SHORTAGE_TEXT : CASH_SHORTAGE_TEXT, {CloseButton(SHOP_TERM, [] {
                             if (const auto transitions = TransitionManager::Instance())
                                 transitions->TransitionToScene(SceneType::SHOP);
                         })});
        return;
    }
    // The popup waits for the quoted price, so MayOpen is left to OpenCashExchangePopup, which
    // sees the stack as it is when the answer arrives. The callback holds the amount by value and
    // the manager by handle, since this call may have returned by then. It is mutable so that
    // `retry` can be moved out, which makes it good for one run only.
    GameRequests::Current()->RequestPreviewCoinToCash(
        *cash, [self = engine::Handle<GenericPopupDialogManager>(*this), cash = *cash,
                retry = std::move(retry)](RequestStatus preview, std::uint32_t coins) mutable {
            // A false result means the status policy has taken over the refusal, so no exchange is
            // offered.
            if (!framework::core::status_policy::HandleRequestStatus(preview, {})) return;
            if (const auto manager = self) manager->OpenCashExchangePopup(cash, coins, std::move(retry));
        });
}

void GenericPopupDialogManager::OpenCashExchangePopup(std::uint32_t cash, std::uint32_t coins,
                                                      std::function<void()> retry) {
    if (!MayOpen("Currency popup", NOT_ENOUGH_CASH_TITLE)) return;
    // One exchange per popup, however often the price is pressed meanwhile.
    auto sent = std::make_shared<bool>(false);
    // Built without a follow-up, since the callback is replaced below. PriceButton still supplies
    // the price as plain text.
    GenericPopupSettings::ButtonOption pay = PriceButton(
        StringUtilities::GetCurrencyString(GameCurrencyType::COIN, coins), {});
    // Unlike the usual price button, this one does not close the popup when pressed; it stays open
    // until the exchange has answered. The request carries both figures the player saw: for 250
    // cash quoted at 1000 coins, the button shows 1000 and the request sends 250 and 1000.
    pay.Callback = [cash, coins, sent, retry = std::move(retry)] {
        if (*sent) return;
        *sent = true;
        GameRequests::Current()->RequestExchangeCoinToCash(cash, coins, [retry](RequestStatus exchange) {
            // Closed before the status is handled: if the policy opens an error popup for a
            // refusal, a later close would hit that one instead. It also leaves the stack clear of
            // this popup before `retry` repeats the purchase.
            CloseGenericPopup();
            if (!framework::core::status_policy::HandleRequestStatus(exchange, {})) return;
            // Reached only after a successful exchange, when the missing cash has been bought. An
            // empty `retry` is allowed and simply ends the flow here.
            if (retry) retry();
        });
    };
    OpenGenericPopup(NOT_ENOUGH_CASH_TITLE, CASH_EXCHANGE_TEXT, {CloseButton(NO_TERM), std::move(pay)});
}

}  // namespace game::shell::popups
