/*
 * Follows a UIButtonEvent from the input call to its listeners: which trigger fires it, which
 * UIEvents signal its event type selects, what id its own callbacks receive and how its fields
 * load from scene JSON. The button tests build objects in a Harness, register lambdas that record
 * what they hear, call OnClick or OnPress directly and compare the recorded lists. The UIEvents
 * signals are static, not owned by a harness, so the subscriptions are held as ScopedConnection
 * values that end with the test. Component types are registered before the harness is constructed.
 */
#include "ui/UIButtonEvent.h"
#include "ui/UIEvents.h"

#include "engine/content/SceneFile.h"
#include "engine/content/TypeList.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

// The input call a row makes: PressDown is OnPress(true) and Release is OnPress(false), so both go
// through one method and differ only in its argument.
enum class Message { Click, PressDown, Release };

// One row: a button set to Trigger receives Sent while Enabled or not, and Fires says whether the
// hub event and the button's own callback are both expected.
struct TriggerCase {
    const char* Name;
    UIButtonEvent::Trigger Trigger;
    Message Sent;
    bool Enabled;
    bool Fires;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the bytes of the struct.
void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.Name; }

class UIButtonEventTest : public ::testing::TestWithParam<TriggerCase> {
protected:
    // Called from the initializer of the harness member, which makes the type registration run
    // before the Harness constructor.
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
    // Build has already run its setup lambda by now, which is why the button pointer can be used
    // here.
    button->SetEnabled(c.Enabled);
    std::vector<GameButtonType> pressed;
    const engine::ScopedConnection listener =
        UIEvents::ButtonPressed.SubscribeScoped([&pressed](GameButtonType type) { pressed.push_back(type); });
    std::vector<std::string> triggered;
    button->RegisterCallback([&triggered](const std::string& id) { triggered.push_back(id); });

    switch (c.Sent) {
    case Message::Click: button->OnClick(); break;
    case Message::PressDown: button->OnPress(true); break;
    case Message::Release: button->OnPress(false); break;
    }

    // Comparing whole lists also catches an event sent twice. When the row must not fire, both
    // lists have to stay empty, so a disabled button may not reach its own callbacks either.
    EXPECT_EQ(pressed, c.Fires ? std::vector<GameButtonType>{GameButtonType::GoToShop} : std::vector<GameButtonType>{});
    // No callback parameter was set, so the id is the name of the object the button sits on.
    EXPECT_EQ(triggered, c.Fires ? std::vector<std::string>{"Button"} : std::vector<std::string>{});
}

using Trigger = UIButtonEvent::Trigger;

// Each trigger gets its own message and one that belongs to another trigger. ClickWhileDisabled is
// the one row where trigger and message match and still nothing fires. The names become test
// names, so they must be unique and hold only letters, digits and underscores.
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
    // Compares pointers, so the listener must receive the very object the button was aimed at,
    // exactly once.
    EXPECT_EQ(pushed, std::vector<engine::Object*>{panel});
}

// Derives from plain Test so that TEST_F can use it directly and the parameterised dispatch
// fixture can build on it.
class UIButtonEventTestBase : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::TypeList::RegisterAll();
        return engine::test::Harness::TestConfig();
    }

    // A button on an object of its own, aimed at the object "Panel".
    UIButtonEvent& MakeButton(const std::string& name, UIEventType type) {
        // The panel is built on the first call and kept, so several buttons made in one test share
        // the same target.
        if (_panel == nullptr) {
            _panel = harness.Build("Panel", [](engine::Object&) {}).Get();
        }
        UIButtonEvent* button = nullptr;
        harness.Build(name, [&](engine::Object& root) {
            button = root.AddComponent<UIButtonEvent>().Get();
            button->EventType = type;
            // The ButtonPressed row expects this identity as its number, 13; choosing another type
            // here, or renumbering the enum, changes that row.
            button->ButtonType = GameButtonType::DBG_DeleteSaveGame;
            button->Target = engine::Ref<engine::Object>(_panel);
        });
        return *button;
    }

    engine::test::Harness harness{Config()};

