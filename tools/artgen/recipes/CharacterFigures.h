#pragma once

// Whole characters from their own recipes' parts, for pictures that show them outside their
// sheets (the story's cards), so they cannot drift from the look they have in play.
#include "MonsterArtKit.h"

namespace artgen {

// The prize machine's faces, each a pose of its parts as its flip-books show them.
enum class QuibFace { Calm, Happy, Grin, Kneading, LookDown, LookUp, Wide };

// The prize machine whole, hat out, in its parts' 256 px tile frame (x right from the middle, y
// up from the ground line); body, nose and hat in the orange base its materials turn per hill.
monsters::Figure QuibFigure(QuibFace face);

enum class BossPose { Walk, Struck, Flying };

// Boss 0..4 in one frame of its sheet, in its 256 px tile frame.
monsters::Figure BossFigure(int boss, BossPose pose);

} // namespace artgen
