#include "engine/content/TypeList.h"

#include "engine/content/Registry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string Name;
    TypeList::Function Register;
};

// Made on first use, so lists constructed during static initialisation in any order find it.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

TypeList::TypeList(std::string name, Function registerTypes) {
    Entries().push_back({std::move(name), registerTypes});
}

void TypeList::RegisterAll() {
    std::vector<Entry> ordered = Entries();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Entry& a, const Entry& b) { return a.Name < b.Name; });
    for (const Entry& entry : ordered) {
        entry.Register(Registry::Instance());
    }
}

} // namespace engine
