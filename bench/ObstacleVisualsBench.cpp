// The monster looks' own work per frame: flip-books advancing, frames and hues written into each
// monster's material copies, the billboard turn, and the markers after the frame.
#include "MonsterHill.h"

#include "monsters/ObstacleVisuals.h"
#include "ui/AnimatedSprite.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using squelbo::bench::MonsterHill;

constexpr int Monsters = 60;

// The frame calls of one monster's looks: the visuals, their flip-book and the exclamation
// mark's, then the visuals' after-frame markers.
struct Looks {
    squelbo::ObstacleVisuals* Visuals = nullptr;
    std::vector<squelbo::AnimatedSprite*> FlipBooks;
};

std::vector<Looks> LooksOf(MonsterHill& hill) {
    std::vector<Looks> looks;
    for (int i = 0; i < Monsters; ++i) {
        squelbo::ObstacleVisuals* visuals = hill.Monsters()[static_cast<std::size_t>(i)]->Visuals();
        looks.push_back({visuals, visuals->GetObject().GetComponentsInChildren<squelbo::AnimatedSprite>()});
    }
    return looks;
}

void RunFrame(const std::vector<Looks>& looks) {
    for (const Looks& look : looks) {
        look.Visuals->OnFrame();
        for (squelbo::AnimatedSprite* book : look.FlipBooks) {
            if (book->Enabled()) {
                book->OnFrame();
            }
        }
    }
    for (const Looks& look : looks) {
        look.Visuals->OnLateFrame();
    }
}

// 60 Active monsters in view.
void ObstacleVisualsFrame60Active(benchmark::State& state) {
    MonsterHill hill(MonsterHill::Looks::Full);
    if (!hill.Ready() || !hill.Monsters()[0]->Visuals()->Enabled()) {
        state.SkipWithError("the monsters' looks are not all up");
        return;
    }
    const std::vector<Looks> looks = LooksOf(hill);
    for (auto _ : state) {
        RunFrame(looks);
    }
}
BENCHMARK(ObstacleVisualsFrame60Active);

// 60 spawned monsters out of view: their looks stand still and only the markers are kept.
void ObstacleVisualsFrame60Inactive(benchmark::State& state) {
    MonsterHill hill(MonsterHill::Looks::Full);
    for (squelbo::ObstacleMould* mould : hill.Monsters()) {
        mould->Visuals()->Deactivate();
    }
    const std::vector<Looks> looks = LooksOf(hill);
    for (auto _ : state) {
        RunFrame(looks);
    }
}
BENCHMARK(ObstacleVisualsFrame60Inactive);

} // namespace
