#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

class LocalisableText;
class UIGameModeLoading;

// The panel that covers scene loads: a rotating tip and the hill's name while a run loads,
// nothing but the main mode's element on the way back to the world map.
class LoadingPanel final : public engine::Component {
public:
    static constexpr std::string_view DEMO_TEXT_LOCALISATION_KEY = "TIP_DEMO";

    std::string LocalisationKeyBase;
    int NumBeginnersTips = 0;
    int NumTipsTotal = 0;
    std::string LocalisationKeyBaseML;
    int NumBeginnersTipsML = 0;
    int NumTipsTotalML = 0;
    std::vector<engine::Ref<UIGameModeLoading>> ModeObjects;
    engine::Ref<LocalisableText> TipText;
    engine::Ref<LocalisableText> LevelNameText;
    int DebugTipIndex = -1;
    int DebugMLTipIndex = -1;

    template <engine::FieldListOf<LoadingPanel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, LocalisationKeyBase);
        ENGINE_FIELD(fields, NumBeginnersTips);
        ENGINE_FIELD(fields, NumTipsTotal);
        ENGINE_FIELD(fields, LocalisationKeyBaseML);
        ENGINE_FIELD(fields, NumBeginnersTipsML);
        ENGINE_FIELD(fields, NumTipsTotalML);
        ENGINE_FIELD(fields, ModeObjects);
        ENGINE_FIELD(fields, TipText);
        ENGINE_FIELD(fields, LevelNameText);
        ENGINE_FIELD_KEY(fields, DebugTipIndex, "_debugTipIndex");
        ENGINE_FIELD_KEY(fields, DebugMLTipIndex, "_debugMLTipIndex");
    }
};

} // namespace squelbo
