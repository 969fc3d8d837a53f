/*
 * Keeps the play counts of the tutorials in step with the name list that the installed reader
 * returns. CreateCollectionData has to run first, because lookup, reset and both codec methods
 * work only on the records it built. GetHash writes an object keyed by tutorial name, and Decode
 * looks each record up by that same key.
 */
#include "data/TutorialCollection.h"

#include "data/ProgressFlags.h"
#include "foundation/StoredValues.h"

#include "engine/storage/Json.h"

namespace squelbo {

void TutorialCollection::CreateCollectionData() {
    // Rebuilding replaces the records, so pointers handed out earlier by GetTutorialData are no
    // longer valid.
    _tutorials.clear();
    if (TutorialNames == nullptr) {
        return;
    }
    for (const std::string& name : TutorialNames()) {
        _tutorials.emplace_back(name);
    }
}

TutorialData* TutorialCollection::GetTutorialData(std::string_view name) {
    for (TutorialData& tutorial : _tutorials) {
        if (tutorial.Name == name) {
            return &tutorial;
        }
    }
    return nullptr;
}

void TutorialCollection::Reset(ProgressFlags& progress) {
    for (TutorialData& tutorial : _tutorials) {
        tutorial.Reset();
    }
    progress.ResetTutorialRelatedFlags();
}

nlohmann::json TutorialCollection::GetHash() const {
    nlohmann::json hash = nlohmann::json::object();
    for (const TutorialData& tutorial : _tutorials) {
        // The count is stored as text, so 3 plays become {"NP": "3"} under the tutorial's name.
        hash[tutorial.Name] = {{"NP", std::to_string(tutorial.NumPlays)}};
    }
    return hash;
}

void TutorialCollection::Decode(const nlohmann::json* section, const engine::Version&, bool adding) {
    if (section == nullptr || adding) {
        return;
    }
    for (TutorialData& tutorial : _tutorials) {
        const nlohmann::json* entry = engine::Json::Find(*section, tutorial.Name);
        if (entry == nullptr) {
            continue; // a tutorial the file did not know starts at 0 plays
        }
        // Without a usable count the record keeps the value it already had.
        if (const std::optional<int> plays = StoredValues(*entry, "tutorial " + tutorial.Name).Int("NP")) {
            tutorial.NumPlays = *plays;
        }
    }
}

} // namespace squelbo
