// The monsters' figures, drawn in tile pixels: x right from the centre, y up from the ground.
// Each stays within 58 px of the centre and 112 px of the ground, so breathing keeps it inside
// its 128 px tile.
#include "MonsterArtFigures.h"

#include "Maths.h"

#include <algorithm>
#include <cmath>

namespace artgen::monsters {
namespace {

// Pupils are black, the rest of the ink a dark grey.
Rgba Black() { return FromBytes(14, 14, 14); }

// Traps keep their own colours; neutral greys and purples.
Rgba Steel() { return FromBytes(156, 158, 170); }
Rgba SteelDark() { return FromBytes(98, 100, 114); }
Rgba Stone() { return FromBytes(128, 122, 134); }
Rgba Purple() { return FromBytes(124, 72, 156); }
Rgba PurpleDark() { return FromBytes(76, 42, 100); }
Rgba PurpleLight() { return FromBytes(186, 140, 210); }
Rgba Bone() { return FromBytes(232, 232, 232); }

double Phase(int frame, int frames) { return 2 * Pi * frame / frames; }

Piece Clay(Sdf shape, Rgba colour, double rim = 3, double puff = 14, double gloss = 0.25) {
    return {std::move(shape), colour, rim, puff, gloss};
}

Piece Flat(Sdf shape, Rgba colour) { return {std::move(shape), colour, 0, 0, 0}; }

// Negative below y (or above it).
Sdf Below(double y) {
    return [y](P2 p) { return p.y - y; };
}
Sdf Above(double y) {
    return [y](P2 p) { return y - p.y; };
}

// A pair of eyes, the left one at `left`, the right its mirror; pupils shifted by `look`.
void AddEyes(Figure& figure, P2 left, double rx, double ry, P2 look, double pupil) {
    const P2 right{-left.x, left.y};
    for (const P2 eye : {left, right}) {
        figure.push_back(Clay(Ellipse(eye, rx, ry), White(), 2.5, 6, 0.15));
        figure.push_back(Flat(Ellipse(eye + look, pupil, pupil * 1.15), Black()));
        figure.push_back(Flat(Circle(eye + look + P2{-pupil * 0.35, pupil * 0.45}, pupil * 0.34), White()));
    }
}

void AddSmile(Figure& figure, P2 centre, double halfWidth, double depth, double thickness = 1.8) {
    figure.push_back(Flat(Stroke(Arc(centre, halfWidth, depth, 200, 340), thickness), Ink()));
}

// An open grin under the line y = centre.y, with a row of teeth along its top.
void AddGrin(Figure& figure, P2 centre, double halfWidth, double depth, int teeth) {
    const Sdf mouth = Intersect(Ellipse(centre, halfWidth, depth), Below(centre.y));
    figure.push_back(Clay(mouth, Red(-0.7), 2.5, 0, 0));
    const double width = 1.4 * halfWidth / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double x = centre.x - 0.7 * halfWidth + width * (i + 0.5);
        const Sdf tooth = Intersect(Box({x, centre.y - 2.5}, width / 2 - 0.6, 4.5, 1.5), mouth);
        figure.push_back(Clay(tooth, White(), 1.2, 0, 0));
    }
}

// A pair of eyes on a head `radius` wide turned `yawDegrees` from the viewer's back view: each
// eye sits `spreadDegrees` off the way the face points, narrower as it turns away, and hidden
// round the back.
void AddFacingEyes(Figure& figure, double y, double radius, double yawDegrees, double spreadDegrees, double rx,
                   double ry, double pupil) {
    const double yaw = yawDegrees * Pi / 180;
    for (const double spread : {-spreadDegrees, spreadDegrees}) {
        const double a = (yawDegrees + spread) * Pi / 180;
        const double facing = -Cos(a);
        if (facing < 0.15) {
            continue;
        }
        const P2 eye{radius * Sin(a), y};
        const double narrow = 0.35 + 0.65 * facing;
        const P2 look{1.5 + 2.5 * Sin(yaw), -1.5};
        figure.push_back(Clay(Ellipse(eye, rx * narrow, ry), White(), 2.5, 6, 0.15));
        figure.push_back(Flat(Ellipse(eye + look * narrow, pupil * narrow, pupil * 1.15), Black()));
        figure.push_back(Flat(Circle(eye + look * narrow + P2{-pupil * 0.35, pupil * 0.45}, pupil * 0.34), White()));
    }
}

// Every piece stretched about `anchor`, then turned about `pivot`.
Figure Posed(Figure figure, P2 anchor, double sx, double sy, P2 pivot, double degrees) {
    for (Piece& piece : figure) {
        piece.Shape = Rotated(Scaled(std::move(piece.Shape), anchor, sx, sy), pivot, degrees);
    }
    return figure;
}

// Squash and stretch about the feet: taller as it breathes in, wider as it breathes out.
Figure Breathe(Figure figure, int frame, double amount) {
    const double sy = 1 + amount * Sin(Phase(frame, IdleFrames));
    for (Piece& piece : figure) {
        piece.Shape = Scaled(std::move(piece.Shape), {0, 0}, 1 / sy, sy);
    }
    return figure;
}

} // namespace

