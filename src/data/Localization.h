#pragma once

namespace squelbo {

// The localised text table. Only start-up exists so far: the table itself is not read yet.
class Localization {
public:
    Localization() = delete;

    static void Init();
    static bool Initialised();
};

} // namespace squelbo
