/*
 * Clones obstacles into pools while a hill loads, then lends, tracks and clears them through each
 * run. A pool must exist before GetObstacleFromPool can draw on it; the caller spawns the instance
 * it gets and reports it through Add, and Remove takes it off the registry. _poolToCastMap turns a
 * name into an index in _pools, while _spawnedObstacles is the list that pausing, screen searches,
 * squashing and unspawning walk. Cast picks read _availableCasts, which stays null until
 * ResetForRun or MakeAllCastsForLevelAvailable fills it. Instances are held as engine::Ref and
 * tested for null before use.
 */
#include "monsters/HillObstacles.h"

#include "ball/Tumbix.h"
#include "content/HillDefinition.h"
#include "content/ObstacleCasts.h"
#include "content/ObstacleSpawnCriteriaBase.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleVisuals.h"
#include "run/CurrentGameMode.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <string>

namespace squelbo {
namespace {

// These capacities are only reserved up front to spare reallocations; none is a limit, and a 65th
// pool would simply make the vector grow.
constexpr int PoolCapacity = 64;
constexpr int InstanceCapacity = 32;
constexpr int RegistryCapacity = 512;
constexpr int ScratchCapacity = 64;
constexpr std::string_view PowerPlayName = "PowerPlay";

// False both for a reference that no longer resolves and for a mould already back in the Unspawned
// state, so a list gathered earlier can be walked after some of its entries have gone.
bool Live(const engine::Ref<ObstacleMould>& mould) {
    const ObstacleMould* live = mould.Get();
    return live != nullptr && live->CurrentState != ObstacleMould::State::Unspawned;
}

} // namespace

HillObstacles::HillObstacles() {
    _pools.reserve(PoolCapacity);
    _poolToCastMap.reserve(PoolCapacity);
    _spawnedObstacles.reserve(RegistryCapacity);
    _squashed.reserve(ScratchCapacity);
    _squashedScreen.reserve(ScratchCapacity);
}

// Defined here because the header only forward-declares ObstacleCasts, and the unique_ptr that
// owns the list needs the complete type to delete it.
HillObstacles::~HillObstacles() = default;

// Clearing the five flags makes DoInitialise start again from its first step. The handlers capture
// this, so the connections are kept as members and dropped in OnDestroy.
void HillObstacles::OnAwake() {
    _instance.Register(*this);
    _creaturePoolsLoaded = false;
    _rascalPoolsLoaded = false;
    _trapPoolsLoaded = false;
    _nativePoolsLoaded = false;
    _powerPlayPoolsLoaded = false;
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { OnInGameStateChanged(state); });
    _paused = InGameController::PausedEvent.SubscribeScoped([this] { OnPaused(); });
    _unpaused = InGameController::UnpausedEvent.SubscribeScoped([this] { OnUnpaused(); });
}

void HillObstacles::OnDestroy() {
    _instance.Clear(*this);
    // Assigning an empty connection ends the subscription, so no event can call a handler on a
    // destroyed object.
    _stateChanged = {};
    _paused = {};
    _unpaused = {};
}

// One step a call, so the loading screen keeps drawing between them.
bool HillObstacles::DoInitialise() {
    const CurrentHill* hill = CurrentHill::Instance();
    Defintion = hill != nullptr ? hill->Definition() : nullptr;
    // Each step sets its flag before working and returns false while more remain. Without a hill
    // definition the slot steps pass with nothing made, so loading still ends: four calls return
    // false and the fifth returns true.
    if (!_creaturePoolsLoaded) {
        _creaturePoolsLoaded = true;
        if (Defintion != nullptr) {
            for (const CastId& slot : Defintion->CreatureSlots) {
                CreateMouldPool(slot.MouldName);
            }
        }
        return false;
    }
    if (!_rascalPoolsLoaded) {
        _rascalPoolsLoaded = true;
        if (Defintion != nullptr) {
            for (const CastId& slot : Defintion->RascalSlots) {
                CreateMouldPool(slot.MouldName);
                // LittleChap is swapped for LoveBug in MonsterLove, so a hill with the one needs a
                // pool of the other, equally large. The size must be set before CreateMouldPool,
                // which reads it: a LittleChap size of 6 gives 6 LoveBugs.
                if (slot.MouldName == LittleChapName) {
                    SetPoolSizeByName(LoveBugName, PoolSizeFromInfoOrDefault(LittleChapName));
                    CreateMouldPool(LoveBugName);
                }
            }
        }
        return false;
    }
    if (!_trapPoolsLoaded) {
        _trapPoolsLoaded = true;
        if (Defintion != nullptr) {
            for (const std::string& name : Defintion->TrapSlots) {
                CreateMouldPool(name);
            }
        }
        return false;
    }
    if (!_nativePoolsLoaded) {
        _nativePoolsLoaded = true;
        if (Defintion != nullptr) {
            for (const std::string& name : Defintion->NativeSlots) {
                CreateMouldPool(name);
            }
        }
        return false;
    }
    if (!_powerPlayPoolsLoaded) {
        _powerPlayPoolsLoaded = true;
        // This pool belongs to no slot list, so it is made even when there is no hill definition.
        CreateMouldPool(PowerPlayName);
    }
    return true;
}