Figure Recoil(Figure figure, int frame) {
    constexpr double Heights[BounceFrames] = {0.72, 0.82, 1.12, 1.05, 0.97, 1.0};
    const double sy = Heights[frame % BounceFrames];
    // Widening less than it flattens keeps the widest figures inside their tiles.
    return Posed(std::move(figure), {0, 0}, 1 + 0.45 * (1 - sy), sy, {0, 0}, 0);
}

namespace {

Sdf FlatBottomed(Sdf body, double halfWidth) {
    return Blend(std::move(body), Ellipse({0, 14}, halfWidth, 14), 8);
}

// Triangles standing out from a circle, `count` of them evenly from `fromDegrees`.
Sdf Spokes(P2 centre, double inner, double outer, double halfAngle, int count, double fromDegrees, double stepDegrees,
           double round) {
    Sdf all = [](P2) { return 1e30; };
    for (int i = 0; i < count; ++i) {
        const double a = (fromDegrees + stepDegrees * i) * Pi / 180;
        const double h = halfAngle * Pi / 180;
        const P2 tip = centre + P2{Cos(a), Sin(a)} * outer;
        const P2 b0 = centre + P2{Cos(a - h), Sin(a - h)} * inner;
        const P2 b1 = centre + P2{Cos(a + h), Sin(a + h)} * inner;
        all = Union(std::move(all), Triangle(b0, tip, b1, round));
    }
    return all;
}

} // namespace

Figure RoundBlob(int frame) {
    Figure f;
    f.push_back(Clay(FlatBottomed(Ellipse({0, 44}, 50, 42), 44), Red()));
    f.push_back(Flat(Mirrored(Ellipse({-33, 40}, 8, 5)), Red(0.45)));
    AddEyes(f, {-16, 58}, 11, 13, {1.5, -2}, 5.5);
    AddSmile(f, {0, 44}, 12, 8);
    return Breathe(std::move(f), frame, 0.05);
}

Figure PearWithEars(int frame) {
    Figure f;
    const Sdf ear = Rotated(Ellipse({-24, 94}, 10, 19), {-24, 80}, 22);
    f.push_back(Clay(Mirrored(ear), Red()));
    f.push_back(Flat(Mirrored(Rotated(Ellipse({-24, 95}, 5, 12), {-24, 80}, 22)), Red(0.4)));
    f.push_back(Clay(Blend(FlatBottomed(Ellipse({0, 32}, 48, 32), 42), Ellipse({0, 70}, 30, 26), 14), Red()));
    f.push_back(Flat(Ellipse({0, 26}, 28, 18), Red(0.3)));
    AddEyes(f, {-12, 74}, 9, 11, {1, -2}, 4.5);
    f.push_back(Clay(Ellipse({0, 54}, 6, 5), Red(-0.7), 2, 0, 0));
    return Breathe(std::move(f), frame, 0.05);
}

Figure Horned(int frame) {
    Figure f;
    f.push_back(Clay(Mirrored(Union(Cone({-26, 72}, {-40, 92}, 10, 7), Cone({-40, 92}, {-36, 110}, 7, 2))), Bone(), 3, 6));
    f.push_back(Clay(Box({0, 42}, 48, 42, 26), Red()));
    AddEyes(f, {-17, 60}, 10, 12, {1.5, -1.5}, 5);
    AddGrin(f, {0, 40}, 22, 14, 4);
    f.push_back(Clay(Mirrored(Triangle({-14, 40}, {-6, 40}, {-10, 31}, 0.8)), White(), 1.5, 0, 0));
    return Breathe(std::move(f), frame, 0.05);
}

Figure Spiky(int frame) {
    Figure f;
    f.push_back(Clay(Spokes({0, 46}, 38, 58, 11, 8, 10, 22.857, 1.5), Red(-0.3), 3, 8));
    f.push_back(Clay(FlatBottomed(Circle({0, 46}, 43), 38), Red()));
    AddEyes(f, {-15, 56}, 10, 11, {2, -2}, 5);
    // Mischievous brows, lower towards the middle.
    f.push_back(Flat(Mirrored(Capsule({-25, 72}, {-8, 67}, 2.2)), Ink()));
    f.push_back(Flat(Stroke({{-14, 36}, {-7, 31}, {0, 36}, {7, 31}, {14, 36}}, 2), Ink()));
    return Breathe(std::move(f), frame, 0.05);
}

