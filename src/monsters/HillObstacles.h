#pragma once

#include "content/ObstacleType.h"
#include "foundation/ManagedComponent.h"
#include "monsters/ObstaclePoolInfo.h"
#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace squelbo {

class HillDefinition;
class ObstacleCast;
class ObstacleCasts;
class ObstacleMould;
class ObstacleSpawnCriteriaBase;
struct CastId;

// Every monster instance of the hill being played: a pool per mould, cloned while the hill
// loads, grown at a run's start to what its endless spawn areas may need and by one when it runs
// dry; the registry of spawned instances; and the casts that may spawn on this hill now.
class HillObstacles final : public ManagedComponent {
public:
    static constexpr std::string_view LittleChapName = "LittleChap";
    static constexpr std::string_view LoveBugName = "LoveBug";

    static HillObstacles* Instance() { return _instance.Get(); }

    HillObstacles();
    ~HillObstacles() override;

    void ResetForRun() override;
    void OnDestroy() override;

    // A free instance of the mould's pool (LittleChap is LoveBug in MonsterLove), growing the
    // pool when none is free; not yet spawned or registered.
    ObstacleMould* GetObstacleFromPool(std::string_view castName);
    // Grows the pool of every cast the criteria may pick now to at least `count` instances, so
    // that a spawn area's most crowded stretch finds them made before the roll.
    void ReserveForCriteria(const ObstacleSpawnCriteriaBase& criteria, int count);
    ObstacleCast* GetRandomCastByCriteria(const ObstacleSpawnCriteriaBase& criteria, int currentHillUpgradeLevel);
    ObstacleCast* GetCastFromID(const CastId& castId);
    void Add(ObstacleMould& mould);
    void Remove(ObstacleMould& mould);
    void UnspawnAllObstacles();
    // The first spawned instance the ball cannot squash lying in the screen area (pixels).
    ObstacleMould* GetSpawnedObstacleOnScreen_TooBigToSquash(const engine::Rect& screenArea);
    ObstacleMould* GetSpawnedObstacleOnScreen(ObstacleType type, const engine::Rect& screenArea);
    // The splat finger: squashes every spawned instance the ray touches; true when there was one.
    bool SquashObstaclesWithRay(const engine::Ray& ray);
    // The smart bomb: squashes every spawned instance the ball could not.
    void SquashEveryObstacleOnScreen();
    void MakeAllCastsForLevelAvailable();
    int GetPoolSize(std::string_view poolName) const;
    int GetUsedInPool(std::string_view poolName) const;
    bool PoolExisits(std::string_view poolName) const;
    const std::vector<engine::Ref<ObstacleMould>>& Spawned() const { return _spawnedObstacles; }

    // Content.
    std::vector<std::shared_ptr<engine::Template>> ObstacleTemplates;
    std::vector<ObstaclePoolInfo> ObstaclePoolInfos;

    const HillDefinition* Defintion = nullptr;

    template <engine::FieldListOf<HillObstacles> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, ObstacleTemplates);
        ENGINE_FIELD_KEY(fields, ObstaclePoolInfos, "_ObstaclePoolInfo");
    }

protected:
    void OnAwake() override;
    bool DoInitialise() override;

private:
    // Pool names are looked up by view, so a request builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct Pool {
        std::vector<engine::Ref<ObstacleMould>> Instances;
        std::shared_ptr<engine::Template> Template;
        // An instance of the template could not be set up: the pool never grows again.
        bool Unusable = false;
        bool ReportedUnusable = false;
    };

    void OnInGameStateChanged(InGameController::State state);
    void OnPaused();
    void OnUnpaused();
    void CreateMouldPool(std::string_view name);
    ObstaclePoolInfo* FindPoolInfo(std::string_view name);
    int PoolSizeFromInfoOrDefault(std::string_view name);
    void SetPoolSizeByName(std::string_view name, int size);
    std::shared_ptr<engine::Template> GetTemplate(std::string_view name) const;
    int CreatePool(std::string_view name, std::shared_ptr<engine::Template> poolTemplate);
    ObstacleMould* LoadMouldToPool(Pool& pool);
    const Pool* FindPool(std::string_view name) const;
    static std::string_view PoolNameFor(std::string_view castName);
    void CalculateAvailableObstacles();
    void FillAvailableCasts(bool ignoreLockState);
    static bool InScreenArea(const engine::Vector3& screenPoint, const engine::Rect& area);
    template <class Accept>
    ObstacleMould* FirstOnScreen(const engine::Rect& screenArea, Accept accept);

    std::vector<Pool> _pools;
    std::vector<engine::Ref<ObstacleMould>> _squashed;
    std::vector<engine::Ref<ObstacleMould>> _squashedScreen;
    std::vector<engine::Ref<ObstacleMould>> _spawnedObstacles;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> _poolToCastMap;
    std::unique_ptr<ObstacleCasts> _availableCasts;
    bool _creaturePoolsLoaded = false;
    bool _rascalPoolsLoaded = false;
    bool _trapPoolsLoaded = false;
    bool _nativePoolsLoaded = false;
    bool _powerPlayPoolsLoaded = false;
    engine::ScopedConnection _stateChanged;
    engine::ScopedConnection _paused;
    engine::ScopedConnection _unpaused;

    static inline engine::InstanceSlot<HillObstacles> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "Second instance of HillObstacle"}};
};

} // namespace squelbo
