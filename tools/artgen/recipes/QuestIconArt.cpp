// The quest icons, one sheet per hill: a clay coin in the hill's ground colour for each of its
// quests, with what the quest asks pressed onto it (its creature to squash, a row of them, a
// monster in the colour it names, the flame, the ball flying off, dodging, the trophy), drawn
// from the hill's own quest definitions and colours so the two cannot drift apart. The frames
// after the quests are spares (copies of the first), and the last is the failed mark: the first
// icon greyed under a red cross.
#include "ClaySlab.h"
#include "Maths.h"
#include "MonsterSheets.h"
#include "RecipeKit.h"
#include "Recipes.h"
#include "WidgetArtKit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

using widgets::Faded;
using widgets::InlayOf;
using widgets::PaintPicture;
using widgets::Picture;
using widgets::Segment;
using widgets::Slab;
using widgets::Stack;

constexpr int Icon = 64;
constexpr int Columns = 5;
constexpr int Frames = 25;
constexpr int FailedFrame = 24;
// The quests draw into the frames before the spares.
constexpr int QuestFrames = 8;

using widgets::Clear;
using widgets::Cream;
// The hills' grass as the ground is painted, which a hill's colour turns.
const Rgba Grass = FromBytes(92, 168, 62);
const Rgba Terracotta = FromBytes(214, 110, 72);
const Rgba TerracottaSide = FromBytes(150, 70, 44);
const Rgba Gold = FromBytes(246, 198, 64);
const Rgba GoldSide = FromBytes(178, 124, 28);
const Rgba NoRed = FromBytes(220, 48, 48);
const Rgba NoRedSide = FromBytes(150, 24, 24);
// The monsters' red clay, turned to a monster colour.
const Rgba BaseRed = monsters::Red(0);
const Rgba BaseRedSide = monsters::Red(-0.35);

Rgba Turned(const Rgba& colour, const HsvLook& hsv) { return HsvShift(colour, hsv.Hue, hsv.Saturation, hsv.Value); }

// ---- The coin every icon sits on.

Picture Coin(const HillLook& hill) {
    const HsvLook ground{hill.Hue, hill.Saturation, hill.Value};
    const Rgba face = Mix(Turned(Grass, ground), Cream, 0.25);
    const Rgba side = Shade(Turned(Grass, ground), 0.62);
    return Slab([](double u, double v) { return Circle(u, v, {32, 30}, 28); }, {face, side, 4, 3.5, 9});
}

// ---- Small figures, in icon pixels.

Picture Ball(Point centre, double radius) {
    return Stack({Slab([=](double u, double v) { return Circle(u, v, centre, radius); }, {Terracotta, TerracottaSide, 2.5, 2.5, radius * 0.5}),
                  Faded(InlayOf([=](double u, double v) { return Circle(u, v, {centre.U - radius * 0.35, centre.V - radius * 0.35}, radius * 0.25); },
                                Cream, 0),
                        0.6)});
}

// A round monster with two eyes, in `colour` of the red base.
Picture Blob(Point centre, double radius, const HsvLook& colour) {
    const Shape body = [=](double u, double v) {
        return SmoothUnion(Circle(u, v, centre, radius),
                           RoundedBox(u, v, {centre.U, centre.V + radius * 0.45}, radius * 1.05, radius * 0.5, radius * 0.4),
                           radius * 0.3);
    };
    const double eye = radius * 0.3;
    const Point left{centre.U - radius * 0.38, centre.V - radius * 0.15};
    const Point right{centre.U + radius * 0.38, centre.V - radius * 0.15};
    const Shape eyes = [=](double u, double v) { return std::min(Circle(u, v, left, eye), Circle(u, v, right, eye)); };
    const Shape pupils = [=](double u, double v) {
        return std::min(Circle(u, v, {left.U + eye * 0.3, left.V + eye * 0.2}, eye * 0.5),
                        Circle(u, v, {right.U + eye * 0.3, right.V + eye * 0.2}, eye * 0.5));
    };
    return Stack({Slab(body, {Turned(BaseRed, colour), Turned(BaseRedSide, colour), 2.5, 2.5, radius * 0.5}),
                  InlayOf(eyes, FromBytes(255, 255, 255), 1.2), InlayOf(pupils, Ink, 0)});
}

