#include "monsters/HillObstacles.h"

#include "content/ObstacleCasts.h"
#include "monsters/ObstacleMould.h"

namespace squelbo {

// Being built: no pools yet, so nothing is spawned and nothing is squashed.
HillObstacles::HillObstacles() = default;
HillObstacles::~HillObstacles() = default;

void HillObstacles::OnAwake() { _instance.Register(*this); }
void HillObstacles::OnDestroy() { _instance.Clear(*this); }
bool HillObstacles::DoInitialise() { return true; }
void HillObstacles::ResetForRun() {}
ObstacleMould* HillObstacles::GetObstacleFromPool(std::string_view) { return nullptr; }
ObstacleCast* HillObstacles::GetRandomCastByCriteria(const ObstacleSpawnCriteriaBase&, int) { return nullptr; }
ObstacleCast* HillObstacles::GetCastFromID(const CastId&) { return nullptr; }
void HillObstacles::Add(ObstacleMould& mould) { _spawnedObstacles.emplace_back(&mould); }
void HillObstacles::Remove(ObstacleMould&) {}
void HillObstacles::UnspawnAllObstacles() {}
ObstacleMould* HillObstacles::GetSpawnedObstacleOnScreen_TooBigToSquash(const engine::Rect&) { return nullptr; }
ObstacleMould* HillObstacles::GetSpawnedObstacleOnScreen(ObstacleType, const engine::Rect&) { return nullptr; }
bool HillObstacles::SquashObstaclesWithRay(const engine::Ray&) { return false; }
void HillObstacles::SquashEveryObstacleOnScreen() {}
void HillObstacles::MakeAllCastsForLevelAvailable() {}
int HillObstacles::GetPoolSize(std::string_view) const { return 0; }
int HillObstacles::GetUsedInPool(std::string_view) const { return 0; }
bool HillObstacles::PoolExisits(std::string_view) const { return false; }

} // namespace squelbo