Figure Crested(int frame) {
    Figure f;
    const Sdf crest = Blend(Blend(Ellipse({-18, 92}, 11, 15), Ellipse({0, 97}, 12, 17), 4), Ellipse({18, 92}, 11, 15), 4);
    f.push_back(Clay(crest, Red(0.25), 3, 8));
    f.push_back(Clay(Mirrored(Rotated(Ellipse({-46, 38}, 9, 15), {-46, 38}, -30)), Red(-0.15), 3, 6));
    f.push_back(Clay(FlatBottomed(Ellipse({0, 46}, 52, 44), 46), Red()));
    f.push_back(Flat(Ellipse({0, 32}, 32, 22), Red(0.4)));
    AddEyes(f, {-18, 64}, 12, 14, {1.5, -2.5}, 6);
    AddGrin(f, {0, 46}, 18, 12, 4);
    return Breathe(std::move(f), frame, 0.04);
}

namespace {

double SideOf(double yawDegrees) { return Sin(yawDegrees * Pi / 180); }
double FrontOf(double yawDegrees) { return -Cos(yawDegrees * Pi / 180); }

Figure Lifted(Figure figure, double lift) {
    for (Piece& piece : figure) {
        piece.Shape = Moved(std::move(piece.Shape), {0, lift});
    }
    return figure;
}

// A hop every half loop, leaning the way it goes: squashed as it lands, stretched as it rises.
Figure Hopping(Figure figure, int frame, double yawDegrees) {
    const double hop = std::fabs(Sin(Phase(frame, IdleFrames)));
    const double sy = 0.94 + 0.1 * hop;
    return Lifted(Posed(std::move(figure), {0, 0}, 1 / std::sqrt(sy), sy, {0, 0}, -6 * SideOf(yawDegrees)), 7 * hop);
}

// A stub of a tail, seen from behind and from the side.
void AddTail(Figure& figure, double yawDegrees, double reach, double y, double radius) {
    if (FrontOf(yawDegrees) < 0.4) {
        figure.push_back(Clay(Circle({-SideOf(yawDegrees) * reach, y}, radius), Red(-0.2), 3, 5));
    }
}

// The mouth where the face points: a grin from the front, a small smile in profile.
void AddFacingGrin(Figure& figure, double yawDegrees, double radius, P2 centre, double halfWidth, double depth,
                   int teeth) {
    const double front = FrontOf(yawDegrees);
    const double x = radius * SideOf(yawDegrees) * 0.85;
    if (front > 0.3) {
        AddGrin(figure, {centre.x + x, centre.y}, halfWidth * std::sqrt(front), depth, teeth);
    } else if (front > -0.3) {
        AddSmile(figure, {centre.x + x * 1.1, centre.y + 3}, halfWidth * 0.35, depth * 0.4);
    }
}

Figure HornedFacing(double yaw) {
    Figure f;
    f.push_back(Clay(Mirrored(Union(Cone({-26, 72}, {-40, 92}, 10, 7), Cone({-40, 92}, {-36, 110}, 7, 2))), Bone(), 3, 6));
    f.push_back(Clay(Box({0, 42}, 48, 42, 26), Red()));
    AddTail(f, yaw, 50, 22, 9);
    AddFacingEyes(f, 60, 30, yaw, 34, 10, 12, 5);
    AddFacingGrin(f, yaw, 30, {0, 40}, 22, 14, 4);
    return f;
}

Figure PearWithEarsFacing(double yaw) {
    Figure f;
    const Sdf ear = Rotated(Ellipse({-24, 94}, 10, 19), {-24, 80}, 22);
    f.push_back(Clay(Mirrored(ear), Red()));
    f.push_back(Flat(Mirrored(Rotated(Ellipse({-24, 95}, 5, 12), {-24, 80}, 22)), Red(0.4)));
    f.push_back(Clay(Blend(FlatBottomed(Ellipse({0, 32}, 48, 32), 42), Ellipse({0, 70}, 30, 26), 14), Red()));
    const double front = FrontOf(yaw);
    if (front > 0) {
        f.push_back(Flat(Ellipse({14 * SideOf(yaw), 26}, 28 * (0.5 + 0.5 * front), 18), Red(0.3)));
    }
    AddTail(f, yaw, 46, 20, 8);
    AddFacingEyes(f, 74, 24, yaw, 30, 9, 11, 4.5);
    if (front > 0.1) {
        f.push_back(Clay(Ellipse({24 * SideOf(yaw) * 0.85, 54}, 6, 5), Red(-0.7), 2, 0, 0));
    }
    return f;
}

} // namespace

Figure HornedWalk(int frame, int heading) { return Hopping(HornedFacing(45.0 * heading), frame, 45.0 * heading); }

Figure PearWithEarsWalk(int frame, int heading) {
    return Hopping(PearWithEarsFacing(45.0 * heading), frame, 45.0 * heading);
}

