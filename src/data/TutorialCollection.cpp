#include "data/TutorialCollection.h"

#include "data/ProgressFlags.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/storage/Json.h"
#include "engine/text/Parse.h"

namespace squelbo {

void TutorialCollection::CreateCollectionData() {
    _tutorials.clear();
    const TutorialDatabase* database = TutorialDatabase::Instance();
    if (database == nullptr) {
        return;
    }
    for (const std::string& name : database->TutorialNames()) {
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
        const std::optional<std::string> text = entry != nullptr ? engine::Json::GetString(*entry, "NP") : std::nullopt;
        if (const std::optional<int> plays = text ? engine::ParseInt(*text) : std::nullopt) {
            tutorial.NumPlays = *plays;
        }
    }
}

} // namespace squelbo
