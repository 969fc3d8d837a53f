#pragma once

// The world map's pictures: the island's clay, the hill sections' clay, the sky and its clouds,
// the props, the 3-D buttons' flip-book sheets and the station's small boards and badges.
#include "Image.h"

namespace artgen::worldmap {

// Button sheets: 4 tiles across, 2 down: "In" 1-3 (ending at rest), "Out" 4, "Active" 5-8.
constexpr int ButtonColumns = 4;
constexpr int ButtonRows = 2;
// The padlock's face sheet: 8 tiles in one row, "PadlockClosed" 1, "PadlockOpen" 2-8.
constexpr int PadlockFaceTiles = 8;

// Grass round the top (v above IslandGrassEdge), clay strata down the sides; u wraps.
constexpr double IslandGrassEdge = 0.62;
Image IslandTexture();
// Grassy tops over clay sides, in the ground's own green so a hill's hue shift colours it.
Image HillClayTexture();
Image SkyTexture();
// A strip of clouds that wraps across.
Image CloudTexture();
// A tree, a bush, a rock and a flower tuft in the four quarters, green and grey as the ground's.
Image PropsTexture();
Image PlayButtonSheet();
Image ArrowButtonSheet();
Image PadlockTexture();
Image PadlockFaceSheet();
Image TrophyTexture();
Image PillBadgeTexture();
Image SignTexture();
// The grey heart with its padlock on the left half, the red heart on the right.
Image HeartSheet();
// A card to stand in for a creature's icon until the station's code gives it one.
Image FigureCardTexture();
// Plain light wood, for sticks and posts.
Image WoodTexture();

} // namespace artgen::worldmap
