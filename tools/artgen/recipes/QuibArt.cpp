// The prize machine's character: one 4 x 4 sheet of 256 px tiles per part (body, eyes, mouth,
// nose, hat), every part drawn in the same character frame so the five quads stack into one
// figure, and a flip-book per part. Every animation lists, frame by frame, a pose of the whole
// character; each part's flip-book plays its own piece of those poses, so the parts that hold an
// animation keep in step. The hat leaves out the animations that also play zoomed out (there the
// hat is in, here it may be out), so it keeps the frame it shows. Body, nose and hat are an
// orange clay the machine turns to each hill's colours; eyes and mouth keep their own colours.
#include "CharacterFigures.h"
#include "Maths.h"
#include "MonsterArtKit.h"
#include "RecipeKit.h"
#include "Recipes.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace artgen {
namespace {

using monsters::Figure;
using monsters::P2;
using monsters::Piece;
using monsters::Sdf;

// The painter's frame, the sheet size and every figure's pixel coordinates assume this tile size.
// At() has 128 and 253 written in, so a new value here needs new numbers there and in the figures.
constexpr int TilePixels = 256;
// Also serves as the row count, so a sheet holds 4 x 4 = 16 looks. The fullest enums, Eyes and
// Mouth, have 13 each.
constexpr int Columns = 4;
constexpr int SheetPixels = TilePixels * Columns;

const std::string Textures = "Quib/Textures/";
const std::string Materials = "Quib/Materials/";
const std::string Anims = "DurIzevid/SpriteAnimations/";

// A point of the character frame given as a tile pixel (x right, y down from the tile's top),
// as the painter's frame has it (x from the tile's centre, y up from its ground line).
P2 At(double x, double y) { return {x - 128, 253 - y}; }

// The recoloured clay's base: the hills' hue turns give it their colours.
Rgba Clay() { return FromBytes(240, 140, 50); }
// Reaches the sheets only mixed into Clay() for the belly, so the belly stays a tint of the body's
// own colour.
Rgba PaleClay() { return FromBytes(252, 196, 120); }
// Neutral, so the hue turn leaves the hat's band and the nose's shine alone.
Rgba Cream() { return FromBytes(244, 240, 232); }
Rgba MouthInside() { return FromBytes(96, 22, 36); }
Rgba Tongue() { return FromBytes(236, 96, 110); }
Rgba Pupil() { return FromBytes(20, 20, 24); }
Rgba Blush() { return FromBytes(246, 150, 150); }

// The values fill Piece in its declared order: shape, colour, rim, puff, gloss. The shape is taken
// by value and moved in, so a caller that still needs its Sdf passes a copy.
Piece Lump(Sdf shape, Rgba colour, double rim = 5, double puff = 30, double gloss = 0.3) {
    return {std::move(shape), colour, rim, puff, gloss};
}
// For marks laid on pieces already in the figure. With puff and gloss at 0 they get no relief of
// their own, and by default no rim either.
Piece Flat(Sdf shape, Rgba colour, double rim = 0) { return {std::move(shape), colour, rim, 0, 0}; }

// ---- the parts' looks ------------------------------------------------------------------------

enum class Body { Rest, Squash, SquashSmall, Stretch, ShakeLeft, ShakeRight, Puff, Breathe, Count };
// An enum's order is the order of tiles on its sheet: Parts() turns a value into tile value + 1,
// so Happy, value 7, is tile 8. The first entry is also what the material shows at rest, and Count
// must stay last because it is the number of looks to draw.
enum class Eyes { Open, LookLeft, LookRight, LookUp, LookDown, Half, Closed, Happy, Wide, Worried, WorriedLeft, WorriedRight, Calm, Count };
enum class Mouth { Closed, Half, Open, OpenWide, Chew, ChewAlt, Grin, Frown, FrownLeft, FrownRight, Calm, Ooh, Smile, Count };
enum class Nose { Rest, Press, PressDeep, Rebound, ShakeLeft, ShakeRight, Glint, Count };
// Out comes first, so the material's resting tile is the hat standing at full height.
enum class Hat { Out, In, Mid, Overshoot, Land, TiltLeft, TiltRight, Count };

// How far a head shake moves the face, pixels.
constexpr double Shake = 5;

// Body: a round lump of clay with stubby arms and feet.
Figure BodyFigure(Body look) {
    // The looks change only scale and sideways shift, and the same lump is built for each one. A
    // squash widens as it flattens and a stretch does the reverse, so the clay seems to keep its
    // volume.
    double sx = 1, sy = 1, dx = 0;
    switch (look) {
    case Body::Squash: sx = 1.07, sy = 0.93; break;
    case Body::SquashSmall: sx = 1.035, sy = 0.965; break;
    case Body::Stretch: sx = 0.96, sy = 1.045; break;
    case Body::ShakeLeft: dx = -Shake; break;
    case Body::ShakeRight: dx = Shake; break;
    case Body::Puff: sx = 1.05, sy = 0.985; break;
    case Body::Breathe: sx = 0.985, sy = 1.02; break;
    default: break;
    }
    // Limbs are given on the left side only and mirrored about x = 0, the tile's centre. Blending
    // them into the circle makes one shape, so a single rim runs round the whole silhouette and no
    // line crosses where a limb joins.
    Sdf shape = monsters::Circle(At(128, 150), 90);
    shape = monsters::Blend(std::move(shape), monsters::Mirrored(monsters::Ellipse(At(84, 238), 26, 13)), 8);
    shape = monsters::Blend(std::move(shape),
                            monsters::Mirrored(monsters::Rotated(monsters::Ellipse(At(38, 182), 13, 22), At(38, 182), -20)), 8);
    Figure f;
    f.push_back(Lump(std::move(shape), Clay(), 6, 44, 0.3));
    // A paler belly below the mouth, pressed on.
    f.push_back(Flat(monsters::Ellipse(At(128, 218), 46, 20), Mix(Clay(), PaleClay(), 0.55)));
    // Scaling is about the lump's centre, the same point NoseFigure uses, so the nose stays
    // centred while the body squashes. The feet do move: their lowest point lies 101 px under that
    // centre, and Stretch makes it about 105.5, pixel 255.5 of 256, so there is hardly room for a
    // taller stretch. The shift comes after the mirroring, so both sides move the same way.
    for (Piece& piece : f) {
        piece.Shape = monsters::Moved(monsters::Scaled(std::move(piece.Shape), At(128, 150), sx, sy), {dx, 0});
    }
    return f;
}

// Half the distance between the eyes: their centres lie at pixels 94 and 162.
constexpr double EyeGap = 34;
constexpr double EyeY = 114;

// Builds each eye back to front: white, pupil, highlight, then any lid line. The eyes don't follow
// the body's squash; only the two worried shake looks shift them, by the same Shake as the other
// parts.
Figure EyesFigure(Eyes look) {
    Figure f;
    double dx = 0;
    if (look == Eyes::WorriedLeft) {
        dx = -Shake;
    } else if (look == Eyes::WorriedRight) {
        dx = Shake;
    }
    for (const double side : {-1.0, 1.0}) {
        const P2 c = At(128 + side * EyeGap + dx, EyeY);
        // These two looks are a single stroke each and skip the white, pupil and lid below. The
        // arcs' centres are offset to keep the line near the eye's middle: Closed dips to 6 - 12 =
        // -6 from it, Happy peaks at -8 + 15 = 7.
        if (look == Eyes::Closed || look == Eyes::Happy) {
            // A shut eye is a bold line: curved down when resting, up in a happy squint.
            const std::vector<P2> arc = look == Eyes::Closed ? monsters::Arc(c + P2{0, 6}, 17, 12, 200, 340)
                                                             : monsters::Arc(c + P2{0, -8}, 17, 15, 20, 160);
            f.push_back(Flat(monsters::Stroke(arc, 4.5), monsters::Ink()));
            continue;
        }
        double rx = 18, ry = 23;
        if (look == Eyes::Wide) {
            rx = 21, ry = 27;
        }
        Sdf white = monsters::Ellipse(c, rx, ry);
        // Lids: a cut across the top of the eye, its edge drawn like the rest of the rim.
        double lid = 1e9;
        // lid is a height in the character frame, and 1e9 means there is none. Half cuts at the
        // eye's centre; Calm cuts at 14 above it, taking 9 px off a white that reaches 23 up.
        if (look == Eyes::Half) {
            lid = c.y;
        } else if (look == Eyes::Calm) {
            lid = c.y + 14;
        }
        // The added term is negative below the lid, and negative means inside, so the intersection
        // keeps only what lies under it. The lambda copies lid because the shape is sampled long
        // after this loop pass has ended.
        if (lid < 1e8) {
            white = monsters::Intersect(std::move(white), [lid](P2 p) { return p.y - lid; });
        }
        if (look == Eyes::Worried || look == Eyes::WorriedLeft || look == Eyes::WorriedRight) {
            // Brows raised in the middle: the lid slopes down away from the nose.
            const P2 inner = c + P2{-side * rx, 20};
            // Multiplying by side makes inner the nose side for both eyes: for the right eye,
            // inner.x is 18 left of its centre and outer.x is 18 right.
            const P2 outer = c + P2{side * rx, 2};
            // t runs from 0 at the nose side to 1 at the outer side, so the lid falls from 20 to 2
            // above the centre and stands at 11 halfway. The clamp holds those end heights beyond
            // the eye instead of carrying the slope on.
            white = monsters::Intersect(std::move(white), [inner, outer](P2 p) {
                const double t = (p.x - inner.x) / (outer.x - inner.x);
                return p.y - Lerp(inner.y, outer.y, Clamp01(t));
            });
        }
        // Passed as a copy, since the finished white, lids included, is needed again to clip the
        // pupil and its highlight.
        f.push_back(Lump(white, monsters::White(), 4, 10, 0.2));
        // The pupil's offset from the eye's centre, y up. LookDown multiplies by side so each
        // pupil also moves 2 px towards the nose, as eyes do when they look at something close
        // below.
        P2 look2{0, -3};
        double pupil = 10;
        switch (look) {
        case Eyes::LookLeft: look2 = {-7, -2}; break;
        case Eyes::LookRight: look2 = {7, -2}; break;
        case Eyes::LookUp: look2 = {0, 9}; break;
        case Eyes::LookDown: look2 = {side * -2, -11}; break;
        case Eyes::Half: look2 = {0, -8}; break;
        case Eyes::Calm: look2 = {0, -4}; break;
        case Eyes::Wide: pupil = 7; look2 = {0, 0}; break;
        case Eyes::Worried:
        case Eyes::WorriedLeft:
        case Eyes::WorriedRight: look2 = {0, -6}; pupil = 9; break;
        default: break;
        }
        const P2 at = c + look2;
        // Pupils stay inside the eye's white, lids included.
        const Sdf inside = monsters::Moved(white, {0, 0});
        // Adding 3 to the distance shrinks the white by 3 px, and the pupil is kept within that.
        // LookDown needs it: the pupil would reach 11 + 11.5 = 22.5 below the centre, against a
        // white that ends at 23, so it is cut at about 20.
        f.push_back(Flat(monsters::Intersect(monsters::Ellipse(at, pupil, pupil * 1.15), [inside](P2 p) { return inside(p) + 3; }),
                         Pupil()));
        // Offset to the upper left in both eyes, not mirrored, so the light seems to come from one
        // side; the nose's shine sits the same way. It moves with the pupil and is clipped like
        // it, so a lid hides it too.
        f.push_back(Flat(monsters::Intersect(monsters::Circle(at + P2{-3.5, 4.5}, 3.6), [inside](P2 p) { return inside(p) + 3; }),
                         monsters::White()));
        // Only Half and Calm get here. The worried looks cut the white without setting lid, so
        // their sloping edge has just the white's own rim.
        if (lid < 1e8) {
            // The lid's own heavy line, so half-shut eyes read at a distance.
            f.push_back(Flat(monsters::Stroke({{c.x - rx + 1, lid}, {c.x + rx - 1, lid}}, 2.5), monsters::Ink()));
        }
    }
    return f;
}

constexpr double MouthX = 128;
constexpr double MouthY = 184;

// A hole in the face: dark inside, a tongue at its bottom, a bold rim.
void AddHole(Figure& f, Sdf hole, P2 tongueAt, double tongueR) {
    // Puff and gloss are 0 because a hole must not bulge; only the rim is wanted.
    f.push_back(Lump(hole, MouthInside(), 4.5, 0, 0));
    // The tongue may hang past the hole's edge, as clipping 4 px inside it gives the visible
    // outline. In Open the hole ends 34 below the mouth's centre and the tongue would reach 24 +
    // 13.2 = 37.2, so it stops at about 30 and follows the curve of the lip.
    f.push_back(Flat(monsters::Intersect(monsters::Ellipse(tongueAt, tongueR, tongueR * 0.6), [hole](P2 p) { return hole(p) + 4; }),
                     Tongue()));
}

void AddCheeks(Figure& f, double dx = 0) {
    f.push_back(Flat(monsters::Mirrored(monsters::Ellipse(At(128 - 66, 172) - P2{0, 0}, 13, 8)), Blush()));
    if (dx != 0) {
        f.back().Shape = monsters::Moved(std::move(f.back().Shape), {dx, 0});
    }
}

// Every look is placed from the same centre c, with y up, so negative offsets are towards the
// chin. Count falls to the default and gives an empty figure.
Figure MouthFigure(Mouth look) {
    Figure f;
    const P2 c = At(MouthX, MouthY);
    switch (look) {
    case Mouth::Closed:
    case Mouth::Calm: {
        // Only the width differs. The arc's middle lies 8 below c and its ends about 2.6 below, a
        // slight smile; the ends are about 23 px to each side for Closed and 19.5 for Calm.
        const double r = look == Mouth::Closed ? 40 : 34;
        AddCheeks(f);
        f.push_back(Flat(monsters::Stroke(monsters::Arc(c + P2{0, 22}, r, 30, 235, 305), 4.5), monsters::Ink()));
        break;
    }
    case Mouth::Half:
        // The ellipse spans 12 below to 20 above c, and the cut at 6 above leaves a flat upper lip
        // over a round lower one.
        AddHole(f, monsters::Intersect(monsters::Ellipse(c + P2{0, 4}, 42, 16), [c](P2 p) { return p.y - (c.y + 6); }),
                c + P2{0, -8}, 16);
        break;
    case Mouth::Open:
        AddHole(f, monsters::Ellipse(c + P2{0, -4}, 46, 30), c + P2{0, -24}, 22);
        break;
    case Mouth::OpenWide:
        AddHole(f, monsters::Ellipse(c + P2{0, -6}, 52, 36), c + P2{0, -30}, 26);
        break;
    case Mouth::Chew:
    case Mouth::ChewAlt: {
        // Cheeks full of clay and a wavy line of lips working it.
        const double shift = look == Mouth::Chew ? -4 : 4;
        f.push_back(Flat(monsters::Mirrored(monsters::Circle(At(128 - 62, 182), 17)), Blush()));
        std::vector<P2> wave;
        // Thirteen points, 5 px apart, from -30 to 30. The sine takes radians and completes a turn
        // every 6 points, so the line holds two full waves of height 4. ChewAlt adds Pi, which
        // swaps crests and troughs, and shifts the other way, so alternating the two looks reads
        // as lips at work.
        for (int i = 0; i <= 12; ++i) {
            const double x = -30 + 5 * i;
            wave.push_back(c + P2{x + shift, 4 * Sin(i * Pi / 3 + (look == Mouth::Chew ? 0 : Pi))});
        }
        f.push_back(Flat(monsters::Stroke(wave, 4.5), monsters::Ink()));
        break;
    }
    case Mouth::Grin:
    case Mouth::Smile: {
        const double w = look == Mouth::Grin ? 54 : 40;
        const double h = look == Mouth::Grin ? 40 : 28;
        const double top = c.y + 10;
        // The ellipse is centred on the cut line, so the mouth is widest right at its flat top lip
        // and h is its whole depth.
        const Sdf hole = monsters::Intersect(monsters::Ellipse({c.x, top}, w, h), [top](P2 p) { return p.y - top; });
        // Cheeks go in before the hole because the two can touch: a Grin reaches 54 px from the
        // centre, while the cheeks begin at 66 - 13 = 53.
        AddCheeks(f);
        AddHole(f, hole, {c.x, top - h + 6}, w * 0.45);
        // The teeth box covers the top 12 px of the hole, but clipping 4 px inside the edge keeps
        // it off the rim, leaving a row about 8 px high. It follows AddHole so that it lies over
        // the dark inside.
        if (look == Mouth::Grin) {
            // A row of teeth along the top lip.
            f.push_back(Flat(monsters::Intersect(monsters::Box({c.x, top - 6}, w - 10, 6, 2), [hole](P2 p) { return hole(p) + 4; }),
                             monsters::White()));
        }
        break;
    }
    case Mouth::Frown:
    case Mouth::FrownLeft:
    case Mouth::FrownRight: {
        const double dx = look == Mouth::FrownLeft ? -Shake : (look == Mouth::FrownRight ? Shake : 0);
        // The upper part of an ellipse centred below the mouth: its middle peaks 6 below c and the
        // ends drop to about 11 below, turning the corners down. The shake is built into the arc's
        // centre.
        std::vector<P2> arc = monsters::Arc(c + P2{dx, -34}, 38, 28, 55, 125);
        f.push_back(Flat(monsters::Stroke(arc, 4.5), monsters::Ink()));
        break;
    }
    case Mouth::Ooh:
        AddHole(f, monsters::Ellipse(c + P2{0, -8}, 16, 19), c + P2{0, -20}, 8);
        break;
    default: break;
    }
    return f;
}

constexpr double NoseR = 26;

// Presses flatten the button and spread it: PressDeep takes the 26 px radius to about 33 across
// and 18 up. Rebound overshoots the other way.
Figure NoseFigure(Nose look) {
    double sx = 1, sy = 1, dx = 0;
    switch (look) {
    case Nose::Press: sx = 1.16, sy = 0.82; break;
    case Nose::PressDeep: sx = 1.28, sy = 0.68; break;
    case Nose::Rebound: sx = 0.9, sy = 1.12; break;
    case Nose::ShakeLeft: dx = -Shake; break;
    case Nose::ShakeRight: dx = Shake; break;
    default: break;
    }
    const P2 c = At(128, 150);
    Figure f;
    f.push_back(Lump(monsters::Circle(c, NoseR), Clay(), 5, 18, 0.5));
    // The button's shine, neutral so it stays white in every hill's colour.
    const double glint = look == Nose::Glint ? 9 : 6;
    f.push_back(Flat(monsters::Ellipse(c + P2{-9, 10}, glint, glint * 0.75), Cream()));
    if (look == Nose::Glint) {
        f.push_back(Flat(monsters::Circle(c + P2{5, 15}, 3), Cream()));
    }
    // The shine is scaled and shifted about the same centre as the button, so it stays stuck to
    // its surface during a press or shake.
    for (Piece& piece : f) {
        piece.Shape = monsters::Moved(monsters::Scaled(std::move(piece.Shape), c, sx, sy), {dx, 0});
    }
    return f;
}

// The band's foot, where the wheel's ring sits.
constexpr double BandBottom = 78;

Figure HatFigure(Hat look) {
    // top is a tile pixel, so a smaller number is a taller hat; half is half the crown's width,
    // and tilt is in degrees. Shorter looks are wider, as squashed clay would be.
    double top = 14, half = 38, tilt = 0;
    switch (look) {
    case Hat::In: top = 50, half = 41; break;
    case Hat::Mid: top = 32; break;
    case Hat::Overshoot: top = 8, half = 35; break;
    case Hat::Land: top = 22, half = 43; break;
    case Hat::TiltLeft: tilt = 5; break;
    case Hat::TiltRight: tilt = -5; break;
    default: break;
    }
    const double height = BandBottom - 2 - top;
    Figure f;
    // Slightly wider at the top, as a squashed-on clay top hat is.
    f.push_back(Lump(monsters::Polygon({At(128 - half + 3, BandBottom - 6), At(128 - half - 1, top + 4), At(128 + half + 1, top + 4),
                                        At(128 + half - 3, BandBottom - 6)},
                                       5),
                     Clay(), 5, 22, 0.35));
    // The band is 16 px high unless that would swamp a squashed crown, when it takes 42 % of the
    // height. Out has height 62, so 16 applies; In has 26, so the band is about 10.9.
    const double bandTop = BandBottom - 2 - std::min(16.0, height * 0.42);
    // The band is made wider than the crown and then clipped 4.5 px inside it, so it follows the
    // slanted sides and leaves the outline visible. The lambda holds its own copy of the crown's
    // shape: a reference into f could dangle once push_back grows the vector, and the copy also
    // stays upright until the tilt below turns band and crown together.
    f.push_back(Flat(monsters::Intersect(monsters::Box(At(128, (bandTop + BandBottom - 2) / 2), half + 2, (BandBottom - 2 - bandTop) / 2, 0),
                                         [shape = f.front().Shape](P2 p) { return shape(p) + 4.5; }),
                     Cream()));
    // The crown tips over a lip that stays flat on the ring.
    if (tilt != 0) {
        // Runs before the lip is added, which is why the lip stays level. For a tilt of 5 degrees
        // and half 38 the lift is 0.087 x 43, about 3.7 px.
        for (Piece& piece : f) {
            // Lifted by as much as its lower corner drops, so that corner stays on the lip.
            const double lift = Sin(std::fabs(tilt) * Pi / 180) * (half + 5);
            piece.Shape = monsters::Moved(monsters::Rotated(std::move(piece.Shape), At(128, BandBottom - 4), tilt), {0, lift});
        }
    }
    // A lip at the foot, so the hat has a brim of its own when the wheel's is away.
    f.push_back(Lump(monsters::Box(At(128, BandBottom - 4), half + 8, 4, 3), Clay(), 4, 6, 0.2));
    return f;
}

// ---- animations --------------------------------------------------------------------------------

struct Pose {
    Body B;
    Eyes E;
    Mouth M;
    Nose N;
    // Left empty in animations the hat sits out. QuibFigure reads it without a check, so the poses
    // there must always set it.
    std::optional<Hat> H;
};

struct Anim {
    std::string Name;
    int Fps;
    // Has to agree with the poses: the hat plays an animation only if this is true and every pose
    // names a Hat look.
    bool WithHat;
    std::vector<Pose> Frames;
};

// The one table all parts are cut from. HatOut must stay first and keep its hat, since FlipBook
// starts each part on entry 0 of its own list. Neighbouring actions share end poses to avoid a
// jump: HatOut ends on Hat::Out, where HatIn begins, HatIn ends on the pose the Off idles start
// from, and MouthOpen ends on the open mouth MouthClose starts with.
std::vector<Anim> Animations() {
    using B = Body;
    using E = Eyes;
    using M = Mouth;
    using N = Nose;
    using H = Hat;
    // Every entry plays at one constant rate, so a pose is held by repeating it: Idle1 shows its
    // first pose twice, a quarter of a second at 8 frames a second, before the blink.
    return {
        {"HatOut", 12, true,
         {{B::Rest, E::LookUp, M::Closed, N::Rest, H::In},
          {B::Stretch, E::LookUp, M::Ooh, N::Rest, H::Mid},
          {B::Squash, E::Wide, M::Ooh, N::Rebound, H::Overshoot},
          {B::SquashSmall, E::Happy, M::Smile, N::Rest, H::Land},
          {B::Rest, E::Open, M::Closed, N::Rest, H::Out}}},
        {"HatIn", 12, true,
         {{B::Rest, E::Open, M::Closed, N::Rest, H::Out},
          {B::Stretch, E::LookUp, M::Ooh, N::Rest, H::Overshoot},
          {B::SquashSmall, E::Closed, M::Closed, N::Rest, H::Mid},
          {B::Squash, E::Closed, M::Calm, N::Press, H::In},
          {B::Rest, E::Calm, M::Calm, N::Rest, H::In}}},
        {"MouthOpen", 12, false,
         {{B::Rest, E::Open, M::Closed, N::Rest, {}},
          {B::Rest, E::Open, M::Half, N::Rest, {}},
          {B::Stretch, E::Wide, M::OpenWide, N::Rebound, {}},
          {B::Rest, E::Open, M::Open, N::Rest, {}}}},
        {"MouthClose", 12, false,
         {{B::Rest, E::Open, M::Open, N::Rest, {}},
          {B::Rest, E::Open, M::Half, N::Rest, {}},
          {B::SquashSmall, E::Closed, M::Chew, N::Press, {}},
          {B::Rest, E::Open, M::Closed, N::Rest, {}}}},
        {"NoseSuccess", 10, true,
         {{B::SquashSmall, E::Wide, M::Open, N::Press, H::Out},
          {B::Squash, E::Closed, M::OpenWide, N::PressDeep, H::Land},
          {B::Stretch, E::Wide, M::Half, N::Rebound, H::Overshoot},
          {B::Puff, E::Happy, M::Chew, N::Rest, H::Out},
          {B::Rest, E::Happy, M::ChewAlt, N::Rest, H::Out},
          {B::Puff, E::Happy, M::Chew, N::Rest, H::Out}}},
        {"NoseFail", 10, true,
         {{B::SquashSmall, E::Worried, M::Frown, N::Press, H::Out},
          {B::ShakeLeft, E::WorriedLeft, M::FrownLeft, N::ShakeLeft, H::TiltLeft},
          {B::ShakeRight, E::WorriedRight, M::FrownRight, N::ShakeRight, H::TiltRight},
          {B::ShakeLeft, E::WorriedLeft, M::FrownLeft, N::ShakeLeft, H::TiltLeft},
          {B::ShakeRight, E::WorriedRight, M::FrownRight, N::ShakeRight, H::TiltRight},
          {B::Rest, E::Worried, M::Frown, N::Rest, H::Out}}},
        {"VeryHappy", 10, false,
         {{B::Stretch, E::Happy, M::Grin, N::Rebound, {}},
          {B::Squash, E::Happy, M::Grin, N::Press, {}},
          {B::Stretch, E::Happy, M::Grin, N::Rebound, {}},
          {B::Squash, E::Happy, M::Grin, N::Press, {}},
          {B::Stretch, E::Happy, M::Grin, N::Rest, {}},
          {B::Rest, E::Happy, M::Smile, N::Glint, {}}}},
        {"Happy", 8, false,
         {{B::Rest, E::Happy, M::Smile, N::Rest, {}},
          {B::Stretch, E::Happy, M::Smile, N::Rest, {}},
          {B::Rest, E::Happy, M::Grin, N::Glint, {}},
          {B::SquashSmall, E::Happy, M::Smile, N::Rest, {}},
          {B::Rest, E::Open, M::Smile, N::Rest, {}}}},
        {"RecieveClay", 10, false,
         {{B::Puff, E::Happy, M::Chew, N::Rest, {}},
          {B::Rest, E::Happy, M::ChewAlt, N::Rest, {}},
          {B::Puff, E::Happy, M::Chew, N::Press, {}},
          {B::Rest, E::Closed, M::ChewAlt, N::Rest, {}},
          {B::Puff, E::Happy, M::Chew, N::Rest, {}},
          {B::Rest, E::Happy, M::Smile, N::Rest, {}}}},
        {"Idle1", 8, true,
         {{B::Rest, E::Open, M::Closed, N::Rest, H::Out},
          {B::Rest, E::Open, M::Closed, N::Rest, H::Out},
          {B::Rest, E::Half, M::Closed, N::Rest, H::Out},
          {B::Rest, E::Closed, M::Closed, N::Rest, H::Out},
          {B::Rest, E::Half, M::Closed, N::Rest, H::Out},
          {B::Breathe, E::Open, M::Closed, N::Rest, H::Out}}},
        {"Idle2", 6, true,
         {{B::Rest, E::Open, M::Closed, N::Rest, H::Out},
          {B::Rest, E::LookLeft, M::Closed, N::Rest, H::Out},
          {B::Breathe, E::LookLeft, M::Closed, N::Rest, H::Out},
          {B::Rest, E::Open, M::Closed, N::Rest, H::Out},
          {B::Rest, E::LookRight, M::Closed, N::Rest, H::Out},
          {B::Breathe, E::LookRight, M::Closed, N::Rest, H::Out}}},
        {"Idle3", 6, true,
         {{B::Rest, E::Open, M::Closed, N::Rest, H::Out},
          {B::Breathe, E::LookUp, M::Closed, N::Rest, H::TiltLeft},
          {B::Breathe, E::LookUp, M::Closed, N::Rest, H::TiltRight},
          {B::Rest, E::Open, M::Closed, N::Glint, H::Out},
          {B::Rest, E::Open, M::Closed, N::Glint, H::Out}}},
        {"Idle4", 6, true,
         {{B::Rest, E::Open, M::Closed, N::Rest, H::Out},
          {B::Breathe, E::Happy, M::Smile, N::Rest, H::TiltLeft},
          {B::Rest, E::Happy, M::Smile, N::Glint, H::TiltRight},
          {B::Breathe, E::Happy, M::Smile, N::Rest, H::TiltLeft},
          {B::Rest, E::Open, M::Closed, N::Rest, H::Out}}},
        {"OpenIdle1", 8, true,
         {{B::Rest, E::Open, M::Open, N::Rest, H::Out},
          {B::Rest, E::Open, M::Open, N::Rest, H::Out},
          {B::Rest, E::Half, M::Open, N::Rest, H::Out},
          {B::Rest, E::Closed, M::Open, N::Rest, H::Out},
          {B::Breathe, E::Half, M::OpenWide, N::Rest, H::Out},
          {B::Rest, E::Open, M::Open, N::Rest, H::Out}}},
        {"OpenIdle2", 6, true,
         {{B::Rest, E::LookDown, M::Open, N::Rest, H::Out},
          {B::Breathe, E::LookDown, M::OpenWide, N::Rest, H::Out},
          {B::Breathe, E::LookDown, M::OpenWide, N::Rest, H::Out},
          {B::Rest, E::Open, M::Open, N::Glint, H::Out},
          {B::Rest, E::Open, M::Open, N::Rest, H::Out}}},
        {"Idle1Off", 5, true,
         {{B::Rest, E::Calm, M::Calm, N::Rest, H::In},
          {B::Rest, E::Calm, M::Calm, N::Rest, H::In},
          {B::Rest, E::Closed, M::Calm, N::Rest, H::In},
          {B::Rest, E::Calm, M::Calm, N::Rest, H::In},
          {B::Breathe, E::Calm, M::Calm, N::Rest, H::In}}},
        {"Idle2Off", 5, true,
         {{B::Rest, E::Calm, M::Calm, N::Rest, H::In},
          {B::Rest, E::LookLeft, M::Calm, N::Rest, H::In},
          {B::Breathe, E::LookLeft, M::Calm, N::Rest, H::In},
          {B::Rest, E::LookLeft, M::Calm, N::Rest, H::In},
          {B::Rest, E::Calm, M::Calm, N::Rest, H::In}}},
        {"Idle3Off", 5, true,
         {{B::Rest, E::Calm, M::Calm, N::Rest, H::In},
          {B::Rest, E::LookRight, M::Calm, N::Rest, H::In},
          {B::Breathe, E::LookRight, M::Calm, N::Rest, H::In},
          {B::Rest, E::LookRight, M::Calm, N::Rest, H::In},
          {B::Rest, E::Calm, M::Calm, N::Rest, H::In}}},
        {"Idle4Off", 5, true,
         {{B::Rest, E::Calm, M::Calm, N::Rest, H::In},
          {B::Breathe, E::Calm, M::Calm, N::Rest, H::In},
          {B::Breathe, E::Closed, M::Calm, N::Glint, H::In},
          {B::Breathe, E::Calm, M::Calm, N::Rest, H::In},
          {B::Rest, E::Calm, M::Calm, N::Rest, H::In}}},
    };
}

// One part: its sheet, drawn one look per tile in its enum's order, and the tile each pose shows.
struct Part {
    // Goes into the names of the sheet and the flip-book template, so both the writer in QuibArt
    // and the references in FlipBook and PartMaterial depend on it.
    std::string Name;
    // Kept apart from Name because the two don't always match: the nose and hat materials carry an
    // extra "Feature".
    std::string Material;
    bool Recoloured;
    // Taken from the enum's Count, so a new look is drawn without a change here, as long as the
    // total stays within the sheet's 16 tiles.
    int Looks;
    Figure (*Draw)(int look);
    // The part's tile number (from 1) in a pose, none when the part sits the animation out.
    std::optional<int> (*Tile)(const Anim& anim, const Pose& pose);
};

// A part's place in this list is the index QuibArt hands to Sheet, which adds it to the painter's
// number, so reordering gives the moved parts a different number. The lambdas capture nothing,
// which is what lets them convert to the plain function pointers in Part.
std::vector<Part> Parts() {
    return {
        {"Body", "QuibBody", true, static_cast<int>(Body::Count), [](int l) { return BodyFigure(static_cast<Body>(l)); },
         [](const Anim&, const Pose& p) -> std::optional<int> { return static_cast<int>(p.B) + 1; }},
        {"Eyes", "QuibEyes", false, static_cast<int>(Eyes::Count), [](int l) { return EyesFigure(static_cast<Eyes>(l)); },
         [](const Anim&, const Pose& p) -> std::optional<int> { return static_cast<int>(p.E) + 1; }},
        {"Mouth", "QuibMouth", false, static_cast<int>(Mouth::Count), [](int l) { return MouthFigure(static_cast<Mouth>(l)); },
         [](const Anim&, const Pose& p) -> std::optional<int> { return static_cast<int>(p.M) + 1; }},
        {"Nose", "QuibFeatureNose", true, static_cast<int>(Nose::Count), [](int l) { return NoseFigure(static_cast<Nose>(l)); },
         [](const Anim&, const Pose& p) -> std::optional<int> { return static_cast<int>(p.N) + 1; }},
        {"Hat", "QuibFeatureHat", true, static_cast<int>(Hat::Count), [](int l) { return HatFigure(static_cast<Hat>(l)); },
         [](const Anim& a, const Pose& p) -> std::optional<int> {
             // Either sign is enough to sit out, and returning nothing for even one pose makes
             // FlipBook drop the whole animation.
             if (!a.WithHat || !p.H) {
                 return std::nullopt;
             }
             return static_cast<int>(*p.H) + 1;
         }},
    };
}

Image Sheet(const Part& part, int index) {
    Image image(SheetPixels, SheetPixels, {0, 0, 0, 0});
    const monsters::TilePainter painter(TilePixels, 0x9b1b'0000ull + static_cast<std::uint64_t>(index));
    std::vector<monsters::TileJob> jobs;
    // Jobs count tiles from 0, while the flip-books count from 1. look is captured by value
    // because it changes on each pass; part is captured by reference, so it must live until
    // PaintTiles returns. Tiles past the last look stay transparent.
    for (int look = 0; look < part.Looks; ++look) {
        jobs.push_back({look, [&part, look] { return part.Draw(look); }});
    }
    painter.PaintTiles(image, Columns, jobs);
    return image;
}

Json FlipBook(const Part& part, const std::vector<Anim>& anims) {
    Json list = Json::Array();
    for (const Anim& anim : anims) {
        Json frames = Json::Array();
        // Stays true only while every pose has a tile. An animation with no frames would also
        // count as held and be written with an empty list.
        bool held = true;
        for (const Pose& pose : anim.Frames) {
            const std::optional<int> tile = part.Tile(anim, pose);
            held = held && tile.has_value();
            if (tile) {
                frames.Push(Json::Number(*tile));
            }
        }
        // Skipping shifts the entries that follow: NoseSuccess is entry 4 for the body but entry 2
        // for the hat, whose list lacks MouthOpen and MouthClose. Positions therefore can't be
        // compared across parts, only names.
        if (!held) {
            continue;
        }
        Json textures = Json::Array();
        // Must spell the same path that QuibArt writes the sheet under.
        textures.Push(AssetRef(Textures + "Quib" + part.Name + "Sheet"));
        Json fields = Json::Object();
        fields.Set("_Name", Json::String(anim.Name))
            .Set("_Textures", std::move(textures))
            .Set("_NumTilesX", Json::Number(Columns))
            .Set("_NumTilesY", Json::Number(Columns))
            .Set("_Fps", Json::Number(anim.Fps))
            .Set("_Type", Json::String("Once"))
            .Set("_ScriptedFrames", std::move(frames));
        list.Push(std::move(fields));
    }
    // Entry 0 is HatOut in every part's list, so all five start on the same animation.
    Json fields = Json::Object();
    fields.Set("_ScaleInCode", Json::Bool(true)).Set("_FirstAnimation", Json::Number(0)).Set("_Anims", std::move(list));
    Json sprite = Json::Object();
    sprite.Set("type", Json::String("AnimatedSprite")).Set("fields", std::move(fields));
    Json components = Json::Array();
    components.Push(std::move(sprite));
    Json root = Json::Object();
    root.Set("name", Json::String(part.Name + "SpriteAnim")).Set("components", std::move(components));
    return root;
}

// A part's material shows the sheet's first tile until its flip-book takes over.
Json PartMaterial(const Part& part) {
    // Scale 0.25 is one tile of four. Texture coordinates start at the bottom, so the top left
    // tile has offset 0 across and 0.75 up. These are written out, not derived from Columns, and
    // must change with it.
    Json properties = Json::Object();
    properties.Set("_MainTex", AssetRef(Textures + "Quib" + part.Name + "Sheet"))
        .Set("_MainTex_Scale", Json::Numbers({0.25, 0.25}))
        .Set("_MainTex_Offset", Json::Numbers({0, 0.75}));
    // Eyes and mouth get a plain unlit shader with a white tint, which leaves their painted
    // colours as they are. The rest use the hue shader.
    if (!part.Recoloured) {
        properties.Set("_Color", Json::Numbers({1, 1, 1, 1}));
        return MaterialFile("Unlit/Cutout", std::move(properties));
    }
    return MaterialFile("Hsv/FastCutout", std::move(properties));
}

// ---- the clay lump in the mouth ------------------------------------------------------------------

constexpr int LumpTile = 128;
constexpr int LumpColumns = 4;
constexpr int LumpRows = 3;
// Twelve steps, which fill the sheet exactly. The last size is therefore 11, the divisor that
// takes t to 1 in LumpFigure.
constexpr int LumpSizes = LumpColumns * LumpRows;

// A red-based lump, as the monsters' clay is, so a cast's colour turns it to its monster's.
Figure LumpFigure(int size) {
    const double t = static_cast<double>(size) / (LumpSizes - 1);
    // At the largest, r = 54, the lump reaches about 60.5 to each side of a 128 px tile and its
    // top knob about 124.5 above the ground line, so the range can hardly grow without a larger
    // tile.
    const double r = Lerp(15, 54, t);
    // The centre rises with the size so that the underside stays at 3 above the ground line: 3 +
    // 0.9r less the ellipse's own 0.9r. Lumps then grow upwards from one spot as the sizes are
    // stepped through.
    const P2 c{0, 3 + r * 0.9};
    Sdf shape = monsters::Ellipse(c, r * 1.12, r * 0.9);
    // Bigger lumps are knobbly heaps of smaller ones.
    if (size >= 3) {
        shape = monsters::Blend(std::move(shape), monsters::Circle(c + P2{-r * 0.55, r * 0.55}, r * 0.5), r * 0.25);
    }
    // Knobs add up: sizes 3 to 5 have the left one, 6 to 8 the right one as well, and from 9 there
    // is one on top. Their offsets, radii and blending all scale with r, so the heap keeps its
    // proportions.
    if (size >= 6) {
        shape = monsters::Blend(std::move(shape), monsters::Circle(c + P2{r * 0.5, r * 0.7}, r * 0.42), r * 0.25);
    }
    if (size >= 9) {
        shape = monsters::Blend(std::move(shape), monsters::Circle(c + P2{0, r * 0.95}, r * 0.4), r * 0.25);
    }
    Figure f;
    // Rim and puff grow with the lump, so a small one isn't swallowed by its outline.
    f.push_back(Lump(std::move(shape), monsters::Red(), Lerp(2.5, 4, t), r * 0.5, 0.35));
    return f;
}

// Tiles run from the smallest lump to the largest, so a frame's position in the "Sizes" strip is a
// measure of how much clay there is.
Image LumpSheet() {
    Image image(LumpTile * LumpColumns, LumpTile * LumpRows, {0, 0, 0, 0});
    const monsters::TilePainter painter(LumpTile, 0x1a3b);
    std::vector<monsters::TileJob> jobs;
    for (int size = 0; size < LumpSizes; ++size) {
        jobs.push_back({size, [size] { return LumpFigure(size); }});
    }
    painter.PaintTiles(image, LumpColumns, jobs);
    return image;
}

} // namespace

// Puts a whole character into one figure for a still picture, using the same part drawings as the
// sheets. Since all parts share one frame, they are simply appended without any offsets.
monsters::Figure QuibFigure(QuibFace face) {
    Pose pose{Body::Rest, Eyes::Open, Mouth::Closed, Nose::Rest, Hat::Out};
    switch (face) {
    // Keeps the starting pose, whose eyes are Open and not the half-lidded Eyes::Calm.
    case QuibFace::Calm: break;
    case QuibFace::Happy: pose = {Body::Stretch, Eyes::Happy, Mouth::Smile, Nose::Glint, Hat::Out}; break;
    case QuibFace::Grin: pose = {Body::Squash, Eyes::Happy, Mouth::Grin, Nose::Rebound, Hat::Out}; break;
    case QuibFace::Kneading: pose = {Body::Puff, Eyes::LookDown, Mouth::Chew, Nose::Rest, Hat::Out}; break;
    case QuibFace::LookDown: pose = {Body::Rest, Eyes::LookDown, Mouth::Smile, Nose::Rest, Hat::Out}; break;
    case QuibFace::LookUp: pose = {Body::Stretch, Eyes::LookUp, Mouth::Ooh, Nose::Rest, Hat::Overshoot}; break;
    case QuibFace::Wide: pose = {Body::Stretch, Eyes::Wide, Mouth::Open, Nose::Rebound, Hat::Out}; break;
    }
    // Stacked as the machine's quads are: the body at the back, the hat in front.
    monsters::Figure figure = BodyFigure(pose.B);
    // The order is the stacking: later pieces cover earlier ones, so the nose lies over the mouth
    // and eyes.
    for (monsters::Figure part : {MouthFigure(pose.M), EyesFigure(pose.E), NoseFigure(pose.N), HatFigure(*pose.H)}) {
        figure.insert(figure.end(), part.begin(), part.end());
    }
    return figure;
}

void QuibArt(Output& out) {
    // Built once and shared, so every part's flip-book comes from the same poses and rates.
    const std::vector<Anim> anims = Animations();
    const std::vector<Part> parts = Parts();
    // Writes three assets per part that refer to each other by name: the sheet, the material that
    // shows it, and the flip-book that steps through its tiles.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        out.Texture(Textures + "Quib" + part.Name + "Sheet", Sheet(part, static_cast<int>(i)), TextureWrap::Clamp,
                    TextureFilter::Bilinear);
        out.Material(Materials + part.Material, PartMaterial(part));
        out.Template(Anims + part.Name + "SpriteAnim", FlipBook(part, anims));
    }

    out.Texture(Textures + "MouthClaySheet", LumpSheet(), TextureWrap::Clamp, TextureFilter::Bilinear);
    Json lump = Json::Object();
    // One tile of the 4 x 3 sheet, and the offset of its top row: 1 - 1/3, about 0.667 up. Until a
    // size is chosen, the material therefore shows the smallest lump.
    lump.Set("_MainTex", AssetRef(Textures + "MouthClaySheet"))
        .Set("_MainTex_Scale", Json::Numbers({1.0 / LumpColumns, 1.0 / LumpRows}))
        .Set("_MainTex_Offset", Json::Numbers({0, 1 - 1.0 / LumpRows}));
    out.Material(Materials + "MouthClay", MaterialFile("Hsv/FastCutout", std::move(lump)));
    out.Template("Quib/MouthClaySizes", monsters::FlipBookTemplate("MouthClaySizes", Textures + "MouthClaySheet", LumpColumns,
                                                                    LumpRows, {{"Sizes", 1, LumpSizes, 10, true}}));
}

} // namespace artgen