void HillObstacles::ResetForRun() {
    CalculateAvailableObstacles();
    UnspawnAllObstacles();
}

// Makes the pool for a name and fills it to the size in its pool info, or to 1 when no info names
// it. A missing template or a root without ObstacleMould is logged and leaves no pool.
void HillObstacles::CreateMouldPool(std::string_view name) {
    ObstaclePoolInfo* info = FindPoolInfo(name);
    if (info == nullptr) {
        ObstaclePoolInfos.push_back({GetTemplate(name), 1});
        info = &ObstaclePoolInfos.back();
    }
    std::shared_ptr<engine::Template> poolTemplate = GetTemplate(name);
    if (!poolTemplate) {
        engine::LogError(engine::Format("Trying to load obstacle {0}, that has not had template loaded", name));
        return;
    }
    // A name may stand in several slots; the first one makes the pool and later ones leave it as
    // it is.
    if (_poolToCastMap.contains(name)) {
        return;
    }
    // Tested on the template before any cloning, because LoadMouldToPool uses the component of
    // each clone without a null check.
    if (poolTemplate->Root()->GetComponent<ObstacleMould>() == nullptr) {
        engine::LogError(engine::Format("Obstacle template {0} has no ObstacleMould; no pool for it", poolTemplate->Path()));
        return;
    }
    // A negative size becomes 0: the pool exists but starts empty, and GetObstacleFromPool clones
    // its first instance on demand.
    if (info->PoolSize < 0) {
        engine::LogError(engine::Format("_ObstaclePoolInfo of {0} has _PoolSize {1}; using 0", name, info->PoolSize));
        info->PoolSize = 0;
    }
    const int size = info->PoolSize;
    Pool& pool = _pools[static_cast<std::size_t>(CreatePool(name, std::move(poolTemplate)))];
    // Stops at the first clone that cannot be set up: with a size of 5 and a broken template, one
    // clone is tried, not five.
    for (int i = 0; i < size && !pool.Unusable; ++i) {
        LoadMouldToPool(pool);
    }
}

// Matches on the name of the template's root object, so an entry without a template is never
// found. The pointer leads into ObstaclePoolInfos and holds only until the next push_back there.
ObstaclePoolInfo* HillObstacles::FindPoolInfo(std::string_view name) {
    const auto found = std::find_if(ObstaclePoolInfos.begin(), ObstaclePoolInfos.end(), [name](const ObstaclePoolInfo& info) {
        return info.Template && info.Template->Root() != nullptr && info.Template->Root()->Name() == name;
    });
    return found != ObstaclePoolInfos.end() ? &*found : nullptr;
}

int HillObstacles::PoolSizeFromInfoOrDefault(std::string_view name) {
    if (const ObstaclePoolInfo* info = FindPoolInfo(name)) {
        return info->PoolSize;
    }
    ObstaclePoolInfos.push_back({GetTemplate(name), 1});
    return 1;
}

// Changes only the recorded size. A pool that already exists keeps its instances, so call this
// before CreateMouldPool.
void HillObstacles::SetPoolSizeByName(std::string_view name, int size) {
    if (ObstaclePoolInfo* info = FindPoolInfo(name)) {
        info->PoolSize = size;
        return;
    }
    ObstaclePoolInfos.push_back({GetTemplate(name), size});
}

std::shared_ptr<engine::Template> HillObstacles::GetTemplate(std::string_view name) const {
    const auto found = std::find_if(ObstacleTemplates.begin(), ObstacleTemplates.end(), [name](const auto& candidate) {
        return candidate && candidate->Root() != nullptr && candidate->Root()->Name() == name;
    });
    return found != ObstacleTemplates.end() ? *found : nullptr;
}

