#pragma once

#include "MonsterArtKit.h"

namespace artgen::monsters {

// One frame of each figure's loop. Idle loops breathe over IdleFrames; a rascal's walk takes
// IdleFrames steps too; the power pill pulses over PillFrames.
constexpr int IdleFrames = 8;
constexpr int PillFrames = 4;

// Creature bodies, tinted by hue shifts of the red base.
Figure RoundBlob(int frame);
Figure PearWithEars(int frame);
Figure Horned(int frame);
Figure Spiky(int frame);
Figure Crested(int frame);
// The imp and its sweetheart.
Figure Imp(int frame);
Figure LoveBug(int frame);
// Walking north, down the hill and away from the viewer, seen from behind; `variant` 1..5 picks
// the head.
Figure Rascal(int variant, int frame);
// Natives, each a hill's own.
Figure Puddle(int frame);
Figure RainbowArch(int frame);
Figure GroundMouth(int frame);
Figure DungMound(int frame);
Figure Puffball(int frame);
// Traps, in their own greys and purples.
Figure Spikes(int frame);
Figure Jaw(int frame);
Figure ThornBall(int frame);
Figure WormMound(int frame);
Figure PowerPill(int frame);

} // namespace artgen::monsters