Picture Flame(Point root, double size) {
    const Shape flame = [=](double u, double v) {
        return SmoothUnion(Circle(u, v, root, size * 0.5), Segment(u, v, {root.U - size * 0.05, root.V - size * 0.2},
                                                                   {root.U + size * 0.2, root.V - size * 1.05}, size * 0.13),
                           size * 0.4);
    };
    const Shape core = [=](double u, double v) { return Circle(u, v, {root.U, root.V + size * 0.1}, size * 0.24); };
    return Stack({Slab(flame, {FromBytes(246, 110, 30), FromBytes(190, 60, 20), 1.5, 2, 4}),
                  InlayOf(core, FromBytes(255, 230, 120), 0)});
}

Picture Streaks(double left, double right, const std::vector<double>& rows) {
    return InlayOf(
        [=](double u, double v) {
            double d = 1e9;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                d = std::min(d, Segment(u, v, {left + 3.0 * static_cast<double>(i % 2), rows[i]}, {right, rows[i]}, 2));
            }
            return d;
        },
        Cream, 1.5);
}

Picture Arrow(Point from, Point to, const Rgba& colour) {
    const double du = to.U - from.U;
    const double dv = to.V - from.V;
    const double length = Length(du, dv);
    const double ux = du / length;
    const double uy = dv / length;
    const Point left{to.U - ux * 7 - uy * 6, to.V - uy * 7 + ux * 6};
    const Point right{to.U - ux * 7 + uy * 6, to.V - uy * 7 - ux * 6};
    return InlayOf(
        [=](double u, double v) {
            return std::min({Segment(u, v, from, to, 2.5), Segment(u, v, to, left, 2.5), Segment(u, v, to, right, 2.5)});
        },
        colour, 1.5);
}

Picture Trophy() {
    const Shape cup = [](double u, double v) {
        const double bowl = std::max(Circle(u, v, {32, 20}, 14), v - 33);
        const double stem = RoundedBox(u, v, {32, 38}, 3, 6, 1);
        const double foot = RoundedBox(u, v, {32, 46}, 10, 3.5, 2);
        const double handles = std::min(std::fabs(Circle(u, v, {17, 24}, 6)) - 2, std::fabs(Circle(u, v, {47, 24}, 6)) - 2);
        return std::min({bowl, stem, foot, handles});
    };
    return Stack({Slab(cup, {Gold, GoldSide, 2.5, 2.5, 5}),
                  Faded(InlayOf([](double u, double v) { return RoundedBox(u, v, {26, 20}, 2, 6, 2); }, Cream, 0), 0.6)});
}

// ---- The creatures, from their sheets' first frames.

const monsters::Sheet& SheetOf(const std::vector<monsters::Sheet>& sheets, const CreatureLook& creature) {
    const auto found = std::find_if(sheets.begin(), sheets.end(),
                                    [&](const monsters::Sheet& sheet) { return sheet.Name == creature.Sheet; });
    if (found == sheets.end() || !found->Anims.front().Frame) {
        throw std::runtime_error(creature.Mould + ": no sheet " + creature.Sheet + " draws its quest icon");
    }
    return *found;
}

const CreatureLook& CreatureNamed(const HillLook& hill, const std::string& name) {
    const auto found = std::find_if(hill.Creatures.begin(), hill.Creatures.end(),
                                    [&](const CreatureLook& creature) { return creature.Mould == name; });
    if (found == hill.Creatures.end()) {
        throw std::runtime_error("hill " + std::to_string(hill.Id) + ": its quest names " + name + ", which none of its levels unlocks");
    }
    return *found;
}