int HillObstacles::CreatePool(std::string_view name, std::shared_ptr<engine::Template> poolTemplate) {
    if (const auto found = _poolToCastMap.find(name); found != _poolToCastMap.end()) {
        engine::LogError("Creating pool when one already exists");
        return found->second;
    }
    // The index is the size before the append: with 3 pools the new one gets 3. Pools are never
    // erased, so stored indexes stay right even when the vector moves its elements.
    const int index = static_cast<int>(_pools.size());
    Pool& pool = _pools.emplace_back();
    pool.Instances.reserve(InstanceCapacity);
    pool.Template = std::move(poolTemplate);
    _poolToCastMap.emplace(std::string(name), index);
    return index;
}

// An instance that could not find its definition or visuals would fail at its first spawn, so
// it is not pooled, and nor is any later clone of its template.
ObstacleMould* HillObstacles::LoadMouldToPool(Pool& pool) {
    const engine::Object& source = *pool.Template->Root();
    engine::Object* clone = engine::World::Current().Clone(source, GetObject().Parent()).Get();
    clone->SetName(source.Name());
    ObstacleMould* mould = clone->GetComponent<ObstacleMould>();
    mould->Initialise();
    // Checked after Initialise, so that the mould has had its chance to find both. Instances
    // pooled before a failure stay in use.
    if (mould->Definition == nullptr || mould->Visuals() == nullptr) {
        engine::World::Current().Destroy(clone);
        pool.Unusable = true;
        return nullptr;
    }
    pool.Instances.emplace_back(mould);
    return mould;
}

const HillObstacles::Pool* HillObstacles::FindPool(std::string_view name) const {
    const auto found = _poolToCastMap.find(name);
    return found != _poolToCastMap.end() ? &_pools[static_cast<std::size_t>(found->second)] : nullptr;
}

// The result is either a constant or a view of the caller's own text, so it must not outlive
// castName.
std::string_view HillObstacles::PoolNameFor(std::string_view castName) {
    return CurrentGameMode::Type() == GameModeType::MonsterLove && castName == LittleChapName ? LoveBugName : castName;
}

// Returns the first instance that can spawn, else one new clone, else null. Nothing here marks the
// instance as taken, so spawn it before asking again or the same one may come back.
ObstacleMould* HillObstacles::GetObstacleFromPool(std::string_view castName) {
    const std::string_view poolName = PoolNameFor(castName);
    const auto found = _poolToCastMap.find(poolName);
    if (found == _poolToCastMap.end()) {
        engine::LogError(engine::Format("{0} requested from pool but source pool {1} was never added", castName, poolName));
        return nullptr;
    }
    Pool& pool = _pools[static_cast<std::size_t>(found->second)];
    for (const engine::Ref<ObstacleMould>& instance : pool.Instances) {
        ObstacleMould* mould = instance.Get();
        if (mould != nullptr && mould->CanSpawn()) {
            return mould;
        }
    }
    // Growth is by one: if all 4 instances are busy, a fifth is cloned and stays in the pool. A
    // pool that cannot grow is reported once, not on every request.
    ObstacleMould* grown = pool.Unusable ? nullptr : LoadMouldToPool(pool);
    if (grown == nullptr && !pool.ReportedUnusable) {
        pool.ReportedUnusable = true;
        engine::LogError(engine::Format("{0} requested from pool but template {1} was not loaded", castName, poolName));
    }
    return grown;
}

// A cast without a pool is left to its spawn, which reports it.
void HillObstacles::ReserveForCriteria(const ObstacleSpawnCriteriaBase& criteria, int count) {
    if (!_availableCasts) {
        return;
    }
    for (ObstacleCast& cast : _availableCasts->List) {
        if (!criteria.Matches(cast, -1)) {
            continue;
        }
        const auto found = _poolToCastMap.find(PoolNameFor(cast.Name()));
        if (found == _poolToCastMap.end()) {
            continue;
        }
        Pool& pool = _pools[static_cast<std::size_t>(found->second)];
        // Busy instances count too: with 3 in the pool and a count of 5, two are cloned, and with
        // 5 or more none. A failed clone adds nothing, so without the Unusable test this loop
        // would never end.
        while (!pool.Unusable && static_cast<int>(pool.Instances.size()) < count) {
            LoadMouldToPool(pool);
        }
    }
}

