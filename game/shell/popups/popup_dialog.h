#pragma once
// PopupDialog: the dialog frame of a popup whose background closes it. A
// tap on the background button and BackgroundClicked close the popup
// through the frame's PopupPanel, with its rule: only the frame's own popup,
// and only while it is on top. Without a panel nothing closes.
//
// Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/shell/popups/popup_panel.h"

namespace game::shell::popups {

class PopupDialog final : public engine::Component {
public:
    // Scene fields, bound when the dialog starts.
    engine::Handle<PopupPanel> panel;
    engine::Handle<engine::Button> backgroundButton;

    void BackgroundClicked();

protected:
    void OnStart() override;
};

}  // namespace game::shell::popups