// The picture shrunk to `size` pixels square, each pixel the average of the ones it covers
// (weighted by alpha, so clear pixels lend no colour to the edges).
Image Shrunk(const Image& source, int size) {
    const double step = static_cast<double>(source.Width()) / size;
    Image image(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba sum{0, 0, 0, 0};
            double area = 0;
            for (int sy = static_cast<int>(std::floor(y * step)); sy < static_cast<int>(std::ceil((y + 1) * step)); ++sy) {
                const double wy = std::min<double>(sy + 1, (y + 1) * step) - std::max<double>(sy, y * step);
                for (int sx = static_cast<int>(std::floor(x * step)); sx < static_cast<int>(std::ceil((x + 1) * step)); ++sx) {
                    const double w = wy * (std::min<double>(sx + 1, (x + 1) * step) - std::max<double>(sx, x * step));
                    const Rgba& c = source.At(sx, sy);
                    sum = {sum.r + c.r * c.a * w, sum.g + c.g * c.a * w, sum.b + c.b * c.a * w, sum.a + c.a * w};
                    area += w;
                }
            }
            image.Set(x, y, sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / area} : Rgba{0, 0, 0, 0});
        }
    }
    return image;
}

// The creature standing in a `size` pixel square, in its first colour, outlined in ink: painted
// as its icon is, at the sheets' tile size, then shrunk.
Image CreatureFigure(const monsters::Sheet& sheet, const CreatureLook& creature, int size) {
    constexpr int tile = 128;
    constexpr double outline = 5;
    monsters::Figure figure = monsters::Framed(sheet.Anims.front().Frame(0), tile, outline + 3, 1.3);
    std::vector<monsters::Sdf> shapes;
    for (const monsters::Piece& piece : figure) {
        shapes.push_back(piece.Shape);
    }
    const monsters::Sdf silhouette = [shapes](monsters::P2 p) {
        double nearest = std::numeric_limits<double>::max();
        for (const monsters::Sdf& shape : shapes) {
            nearest = std::min(nearest, shape(p));
        }
        return nearest - outline;
    };
    figure.insert(figure.begin(), monsters::Piece{silhouette, monsters::Ink(), 0, 0, 0});
    Image image(tile, tile, {0, 0, 0, 0});
    monsters::TilePainter(tile, monsters::SeedOf(sheet.Name)).Paint(image, 0, 0, figure);
    if (sheet.HueShifted) {
        image.Paint([&](int x, int y) { return Turned(image.At(x, y), creature.FirstColour); });
    }
    return Shrunk(image, size);
}

// A painted figure laid over the picture with its top left at (left, top).
Picture Placed(const Image& figure, int left, int top) {
    return [figure, left, top](double u, double v, double) {
        const int x = static_cast<int>(std::floor(u)) - left;
        const int y = static_cast<int>(std::floor(v)) - top;
        if (x < 0 || y < 0 || x >= figure.Width() || y >= figure.Height()) {
            return Clear;
        }
        return figure.At(x, y);
    };
}

// ---- One icon per kind of quest.

const HsvLook& ColourOf(const HillLook& hill, const QuestLook& quest) {
    if (quest.ColourIndex < 0 || quest.ColourIndex >= static_cast<int>(hill.RascalColours.size())) {
        throw std::runtime_error("hill " + std::to_string(hill.Id) + ": a " + quest.Type + " names colour " +
                                 std::to_string(quest.ColourIndex) + ", which the hill has not");
    }
    return hill.RascalColours[static_cast<std::size_t>(quest.ColourIndex)];
}

