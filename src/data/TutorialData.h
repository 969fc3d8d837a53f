#pragma once

#include <string>
#include <utility>

namespace squelbo {

// How often one tutorial, named after its object, has been shown.
class TutorialData {
public:
    explicit TutorialData(std::string name) : Name(std::move(name)) {}

    void Reset() { NumPlays = 0; }
    void CopyFromLoadedData(const TutorialData& loaded) { NumPlays = loaded.NumPlays; }

    std::string Name;
    int NumPlays = 0;
};

} // namespace squelbo
