#pragma once

#include "MonsterArtKit.h"

namespace artgen::monsters {

// One frame of each figure's loop. Idle loops breathe over IdleFrames; a rascal's walk takes
// IdleFrames steps too; the power pill pulses over PillFrames.
constexpr int IdleFrames = 8;
constexpr int PillFrames = 4;
// A knock from the ball: squashed, sprung up, settled.
constexpr int BounceFrames = 6;
// The puffball's loop: breathing, then ducking its cap down and up again.
constexpr int PuffballFrames = 16;
// The slinky rascal's flip: landing from the west, standing, leaping off to the east.
constexpr int FlipFrames = 16;
// Headings as the walkers name them, a quarter turn apart every two: 0 walks away from the
// viewer (north, down the hill), 2 to the viewer's right (east), 4 towards the viewer.
constexpr int NumHeadings = 8;

// The figure knocked by the ball, frame 0..BounceFrames - 1.
Figure Recoil(Figure figure, int frame);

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
// Walking the way `heading` points; with `stillFrames`, the first frames of the loop stand.
Figure RascalWalk(int variant, int frame, int heading, int stillFrames = 0);
// Facing the viewer and flipping over sideways, frame 0..FlipFrames - 1; the leap off to the east
// ends the loop and the landing from the west begins it, where the walker moves on.
Figure RascalFlip(int variant, int frame);
// Creature bodies hopping the way `heading` points.
Figure HornedWalk(int frame, int heading);
Figure PearWithEarsWalk(int frame, int heading);
// Natives, each a hill's own.
Figure Puddle(int frame);
// The rainbow's cloud, sitting on its arch.
Figure RainbowCloud(int frame);
// The arch in its own colours, drawn half as wide as it shows: its quad is twice as wide as
// high. Its shimmer loops over PillFrames.
Figure RainbowArchWide(int frame);
Figure GroundMouth(int frame);
// Chewing what it swallowed, twice over IdleFrames.
Figure GroundMouthChew(int frame);
Figure DungMound(int frame);
// frame 0..PuffballFrames - 1; in the frames PuffballDucked names, its cap is down flat.
Figure Puffball(int frame);
bool PuffballDucked(int frame);
// Traps, in their own greys and purples.
Figure Spikes(int frame);
Figure Jaw(int frame);
Figure ThornBall(int frame);
// Rears up out of its mound in RearingFrames of its loop.
Figure WormMound(int frame);
bool WormRearing(int frame);
Figure PowerPill(int frame);

} // namespace artgen::monsters
