/*
 * Turns a click on the dialog's background into a press of its panel's close button; without a
 * button or panel nothing happens.
 */
#include "game/shell/popups/popup_dialog.h"

#include "game/toolkit/basics/ui_event_extensions.h"

namespace game::shell::popups {

void PopupDialog::OnStart() {
    engine::Button* background = backgroundButton.Get();
    if (background == nullptr) return;
    // Captures a handle instead of this, so a click that finds the dialog gone does nothing.
    toolkit::basics::UiEventExtensions::RefreshListener(
        background->OnClick(), [self = engine::Handle<PopupDialog>(*this)] {
            if (PopupDialog* dialog = self.Get()) dialog->BackgroundClicked();
        });
}

void PopupDialog::BackgroundClicked() {
    if (PopupPanel* frame = panel.Get()) frame->CloseButtonPressed();
}

}  // namespace game::shell::popups
