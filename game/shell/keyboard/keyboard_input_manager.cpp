/*
 * Opens the bound on-screen keyboard for one request at a time and passes the confirmed text to
 * the caller's callback, unless a scene transition starts first. Each request gets a number, and
 * Answered accepts only the current one. It then posts the callback to the loop's queue along with
 * the transition count, so a transition that starts before the callback runs still cancels it.
 */
#include "game/shell/keyboard/keyboard_input_manager.h"

#include <utility>

#include "common/logging/logger.h"
#include "engine/loop/frame_loop.h"
#include "platform/text/utf.h"

namespace game::shell::keyboard {

using common::logging::Logger;

void KeyboardInputManager::Open(std::string defaultText, std::string placeholder, InputCallback inputCallback,
                                KeyboardType type, bool autoCorrection, bool multiline, int characterLimit) {
    Loop().CheckThread("KeyboardInputManager::Open");
    // A second request is ignored while one is open, and its callback is never called.
    if (open_) return;
    std::shared_ptr<OnScreenKeyboard> keyboard = OnScreenKeyboardBinding::Get();
    if (!keyboard) {
        Logger::LogWarning("Keyboard Input Manager - no on-screen keyboard is bound; not opened");
        return;
    }
    WatchTransitions();
    KeyboardOptions options;
    options.defaultText = std::move(defaultText);
    options.placeholder = std::move(placeholder);
    options.type = type == KeyboardType::SEARCH ? KeyboardType::SEARCH : KeyboardType::DEFAULT;
    options.autoCorrection = autoCorrection;
    options.multiline = multiline;
    options.characterLimit = characterLimit > 0 ? characterLimit : 0;
    // The local pointer is kept as well, because an answer given inside the call below resets
    // keyboard_ while the keyboard is still running.
    keyboard_ = keyboard;
    callback_ = std::move(inputCallback);
    characterLimit_ = options.characterLimit;
    open_ = true;
    // If a transition ended request 1 and request 2 is open, a late answer carrying 1 does not
    // match and cannot end request 2.
    const std::uint64_t opening = ++opening_;
    // Open before the call: the keyboard may answer inside it.
    keyboard->Open(std::move(options),
                   [self = engine::Handle<KeyboardInputManager>(*this), opening](std::optional<std::string> text) {
                       if (KeyboardInputManager* manager = self.Get()) manager->Answered(opening, std::move(text));
                   });
}

void KeyboardInputManager::Answered(std::uint64_t opening, std::optional<std::string> text) {
    if (!open_ || opening != opening_) return;
    open_ = false;
    keyboard_.reset();
    InputCallback callback = std::move(callback_);
    callback_ = nullptr;
    // A cancel ends the request without a callback, while a confirmed empty text still gets one.
    if (!text || !callback) return;
    // The limit is applied again here, whatever the keyboard did; resize counts bytes, so it takes
    // the byte size of the allowed prefix.
    if (characterLimit_ > 0) text->resize(platform::text::Utf16Prefix(*text, std::size_t(characterLimit_)).size());
    Loop().Queue().Post([self = engine::Handle<KeyboardInputManager>(*this), transitions = transitions_,
                         callback = std::move(callback), text = std::move(*text)] {
        KeyboardInputManager* manager = self.Get();
        if (manager == nullptr || manager->transitions_ != transitions) return;
        callback(text);
    });
}

void KeyboardInputManager::WatchTransitions() {
    const engine::Handle<scenes::TransitionManager> transitions = scenes::TransitionManager::Instance();
    // Checked on each Open, as the instance may have changed; subscribing twice to the same one
    // would count its transitions double.
    if (transitions.IsEmpty() || transitions == watched_) return;
    if (scenes::TransitionManager* old = watched_.Get()) old->TransitionStarted().Remove(watchToken_);
    watched_ = transitions;
    watchToken_ = transitions->TransitionStarted().Add([self = engine::Handle<KeyboardInputManager>(*this)] {
        if (KeyboardInputManager* manager = self.Get()) manager->TransitionStarted();
    });
}

void KeyboardInputManager::TransitionStarted() {
    // Counted even when nothing is open, since an answered callback may still be waiting in the
    // queue.
    ++transitions_;
    if (!open_) return;
    // Cleared before Close, so an answer given from inside that call is dropped.
    open_ = false;
    callback_ = nullptr;
    std::shared_ptr<OnScreenKeyboard> keyboard = std::move(keyboard_);
    if (keyboard) keyboard->Close();
}

void KeyboardInputManager::OnDestroyed() {
    if (scenes::TransitionManager* transitions = watched_.Get()) transitions->TransitionStarted().Remove(watchToken_);
    watched_.Reset();
    if (open_) {
        open_ = false;
        callback_ = nullptr;
        if (keyboard_) keyboard_->Close();
    }
    keyboard_.reset();
    SceneSingleton::OnDestroyed();
}

}  // namespace game::shell::keyboard
