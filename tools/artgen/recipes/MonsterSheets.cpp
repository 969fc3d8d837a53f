/*
 * Builds the table of monster sheets and lays out their tiles, without painting anything. Small
 * helpers turn figure functions into animations and group these into sheets; each drawn animation
 * keeps its function, so a reader of the table calls it later, frame by frame. Once the table is
 * complete, a last pass in Sheets() gives the animations their first tiles and the sheets their
 * row counts, so both stay at zero until then. SeedOf stands apart and turns a sheet's name into a
 * number that depends on nothing else.
 */
#include "MonsterSheets.h"

#include <algorithm>
#include <utility>

namespace artgen::monsters {
namespace {

// The frame function must not be empty: the layout takes an animation without one for an alias and
// looks up SameAs, which stays blank here.
Anim Drawn(std::string name, int frames, int fps, bool once, FrameFigure frame) {
    Anim anim;
    anim.Name = std::move(name);
    anim.Frames = frames;
    anim.Fps = fps;
    anim.Once = once;
    anim.Frame = std::move(frame);
    return anim;
}

Sheet Make(std::string name, int columns, bool hueShifted, std::vector<Anim> anims) {
    Sheet sheet;
    sheet.Name = std::move(name);
    sheet.Columns = columns;
    sheet.HueShifted = hueShifted;
    sheet.Anims = std::move(anims);
    return sheet;
}

Anim Idle(FrameFigure frame, int frames = IdleFrames) { return Drawn("Default", frames, 10, false, std::move(frame)); }

// The knock from the ball, played once over the loop's first frame.
Anim Bounce(const FrameFigure& idle) {
    // The lambda holds its own copy of idle because it outlives the reference passed in. It asks
    // for idle(0) on each call, whatever frame of the knock is wanted.
    return Drawn("Bounce", BounceFrames, 12, true, [idle](int frame) { return Recoil(idle(0), frame); });
}

// Indexed by heading, clockwise from 0 for North, so {2, 6} gives East and West. The names become
// animation names, and Walk does no range check: headings must stay within 0 to 7.
const char* const HeadingNames[NumHeadings] = {"North", "NorthEast", "East", "SouthEast",
                                                        "South", "SouthWest", "West", "NorthWest"};

Anim Walk(int heading, std::function<Figure(int frame, int heading)> walk) {
    return Drawn(HeadingNames[heading], IdleFrames, 12, false,
                 [heading, walk = std::move(walk)](int frame) { return walk(frame, heading); });
}

// "Default" and the first walking row are the same tiles: a walker seen standing still walks away.
Anim Alias(std::string name, std::string of) {
    // Frame stays empty, which marks the alias for the layout. Frames keeps its default of
    // IdleFrames, matching a source made by Idle with its usual count. Only the speed differs: 12
    // frames a second against 10.
    Anim anim;
    anim.Name = std::move(name);
    anim.Fps = 12;
    anim.SameAs = std::move(of);
    return anim;
}

Sheet Plain(const std::string& name, FrameFigure idle, bool hueShifted = true) {
    return Make(name, 4, hueShifted, {Idle(idle), Bounce(idle)});
}

Sheet RascalSheet(int variant, const std::vector<int>& headings, bool northToo, int stillFrames = 0) {
    const FrameFigure north = [variant](int frame) { return Rascal(variant, frame); };
    Sheet sheet = Make("Rascal" + std::to_string(variant), 8, true, {Idle(north)});
    // A caller that sets northToo leaves heading 0 out of its list, or the sheet would hold two
    // animations called North.
    if (northToo) {
        sheet.Anims.push_back(Alias("North", "Default"));
    }
    for (const int heading : headings) {
        sheet.Anims.push_back(Walk(heading, [variant, stillFrames](int frame, int h) {
            return RascalWalk(variant, frame, h, stillFrames);
        }));
    }
    sheet.Anims.push_back(Bounce(north));
    return sheet;
}

// A creature body of its own that walks: its idle loop, a row per heading, its knock.
Sheet WalkerSheet(const std::string& name, FrameFigure idle, std::function<Figure(int, int)> walk,
                  const std::vector<int>& headings) {
    // Heading 0 gets drawn tiles of its own here, where RascalSheet can alias them to the idle
    // loop.
    Sheet sheet = Make(name, 8, true, {Idle(idle)});
    for (const int heading : headings) {
        sheet.Anims.push_back(Walk(heading, walk));
    }
    sheet.Anims.push_back(Bounce(idle));
    return sheet;
}

} // namespace

std::vector<Sheet> Sheets() {
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<Sheet> sheets{
        Plain("CreatureA", RoundBlob),
        Plain("CreatureB", PearWithEars),
        Plain("CreatureC", Horned),
        Plain("CreatureD", Spiky),
        Plain("CreatureE", Crested),
        WalkerSheet("Creature2C", Horned, HornedWalk, all),
        WalkerSheet("Creature5B", PearWithEars, PearWithEarsWalk, {0, 1, 7}),
        Plain("LittleChap", Imp),
        Plain("LoveBug", LoveBug),
        // The puddle has no knock: the ball slows in it for as long as it stays Active.
        Make("Native1", 4, true, {Idle(Puddle)}),
        Plain("Native2", RainbowCloud),
        Make("Native2Extra", 4, false, {Drawn("Default", PillFrames, 8, false, RainbowArchWide)}),
        Make("Native3", 4, true,
             {Idle(GroundMouth), Drawn("Bounce", IdleFrames, 12, true, GroundMouthChew)}),
        Plain("Native4", DungMound),
        Make("Native5", 4, true, {Idle(Puffball, PuffballFrames), Bounce(Puffball)}),
        Plain("TrapSpikes", Spikes, false),
        Plain("TrapJaw", Jaw, false),
        Plain("TrapThorn", ThornBall, false),
        Plain("TrapWorm", WormMound, false),
        Make("PowerPlay", 4, true, {Idle(PowerPill, PillFrames), Bounce(PowerPill)}),
        RascalSheet(1, {1, 7}, true),
        RascalSheet(2, {2, 6}, false),
        // Its pacing stops for the first three frames of each walk.
        RascalSheet(3, {2, 6}, false, 3),
        RascalSheet(5, {1, 2, 3, 4, 5, 6, 7}, true),
    };
    const FrameFigure flip = [](int frame) { return RascalFlip(4, frame); };
    // Bounce always asks its figure for frame 0, so this wrapper ignores the number and hands back
    // frame 8 of the flip, making that the pose the knock is drawn over.
    sheets.push_back(Make("Rascal4", 8, true,
                          {Drawn("Default", FlipFrames, 12, false, flip), Bounce([flip](int) { return flip(8); })}));
    for (Sheet& sheet : sheets) {
        int tile = 1;
        for (Anim& anim : sheet.Anims) {
            if (anim.Frame) {
                anim.StartTile = tile;
                tile += anim.Frames;
            } else {
                // An alias takes no tiles, so the count does not move. The animation it names must
                // stand earlier in the same sheet, as its StartTile is copied now and would still
                // be 0 if it came later.
                const auto same = std::find_if(sheet.Anims.begin(), sheet.Anims.end(),
                                               [&](const Anim& other) { return other.Name == anim.SameAs; });
                anim.StartTile = same->StartTile;
            }
        }
        // Rounds up to whole rows. With 10 tiles in 4 columns, tile ends at 11 and (10 + 3) / 4
        // gives 3 rows, the last one part filled.
        sheet.Rows = (tile - 1 + sheet.Columns - 1) / sheet.Columns;
    }
    return sheets;
}

// A 64-bit FNV-1a hash, written out because std::hash may differ between libraries. Renaming a
// sheet changes its seed; reordering the table does not.
std::uint64_t SeedOf(const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the result between platforms. The product wraps modulo 2^64, as unsigned
        // arithmetic does.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

} // namespace artgen::monsters
