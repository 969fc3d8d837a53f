#pragma once

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "src/ShippedGame.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace squelbo::test {

// The shipped global scene at a new save: hill 1 current at level 0 (150 m, the horizon at
// 110 m, 6 m half wide), the shipped moulds, Quest mode. No camera: the screen's top edge stays
// at 10 m, so with the default look-ahead areas spawn ahead of 13 m.
class SpawnFixture : public ::testing::Test {
protected:
    static constexpr float SpawnLine = 13;

    SpawnFixture() {
        EXPECT_TRUE(harness.LoadScene("Global").IsDone());
        harness.RunFrames(1);
    }

    static HillDefinition& Hill1() { return *HillDatabase::Instance()->GetDefinitionFromID(1); }
    static void SetMode(GameModeType mode) { SaveData::Instance()->GameMode.Current = mode; }
    // Moves the horizon mark to `horizon` m down hill 1 at level 0.
    static void SetHorizon(float horizon) {
        HillDatabase::Instance()->ShowHorizonDistance = 150 - horizon;
        CurrentHill::Instance()->RefreshValues();
    }

    // A new object (under `parent`, or a root) carrying a component of type T, filled before its
    // first frame.
    template <class T>
    T& Add(const std::string& name, const std::function<void(T&)>& fill = {}, engine::Object* parent = nullptr) {
        engine::Ref<engine::Object> object = engine::World::Current().Create(name, parent);
        T& component = *object->template AddComponent<T>();
        if (fill) {
            fill(component);
        }
        return component;
    }

    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
};

} // namespace squelbo::test
