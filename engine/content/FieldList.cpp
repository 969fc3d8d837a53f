/*
 * Turns a C++ member name into the key that content uses for it.
 */
#include "engine/content/FieldList.h"

#include <cctype>

namespace engine {

std::string ContentKey(std::string_view member) {
    // _maxRadius gives _MaxRadius; a lone "_" goes on below and gives "__".
    if (member.size() > 1 && member.front() == '_') {
        std::string key(member);
        key[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[1])));
        return key;
    }
    std::string key(1, '_');
    key += member;
    return key;
}

} // namespace engine
