#pragma once
// LocalizedTermText: a text label showing a term in the current language,
// its placeholder filled with a parameter, and a suffix behind it. The text is looked up when the
// component is enabled and again whenever the language changes, the
// parameter inserted each time, so a filled text never falls back to the
// bare term.
//
// Main thread only.

#include <optional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"

namespace game::shell::localization {

class LocalizedTermText final : public engine::CopyableComponent<LocalizedTermText> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> label;
    std::string term;

    const std::optional<std::string>& Parameter() const noexcept { return parameter_; }
    // Inserts `parameter` now and after every later look-up; none removes
    // the placeholder.
    void SetParameter(std::optional<std::string> parameter);
    const std::string& Suffix() const noexcept { return suffix_; }
    // Shown behind the term's text now and after every later look-up.
    void SetSuffix(std::string suffix);
    void Localize();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::optional<std::string> parameter_;
    std::string suffix_;
    bool subscribed_ = false;
};

}  // namespace game::shell::localization
