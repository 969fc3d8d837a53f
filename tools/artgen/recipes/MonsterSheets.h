#pragma once

// The monsters' sheets as a table: each sheet's animations and the figures that draw their
// frames, laid out tile by tile. The sheets themselves and anything else drawn from the same
// figures (the shop's icons) read it, so the two cannot drift apart.
#include "MonsterArtFigures.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen::monsters {

using FrameFigure = std::function<Figure(int frame)>;

// One flip-book animation. Tiles follow each other across the rows in the order the sheet lists
// its animations; one without a figure plays the tiles of the animation it names instead.
struct Anim {
    std::string Name;
    int Frames = IdleFrames;
    int Fps = 10;
    bool Once = false;
    FrameFigure Frame;
    std::string SameAs;
    // Filled in by the layout: the first tile, counted from 1.
    int StartTile = 0;
};

struct Sheet {
    std::string Name;
    int Columns = 4;
    // Drawn in the red base for the game's hue shifts, or in the sheet's own colours.
    bool HueShifted = true;
    // "Default" first: the loop a monster shows standing.
    std::vector<Anim> Anims;
    int Rows = 0;
};

// Every monster sheet, laid out.
std::vector<Sheet> Sheets();

// Each sheet's clay its own mottle, whatever order the table lists them in.
std::uint64_t SeedOf(const std::string& name);

} // namespace artgen::monsters