private:
    engine::Object* _panel = nullptr;
};

// Every event kind a button can send, as the listeners of the hub hear it. The button's own
// listeners come last, whatever the kind.
struct DispatchCase {
    const char* Name;
    UIEventType Type;
    // What the hub listeners record, in order. The button's own "Triggered:Button" entry is left
    // out because the test appends it to each row.
    std::vector<std::string> Heard;
    // Defaults to false, so only the row that asks to quit has to give it.
    bool Quits = false;
};

void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.Name; }

// WithParamInterface adds the parameter to a fixture that already has Test as a base;
// TestWithParam would bring in a second one.
class UIButtonEventDispatchTest : public UIButtonEventTestBase, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(UIButtonEventDispatchTest, SendsTheEventOfItsKindThenTellsItsOwnListeners) {
    const DispatchCase& c = GetParam();
    std::vector<std::string> heard;
    // Makes a listener that records "PushPanel:Panel", or "PushPanel:none" for a null target. The
    // inner lambda copies the event pointer because the outer call's parameter is gone by the time
    // a signal arrives.
    const auto named = [&heard](const char* event) {
        return [&heard, event](engine::Object* target) {
            heard.push_back(std::string(event) + ":" + (target != nullptr ? target->Name() : "none"));
        };
    };
    // All the signals are heard at once whatever the row's kind, so an event sent on the wrong
    // signal, or on an extra one, shows up in the list. Declared after heard, the connections are
    // destroyed before the vector they write to.
    std::vector<engine::ScopedConnection> listeners;
    listeners.push_back(UIEvents::PushPanel.SubscribeScoped(named("PushPanel")));
    listeners.push_back(UIEvents::PopPanel.SubscribeScoped(named("PopPanel")));
    listeners.push_back(UIEvents::ResetToPanel.SubscribeScoped(named("ResetToPanel")));
    listeners.push_back(UIEvents::PanelTransitionOffFinished.SubscribeScoped(named("PanelTransitionOffFinished")));
    listeners.push_back(UIEvents::ButtonPressed_WithTarget.SubscribeScoped(named("ButtonPressed_WithTarget")));
    listeners.push_back(UIEvents::ReturnToFrontend.SubscribeScoped(named("ReturnToFrontend")));
    listeners.push_back(UIEvents::AwardPrize.SubscribeScoped(named("AwardPrize")));
    listeners.push_back(UIEvents::NextPressed.SubscribeScoped([&heard] { heard.push_back("NextPressed"); }));
    listeners.push_back(UIEvents::StartGame.SubscribeScoped([&heard] { heard.push_back("StartGame"); }));
    listeners.push_back(UIEvents::ButtonPressed.SubscribeScoped(
        [&heard](GameButtonType type) { heard.push_back("ButtonPressed:" + std::to_string(static_cast<int>(type))); }));

    UIButtonEvent& button = MakeButton("Button", c.Type);
    button.RegisterCallback([&heard](const std::string& id) { heard.push_back("Triggered:" + id); });
    button.OnClick();

    // For ButtonPressed this gives "ButtonPressed:13" then "Triggered:Button"; for None it leaves
    // only "Triggered:Button". The order is part of the check, as both kinds of listener write to
    // the same list.
    std::vector<std::string> expected = c.Heard;
    expected.push_back("Triggered:Button");
    EXPECT_EQ(heard, expected);
    // Read on every row, so a kind that asked to quit without being meant to would fail as well.
    EXPECT_EQ(engine::Application::QuitRequested(), c.Quits);
}

using T = UIEventType;

