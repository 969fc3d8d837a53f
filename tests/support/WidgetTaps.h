#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/test/ScriptedInput.h"
#include "engine/widgets/WidgetCamera.h"

#include <string_view>

namespace squelbo::test {

// The first object named `name` at or below `object`, active or not.
inline engine::Object* FindBelow(engine::Object& object, std::string_view name) {
    if (object.Name() == name) {
        return &object;
    }
    for (engine::Object* child : object.Children()) {
        if (engine::Object* found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The first object named `name` below the first object named `parent`: the run's screens use
// one button name in several panels ("RestartButton" in the pause menu and in the results).
inline engine::Object* FindIn(std::string_view parent, std::string_view name) {
    engine::Object* within = engine::World::Current().Find(parent);
    return within != nullptr ? FindBelow(*within, name) : nullptr;
}

// A widget shown, so a tap would reach it: active, with a widget camera that draws it.
inline bool WidgetShown(const engine::Object* widget) {
    return widget != nullptr && widget->ActiveInHierarchy() && engine::WidgetCamera::ForObject(*widget) != nullptr;
}

// Taps the centre of a widget, where its own widget camera draws it; false when it is not shown.
inline bool TapWidget(engine::test::ScriptedInput& input, const engine::Object* widget) {
    if (!WidgetShown(widget)) {
        return false;
    }
    const engine::Vector2 point = engine::WidgetCamera::ForObject(*widget)->WidgetToScreen(widget->GetTransform().Position());
    input.Tap(point.x, point.y);
    return true;
}

// The quest card's Continue that shows: the Quest mode's intro has it in its info box, the
// MonsterLove intro in its score box.
inline engine::Object* QuestCardContinueButton() {
    engine::Object* quest = FindIn("QuestCard", "QuestContinueButton");
    return WidgetShown(quest) ? quest : FindIn("QuestCard", "MonsterLoveContinueButton");
}

} // namespace squelbo::test
