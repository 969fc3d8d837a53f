#include "content/MonsterTypes.h"

#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "content/ObstacleType.h"
#include "content/SharedContentTypes.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterMonsterTypes() {
    auto& registry = engine::Registry::Instance();
    registry.Enumeration<ObstacleType>({{"Creature", ObstacleType::Creature},
                                        {"Native", ObstacleType::Native},
                                        {"PowerUp", ObstacleType::PowerUp},
                                        {"Trap", ObstacleType::Trap},
                                        {"Rascal", ObstacleType::Rascal},
                                        {"Any", ObstacleType::Any}});
    RegisterSharedContentTypes();

    using D = ObstacleDefinition;
    registry.Component<ObstacleDefinition>("ObstacleDefinition")
        .Field("_Size", &D::_Size)
        .Field("_ClayValue", &D::_ClayValue)
        .Field("_ClayColoured", &D::_ClayColoured)
        .Field("_Squashable", &D::_Squashable)
        .Field("_CanBePurchased", &D::_CanBePurchased)
        .Field("_Type", &D::_Type)
        .Field("_InitialState", &D::_InitialState)
        .Field("_VisualScale", &D::_VisualScale)
        .Field("_CollisionRadius", &D::_CollisionRadius)
        .Field("LifeTimeAudioEvent", &D::LifeTimeAudioEvent)
        .Field("EmergeAudioEvent", &D::EmergeAudioEvent)
        .Field("BounceAudioEvent", &D::BounceAudioEvent)
        .Field("_Colours", &D::_Colours)
        .Field("_ColourCosts", &D::_ColourCosts)
        .Field("_ColourClayValues", &D::_ColourClayValues)
        .Field("_CollisionPoints", &D::_CollisionPoints)
        .Field("_NonCollideableAnimTiles", &D::_NonCollideableAnimTiles)
        .Field("_IconTextureName", &D::_IconTextureName)
        .Field("_BounceScale", &D::_BounceScale)
        .Field("_BounceLosesClay", &D::_BounceLosesClay)
        .Field("_SquashAudio", &D::_SquashAudio)
        .Field("_IsPolyCutOut", &D::_IsPolyCutOut)
        .Field("_PauseAudioOnBounce", &D::_PauseAudioOnBounce)
        .Field("_IsVertColoured", &D::_IsVertColoured)
        .Field("ExtraMaterialName", &D::ExtraMaterialName)
        .Field("_QuestIconIndex", &D::_QuestIconIndex)
        .Field("_HillOrder", &D::_HillOrder)
        .Field("_StatName", &D::_StatName);

    registry.Component<ObstacleDatabase>("ObstacleDatabase");
}

} // namespace squelbo
