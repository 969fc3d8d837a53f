#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace squelbo {

// Runs one tutorial popup: fades it in, idles it while the tutorial shows, and fades it out once
// the tutorial has been hidden and the popup has been up long enough to be read.
class TutorialPopup final : public engine::Component {
public:
    enum class State { On = 0, WaitingToClose = 1, Closing = 2, Off = 3 };

    // However quickly the tutorial is hidden, the player gets this long to read the popup.
    static constexpr float MinShowTime = 1.0f;
    static constexpr std::string_view InClip = "In";
    static constexpr std::string_view IdleClip = "Idle";
    static constexpr std::string_view OutClip = "Out";

    void OnFrame() override;

    // Remembers the panel and finds its clip animation; `owner` names the tutorial in complaints.
    void Bind(engine::Object* panel, std::string_view owner);
    bool IsBound() const { return _bound; }
    void Show();
    // Closes once `delay` seconds have passed and the popup has had its minimum time.
    void Hide(float delay);
    // Off the screen now, without its way out: another popup takes its place.
    void CloseNow();

    State CurrentState() const { return _state; }
    engine::Object* Panel() const { return _panelObject.Get(); }
    engine::Animation* PanelAnimation() const { return _animation.Get(); }

private:
    // A missing clip or animation counts as finished, so no popup can hang.
    bool ClipPlaying() const;
    void PlayClip(std::string_view name);

    engine::Ref<engine::Object> _panelObject;
    engine::Ref<engine::Animation> _animation;
    float _earliestHideTime = 0;
    float _hideTime = 0;
    State _state = State::Off;
    bool _bound = false;
};

} // namespace squelbo
