// The creatures' icons for the world map's figures and the shop: each creature a hill's level
// unlocks, standing as its sheet's first frame shows it, framed to fill its square with a bold
// dark outline round the whole silhouette so it reads at phone size. They keep the sheets' red
// base, which the figures' hue-shifting material turns to each cast's colour.
#include "MonsterSheets.h"
#include "Recipes.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

using monsters::Figure;
using monsters::P2;
using monsters::Piece;

constexpr int IconPixels = 128;
// Wide enough to stay a dark line where the icon shows at a third of its size.
constexpr double OutlineWidth = 2.5;
// The outline and the edges' wander stay inside the square.
constexpr double Margin = OutlineWidth + 4;
// A small figure grows to fill its square only so far, so its clay and eyes keep their weight.
constexpr double MaxScale = 1.3;

// One flat ink piece under the figure, `OutlineWidth` beyond its whole silhouette.
Figure Outlined(Figure figure) {
    std::vector<monsters::Sdf> shapes;
    for (const Piece& piece : figure) {
        shapes.push_back(piece.Shape);
    }
    const monsters::Sdf silhouette = [shapes](P2 p) {
        double nearest = std::numeric_limits<double>::max();
        for (const monsters::Sdf& shape : shapes) {
            nearest = std::min(nearest, shape(p));
        }
        return nearest - OutlineWidth;
    };
    figure.insert(figure.begin(), Piece{silhouette, monsters::Ink(), 0, 0, 0});
    return figure;
}

const monsters::Sheet& SheetNamed(const std::vector<monsters::Sheet>& sheets, const CreatureLook& creature) {
    const auto found = std::find_if(sheets.begin(), sheets.end(),
                                    [&](const monsters::Sheet& sheet) { return sheet.Name == creature.Sheet; });
    if (found == sheets.end() || !found->Anims.front().Frame) {
        throw std::runtime_error(creature.Mould + ": no sheet " + creature.Sheet + " draws its icon");
    }
    return *found;
}

Image PaintIcon(const monsters::Sheet& sheet) {
    Image image(IconPixels, IconPixels, {0, 0, 0, 0});
    const monsters::TilePainter painter(IconPixels, monsters::SeedOf(sheet.Name));
    painter.Paint(image, 0, 0, Outlined(monsters::Framed(sheet.Anims.front().Frame(0), IconPixels, Margin, MaxScale)));
    if (sheet.HueShifted && !monsters::IsRedBased(image)) {
        throw std::logic_error(sheet.Name + "'s icon has a colour a hue shift would not follow");
    }
    return image;
}

} // namespace

void MonsterIconArt(Output& out, const std::vector<HillLook>& hills) {
    const std::vector<monsters::Sheet> sheets = monsters::Sheets();
    std::set<std::string> written;
    for (const HillLook& hill : hills) {
        for (const CreatureLook& creature : hill.Creatures) {
            if (written.insert(creature.IconName).second) {
                out.Texture("DurIzevid/MonsterIcons/" + creature.IconName, PaintIcon(SheetNamed(sheets, creature)),
                            TextureWrap::Clamp, TextureFilter::Trilinear);
            }
        }
    }
}

} // namespace artgen
