// The splash pictures: plain cards at the splash screen's 16:9, until the title art is drawn.
#include "Recipes.h"

namespace artgen {

void SplashArt(Output& out) {
    out.Texture("Splash/Title", Image(32, 18, FromBytes(200, 120, 60)), TextureWrap::Clamp, TextureFilter::Bilinear);
    out.Texture("Splash/Studio", Image(32, 18, FromBytes(30, 30, 40)), TextureWrap::Clamp, TextureFilter::Bilinear);
}

} // namespace artgen
