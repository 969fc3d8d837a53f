#include "engine/widgets/WidgetTypes.h"

#include "engine/content/Registry.h"
#include "engine/widgets/TweenRotation.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetAnchor.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetImage.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetRoot.h"
#include "engine/widgets/WidgetSprite.h"

namespace engine {

void RegisterWidgetTypes() {
    Registry& registry = Registry::Instance();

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
    registry.Record<WidgetAtlasSprite>("WidgetAtlasSprite")
        .Field("_Name", &WidgetAtlasSprite::_Name)
        .Field("_Rect", &WidgetAtlasSprite::_Rect);

    registry.Component<WidgetRoot>("WidgetRoot").Field("_VirtualHeight", &WidgetRoot::_VirtualHeight);
    registry.Component<WidgetCamera>("WidgetCamera")
        .Field("_VirtualHeight", &WidgetCamera::_VirtualHeight)
        .Field("_EventMask", &WidgetCamera::_EventMask)
        .Field("_Depth", &WidgetCamera::_Depth);
    registry.Component<WidgetPanel>("WidgetPanel").Field("_Alpha", &WidgetPanel::_Alpha);
    registry.Component<WidgetAtlas>("WidgetAtlas")
        .Field("_Sprites", &WidgetAtlas::_Sprites)
        .Field("_Material", &WidgetAtlas::_Material);

    registry.Component<Widget>("Widget")
        .Field("_Depth", &Widget::_Depth)
        .Field("_Colour", &Widget::_Colour)
        .Field("_Width", &Widget::_Width)
        .Field("_Height", &Widget::_Height)
        .Field("_Pivot", &Widget::_Pivot);
    registry.Component<WidgetSprite>("WidgetSprite")
        .Base<Widget>()
        .Field("_Atlas", &WidgetSprite::_Atlas)
        .Field("_SpriteName", &WidgetSprite::_SpriteName);
    registry.Component<WidgetLabel>("WidgetLabel")
        .Base<Widget>()
        .Field("_Text", &WidgetLabel::_Text)
        .Field("_Font", &WidgetLabel::_Font)
        .Field("_Bold", &WidgetLabel::_Bold)
        .Field("_Material", &WidgetLabel::_Material)
        .Field("_FontSize", &WidgetLabel::_FontSize)
        .Field("_Alignment", &WidgetLabel::_Alignment);
    registry.Component<WidgetImage>("WidgetImage")
        .Base<Widget>()
        .Field("_Sprite", &WidgetImage::_Sprite)
        .Field("_Texture", &WidgetImage::_Texture);

    registry.Component<WidgetAnchor>("WidgetAnchor")
        .Field("_Side", &WidgetAnchor::_Side)
        .Field("_RelativeOffset", &WidgetAnchor::_RelativeOffset)
        .Field("_PixelOffset", &WidgetAnchor::_PixelOffset);
    registry.Component<TweenRotation>("TweenRotation");
}

} // namespace engine
