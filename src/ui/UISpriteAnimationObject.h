#pragma once

#include "engine/content/FieldList.h"

#include <string>
#include <vector>

namespace squelbo {

// One frame-list animation as content sets it: the sprite-name suffixes to show in order.
struct UISpriteAnimationObject {
    std::vector<std::string> Frames;
    int FPS = 30;
    bool Repeat = false;

    template <engine::FieldListOf<UISpriteAnimationObject> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Frames);
        ENGINE_FIELD(fields, FPS);
        ENGINE_FIELD(fields, Repeat);
    }
};

// The same with a prefix of its own, for lists of animations that each name another sheet.
struct UISpriteAnimationObject_Extended {
    std::string Prefix;
    std::vector<std::string> Frames;
    int FPS = 30;
    bool Repeat = false;

    template <engine::FieldListOf<UISpriteAnimationObject_Extended> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Prefix);
        ENGINE_FIELD(fields, Frames);
        ENGINE_FIELD(fields, FPS);
        ENGINE_FIELD(fields, Repeat);
    }
};

} // namespace squelbo
