#include "tutorials/TutorialDatabase.h"

#include "data/TutorialCollection.h"
#include "tutorials/Tutorial.h"

#include "engine/core/Object.h"

namespace squelbo {

void TutorialDatabase::OnCreate() {
    _instance.Register(*this);
    TutorialCollection::TutorialNames = [] {
        const TutorialDatabase* database = Instance();
        return database != nullptr ? database->TutorialNames() : std::vector<std::string>{};
    };
}

void TutorialDatabase::OnDestroy() { _instance.Clear(*this); }

std::vector<std::string> TutorialDatabase::TutorialNames() const {
    std::vector<std::string> names;
    for (const Tutorial* tutorial : GetObject().GetComponentsInChildren<Tutorial>(true)) {
        names.push_back(tutorial->GetObject().Name());
    }
    return names;
}

} // namespace squelbo