namespace {

// The imp's body, arms, legs, ears, eyes and grin, without anything on its head.
Figure ImpBody() {
    Figure f;
    f.push_back(Clay(Mirrored(Capsule({-10, 6}, {-10, 18}, 5.5)), Red(-0.25), 3, 5));
    f.push_back(Clay(Mirrored(Capsule({-22, 36}, {-33, 26}, 5)), Red(-0.1), 3, 5));
    f.push_back(Clay(Mirrored(Triangle({-26, 62}, {-26, 78}, {-48, 78}, 2)), Red(), 3, 6));
    f.push_back(Clay(Blend(Ellipse({0, 32}, 24, 18), Ellipse({0, 66}, 32, 27), 10), Red()));
    AddEyes(f, {-12, 70}, 8, 10, {1, -2}, 4);
    AddGrin(f, {0, 57}, 18, 9, 5);
    return f;
}

} // namespace

Figure Imp(int frame) {
    Figure f = ImpBody();
    const Sdf crown = Intersect(Ellipse({0, 86}, 28, 18), Above(85));
    f.push_back(Clay(crown, Red(-0.45), 3, 8));
    f.push_back(Clay(Box({8, 86}, 30, 4, 3), Red(-0.45), 3, 4));
    f.push_back(Clay(Circle({0, 104}, 4.5), White(), 2, 3));
    return Breathe(std::move(f), frame, 0.05);
}

Figure LoveBug(int frame) {
    Figure f = ImpBody();
    f.push_back(Clay(Mirrored(Stroke({{-8, 90}, {-13, 98}, {-20, 102}}, 2)), Red(-0.3), 1.5, 0, 0));
    f.push_back(Clay(Mirrored(Heart({-21, 97}, 17)), Red(0.3), 2.5, 6, 0.35));
    return Breathe(std::move(f), frame, 0.05);
}

namespace {

void AddRascalHead(Figure& f, int variant, double lift) {
    const P2 up{0, lift};
    switch (variant) {
    case 1: // a tuft
        f.push_back(Clay(Union(Triangle(up + P2{-8, 88}, up + P2{2, 90}, up + P2{-10, 104}, 1.5),
                               Triangle(up + P2{-2, 90}, up + P2{10, 88}, up + P2{8, 102}, 1.5)),
                         Red(-0.2), 2.5, 4));
        break;
    case 2: // round ears
        f.push_back(Clay(Mirrored(Circle(up + P2{-24, 86}, 11)), Red(-0.1), 3, 6));
        f.push_back(Flat(Mirrored(Circle(up + P2{-24, 86}, 5)), Red(0.4)));
        break;
    case 3: // pointed ears
        f.push_back(Clay(Mirrored(Triangle(up + P2{-28, 74}, up + P2{-10, 88}, up + P2{-30, 104}, 2)), Red(), 3, 6));
        break;
    case 4: // antennae with knobs
        f.push_back(Clay(Mirrored(Capsule(up + P2{-8, 88}, up + P2{-18, 102}, 1.8)), Ink(), 0, 0));
        f.push_back(Clay(Mirrored(Circle(up + P2{-19, 104}, 5)), Red(0.3), 2.5, 4));
        break;
    default: // little horns
        f.push_back(Clay(Mirrored(Cone(up + P2{-16, 86}, up + P2{-24, 104}, 6, 2)), Bone(), 2.5, 4));
        break;
    }
}

} // namespace

