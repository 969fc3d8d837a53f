/*
 * Loads the hill templates, repairs handling values that would break the ball's movement, and
 * keeps the definitions in load order for lookup by index or ID. OnCreate registers the instance,
 * loads, and then gives ObstacleLookups a way to find the rascal colours of the hill being played.
 * Problems are logged rather than thrown: handling values are replaced by defaults, while the
 * mistakes found by CheckDefinitions are reported and left alone. A failed pointer lookup returns
 * null, which callers have to check.
 */
#include "content/HillDatabase.h"

#include "content/ObstacleLookups.h"
#include "content/PlayedHill.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <array>

namespace squelbo {

namespace {

std::string HillLabel(const HillDefinition& definition) {
    return "hill " + std::to_string(definition.ID) + " (" + definition.GetObject().Name() + ")";
}

// The ball divides by these times and by its radius: at 0 or below, its acceleration turns
// infinite and its speed -inf; a flight of no time never leaves the ground.
struct PositiveHandlingField {
    const char* Key;
    // A pointer to member lets RepairHandling test and replace each field in one loop.
    float TumbixHandlingParams::*Member;
};

// The array size has to match the number of entries, since a spare slot would hold null pointers
// that RepairHandling would then use.
constexpr std::array<PositiveHandlingField, 6> PositiveHandlingFields{{
    {"_TimeToStopWhenTravelingDirectlyUpHill", &TumbixHandlingParams::TimeToStopWhenTravelingDirectlyUpHill},
    {"_TimeToStopWhenOutOfLives", &TumbixHandlingParams::TimeToStopWhenOutOfLives},
    {"_MomentumBuilupTime", &TumbixHandlingParams::MomentumBuilupTime},
    {"_MomentumLossTime", &TumbixHandlingParams::MomentumLossTime},
    {"_ModelRadiusMeters", &TumbixHandlingParams::ModelRadiusMeters},
    {"_FlyTime", &TumbixHandlingParams::FlyTime},
}};

// A flight range that ends before it starts would fly less the more clay the ball holds.
void RepairFlightRange(HillDefinition& definition, const std::string& path, const TumbixHandlingParams& defaults) {
    TumbixHandlingParams& handling = definition.TumbixHandlingParams;
    // Equal ends pass, which gives a flight of fixed length.
    if (handling.FlyDistanceMax >= handling.FlyDistanceMin) {
        return;
    }
    engine::LogError(engine::Format(
        "Hill definition {0} in {1}: _FlyDistanceMax {2} is below _FlyDistanceMin {3}; using {4} and {5}",
        HillLabel(definition), path, handling.FlyDistanceMax, handling.FlyDistanceMin, defaults.FlyDistanceMin,
        defaults.FlyDistanceMax));
    // Both ends are replaced together, because a minimum from content next to a default maximum
    // could still be the wrong way round. This comes after the log line so that the message shows
    // the values from content.
    handling.FlyDistanceMin = defaults.FlyDistanceMin;
    handling.FlyDistanceMax = defaults.FlyDistanceMax;
}

void RepairHandling(HillDefinition& definition, const std::string& path) {
    // A default-built object supplies the fallbacks, so they follow the initial values in
    // TumbixHandlingParams and are not repeated here.
    static const TumbixHandlingParams defaults;
    for (const PositiveHandlingField& field : PositiveHandlingFields) {
        // A reference, so the assignment below changes the loaded definition itself.
        float& value = definition.TumbixHandlingParams.*field.Member;
        // NaN fails this test too, so it is replaced like 0 or a negative number.
        if (value > 0) {
            continue;
        }
        const float fallback = defaults.*field.Member;
        engine::LogError(engine::Format("Hill definition {0} in {1}: {2} is {3} but must be above 0; using {4}",
                                        HillLabel(definition), path, field.Key, value, fallback));
        value = fallback;
    }
    RepairFlightRange(definition, path, defaults);
}

} // namespace

void HillDatabase::OnCreate() {
    _instance.Register(*this);
    Load();
    // The lambda captures nothing and looks up both instances on each call, so it holds no pointer
    // to this component that could outlive it. It returns null while either instance is absent or
    // the hill's ID is unknown.
    ObstacleLookups::CurrentHillRascalColours = []() -> const std::vector<HSVColour>* {
        const HillDatabase* database = Instance();
        const PlayedHill* current = PlayedHill::Instance();
        if (database == nullptr || current == nullptr) {
            return nullptr;
        }
        const HillDefinition* definition = database->GetDefinitionFromID(current->ID());
        return definition != nullptr ? &definition->RascalColours : nullptr;
    };
}

void HillDatabase::OnDestroy() {
    _instance.Clear(*this);
}

void HillDatabase::Load() {
    // The definitions belong to objects reached through the templates, so the list is emptied
    // before the templates are replaced.
    Definitions.clear();
    _templates = engine::ContentStore::Instance().LoadAll<engine::Template>(Folder);
    for (const auto& item : _templates) {
        engine::Object* root = item->Root();
        HillDefinition* definition = root != nullptr ? root->GetComponent<HillDefinition>() : nullptr;
        // A skipped template moves the later hills down one position. Without hill 2, hill 3 sits
        // at position 1, where CheckDefinitions expects ID 2 and logs an error.
        if (definition == nullptr) {
            engine::LogError("Hill content " + item->Path() + " has no HillDefinition");
            continue;
        }
        // Repair has to come before CalculateConstants, so that the constants are worked out from
        // the repaired values.
        RepairHandling(*definition, item->Path());
        definition->TumbixHandlingParams.CalculateConstants();
        Definitions.emplace_back(definition);
    }
    CheckDefinitions();
}

void HillDatabase::CheckDefinitions() const {
    // Null only when the list is empty, and then the loop that uses it does not run.
    const HillDefinition* first = Definitions.empty() ? nullptr : Definitions.front().Get();
    for (std::size_t i = 0; i < Definitions.size(); ++i) {
        const HillDefinition& definition = *Definitions[i];
        const std::string label = HillLabel(definition);
        // Save records and pack lookups assume load position i holds hill i + 1.
        if (definition.ID != static_cast<int>(i) + 1) {
            engine::LogError("Hill definition " + label + " is at load position " + std::to_string(i) +
                             ": hills must load in id order from 1");
        }
        if (definition.PowerPlayPacks.empty()) {
            engine::LogError("Hill definition " + label + " has no power-play pack");
        }
        // The first hill is the yardstick for the rest; compared with itself it passes.
        if (definition.UpgradeLevels.size() != first->UpgradeLevels.size() ||
            definition.PowerPlayPacks.size() != first->PowerPlayPacks.size()) {
            engine::LogError("Hill definition " + label + " differs from the first hill in its upgrade levels or packs");
        }
        const TumbixHandlingParams& handling = definition.TumbixHandlingParams;
        // Equal radius scales fail as well, and the negated tests also catch NaN.
        if (!(handling.MaxRadiusScale > handling.OriginalRadiusScale) || !(handling.ClayNeededForMaxRadius > 0)) {
            engine::LogError("Hill definition " + label +
                             " needs _MaxRadiusScale above _OriginalRadiusScale and _ClayNeededForMaxRadius above 0");
        }
    }
}

// Static, so it can be asked without a database at hand; with no instance the answer is 0.
int HillDatabase::NumHills() {
    const HillDatabase* database = Instance();
    return database != nullptr ? static_cast<int>(database->Definitions.size()) : 0;
}

// The index counts from 0, so hill 1 is at index 0 when the load order is right.
HillDefinition* HillDatabase::GetDefintionFromIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(Definitions.size())) {
        return nullptr;
    }
    return Definitions[static_cast<std::size_t>(index)].Get();
}

int HillDatabase::GetIndexForID(int ID) const {
    for (std::size_t i = 0; i < Definitions.size(); ++i) {
        if (Definitions[i] && Definitions[i]->ID == ID) {
            return static_cast<int>(i);
        }
    }
    engine::LogError("Couldn't find hill with ID " + std::to_string(ID));
    // 0 is also the first hill's index, so the result alone does not tell a missing hill from the
    // first one; HasHill does.
    return 0;
}

// Logs nothing, unlike the other two ID lookups, so it suits asking about an ID that may not
// exist.
bool HillDatabase::HasHill(int hillID) const {
    return std::any_of(Definitions.begin(), Definitions.end(),
                       [hillID](const auto& definition) { return definition && definition->ID == hillID; });
}

HillDefinition* HillDatabase::GetDefinitionFromID(int hillID) const {
    for (const auto& definition : Definitions) {
        if (definition && definition->ID == hillID) {
            return definition.Get();
        }
    }
    engine::Logger::Instance().Write(engine::LogLevel::Error, "Hill ID " + std::to_string(hillID) + " not found",
                                     GetObject().Name());
    return nullptr;
}

} // namespace squelbo
