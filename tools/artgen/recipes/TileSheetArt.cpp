// Two tile sheets that a flip-book reads as one 4 x 8 sheet: tile t (0 to 31, A holding 0 to 15)
// sits on sheet t / 16, row (t % 16) / 4 from the top, column t % 4, and is one flat colour
// (40 + 60 x column, 40 + 60 x row, 60 + 120 x sheet) inside a dark outline, so a picture of a
// frame tells which tile it shows.
#include "Recipes.h"

#include <string>

namespace artgen {
namespace {

constexpr int Tile = 32;
constexpr int Tiles = 4;
constexpr int Outline = 3;

const Rgba Dark = FromBytes(20, 20, 24);

Image Sheet(int sheet) {
    Image image(Tile * Tiles, Tile * Tiles);
    image.Paint([sheet](int x, int y) {
        const int column = x / Tile;
        const int row = y / Tile;
        const int inX = x % Tile;
        const int inY = y % Tile;
        if (inX < Outline || inY < Outline || inX >= Tile - Outline || inY >= Tile - Outline) {
            return Dark;
        }
        return FromBytes(40 + 60 * column, 40 + 60 * row, 60 + 120 * sheet);
    });
    return image;
}

} // namespace

void TileSheetArt(Output& out) {
    const char* const names[] = {"A", "B"};
    for (int sheet = 0; sheet < 2; ++sheet) {
        out.Texture(std::string("Sample/Textures/TileSheet") + names[sheet], Sheet(sheet), TextureWrap::Repeat,
                    TextureFilter::Point);
    }
}

} // namespace artgen