void HillObstacles::CalculateAvailableObstacles() {
    // Debug hills and demo builds offer casts whatever their lock state.
    const bool ignoreLockState = (Defintion != nullptr && Defintion->DebugMode()) || BuildDetails::DemoBuild();
    FillAvailableCasts(ignoreLockState);
}

void HillObstacles::MakeAllCastsForLevelAvailable() { FillAvailableCasts(true); }

// The list object is made once and refilled on later calls. Without save data it is cleared and
// left empty, so picks find no cast.
void HillObstacles::FillAvailableCasts(bool ignoreLockState) {
    if (!_availableCasts) {
        const SaveData* save = SaveData::Instance();
        _availableCasts = std::make_unique<ObstacleCasts>(save != nullptr ? save->Casts.Count() : 0);
    }
    _availableCasts->Clear();
    if (const SaveData* save = SaveData::Instance()) {
        save->GetCastsForLevel(*_availableCasts, ignoreLockState, false);
    }
}

ObstacleCast* HillObstacles::GetRandomCastByCriteria(const ObstacleSpawnCriteriaBase& criteria, int currentHillUpgradeLevel) {
    return _availableCasts ? _availableCasts->RandomCastMatchingCriteria(criteria, currentHillUpgradeLevel) : nullptr;
}

// Finds only casts now available on this hill. The pointer leads into the list itself, so don't
// keep it across a refill.
ObstacleCast* HillObstacles::GetCastFromID(const CastId& castId) {
    if (!_availableCasts) {
        return nullptr;
    }
    const auto found = std::find_if(_availableCasts->List.begin(), _availableCasts->List.end(),
                                    [&castId](const ObstacleCast& cast) { return cast.Id == castId; });
    return found != _availableCasts->List.end() ? &*found : nullptr;
}

void HillObstacles::Add(ObstacleMould& mould) { _spawnedObstacles.emplace_back(&mould); }

// Removes the first match and ignores a mould that is not listed. The others keep their order,
// which decides what FirstOnScreen returns.
void HillObstacles::Remove(ObstacleMould& mould) {
    const engine::Ref<ObstacleMould> target(&mould);
    const auto found = std::find(_spawnedObstacles.begin(), _spawnedObstacles.end(), target);
    if (found != _spawnedObstacles.end()) {
        _spawnedObstacles.erase(found);
    }
}

void HillObstacles::UnspawnAllObstacles() {
    for (const engine::Ref<ObstacleMould>& spawned : _spawnedObstacles) {
        if (ObstacleMould* mould = spawned.Get()) {
            mould->Unspawn();
        }
    }
    _spawnedObstacles.clear();
}

void HillObstacles::OnInGameStateChanged(InGameController::State state) {
    using State = InGameController::State;
    // These three states clear the hill; any other change of state leaves the spawned obstacles
    // standing.
    if (state == State::Flying || state == State::ShowingResults || state == State::ShowingResultsGameOver) {
        UnspawnAllObstacles();
    }
}

// Only registered instances are told; those waiting in a pool are not.
void HillObstacles::OnPaused() {
    for (const engine::Ref<ObstacleMould>& spawned : _spawnedObstacles) {
        if (ObstacleMould* mould = spawned.Get()) {
            mould->OnGamePaused();
        }
    }
}

void HillObstacles::OnUnpaused() {
    for (const engine::Ref<ObstacleMould>& spawned : _spawnedObstacles) {
        if (ObstacleMould* mould = spawned.Get()) {
            mould->OnGameUnpaused();
        }
    }
}

// Left and bottom edges are inside, right and top are not: with x 0 and width 100, 0 counts and
// 100 doesn't. Areas side by side therefore never share a point, and an empty area holds none.
bool HillObstacles::InScreenArea(const engine::Vector3& screenPoint, const engine::Rect& area) {
    return screenPoint.x >= area.x && screenPoint.x < area.x + area.width && screenPoint.y >= area.y &&
           screenPoint.y < area.y + area.height;
}

