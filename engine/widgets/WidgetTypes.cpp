/*
 * Fills the shared Registry with the names under which widget enums, the atlas sprite record and
 * the widget components are known to content, and gives the ContentStore its loader for atlas
 * sprite lists. It is one straight run of calls that keeps no state of its own; everything lands
 * in the two singletons.
 */
#include "engine/widgets/WidgetTypes.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Registry.h"
#include "engine/widgets/TweenRotation.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetAnchor.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetAtlasSpriteList.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetImage.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetRoot.h"
#include "engine/widgets/WidgetSprite.h"

namespace engine {

void RegisterWidgetTypes() {
    Registry& registry = Registry::Instance();

    // The names are plain strings, so renaming an enumerator in C++ leaves the registered name as
    // it was, and a new enumerator stays unknown to the registry until it is listed here.
    registry.Enumeration<WidgetAlignment>(
        {{"Left", WidgetAlignment::Left}, {"Center", WidgetAlignment::Center}, {"Right", WidgetAlignment::Right}});
    registry.Enumeration<WidgetSide>({{"BottomLeft", WidgetSide::BottomLeft},
                                      {"Left", WidgetSide::Left},
                                      {"TopLeft", WidgetSide::TopLeft},
                                      {"Top", WidgetSide::Top},
                                      {"TopRight", WidgetSide::TopRight},
                                      {"Right", WidgetSide::Right},
                                      {"BottomRight", WidgetSide::BottomRight},
                                      {"Bottom", WidgetSide::Bottom},
                                      {"Center", WidgetSide::Center}});
    registry.Record<WidgetAtlasSprite>("WidgetAtlasSprite");

    registry.Component<WidgetRoot>("WidgetRoot");
    registry.Component<WidgetCamera>("WidgetCamera");
    registry.Component<WidgetPanel>("WidgetPanel");
    registry.Component<WidgetAtlas>("WidgetAtlas");
    // The loader is keyed by file extension, unlike the components around it, which are keyed by
    // type name.
    ContentStore::Instance().RegisterLoader(std::string(WidgetAtlasSpriteList::Extension), WidgetAtlasSpriteList::Load);

    registry.Component<Widget>("Widget");
    // Sprite, label and image each declare Widget as their base. The anchor and the rotation tween
    // below declare none.
    registry.Component<WidgetSprite>("WidgetSprite")
        .Base<Widget>();
    registry.Component<WidgetLabel>("WidgetLabel")
        .Base<Widget>();
    registry.Component<WidgetImage>("WidgetImage")
        .Base<Widget>();

    registry.Component<WidgetAnchor>("WidgetAnchor");
    registry.Component<TweenRotation>("TweenRotation");
}

} // namespace engine
