/*
 * Gives label tests a started game world with known texts, and small builders for the objects that
 * labels read from. The constructor puts the text table in place and then starts the inherited
 * save fixture. A test then adds a run or a ball if it needs one, builds its component next to a
 * label, and reads the label's text through Shown. The builders return references to components
 * that belong to the harness's world, so they last only as long as those objects do.
 */
#pragma once

#include "src/data/SaveFixture.h"

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"
#include "engine/widgets/WidgetLabel.h"

#include <functional>
#include <optional>
#include <string>

namespace squelbo::test {

// The shipped global scene (save, current hill 1, quest and prize databases) with a text table
// of the tests' own, plus the run's controller, the MonsterLove rules and a bare ball on demand.
class LabelFixture : public SaveFixture {
protected:
    // The first row names the columns, and each further row is a key with its English and French
    // text. {0} marks where a value goes, and French may space it differently, as in "{0} m".
    static constexpr const char* Table = "Key,English,French\n"
                                         "FORMAT_Number,{0},{0}\n"
                                         "PRIZE_Distance,{0}m,{0} m\n"
                                         "BEST_Only,best café,meilleur café\n"
                                         "TUT_Flick,Flick up!,Balaie!\n"
                                         "HILL_Title_1,Mellow Meadow,Prairie\n"
                                         "HILL_Title_2,Bumpy Brae,Colline\n"
                                         "HILL_Title_4,Fourth Fell,Quatre\n"
                                         "WELCOME_Hill,Welcome to {0}!,Bienvenue à {0} !\n"
                                         "POWERUP_Shrink,Shrink,Rétrécissement\n"
                                         "POWERUP_ClayBoost,Clay Boost,Bonus d'argile\n"
                                         "POWERUP_FieryBonus,Fiery Bonus,Bonus de feu\n"
                                         "POWERUP_Splat,Splat,Splatch\n";

    LabelFixture() {
        // Installed before Start(), so that texts loaded during the start already come from this
        // table. Any other table name yields nothing.
        Localization::SetLoadFunction([](const std::string& name) -> std::optional<std::string> {
            return name == Localization::TableName ? std::optional<std::string>(Table) : std::nullopt;
        });
        Start();
    }

    void MakeRun() {
        harness.Build("Run", [](engine::Object& root) {
            root.AddComponent<InGameController>();
            root.AddComponent<GameModeStateMonsterLove>();
        });
    }

    Tumbix& MakeBall() {
        Tumbix* ball = nullptr;
        harness.Build("Ball", [&ball](engine::Object& root) {
            // The power-up manager goes on before the ball, so the ball finds it on its own
            // object.
            root.AddComponent<PowerUpManager>();
            ball = root.AddComponent<Tumbix>().Get();
        });
        return *ball;
    }

    // An object with a widget label and the component under test, added in that order.
    template <class T>
    T& MakeOnLabel(const std::function<void(T&)>& setup = {}) {
        T* made = nullptr;
        harness.Build("Label", [&](engine::Object& root) {
            root.AddComponent<engine::WidgetLabel>();
            made = root.AddComponent<T>().Get();
            // Runs inside the build callback, so fields set here are in place before Build returns
            // and before any frame the test runs.
            if (setup) {
                setup(*made);
            }
        });
        return *made;
    }

    // The same with a LocalisableText between the label and the component.
    template <class T>
    T& MakeOnText(const std::function<void(T&)>& setup = {}) {
        T* made = nullptr;
        harness.Build("Text", [&](engine::Object& root) {
            root.AddComponent<engine::WidgetLabel>();
            // Sits on the same object as the label, so the component under test can find both.
            root.AddComponent<LocalisableText>();
            made = root.AddComponent<T>().Get();
            if (setup) {
                setup(*made);
            }
        });
        return *made;
    }

    // Returns a reference to the label's own text, so a kept result follows later changes. The
    // component must share its object with a WidgetLabel.
    static const std::string& Shown(const engine::Component& component) {
        return component.GetComponent<engine::WidgetLabel>()->Text;
    }
};

} // namespace squelbo::test
