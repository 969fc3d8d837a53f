/*
 * Gives Asset its destructor and derives its name; without a slash the whole path is the name.
 */
#include "engine/content/Asset.h"

namespace engine {

Asset::~Asset() = default;

std::string Asset::Name() const {
    const auto slash = _path.rfind('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

} // namespace engine
