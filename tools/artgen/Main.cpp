// artgen --out DIR [--content DIR]: writes every recipe's files under DIR, laid out as assets/,
// with ArtgenManifest.txt. --content names the content the recipes read (the hill definitions);
// by default the source tree's assets/.
#include "HillTable.h"
#include "Output.h"
#include "Recipes.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace {

struct Options {
    std::filesystem::path Out;
    std::filesystem::path Content = ARTGEN_CONTENT_DIR;
};

// Reads the arguments as pairs of option and value. An unknown option or one without a value
// fails, and a repeated option takes the last value.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Tested before the name is looked at, so a trailing "--out" gives the usage text and
        // `argv[++i]` below stays within the arguments.
        if (i + 1 >= argc) {
            return false;
        }
        if (arg == "--out") {
            options.Out = argv[++i];
        } else if (arg == "--content") {
            options.Content = argv[++i];
        } else {
            return false;
        }
    }
    // The output folder has no default, so leaving out --out counts as wrong usage.
    return !options.Out.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << "usage: artgen --out DIR [--content DIR]\n";
        // Exit code 2 means wrong arguments, 1 a failure while generating.
        return 2;
    }
    try {
        // Read before the Output is made, so a fault in the hill content ends the run before any
        // recipe starts. The one list is shared by all recipes that take hills.
        const std::vector<artgen::HillLook> hills = artgen::HillTable::Read(options.Content);
        artgen::Output out(options.Out);
        artgen::SampleArt(out);
        artgen::SplashArt(out);
        artgen::ClickSound(out);
        artgen::BallArt(out);
        artgen::ShadowArt(out);
        artgen::GroundArt(out, hills);
        artgen::WorldMapArt(out, hills);
        artgen::GougeArt(out);
        artgen::MonsterArt(out);
        artgen::MonsterIconArt(out, hills);
        artgen::MonsterEffectsArt(out);
        artgen::GuiArt(out);
        artgen::FrontendGuiArt(out);
        artgen::RunScreensArt(out);
        artgen::QuestIconArt(out, hills);
        artgen::RunScreenEffectsArt(out);
        artgen::TileSheetArt(out);
        artgen::PowerUpArt(out);
        artgen::SignArt(out);
        artgen::FlightArt(out);
        artgen::BossArt(out);
        artgen::AvalancheArt(out);
        artgen::QuibArt(out);
        artgen::QuibShopArt(out);
        artgen::QuibScene(out);
        artgen::RunScreens(out);
        artgen::StoryArt(out, hills);
        artgen::SoundBanks(out, hills);
        // Comes after all recipes; when one throws, control goes to the handler and this call is
        // skipped.
        out.WriteManifest();
    } catch (const std::exception& error) {
        std::cerr << "artgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
