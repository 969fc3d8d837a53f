#pragma once

#include "src/ShippedGame.h"


#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>

namespace squelbo::test {

// The shipped game headless from "Boot", for tests that count what the world map's frames allocate
// once start-up is behind them, with tutorials off.
class WorldMapFromBoot : public ::testing::Test {
protected:
    static engine::EngineConfig BootConfig() {
        engine::EngineConfig config = ShippedGameConfig();
        config.FirstScene = "Boot";
        return config;
    }

    void ReachWorldMap() {
        ASSERT_TRUE(harness.RunUntil(FrontEndRunning, 600));
    }

    engine::test::LogCapture log;
    engine::test::Harness harness{BootConfig()};
    engine::ScopedConnection tutorialsSkipped = SkipTutorials();
    std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
};

} // namespace squelbo::test
