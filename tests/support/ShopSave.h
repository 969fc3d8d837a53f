#pragma once

#include "content/ClayCollection.h"
#include "content/LockState.h"
#include "data/HillData.h"
#include "data/ProgressFlags.h"
#include "data/SaveData.h"

#include "engine/storage/Json.h"

#include <string>

namespace squelbo::test {

// The progress a player brings to the prize machine after a first finished run: the story
// played, tutorials off unless `tutorialsOn`, `clay` clay of colour 0 and hill 1 unlocked at level 0
// with the brim last left on the item `lastQuibItem`, as the save file holds it (plain; encipher it
// to write the file).
inline std::string ShopSavePlain(float clay = 1000, int lastQuibItem = 0, bool tutorialsOn = false) {
    ProgressFlags flags;
    flags.StoryPlayed.Set = true;
    flags.FinishedOneLevel.Set = true;
    flags.SetTutorialsOn(tutorialsOn);
    // The shop takes colour 0 only.
    ClayCollection clayCollected(1);
    clayCollected.AddSingleColour(0, clay);
    HillData first(1, LockState::Unlocked);
    first.LastQuibItem = lastQuibItem;
    const nlohmann::json save = {
        {"version", {{"key", std::string(SaveData::CurrentVersion)}}},
        {"clay", clayCollected.GetHash()},
        {"hills", {{"1", first.GetHash()}}},
        {"meta", flags.GetHash()},
    };
    return engine::Json::Dump(save);
}

} // namespace squelbo::test
