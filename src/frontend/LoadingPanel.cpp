#include "frontend/LoadingPanel.h"

#include "content/HillDefinition.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "frontend/UIGameModeLoading.h"
#include "hill/CurrentHill.h"
#include "shell/MetaGameController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"

namespace squelbo {
namespace {

constexpr std::string_view TitleKey = "Game_Title";

// The saved mode, as the run reads it; the main mode without a save.
GameModeType ModeBeingLoaded() {
    const SaveData* save = SaveData::Instance();
    return save != nullptr ? save->GameMode.Current : GameModeType::Quest;
}

// Which panel a complaint is about: its object, and its scene when it has one.
std::string Where(const engine::Object& object) {
    const std::string& scene = object.SceneName();
    return "LoadingPanel on '" + object.Name() + "'" + (scene.empty() ? "" : " in scene '" + scene + "'") + ": ";
}

std::string CurrentHillNameKey() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillDefinition* definition = hill != nullptr ? hill->Definition() : nullptr;
    return definition != nullptr ? definition->Name : std::string();
}

} // namespace

std::string LoadingPanel::TipKey(std::string_view prefix, int index) {
    return engine::Format("{0}{1:00}", prefix, index);
}

// Runs after the first activation's view, so at boot the panel shows the title alone.
void LoadingPanel::OnStart() {
    const SaveData* save = SaveData::Instance();
    _currentTip = StartingTip(DebugTipIndex, save != nullptr ? &save->Progress._lastTipShown : nullptr, "_lastTipShown");
    _currentTipML =
        StartingTip(DebugMLTipIndex, save != nullptr ? &save->Progress._lastTipShownML : nullptr, "_lastTipShownML");
    ReportBadCounts(TipsFor(GameModeType::Quest));
    ReportBadCounts(TipsFor(GameModeType::MonsterLove));
    ReportMissingTexts();
    const bool demo = BuildDetails::DemoBuild();
    SetTexts(demo ? Localization::Get(DEMO_TEXT_LOCALISATION_KEY) : std::string(), Localization::Get(TitleKey));
}

void LoadingPanel::OnEnable() {
    const MetaGameController* flow = MetaGameController::Instance();
    if (flow != nullptr && flow->LoadingScreenHasTips()) {
        ShowGameView();
    } else {
        ShowFrontendView();
    }
}

void LoadingPanel::ShowGameView() {
    const GameModeType mode = ModeBeingLoaded();
    if (BuildDetails::DemoBuild()) {
        SetTexts(Localization::Get(DEMO_TEXT_LOCALISATION_KEY), Localization::Get(TitleKey));
    } else {
        const std::string tip = NextTip(mode);
        SetTexts(tip, Localization::Get(CurrentHillNameKey()));
    }
    for (const engine::Ref<UIGameModeLoading>& element : ModeObjects) {
        if (element != nullptr) {
            element->SetupForGame(mode);
        }
    }
}

void LoadingPanel::ShowFrontendView() {
    SetTexts(std::string(), std::string());
    for (const engine::Ref<UIGameModeLoading>& element : ModeObjects) {
        if (element != nullptr) {
            element->SetupForFrontend();
        }
    }
}

LoadingPanel::ModeTips LoadingPanel::TipsFor(GameModeType mode) {
    SaveData* save = SaveData::Instance();
    if (mode == GameModeType::MonsterLove) {
        return {LocalisationKeyBaseML, NumBeginnersTipsML, NumTipsTotalML, _currentTipML,
                save != nullptr ? &save->Progress._lastTipShownML : nullptr, "ML"};
    }
    return {LocalisationKeyBase, NumBeginnersTips, NumTipsTotal, _currentTip,
            save != nullptr ? &save->Progress._lastTipShown : nullptr, ""};
}

// A rotation needs a tip to start again from: at least one tip, and fewer beginners' tips than
// tips, or the wrap would build keys past the list or below 0.
bool LoadingPanel::CountsAreUsable(const ModeTips& tips) {
    return tips.Total >= 1 && tips.Beginners >= 0 && tips.Beginners < tips.Total;
}

void LoadingPanel::ReportBadCounts(const ModeTips& tips) const {
    if (CountsAreUsable(tips)) {
        return;
    }
    const std::string where = Where(GetObject());
    if (tips.Total < 1) {
        engine::LogError(engine::Format("{0}_NumTipsTotal{1} is {2}; it needs at least 1, so this mode shows no tip",
                                        where, tips.Suffix, tips.Total));
        return;
    }
    engine::LogError(engine::Format(
        "{0}_NumBeginnersTips{1} is {2}; it needs to be from 0 to below _NumTipsTotal{1} ({3}), so this mode shows no tip",
        where, tips.Suffix, tips.Beginners, tips.Total));
}

void LoadingPanel::ReportMissingTexts() const {
    const std::string where = Where(GetObject());
    if (TipText == nullptr) {
        engine::LogError(where + "_TipText is not set; no tip is shown");
    }
    if (LevelNameText == nullptr) {
        engine::LogError(where + "_LevelNameText is not set; no hill name is shown");
    }
}

// The save file's value is not checked on reading, and a negative one would build keys such as
// "TIP_0-4".
int LoadingPanel::StartingTip(int debugIndex, const SavedInt* saved, std::string_view field) const {
    if (debugIndex > 0) {
        return debugIndex;
    }
    const int value = saved != nullptr ? saved->Value : 0;
    if (value < 0) {
        engine::LogWarning(engine::Format("LoadingPanel: the saved {0} is {1}; starting the tips from the first", field,
                                          value));
        return 0;
    }
    return value;
}

std::string LoadingPanel::NextTip(GameModeType mode) {
    const ModeTips tips = TipsFor(mode);
    if (!CountsAreUsable(tips)) {
        return std::string();
    }
    // Compared before adding, so a saved index at the top of the int range wraps too.
    tips.Current = tips.Current >= tips.Total - 1 ? tips.Beginners : tips.Current + 1;
    if (tips.Saved != nullptr) {
        tips.Saved->Value = tips.Current;
        SaveData::Instance()->Save();
    }
    return Localization::Get(TipKey(tips.KeyBase, tips.Current));
}

void LoadingPanel::SetTexts(const std::string& tip, const std::string& level) {
    if (LocalisableText* text = TipText.Get()) {
        text->SetText(tip);
    }
    if (engine::Object* box = TipBox.Get()) {
        box->SetActive(!tip.empty());
    }
    if (LocalisableText* text = LevelNameText.Get()) {
        text->SetText(level);
    }
}

} // namespace squelbo
