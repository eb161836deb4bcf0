#pragma once
// The two-button alert drawn by the engine, for platforms without a native
// one that leaves the frame loop running (a blocking message box would stop
// the frames, and with them the data layer's pump).
//
// EngineAlert is a component on a long-lived object (the managers' object
// of the base scene, so screen changes leave the alert alone). An alert is a
// root of that object's scene with a canvas above every screen
// (SORT_ORDER): a dimming panel over the whole canvas that takes every
// pointer press, and a box with the title, the message and the positive and
// negative buttons. One alert shows at a time; later ones wait in order. A
// button press closes it and answers on the main thread; Dismiss, the
// backend's back request (Escape) and the component's end close it without
// an answer.
//
//   auto alert = managers.AddComponent<EngineAlert>();
//   AlertPresenterBinding::Bind(alert->Presenter());
//
// Main thread only.

#include <deque>
#include <memory>
#include <utility>

#include "engine/device/alert.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/signal.h"

namespace engine {

class EngineAlert final : public Component {
public:
    static constexpr int SORT_ORDER = 30000;

    // A presenter that shows its alerts here while this component lives
    // and drops them, with a WARNING, once it is gone.
    std::shared_ptr<AlertPresenter> Presenter();

    void Show(AlertRequest request, AlertPresenter::Answer answer);
    bool IsShowing() const noexcept { return !root_.IsEmpty(); }
    // Alerts waiting behind the one shown.
    std::size_t QueuedCount() const noexcept { return queue_.size(); }
    // The alert's root while one shows ("Alert", with "Blocker" and
    // "Box/Title", "Box/Message", "Box/Positive", "Box/Negative").
    SceneObject* Root() const noexcept { return root_.Get(); }

    // Closes the alert shown without an answer (the platform's back key or
    // Escape); nothing when none shows.
    void Dismiss();

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    struct Pending {
        AlertRequest request;
        AlertPresenter::Answer answer;
    };

    void Open(Pending pending);
    void Close(bool pressed, bool positive);

    Signal<>* back_ = nullptr;
    Signal<>::Token backToken_ = 0;
    std::deque<Pending> queue_;
    AlertPresenter::Answer answer_;
    Handle<SceneObject> root_;
};

}  // namespace engine