namespace {

// The rascal in the middle of a step (`stride` -1..1, the left foot forward at 1), `lift` above
// its feet, turned `yaw` degrees from walking away from the viewer.
Figure RascalPose(int variant, double stride, double lift, double yaw) {
    const double side = SideOf(yaw);
    const double front = FrontOf(yaw);
    // 1 seen from behind or in front, 0 in profile, where the legs and arms overlap.
    const double depth = std::fabs(front);
    const double leftFoot = 8 * std::max(0.0, stride) * (0.5 + 0.5 * depth);
    const double rightFoot = 8 * std::max(0.0, -stride) * (0.5 + 0.5 * depth);
    const double spread = 0.35 + 0.65 * depth;
    Figure f;
    for (const double hand : {-1.0, 1.0}) {
        const double foot = hand < 0 ? leftFoot : rightFoot;
        // In profile the feet step along the way it walks rather than up and down.
        const double reach = side * (hand < 0 ? stride : -stride) * 12;
        f.push_back(Clay(Capsule({hand * 9 * spread, 24 + lift}, {hand * 12 * spread + reach, 8 + foot}, 5.5), Red(-0.25),
                         3, 5));
        f.push_back(Clay(Ellipse({hand * 14 * spread + reach + 3 * side, 6 + foot}, 9, 6), Red(-0.35), 3, 5));
        // Arms swing against the legs.
        const double swing = hand * stride * 6;
        f.push_back(Clay(Capsule({hand * 24 * (0.6 + 0.4 * depth), 50 + lift},
                                 {hand * 33 * spread - reach * 0.7, 36 + lift - swing * depth}, 5),
                         Red(-0.1), 3, 5));
    }
    Figure upper;
    AddRascalHead(upper, variant, lift);
    const P2 up{0, lift};
    const Sdf body = Blend(Ellipse(up + P2{0, 42}, 25, 22), Ellipse(up + P2{0, 68}, 30, 25), 12);
    upper.push_back(Clay(body, Red()));
    if (front < 0.4) {
        // The tail, from behind and in profile.
        upper.push_back(Clay(Circle(up + P2{-side * 24, 30}, 6), Red(0.2), 2.5, 4));
    } else {
        upper.push_back(Flat(Ellipse(up + P2{side * 8, 40}, 14 * (0.5 + 0.5 * front), 12), Red(0.25)));
    }
    // The bandit's mask: a neutral band round the head, knotted at the back.
    const Rgba mask = FromBytes(64, 64, 64);
    upper.push_back(Clay(Intersect(body, Box(up + P2{0, 72}, 40, 9, 4)), mask, 0, 6, 0.1));
    if (front < 0.35) {
        const P2 knot = up + P2{3 * (1 - std::fabs(side)) - side * 27, 72};
        upper.push_back(
            Clay(Union(Cone(knot, knot + P2{13, -17}, 3.5, 2), Cone(knot, knot + P2{5, -20}, 3.5, 2)), mask, 2, 3, 0.1));
        upper.push_back(Clay(Circle(knot, 4), mask, 2, 3, 0.1));
    }
    // Its eyes look out through the mask.
    AddFacingEyes(upper, 73 + lift, 26, yaw, 28, 6, 6.5, 3);
    AddFacingGrin(upper, yaw, 26, up + P2{0, 58}, 14, 8, 4);
    // The upper body sways over the stepping foot and leans the way it walks.
    for (Piece& piece : upper) {
        piece.Shape = Rotated(std::move(piece.Shape), {0, 24}, 4 * stride - 5 * side);
        f.push_back(std::move(piece));
    }
    return f;
}

} // namespace

Figure Rascal(int variant, int frame) { return RascalWalk(variant, frame, 0); }

Figure RascalWalk(int variant, int frame, int heading, int stillFrames) {
    if (frame < stillFrames) {
        return RascalPose(variant, 0, 2, 45.0 * heading);
    }
    const double phase = Phase(frame, IdleFrames);
    return RascalPose(variant, Sin(phase), 2 + 2 * Cos(2 * phase), 45.0 * heading);
}

Figure RascalFlip(int variant, int frame) {
    const Figure standing = RascalPose(variant, 0, 2, 180);
    // Turning over, it tucks in about its middle, so it stays inside its tile.
    const P2 middle{0, 52};
    const auto tumbling = [&](double degrees) { return Posed(standing, middle, 0.85, 0.85, middle, degrees); };
    // Landing: it comes over from the west, still turning clockwise, and its knees give.
    constexpr double Landing[] = {72, 46, 22, 6};
    if (frame < 4) {
        return tumbling(Landing[frame]);
    }
    if (frame < 12) {
        const double settle[] = {0.84, 1.06, 0.98, 1, 1, 1, 1, 1};
        const double breathe = 1 + 0.03 * Sin(Phase(frame - 6, 6));
        const double sy = settle[frame - 4] * (frame >= 6 ? breathe : 1);
        return Posed(standing, {0, 0}, 1 / std::sqrt(sy), sy, {0, 0}, 0);
    }
    // Leaping: it crouches, then tips over towards the east.
    if (frame == 12) {
        return Posed(standing, {0, 0}, 1.08, 0.86, {0, 0}, 0);
    }
    constexpr double Leap[] = {-14, -40, -68};
    return tumbling(Leap[frame - 13]);
}

Figure Puddle(int frame) {
    const double ripple = Sin(Phase(frame, IdleFrames));
    Figure f;
    const Sdf pool = Blend(Blend(Ellipse({0, 12}, 54 + 2 * ripple, 12), Ellipse({-26, 16}, 22, 10), 6),
                           Ellipse({24, 15 - ripple}, 24, 9), 6);
    f.push_back(Clay(pool, Red(), 3, 6, 0.6));
    f.push_back(Flat(Ellipse({-20, 18}, 10, 3), Red(0.5)));
    AddEyes(f, {-12, 27 + ripple}, 8, 9, {1, -1}, 4);
    return f;
}

