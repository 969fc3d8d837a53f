#pragma once

#include <functional>
#include <string>

namespace engine {

// Turns spaces into line breaks so that no line is wider than `maxWidth`, where a space allows
// it: a single word wider than that keeps its own line, and the space French sets before
// "!?:;»" or after "«" holds the mark to its word. `advance` gives a character's width.
void WrapLines(std::u32string& text, float maxWidth, const std::function<float(char32_t)>& advance);

} // namespace engine
