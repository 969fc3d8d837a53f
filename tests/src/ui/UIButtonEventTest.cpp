#include "ui/UIButtonEvent.h"
#include "ui/UIEvents.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

enum class Message { Click, PressDown, Release };

struct TriggerCase {
    const char* Name;
    UIButtonEvent::Trigger Trigger;
    Message Sent;
    bool Enabled;
    bool Fires;
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.Name; }

class UIButtonEventTest : public ::testing::TestWithParam<TriggerCase> {
protected:
    static engine::EngineConfig Config() {
        engine::TypeList::RegisterAll();
        return engine::test::Harness::TestConfig();
    }

    engine::test::Harness harness{Config()};
};

TEST_P(UIButtonEventTest, SendsItsEventOnItsOwnTriggerOnlyWhileEnabled) {
    const TriggerCase& c = GetParam();
    UIButtonEvent* button = nullptr;
    engine::Object* panel = nullptr;
    harness.Build("Panel", [&panel](engine::Object& root) { panel = &root; });
    harness.Build("Button", [&](engine::Object& root) {
        button = root.AddComponent<UIButtonEvent>().Get();
        button->EventType = UIEventType::ButtonPressed;
        button->ButtonType = GameButtonType::GoToShop;
        button->Target = engine::Ref<engine::Object>(panel);
        button->TriggerType = c.Trigger;
    });
    button->SetEnabled(c.Enabled);
    std::vector<GameButtonType> pressed;
    const engine::ScopedConnection listener =
        UIEvents::ButtonPressed.SubscribeScoped([&pressed](GameButtonType type) { pressed.push_back(type); });

    switch (c.Sent) {
    case Message::Click: button->OnClick(); break;
    case Message::PressDown: button->OnPress(true); break;
    case Message::Release: button->OnPress(false); break;
    }

    EXPECT_EQ(pressed, c.Fires ? std::vector<GameButtonType>{GameButtonType::GoToShop} : std::vector<GameButtonType>{});
}

using Trigger = UIButtonEvent::Trigger;

INSTANTIATE_TEST_SUITE_P(Triggers, UIButtonEventTest,
                         ::testing::Values(TriggerCase{"ClickOnClick", Trigger::OnClick, Message::Click, true, true},
                                           TriggerCase{"PressOnClick", Trigger::OnClick, Message::PressDown, true, false},
                                           TriggerCase{"PressOnPress", Trigger::OnPress, Message::PressDown, true, true},
                                           TriggerCase{"ReleaseOnPress", Trigger::OnPress, Message::Release, true, false},
                                           TriggerCase{"ReleaseOnRelease", Trigger::OnRelease, Message::Release, true, true},
                                           TriggerCase{"ClickOnRelease", Trigger::OnRelease, Message::Click, true, false},
                                           TriggerCase{"ClickWhileDisabled", Trigger::OnClick, Message::Click, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A panel event carries the button's target.
TEST(UIButtonEventTargetTest, APanelEventNamesTheButtonsTarget) {
    engine::TypeList::RegisterAll();
    engine::test::Harness harness;
    engine::Object* panel = nullptr;
    UIButtonEvent* button = nullptr;
    harness.Build("Panel", [&panel](engine::Object& root) { panel = &root; });
    harness.Build("Button", [&](engine::Object& root) {
        button = root.AddComponent<UIButtonEvent>().Get();
        button->EventType = UIEventType::PushPanel;
        button->Target = engine::Ref<engine::Object>(panel);
    });
    std::vector<engine::Object*> pushed;
    const engine::ScopedConnection listener =
        UIEvents::PushPanel.SubscribeScoped([&pushed](engine::Object* target) { pushed.push_back(target); });
    button->OnClick();
    EXPECT_EQ(pushed, std::vector<engine::Object*>{panel});
}

} // namespace
} // namespace squelbo
