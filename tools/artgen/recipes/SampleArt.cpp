// The small pictures of the sample scenes and the engine's tests: flat colours the tests probe.
#include "Recipes.h"

namespace artgen {
namespace {

const Rgba Green = FromBytes(0, 255, 0);
const Rgba White = FromBytes(255, 255, 255);
const Rgba Red = FromBytes(255, 0, 0);
const Rgba Blue = FromBytes(0, 0, 255);

} // namespace

void SampleArt(Output& out) {
    out.Texture("Sample/Textures/Green", Image(4, 4, Green), TextureWrap::Repeat, TextureFilter::Bilinear);

    // Four-pixel squares, green at the top left.
    Image checker(8, 8);
    checker.Paint([](int x, int y) { return (x / 4 + y / 4) % 2 == 0 ? Green : White; });
    out.Texture("Sample/Textures/Checker", checker, TextureWrap::Repeat, TextureFilter::Point);

    // Two flip-book frames side by side: red, then blue.
    Image flipBook(16, 8);
    flipBook.Paint([](int x, int) { return x < 8 ? Red : Blue; });
    out.Texture("Sample/Textures/FlipBook", flipBook, TextureWrap::Clamp, TextureFilter::Point);
}

} // namespace artgen