// None, Unused and OutOfRange expect silence on the hub but still a call to the button's own
// listeners. The value 42 is cast in to stand for a number that names no event kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UIButtonEventDispatchTest,
    ::testing::Values(DispatchCase{"None", T::None, {}},
                      DispatchCase{"PushPanel", T::PushPanel, {"PushPanel:Panel"}},
                      DispatchCase{"PopPanel", T::PopPanel, {"PopPanel:Panel"}},
                      DispatchCase{"ResetToPanel", T::ResetToPanel, {"ResetToPanel:Panel"}},
                      DispatchCase{"PanelTransitionOffFinished", T::PanelTransitionOffFinished,
                                   {"PanelTransitionOffFinished:Panel"}},
                      DispatchCase{"NextPressed", T::NextPressed, {"NextPressed"}},
                      // The identity only: the target is not passed on.
                      DispatchCase{"ButtonPressed", T::ButtonPressed, {"ButtonPressed:13"}},
                      DispatchCase{"ButtonPressedTarget", T::ButtonPressedTarget, {"ButtonPressed_WithTarget:Panel"}},
                      DispatchCase{"Unused", T::_unused_2, {}},
                      DispatchCase{"StartGame", T::StartGame, {"StartGame"}},
                      DispatchCase{"ReturnToFrontend", T::ReturnToFrontend, {"ReturnToFrontend:Panel"}},
                      DispatchCase{"AwardPrize", T::AwardPrize, {"AwardPrize:Panel"}},
                      // A request done at the end of the frame, so the button's listeners still run.
                      DispatchCase{"QuitApplication", T::QuitApplication, {}, true},
                      DispatchCase{"OutOfRange", static_cast<T>(42), {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The parameter tells apart buttons on objects of the same name; an empty one is a parameter.
TEST_F(UIButtonEventTestBase, TriggeredHearsTheParameterOrElseTheObjectName) {
    UIButtonEvent& first = MakeButton("Twin", UIEventType::None);
    UIButtonEvent& second = MakeButton("Twin", UIEventType::None);
    UIButtonEvent& empty = MakeButton("Named", UIEventType::None);
    std::vector<std::string> heard;
    for (UIButtonEvent* button : {&first, &second, &empty}) {
        button->RegisterCallback([&heard](const std::string& id) { heard.push_back(id); });
    }
    first.OnClick();
    // Set after the callback was registered, and still heard: the id is worked out at the click,
    // not at registration.
    second.SetCallbackParam("second");
    second.OnClick();
    empty.SetCallbackParam("");
    empty.OnClick();
    EXPECT_EQ(heard, (std::vector<std::string>{"Twin", "second", ""}));
}

// The keys the scenes use.
TEST_F(UIButtonEventTestBase, ReadsItsFieldsFromTheContent) {
    // Starts before the parse, so what is logged while loading and instantiating the scene is
    // captured too.
    engine::test::LogCapture log;
    std::string error;
    // The target is given by id: "obj": 1 points at the root with "id": 1, which is the panel. The
    // enum fields are written by name.
    const auto file = engine::SceneFile::Parse(R"({"format": 1, "roots": [{"id": 1, "name": "Panel"},
        {"name": "Button", "components": [{"type": "UIButtonEvent", "fields": {"_Target": {"obj": 1},
         "_EventType": "ButtonPressed", "_GameButtonType": "Back", "_Trigger": "OnRelease",
         "_triggerParam": "left"}}]}]})",
                                               "Buttons.scene.json", error);
    ASSERT_TRUE(file) << error;
    const auto roots = engine::SceneFile::Instantiate(*file, "Buttons.scene.json");
    // Guards the indexing below. The roots come back in file order, so index 0 is the panel and
    // index 1 the button.
    ASSERT_TRUE(roots && roots->size() == 2);
    const UIButtonEvent* button = (*roots)[1]->GetComponent<UIButtonEvent>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Target.Get(), (*roots)[0]);
    EXPECT_EQ(button->EventType, UIEventType::ButtonPressed);
    EXPECT_EQ(button->ButtonType, GameButtonType::Back);
    EXPECT_EQ(button->TriggerType, UIButtonEvent::Trigger::OnRelease);
    // The parameter is an optional, which lets an unset one fall back to the object name while an
    // empty string counts as set.
    EXPECT_EQ(button->CallbackParam(), std::optional<std::string>("left"));
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
