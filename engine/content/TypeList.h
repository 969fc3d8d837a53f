#pragma once

#include <string>

namespace engine {

class Registry;

// One folder's registrations of content types, declared as a static object in that folder:
//
//     const engine::TypeList types("content", [](engine::Registry& registry) { ... });
//
// RegisterAll runs every list linked into the program, so a new folder adds its own list and
// no central file names the folders. (Libraries holding lists are linked whole; see CMake.)
class TypeList {
public:
    using Function = void (*)(Registry& registry);

    TypeList(std::string name, Function registerTypes);
    TypeList(const TypeList&) = delete;
    TypeList& operator=(const TypeList&) = delete;

    // Runs the lists in name order, so registration does not depend on the link order.
    // Registering again is harmless: each type is rebuilt from scratch.
    static void RegisterAll();
};

} // namespace engine
