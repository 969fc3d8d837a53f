#pragma once

#include "content/GameModeType.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

class LocalisableText;
class SavedInt;
class UIGameModeLoading;

// The panel that covers scene loads: a rotating tip and the hill's name while a run loads,
// nothing but the main mode's element on the way back to the world map.
class LoadingPanel final : public engine::Component {
public:
    static constexpr std::string_view DEMO_TEXT_LOCALISATION_KEY = "TIP_DEMO";

    void OnEnable() override;
    void OnStart() override;

    // What the panel shows while a run loads, and while the world map does; open for tests.
    void ShowGameView();
    void ShowFrontendView();

    // The prefix followed by the index, with a leading 0 below 10 ("TIP_" and 7 give "TIP_07").
    static std::string TipKey(std::string_view prefix, int index);

    int CurrentTip() const { return _currentTip; }
    int CurrentTipML() const { return _currentTipML; }

    std::string LocalisationKeyBase;
    int NumBeginnersTips = 0;
    int NumTipsTotal = 0;
    std::string LocalisationKeyBaseML;
    int NumBeginnersTipsML = 0;
    int NumTipsTotalML = 0;
    std::vector<engine::Ref<UIGameModeLoading>> ModeObjects;
    engine::Ref<LocalisableText> TipText;
    engine::Ref<LocalisableText> LevelNameText;
    // The box behind the tip, shown only while there is a tip to read in it.
    engine::Ref<engine::Object> TipBox;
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
        ENGINE_FIELD(fields, TipBox);
        ENGINE_FIELD_KEY(fields, DebugTipIndex, "_debugTipIndex");
        ENGINE_FIELD_KEY(fields, DebugMLTipIndex, "_debugMLTipIndex");
    }

private:
    // One mode's rotation: its keys, its counts, the last tip shown and where the save keeps it.
    struct ModeTips {
        std::string_view KeyBase;
        int Beginners;
        int Total;
        int& Current;
        SavedInt* Saved;
        std::string_view Suffix; // "" or "ML", for the fields' names
    };

    ModeTips TipsFor(GameModeType mode);
    static bool CountsAreUsable(const ModeTips& tips);
    void ReportBadCounts(const ModeTips& tips) const;
    void ReportMissingTexts() const;
    int StartingTip(int debugIndex, const SavedInt* saved, std::string_view field) const;
    // The localised text of the mode's next tip, saved as the last one shown; "" when the
    // mode's counts cannot make a tip.
    std::string NextTip(GameModeType mode);
    void SetTexts(const std::string& tip, const std::string& level);

    int _currentTip = 0;
    int _currentTipML = 0;
};

} // namespace squelbo