Figure RainbowCloud(int frame) {
    Figure f;
    Sdf cloud = Ellipse({0, 32}, 40, 24);
    for (const P2 lump : {P2{-24, 50}, P2{-4, 62}, P2{20, 54}, P2{33, 36}, P2{-35, 32}}) {
        cloud = Blend(std::move(cloud), Circle(lump, 16), 8);
    }
    f.push_back(Clay(cloud, Red(0.35), 3, 16, 0.2));
    f.push_back(Flat(Mirrored(Ellipse({-26, 32}, 7, 4.5)), Red(0.1)));
    AddEyes(f, {-13, 44}, 8.5, 10, {1, -2}, 4.5);
    AddSmile(f, {0, 34}, 9, 5);
    return Breathe(std::move(f), frame, 0.04);
}

Figure RainbowArchWide(int frame) {
    const Rgba bands[] = {FromBytes(226, 62, 58), FromBytes(244, 150, 52), FromBytes(246, 214, 70),
                          FromBytes(96, 186, 84), FromBytes(70, 130, 214), FromBytes(142, 88, 196)};
    // Drawn at half width: x here is half of what it shows.
    const double outerX = 62, outerY = 120, innerX = 45, innerY = 88;
    Figure f;
    const Sdf whole = Subtract(Intersect(Ellipse({0, 0}, outerX, outerY), Above(0)), Ellipse({0, 0}, innerX, innerY));
    f.push_back(Clay(Scaled(whole, {0, 0}, 0.5, 1), bands[0], 3, 6, 0.35));
    for (int band = 1; band < 6; ++band) {
        const double t = band / 6.0;
        const Sdf inside = Ellipse({0, 0}, outerX - (outerX - innerX) * t, outerY - (outerY - innerY) * t);
        f.push_back(Flat(Scaled(Intersect(inside, Above(0)), {0, 0}, 0.5, 1), bands[band]));
    }
    // Clear inside the arch, and outlined there.
    Figure arch;
    for (Piece& piece : f) {
        piece.Shape = Subtract(std::move(piece.Shape), Scaled(Ellipse({0, 0}, innerX, innerY), {0, 0}, 0.5, 1));
        arch.push_back(std::move(piece));
    }
    arch.push_back(Flat(Scaled(Subtract(Intersect(Ellipse({0, 0}, innerX + 2.5, innerY + 2.5), Above(0)),
                                        Ellipse({0, 0}, innerX, innerY)),
                               {0, 0}, 0.5, 1),
                        Ink()));
    // A glint runs up one side and down the other.
    const double a = (150 - 40 * frame) * Pi / 180;
    const P2 glint{0.5 * (outerX - 6) * Cos(a), (outerY - 10) * Sin(a)};
    arch.push_back(Clay(Union(Box(glint, 4, 1.2, 1), Box(glint, 1.2, 5, 1)), White(), 0, 0, 0));
    return arch;
}

namespace {

Figure GroundMouthWith(double open, double bulge, double squint) {
    Figure f;
    const Sdf lips = Blend(Ellipse({0, 22}, 54 + bulge, 22 + bulge / 2), Mirrored(Circle({-17, 44}, 11)), 6);
    f.push_back(Clay(lips, Red()));
    if (bulge > 0) {
        f.push_back(Flat(Mirrored(Ellipse({-38, 24}, 9 + bulge / 2, 6)), Red(0.35)));
    }
    const Sdf throat = Ellipse({0, 22}, 40, open);
    f.push_back(Clay(throat, Red(-0.8), 2.5, 0, 0));
    f.push_back(Flat(Intersect(Ellipse({0, 22 - open + 5}, 18, 7), throat), Red(0.3)));
    for (int i = 0; i < 5; ++i) {
        const double x = -24 + 12 * i;
        const Sdf tooth = Intersect(Triangle({x - 5, 22 + open}, {x + 5, 22 + open}, {x, 22 + open - 8}, 0.5), throat);
        f.push_back(Clay(tooth, White(), 1.2, 0, 0));
    }
    AddEyes(f, {-17, 46}, 7, 8 * squint, {1, -1.5}, 3.5 * std::min(1.0, squint + 0.2));
    return f;
}

} // namespace

Figure GroundMouth(int frame) { return GroundMouthWith(12 + 3 * Sin(Phase(frame, IdleFrames)), 0, 1); }

Figure GroundMouthChew(int frame) {
    const double chew = std::fabs(Sin(Phase(frame, IdleFrames)));
    return GroundMouthWith(3 + 10 * chew, 8 * (1 - chew), 0.55 + 0.45 * chew);
}

Figure DungMound(int frame) {
    Figure f;
    f.push_back(Clay(Ellipse({0, 16}, 52, 17), Red(-0.2)));
    f.push_back(Clay(Ellipse({0, 38}, 40, 14), Red(-0.05)));
    f.push_back(Clay(Ellipse({0, 57}, 28, 12), Red(0.1)));
    f.push_back(Clay(Cone({-2, 64}, {8, 82}, 10, 2.5), Red(0.2), 3, 6));
    AddEyes(f, {-12, 40}, 7, 8, {1, -1}, 3.5);
    AddSmile(f, {0, 33}, 8, 4, 1.6);
    return Breathe(std::move(f), frame, 0.05);
}