Picture QuestPicture(const HillLook& hill, const QuestLook& quest, const std::vector<monsters::Sheet>& sheets) {
    const Picture coin = Coin(hill);
    const std::string& type = quest.Type;
    if (type == "QuestObstacleSquash") {
        // The creature, the ball coming down on it.
        const CreatureLook& creature = CreatureNamed(hill, quest.Obstacle);
        return Stack({coin, Placed(CreatureFigure(SheetOf(sheets, creature), creature, 38), 7, 18), Ball({47, 15}, 9),
                      Arrow({47, 28}, {47, 40}, Cream)});
    }
    if (type == "QuestObstacleSquashRow") {
        // Three of the creature, one after another.
        const CreatureLook& creature = CreatureNamed(hill, quest.Obstacle);
        const Image small = CreatureFigure(SheetOf(sheets, creature), creature, 24);
        return Stack({coin, Placed(small, 4, 24), Placed(small, 20, 12), Placed(small, 36, 24)});
    }
    if (type == "QuestColourMonster") {
        return Stack({coin, Blob({32, 30}, 16, ColourOf(hill, quest))});
    }
    if (type == "QuestColourBullyBeast") {
        // Only that colour, then up and away.
        return Stack({coin, Blob({25, 34}, 13, ColourOf(hill, quest)), Arrow({40, 44}, {50, 14}, Cream)});
    }
    if (type == "QuestSquashWithFlame") {
        return Stack({coin, Blob({22, 36}, 11, {0, 1, 1}), Flame({42, 40}, 22)});
    }
    if (type == "QuestDistance") {
        // The ball flying off, streaks behind it.
        return Stack({coin, Streaks(9, 30, {22, 30, 38}), Ball({40, 28}, 12)});
    }
    if (type == "QuestAvoid") {
        // The ball swerving round a monster.
        const Picture path = InlayOf(
            [](double u, double v) { return std::max(std::fabs(Circle(u, v, {32, 40}, 20)) - 2, v - 40); }, Cream, 1.5);
        return Stack({coin, Blob({32, 40}, 9, {0, 1, 1}), path, Ball({14, 40}, 7)});
    }
    if (type == "QuestDistanceFinal") {
        return Stack({coin, Trophy()});
    }
    throw std::runtime_error("hill " + std::to_string(hill.Id) + ": no quest icon draws a " + type);
}

// The icon greyed, a red cross over it.
Picture Failed(Picture icon) {
    const Shape cross = [](double u, double v) {
        return std::min(Segment(u, v, {16, 14}, {48, 46}, 5), Segment(u, v, {48, 14}, {16, 46}, 5));
    };
    const Picture grey = [icon = std::move(icon)](double u, double v, double aa) {
        const Rgba colour = icon(u, v, aa);
        Rgba greyed = Shade(Desaturate(colour, 1), 0.9);
        greyed.a = colour.a;
        return greyed;
    };
    return Stack({grey, Slab(cross, {NoRed, NoRedSide, 2.5, 2.5, 4})});
}

std::string FrameName(int frame) { return std::string("QuestIcon") + (frame < 10 ? "0" : "") + std::to_string(frame); }

} // namespace

void QuestIconArt(Output& out, const std::vector<HillLook>& hills) {
    const std::vector<monsters::Sheet> sheets = monsters::Sheets();
    for (const HillLook& hill : hills) {
        std::vector<Picture> pictures(QuestFrames);
        std::vector<bool> drawn(QuestFrames, false);
        for (const QuestLook& quest : hill.Quests) {
            if (quest.IconIndex < 0 || quest.IconIndex >= QuestFrames || drawn[static_cast<std::size_t>(quest.IconIndex)]) {
                throw std::runtime_error("hill " + std::to_string(hill.Id) + ": quest icon " + std::to_string(quest.IconIndex) +
                                         " is outside the sheet's quest frames or shown by two quests");
            }
            pictures[static_cast<std::size_t>(quest.IconIndex)] = QuestPicture(hill, quest, sheets);
            drawn[static_cast<std::size_t>(quest.IconIndex)] = true;
        }
        if (!drawn[0]) {
            throw std::runtime_error("hill " + std::to_string(hill.Id) + ": no quest shows icon 0");
        }
        Image sheet(Icon * Columns, Icon * Columns, Clear);
        std::vector<AtlasSprite> sprites;
        for (int frame = 0; frame < Frames; ++frame) {
            const bool quest = frame < QuestFrames && drawn[static_cast<std::size_t>(frame)];
            const Picture& first = pictures[0];
            const Picture picture = frame == FailedFrame ? Failed(first) : (quest ? pictures[static_cast<std::size_t>(frame)] : first);
            PaintPicture(sheet, sprites, FrameName(frame), (frame % Columns) * Icon, (frame / Columns) * Icon, Icon, Icon, picture);
        }
        const std::string name = "GUI/QuestIcons/QuestIconsHill" + std::to_string(hill.Id);
        out.Atlas(name, sheet, sprites, TextureFilter::Bilinear);
        Json properties = Json::Object();
        properties.Set("_MainTex", AssetRef(name)).Set("_Color", Json::Numbers({1, 1, 1, 1}));
        out.Material(name + "Material", MaterialFile("Widget/Sprite", std::move(properties)));
    }
}

} // namespace artgen
