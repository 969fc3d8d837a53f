/*
 * Builds the run screen's counters and speedometer needle so that their frame work can be timed
 * apart from the rest of the engine's frame. The constructor creates the run and ball objects,
 * then the counters and the needle, and runs two frames. From then on a benchmark either writes
 * numbers into the shared singletons with SetValues and calls FrameOfLabels, or changes the ball's
 * velocity and calls the needle's OnFrame.
 */
#pragma once

#include "src/ShippedGame.h"

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/InGameController.h"
#include "ui/SpeedoGUI.h"
#include "ui/UIBestDistanceLabel.h"
#include "ui/UIClayCollectionLabel.h"
#include "ui/UICurrentClayCollectionLabel.h"
#include "ui/UICurrentRunDistanceLabel.h"
#include "ui/UIGameStatLabel.h"
#include "ui/UIHeartsCollectedLabel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/widgets/WidgetLabel.h"

#include <optional>
#include <string>
#include <vector>

namespace squelbo::bench {

// The shipped global scene with a run, a ball and ten counters of a run screen (two of each
// kind), started and showing their values, and a speedometer needle.
class UiLabelsScreen {
public:
    UiLabelsScreen() : _harness(ShippedGameConfig()) {
        engine::Logger::Instance().SetConsoleEnabled(false);
        // Set before the scene loads, so text lookups from then on use this small table. A
        // pattern's {0} is the place for the value: 120 gives 120 under FORMAT_Number and 120m
        // under PRIZE_Distance.
        Localization::SetLoadFunction([](const std::string& name) -> std::optional<std::string> {
            if (name != Localization::TableName) {
                return std::nullopt;
            }
            return std::string("Key,English\nFORMAT_Number,{0}\nPRIZE_Distance,{0}m\n");
        });
        _harness.LoadScene("Global");
        _harness.Build("Run", [](engine::Object& root) {
            root.AddComponent<InGameController>();
            root.AddComponent<GameModeStateMonsterLove>();
        });
        _harness.Build("Ball", [](engine::Object& root) {
            root.AddComponent<PowerUpManager>();
            root.AddComponent<Tumbix>();
        });
        for (int i = 0; i < 2; ++i) {
            Add<UICurrentClayCollectionLabel>();
            Add<UIClayCollectionLabel>();
            Add<UIBestDistanceLabel>();
            Add<UICurrentRunDistanceLabel>();
            Add<UIHeartsCollectedLabel>();
        }
        _harness.Build("Needle", [this](engine::Object& root) {
            _speedo = root.AddComponent<SpeedoGUI>().Get();
            _speedo->MaxSpeedRotation = {0, 0, -90};
        });
        // Needs the Run and Ball objects built above, because SetValues dereferences their
        // instances unchecked. It comes before the two frames so that they already run with
        // 123456.
        SetValues(123456);
        _harness.RunFrames(2);
    }

    // Values a busy run shows: grouped numbers and capped ones.
    void SetValues(int value) {
        Tumbix::Instance()->ClayCollectedDisplayAmount = value;
        InGameController::Instance()->MetersFlown = value;
        GameModeStateMonsterLove::Instance()->Hearts = value;
    }

    // Calls the counters directly instead of running a harness frame, which keeps the scene's
    // other objects out of the measured time.
    void FrameOfLabels() {
        for (UIGameStatLabel* label : _labels) {
            label->OnFrame();
        }
    }

    Tumbix& Ball() { return *Tumbix::Instance(); }
    SpeedoGUI& Speedo() { return *_speedo; }
    const std::vector<UIGameStatLabel*>& Labels() const { return _labels; }

private:
    // T must derive from UIGameStatLabel, since the new component is kept as a pointer to that
    // base.
    template <class T>
    void Add() {
        _harness.Build("Label", [this](engine::Object& root) {
            root.AddComponent<engine::WidgetLabel>();
            T& label = *root.AddComponent<T>();
            label.FormatStringID = "FORMAT_Number";
            _labels.push_back(&label);
        });
    }

    // Declared first and so destroyed last, after the raw pointers below that refer to objects
    // built through it.
    engine::test::Harness _harness;
    std::vector<UIGameStatLabel*> _labels;
    SpeedoGUI* _speedo = nullptr;
};

} // namespace squelbo::bench
