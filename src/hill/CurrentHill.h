#pragma once

#include "content/PlayedHill.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>

namespace squelbo {

class HillData;
class HillDefinition;

// Which hill is being played or shown, its length at the saved upgrade level and the progress
// marks measured back from that length.
class CurrentHill final : public engine::Component, public PlayedHill {
public:
    static CurrentHill* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    int ID() const override { return _id; }
    void SetID(int id) override;

    // An id the hill database does not know, or one the loaded save keeps no record of, falls
    // back to the first hill, so no reader ever finds the definition or the record missing.
    void RefreshValues();
    // Buys the saved hill's next level; when that fails and debugCanLoop is set, the hill goes
    // back to level 0. Refreshes either way.
    bool Upgrade(bool debugCanLoop);

    // None only while there is no hill database.
    const HillDefinition* Definition() const;
    // The hill's saved record; none without a save or a record of that id.
    HillData* ProgressData() const;
    int UpgradeLevel() const;
    float ClayPerHeart() const;
    // In the current language, so a language chosen later shows at once.
    std::string LocalisedName() const { return LocalisedNameOf(_id); }
    // Any hill's name by its id, also one that is not the current hill.
    static std::string LocalisedNameOf(int id);

    // 0 while the hill is locked, and so every mark is then negative.
    float Length() const { return _length; }
    float FinalMomentsProgress() const { return _finalMomentsProgress; }
    float ShowHorizonProgress() const { return _showHorizonProgress; }
    float GougeBoostZoneProgress() const { return _gougeBoostZoneProgress; }
    float GougeCapProgress() const { return _gougeCapProgress; }

    // Strictly beyond the mark, and never in a game mode without a hill bottom.
    bool ProgressIsBeyondHorizon(float progress) const;
    bool ProgressIsBeyondGougeBoostZone(float progress) const;
    bool ProgressIsBeyondGougeCap(float progress) const;

private:
    HillDefinition* LookUpDefinition();
    bool LoadedSaveLacksRecord() const;
    float LengthAtSavedLevel();
    void SetMarks();

    int _id = FirstID;
    engine::Ref<HillDefinition> _definition;
    float _length = 0;
    float _finalMomentsProgress = 0;
    float _showHorizonProgress = 0;
    float _gougeBoostZoneProgress = 0;
    float _gougeCapProgress = 0;
    // The hill and level last warned about as beyond the level list; every refresh sees it again.
    std::pair<int, int> _warnedLevel{0, -1};
    engine::ScopedConnection _saveLoaded;

    static inline engine::InstanceSlot<CurrentHill> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one Hill instance"}};
};

} // namespace squelbo