namespace {

// How far down its cap is in each frame of the duck, the second half of the loop.
constexpr double Duck[] = {0.3, 0.7, 1, 1, 1, 1, 0.7, 0.3};

double DuckOf(int frame) { return frame < IdleFrames ? 0 : Duck[(frame - IdleFrames) % IdleFrames]; }

} // namespace

bool PuffballDucked(int frame) { return DuckOf(frame) >= 0.7; }

Figure Puffball(int frame) {
    const double duck = DuckOf(frame);
    Figure f;
    f.push_back(Clay(Box({0, 11}, 13, 11, 5), Red(0.45), 3, 6));
    Sdf puff = Circle({0, 52}, 38);
    for (int i = 0; i < 7; ++i) {
        const double a = (i * 51.43 + 10) * Pi / 180;
        puff = Blend(std::move(puff), Circle(P2{0, 52} + P2{Cos(a), Sin(a)} * 36, 13), 6);
    }
    f.push_back(Clay(puff, Red()));
    for (const P2 spot : {P2{-22, 78}, P2{20, 84}, P2{30, 54}, P2{-33, 50}}) {
        f.push_back(Flat(Circle(spot, 5), Red(0.45)));
    }
    if (duck < 1) {
        AddEyes(f, {-13, 58}, 9, 10 * (1 - 0.5 * duck), {1, -2}, 4.5);
        f.push_back(Clay(Ellipse({0, 40}, 5, 4), Red(-0.7), 2, 0, 0));
    } else {
        // Ducked down tight, eyes squeezed shut.
        for (const double x : {-13.0, 13.0}) {
            f.push_back(Flat(Stroke({{x - 7, 60}, {x, 56}, {x + 7, 60}}, 2), Ink()));
        }
        f.push_back(Flat(Stroke({{-5, 42}, {5, 42}}, 1.8), Ink()));
    }
    if (duck <= 0) {
        return Breathe(std::move(f), frame, 0.08);
    }
    // Squashed down over its stem, spreading as it goes.
    const double sy = 1 - 0.58 * duck;
    return Posed(std::move(f), {0, 0}, 1 + 0.22 * duck, sy, {0, 0}, 0);
}

Figure Spikes(int frame) {
    const double reach = 1 + 0.06 * Sin(Phase(frame, IdleFrames));
    Figure f;
    const double xs[] = {-36, -18, 0, 18, 36};
    const double heights[] = {52, 64, 74, 64, 52};
    for (int i = 0; i < 5; ++i) {
        const double x = xs[i];
        f.push_back(Clay(Triangle({x - 8, 12}, {x, 12 + heights[i] * reach}, {x + 8, 12}, 1.5), Steel(), 3, 6, 0.6));
        f.push_back(Flat(Triangle({x - 3, 16}, {x - 1, 10 + heights[i] * reach}, {x + 1, 16}), FromBytes(214, 212, 226)));
    }
    f.push_back(Clay(Box({0, 9}, 54, 9, 5), Stone(), 3, 6, 0.1));
    for (const double x : {-44.0, 44.0}) {
        f.push_back(Clay(Circle({x, 9}, 3), Purple(), 1.5, 2));
    }
    return f;
}

Figure Jaw(int frame) {
    const double gap = 14 + 4 * Sin(Phase(frame, IdleFrames));
    Figure f;
    f.push_back(Clay(Box({0, 7}, 48, 7, 4), SteelDark(), 3, 5, 0.3));
    const double hinge = 30;
    const Sdf lower = Intersect(Ellipse({0, hinge}, 48, 22), Below(hinge));
    const Sdf upper = Intersect(Ellipse({0, hinge + gap}, 48, 30), Above(hinge + gap));
    f.push_back(Flat(Box({0, hinge + gap / 2}, 40, gap / 2 + 3, 2), PurpleDark()));
    f.push_back(Clay(lower, Purple(), 3, 12));
    f.push_back(Clay(upper, Purple(), 3, 12));
    for (int i = 0; i < 5; ++i) {
        const double x = -32 + 16 * i;
        f.push_back(Clay(Triangle({x - 7, hinge - 1}, {x + 7, hinge - 1}, {x, hinge + 11}, 0.5), Bone(), 1.8, 0, 0));
    }
    // The upper teeth sit between the lower ones.
    for (int i = 0; i < 4; ++i) {
        const double x = -24 + 16 * i;
        const double y = hinge + gap + 1;
        f.push_back(Clay(Triangle({x - 7, y}, {x, y - 12}, {x + 7, y}, 0.5), Bone(), 1.8, 0, 0));
    }
    for (const double x : {-48.0, 48.0}) {
        f.push_back(Clay(Circle({x, hinge + gap / 2}, 6), Steel(), 2.5, 3, 0.6));
    }
    return f;
}