// Only points in front of the camera count: one behind it projects mirrored onto the screen.
template <class Accept>
ObstacleMould* HillObstacles::FirstOnScreen(const engine::Rect& screenArea, Accept accept) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    // The first match in registry order wins, not the nearest. The filter runs before the
    // projection, and only the mould's position is tested, not its extent.
    for (const engine::Ref<ObstacleMould>& spawned : _spawnedObstacles) {
        ObstacleMould* mould = spawned.Get();
        if (mould == nullptr || !accept(*mould)) {
            continue;
        }
        const engine::Vector3 screen = camera->WorldToScreenPoint(mould->GetTransform().Position());
        if (screen.z > 0 && InScreenArea(screen, screenArea)) {
            return mould;
        }
    }
    return nullptr;
}

ObstacleMould* HillObstacles::GetSpawnedObstacleOnScreen_TooBigToSquash(const engine::Rect& screenArea) {
    const Tumbix* ball = Tumbix::Instance();
    return FirstOnScreen(screenArea, [ball](const ObstacleMould& mould) {
        // With no ball in play nothing can be squashed, so every spawned obstacle qualifies.
        return ball == nullptr || !ball->CanSquashObstacle(mould);
    });
}

ObstacleMould* HillObstacles::GetSpawnedObstacleOnScreen(ObstacleType type, const engine::Rect& screenArea) {
    return FirstOnScreen(screenArea, [type](const ObstacleMould& mould) { return mould.Type() == type; });
}

// The victims are gathered first: squashing one takes it out of the registry being walked.
bool HillObstacles::SquashObstaclesWithRay(const engine::Ray& ray) {
    _squashed.clear();
    for (const engine::Ref<ObstacleMould>& spawned : _spawnedObstacles) {
        const ObstacleMould* mould = spawned.Get();
        if (mould != nullptr && mould->TouchedByRay(ray)) {
            _squashed.push_back(spawned);
        }
    }
    // Taken before the list is cleared. It tells that the ray touched something, even if no ball
    // was there to squash it.
    const bool hit = !_squashed.empty();
    // By index: a smart bomb raised by one of these squashes reads the list, never changes it.
    for (std::size_t i = 0; i < _squashed.size(); ++i) {
        Tumbix* ball = Tumbix::Instance();
        // An earlier squash in this loop may already have unspawned or destroyed this one, so it
        // is checked again just before its turn.
        if (ball != nullptr && Live(_squashed[i])) {
            ball->SquashObstacle(*_squashed[i].Get(), true);
        }
    }
    _squashed.clear();
    return hit;
}

void HillObstacles::SquashEveryObstacleOnScreen() {
    // Has its own list because it can run inside SquashObstaclesWithRay, whose _squashed must not
    // change meanwhile.
    _squashedScreen.clear();
    const Tumbix* ball = Tumbix::Instance();
    for (const engine::Ref<ObstacleMould>& spawned : _spawnedObstacles) {
        const ObstacleMould* mould = spawned.Get();
        if (mould == nullptr || (ball != nullptr && ball->CanSquashObstacle(*mould))) {
            continue;
        }
        // Leaves out what the ray is already dealing with: if it touched A and B and squashing A
        // sets off the bomb, B still gets its squash from the ray's loop and not a second one
        // here.
        if (std::find(_squashed.begin(), _squashed.end(), spawned) != _squashed.end()) {
            continue;
        }
        _squashedScreen.push_back(spawned);
    }
    for (const engine::Ref<ObstacleMould>& victim : _squashedScreen) {
        if (Live(victim)) {
            victim.Get()->OnSquashed();
        }
    }
    _squashedScreen.clear();
}

// Counts free and busy instances alike. The name is looked up as given, without the MonsterLove
// swap, so ask for LoveBug there; an unknown name gives 0.
int HillObstacles::GetPoolSize(std::string_view poolName) const {
    const Pool* pool = FindPool(poolName);
    return pool != nullptr ? static_cast<int>(pool->Instances.size()) : 0;
}

int HillObstacles::GetUsedInPool(std::string_view poolName) const {
    const Pool* pool = FindPool(poolName);
    if (pool == nullptr) {
        return 0;
    }
    // In use means not able to spawn now: of 8 instances with 5 ready, the answer is 3. Destroyed
    // instances are not counted.
    return static_cast<int>(std::count_if(pool->Instances.begin(), pool->Instances.end(), [](const auto& instance) {
        const ObstacleMould* mould = instance.Get();
        return mould != nullptr && !mould->CanSpawn();
    }));
}

// True even for a pool that is empty or unusable, since the pool is entered before its first clone
// is made.
bool HillObstacles::PoolExisits(std::string_view poolName) const { return FindPool(poolName) != nullptr; }

} // namespace squelbo
