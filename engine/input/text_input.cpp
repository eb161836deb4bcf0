#include "engine/input/text_input.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "engine/input/pointer_input.h"
#include "platform/text/utf.h"

namespace engine {

namespace {

// Whether the object has a component of kind T that is active in the scene
// (or, for `enabledOnly`, merely enabled).
template <class T>
bool Carries(const SceneObject& object, bool enabledOnly = false) {
    bool found = false;
    object.ForEachComponent<Component>([&found, enabledOnly](const Component& component) {
        if (found || dynamic_cast<const T*>(&component) == nullptr) return;
        found = enabledOnly ? component.IsEnabled() : component.IsActiveInScene();
    });
    return found;
}

bool HasActiveHandler(const SceneObject& object) { return Carries<TextInputHandler>(object); }

// Calls `call` on the object's handlers (active ones only unless `all`);
// one that throws is logged, without what was typed, and the others still run.
template <class F>
void Send(SceneObject* target, const char* event, bool all, F&& call) {
    if (target == nullptr || target->IsDestroyed()) return;
    // Held while the handlers run: one may destroy its object or a sibling.
    std::vector<std::shared_ptr<Component>> components;
    target->ForEachComponent<Component>([&components](Component& c) { components.push_back(SharedFrom(c)); });
    for (const std::shared_ptr<Component>& component : components) {
        auto* handler = dynamic_cast<TextInputHandler*>(component.get());
        if (handler == nullptr || component->IsDestroyed() || (!all && !component->IsActiveInScene())) continue;
        try {
            call(*handler);
        } catch (...) {
            common::logging::Logger::LogException(std::current_exception(), component->DescribeForLog(),
                                                  common::logging::LogLevel::ERROR, event);
        }
    }
}

// The typed text without control characters (line breaks come as submits),
// malformed bytes replaced.
std::string Printable(std::string_view utf8) {
    const std::string valid = platform::text::ToValidUtf8(utf8);
    std::string printable;
    printable.reserve(valid.size());
    for (char c : valid) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) printable.push_back(c);
    }
    return printable;
}

}  // namespace

TextInput::TextInput(Engine& engine) : engine_(engine), pointer_(PointerInput::Of(engine)) {
    pressToken_ = pointer_.Pressed().Add([this](SceneObject* hit) { Pressed(hit); });
    source_ = dynamic_cast<TextSource*>(&engine_.Loop().Backend());
    if (source_ != nullptr) {
        source_->SetTextListener(this);
        source_->SetTextInputActive(false);
    }
    engine_.Loop().Attach(*this);
}

TextInput::~TextInput() {
    engine_.Loop().Detach(*this);
    if (source_ != nullptr) {
        source_->SetTextInputActive(false);
        source_->SetTextListener(nullptr);
    }
    pointer_.Pressed().Remove(pressToken_);
}

void TextInput::Pressed(SceneObject* hit) {
    for (SceneObject* at = hit; at != nullptr; at = at->Parent()) {
        if (HasActiveHandler(*at)) {
            SetFocus(at);
            return;
        }
    }
    for (SceneObject* at = hit; at != nullptr; at = at->Parent()) {
        if (Carries<TextFocusKeeper>(*at, true)) return;
    }
    ClearFocus();
}

void TextInput::SetFocus(SceneObject* object) {
    engine_.Loop().CheckThread("TextInput::SetFocus");
    if (object != nullptr && (object->IsDestroyed() || !HasActiveHandler(*object))) object = nullptr;
    SceneObject* previous = focused_.Get();
    if (previous == object) {
        UpdateBackend();
        return;
    }
    // Set before the handlers hear of it: they may move the focus again.
    focused_ = object != nullptr ? Handle<SceneObject>(*object) : Handle<SceneObject>();
    Send(previous, "FocusLost", true, [](TextInputHandler& h) { h.OnFocusLost(); });
    if (object != nullptr && focused_.Get() == object) {
        Send(object, "FocusGained", false, [](TextInputHandler& h) { h.OnFocusGained(); });
    }
    UpdateBackend();
}

void TextInput::CheckFocus() {
    SceneObject* focused = focused_.Get();
    if (focused == nullptr) {
        focused_.Reset();
    } else if (!HasActiveHandler(*focused)) {
        ClearFocus();
    }
    UpdateBackend();
}

void TextInput::OnFrameEnd() { CheckFocus(); }

void TextInput::UpdateBackend() {
    const bool active = focused_.Get() != nullptr;
    if (source_ == nullptr || active == backendActive_) return;
    backendActive_ = active;
    source_->SetTextInputActive(active);
}

void TextInput::TextTyped(std::string_view utf8) {
    CheckFocus();
    SceneObject* focused = focused_.Get();
    if (focused == nullptr) return;
    const std::string text = Printable(utf8);
    if (text.empty()) return;
    Send(focused, "TextTyped", false, [&text](TextInputHandler& h) { h.OnTextTyped(text); });
}

void TextInput::KeyPressed(TextKey key) {
    CheckFocus();
    SceneObject* focused = focused_.Get();
    if (focused == nullptr) return;
    switch (key) {
        case TextKey::BACKSPACE:
            Send(focused, "Backspace", false, [](TextInputHandler& h) { h.OnBackspace(); });
            return;
        case TextKey::SUBMIT:
            Send(focused, "Submit", false, [](TextInputHandler& h) { h.OnSubmit(); });
            return;
        case TextKey::CANCEL:
            Send(focused, "Cancel", false, [](TextInputHandler& h) { h.OnCancel(); });
            return;
    }
}

}  // namespace engine