Figure ThornBall(int frame) {
    // A twelfth of a turn over the loop: one thorn's spacing, so the loop joins.
    const double turn = 30.0 * frame / IdleFrames;
    Figure f;
    f.push_back(Clay(Spokes({0, 54}, 30, 52, 10, 12, turn, 30, 1), PurpleLight(), 3, 6, 0.4));
    f.push_back(Clay(Circle({0, 54}, 35), PurpleDark(), 3, 16, 0.3));
    AddEyes(f, {-12, 60}, 8, 6, {1.5, -1}, 3.5);
    f.push_back(Flat(Mirrored(Capsule({-21, 70}, {-6, 64}, 2.4)), Ink()));
    f.push_back(Flat(Stroke({{-10, 42}, {-4, 46}, {4, 42}, {10, 46}}, 1.8), Ink()));
    return f;
}

bool WormRearing(int frame) { return frame >= 4 && frame <= 6; }

Figure WormMound(int frame) {
    const bool rearing = WormRearing(frame);
    const double sway = rearing ? 0.3 : Sin(Phase(frame, IdleFrames));
    const double height = rearing ? (frame == 5 ? 90 : 82) : 70;
    Figure f;
    std::vector<P2> body;
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        body.push_back({(10 * sway + 6) * t * t - 4 * t, 14 + height * t});
    }
    const P2 head = body.back();
    const double headRadius = rearing ? 16 : 14;
    f.push_back(Clay(Stroke(body, 11), Purple(), 3, 10, 0.35));
    for (int i = 2; i < 8; i += 2) {
        const P2 ring = body[static_cast<std::size_t>(i)];
        f.push_back(Flat(Intersect(Stroke(body, 8), Capsule(ring - P2{14, 0}, ring + P2{14, 0}, 1.2)), PurpleDark()));
    }
    f.push_back(Clay(Circle(head, headRadius), Purple(), 3, 10, 0.35));
    // The face is drawn about the head's middle, so both eyes stay on it as it sways.
    Figure face;
    if (rearing) {
        // Up on its tail, mouth wide, ready to fling.
        AddEyes(face, {-7, 5}, 5.5, 6.5, {0, 1}, 2.5);
        face.push_back(Clay(Ellipse({0, -5}, 7, 5), PurpleDark(), 2, 0, 0));
    } else {
        AddEyes(face, {-6, 3}, 5, 6, {1, -1}, 2.5);
        AddSmile(face, {0, -3}, 6, 3, 1.5);
    }
    for (Piece& piece : face) {
        piece.Shape = Moved(std::move(piece.Shape), head);
        f.push_back(std::move(piece));
    }
    f.push_back(Clay(Intersect(Ellipse({0, 8}, 54, 22), Above(0)), Stone(), 3, 10, 0.1));
    for (const P2 clod : {P2{-30, 12}, P2{22, 16}, P2{36, 8}}) {
        f.push_back(Clay(Circle(clod, 5), SteelDark(), 2, 3, 0));
    }
    return f;
}

Figure PowerPill(int frame) {
    const double pulse = Sin(Phase(frame, PillFrames));
    const P2 centre{0, 56};
    const double tilt = 22;
    const Sdf pill = Rotated(Capsule({-26, 56}, {26, 56}, 24), centre, tilt);
    Figure f;
    // The glow: an opaque pale halo, since the cut-out shader drops anything fainter.
    f.push_back(Flat([pill, pulse](P2 p) { return pill(p) - 7 - 2 * pulse; }, Red(0.75)));
    f.push_back(Clay(pill, Red(0.55), 3, 14, 0.5));
    f.push_back(Clay(Intersect(pill, Rotated(Below(centre.y), centre, tilt + 90)), Red(), 1.5, 14, 0.5));
    std::vector<P2> star;
    const double outer = 15 + pulse;
    for (int i = 0; i < 10; ++i) {
        const double a = (90 + 36 * i) * Pi / 180;
        star.push_back(centre + P2{Cos(a), Sin(a)} * (i % 2 == 0 ? outer : outer * 0.45));
    }
    f.push_back(Clay(Polygon(std::move(star), 1), White(), 2, 0, 0));
    // Twinkles around it, taking turns.
    const P2 twinkles[] = {{-42, 92}, {44, 24}, {40, 96}, {-46, 26}};
    const double size = 3 + 3 * (0.5 + 0.5 * pulse);
    for (int i = 0; i < 4; ++i) {
        const double s = i % 2 == 0 ? size : 9 - size;
        const P2 at = twinkles[i];
        f.push_back(Clay(Union(Box(at, s, 1.6, 1.2), Box(at, 1.6, s, 1.2)), White(), 1.2, 0, 0));
    }
    return f;
}

} // namespace artgen::monsters
