#pragma once

#include "ui/UIEventType.h"
#include "ui/UIPanelTransitionBasic.h"
#include "ui/UISpriteAnimationObject.h"
#include "ui/UISpriteFrameList.h"

#include "engine/content/FieldList.h"

#include <string>

namespace squelbo {

// A sprite flip-book on the widget sprite of its own object, played while its panel comes on
// or goes off. The panel's pop waits for the off animation's last frame.
class UIPanelTransition final : public UIPanelTransitionBasic {
public:
    enum class Playing { None, On, Off };

    void TransitionOn() override;
    void TransitionOff() override;

    void OnCreate() override;
    void OnFrame() override;

    std::string Prefix;
    UISpriteAnimationObject TransitionOnAnimation;
    UISpriteAnimationObject TransitionOffAnimation;
    UIEventType EventOnTransitionOnFinished = UIEventType::None;
    UIEventType EventOnTransitionOffFinished = UIEventType::None;

    Playing CurrentAnimation() const { return _current; }
    const UISpriteFrameList& Frames() const { return _frames; }
    // False without off frames or an atlas sprite: then the way out is reported at once.
    bool CanPlayOff();
    // Logs once, naming the panel, when the transition cannot play its way out. Called at
    // creation, and by the panel stack at load for the transitions of panels not yet shown.
    void CheckContent();

    template <engine::FieldListOf<UIPanelTransition> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Prefix);
        ENGINE_FIELD_KEY(fields, TransitionOnAnimation, "_TransitionOn");
        ENGINE_FIELD_KEY(fields, TransitionOffAnimation, "_TransitionOff");
        ENGINE_FIELD(fields, EventOnTransitionOnFinished);
        ENGINE_FIELD(fields, EventOnTransitionOffFinished);
    }

private:
    const UISpriteAnimationObject* Animation() const;
    void Start(Playing which);
    void ReportOffFinished();

    UISpriteFrameList _frames;
    Playing _current = Playing::None;
    bool _checked = false;
};

} // namespace squelbo
