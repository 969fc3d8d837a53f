// The run's screens: the widget tree that every run scene instances (the in-run overlay, the quest
// card, the results with their counters and buttons, the hearts, the power-play offer and question,
// the pause menu and the shop's back button), the clips that move them, and the per-hill quest icon
// templates.
//
// Laid out for a 16:9 screen of 720 widget units (1280 across). The in-run overlay keeps to the
// screen's corners and top through anchors; the results stand left of the middle, leaving the
// right for the prize machine that the results camera shows there. Pictures that the overlay
// camera draws in 3-D (the Cupid, particles, squash numbers, the splat finger) sit where no widget
// covers them, since widgets draw after every camera.
#include "Recipes.h"
#include "RunScreenKit.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace artgen {
namespace {

using namespace runscreens;

// Writes the run's widget tree as one template, the animation clips its objects play, and one
// quest icon template for each of five hills. RunScreens writes the clips first, because the
// widget builders take the clips' paths from the Clips lists and several ask for a list's first
// entry. FreshIds then numbers the objects once, and the builders share those numbers: an object
// takes its id, and a controller's fields point at it by the same id, whichever is built first.
// Clips reach objects by name below the object that plays them, so a widget's name and the path in
// its clip must change together. Many clips also key values that another clip of the same object
// leaves changed, so a clip's first and last keys matter to its neighbours.
const std::string ClipFolder = "GUI/RunScreens/Clips/";
// The content path of the atlas, not to be confused with the Ids member of the same name, which is
// the number of the object that carries it. Atlas() takes this path once, when the tree's root is
// built, while each sprite names its atlas by ids.RunAtlas. TintAtlas below is split the same way.
const std::string RunAtlas = "GUI/Atlases/RunScreens";
const std::string TintAtlas = "GUI/Atlases/RunScreensTint";

const Colour4 Ink{0.17, 0.12, 0.125, 1};
const Colour4 Cream{1, 0.97, 0.9, 1};
const Colour4 Gold{1, 0.85, 0.3, 1};
// White at alpha 0, for sprites that show only while a clip plays. The star burst's clip starts
// its alpha at 1 and ends it at 0, and so does CounterLoseClay for the knocked-off clay, so both
// are unseen before the first play and after each full one.
const Colour4 Hidden{1, 1, 1, 0};

// The results' column, left of the middle, its backdrop clear of the clay counter in the
// top-left corner and of the prize machine on the right.
constexpr double ResultsX = -120;
// The rows are the middles of their panels, so spacing follows from the panel heights. The
// distance panel, 120 high, spans 180 to 300, the prize panel, 130 high, 30 to 160, and the clay
// total, 96 high, -113 to -17. The highlight border, 146 high, reaches down to 167 and still
// clears the prize panel by 7, which is the tightest gap to watch when a row moves.
constexpr double DistanceY = 240;
constexpr double PrizeY = 95;
constexpr double ClayY = -65;
constexpr double ButtonsY = -250;
// The buttons' row keeps the screen's left side, under the prize machine's basket at its right.
constexpr double ButtonsX = -170;
// The results' backdrop, around the distance panel's spot.
constexpr double BackdropX = 25;
// Measured from the distance panel, whose child the backdrop is, and not from the screen's middle.
// With that panel at (-120, 240) the backdrop's middle lands at (-95, 90), so it spans -355 to 165
// across and -160 to 340 up, behind the distance, prize and total panels alike.
constexpr double BackdropY = -150;
constexpr double BackdropWidth = 520;
constexpr double BackdropHeight = 500;
// In units from the screen's middle: -120 + 25 - 260 = -355. It holds for the distance panel at
// its results spot and full scale, as the backdrop moves and scales with that panel.
constexpr double BackdropLeft = ResultsX + BackdropX - BackdropWidth / 2;
// Comes to 30, so the total's 240-wide panel spans -90 to 150 and ends 15 short of the backdrop's
// right edge at 165.
constexpr double ClayTotalX = ResultsX + 150;
// The clay panel's spots: under the top-left anchor in the run, and in the results on the total's
// row just left of the backdrop. The anchor keeps the column's left edge, but on a window
// narrower than 16:9 it stands higher above the column; outside the backdrop the panel meets no
// other panel whatever the height.
constexpr double ClayPanelWidth = 240;
constexpr double ClayHudX = 150;
constexpr double ClayHudY = -70;
// The clay panel hangs under the top-left anchor, while the backdrop is measured from the screen's
// middle, so 640, half the 1280 width, converts one to the other. The sum is -355 - 120 - 10 + 640
// = 155, which at 16:9 is -485 from the middle: the panel spans -605 to -365 and leaves 10 units
// before the backdrop.
constexpr double ClayResultsX = BackdropLeft - ClayPanelWidth / 2 - 10 + 640;
// The same conversion for the height: the anchor is 360 above the middle on a 720-high screen, so
// -65 - 360 = -425 brings the panel level with the total's row.
constexpr double ClayResultsY = ClayY - 360;

// Pads to two digits, so 3 gives "03" and 12 gives "12". Sprite frames are looked up by these
// exact names, and the buffer cuts longer output short rather than overrunning.
std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Counts from 1 up to and including `count`: "KnockedOff" and 4 give KnockedOff01 to KnockedOff04,
// and a count of 0 gives an empty list. The quest icons' frames start at 00 instead, so
// QuestIconTemplate builds its own names.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back(prefix + Two(i));
    }
    return names;
}

// ---- Object ids ------------------------------------------------------------------------------

struct Ids {
    // Each number is used twice: once on the widget that carries it, through Id, and again in Ref
    // or Sprite wherever something points at that widget. An id that is referred to but never put
    // on a widget would leave the reference with nothing to find. 0 is a widget's value when no id
    // was given, so it must not stand for a real object.
    int RunAtlas, CommonAtlas, TintAtlas;
    int MainPanel, PausePanel, QuibPanel, PauseButton;
    int Distance, DistanceBackground, DistanceTitle, DistanceValue, DistanceGameOver, BestBadge, Border, BestLabel;
    int NextPrize, MetersText, ProgressBar, PowerPlaysLabel, PowerPlaysBlob, FloatDown;
    int ClayPanel, ClayValue, KnockedOff, Ball, TotalPanel, TotalValue;
    int PowerupPanel, Buttons, StarBurst, StarParticles, SquashParent;
    int Card, CardBackdrop, CardCompactBackdrop, QuestLine, QuestText, Info, InfoText, Congrats, CongratsText, CardClay, MonsterLoveBox, MonsterLoveText;
    int IconParent, SkipGroup, SkipText, SkipCost, SkipButton, SkipCantAfford;
    int Picker, PickerParent, PickerPanel, BuyPanel, BuyText, BuyCost, BuyButton, BuyCantAfford;
    int Toggles[4], ToggleIcons[4];
    int Counter, CounterLabel, CounterText, CounterIconParent;
    int HeartsCounter, Hearts[3], Cupid, MatchParticles, ScoreBadge, ScoreLabel, ConvertClay, ConvertValue;
    int Offer, OfferPanel, OfferButton, Question, QuestionPanel, QuestionIcon;
    int Continue, Restart, Quit, Yes, No, YesButton, PausedText, RestartQuestion, QuitQuestion, Music, Sound;
    int SplatFinger;
    int AdButton, AdText;
};

// Clears the whole struct to 0 and then numbers the listed slots from 1 in the order given:
// RunAtlas is 1, CommonAtlas 2, TintAtlas 3. A member added to Ids must be listed here too, or it
// stays 0 and cannot be told from the others left out. Adding it in a last call, as with the two
// card backdrops, keeps the earlier numbers as they were; putting it in the middle shifts those
// after it.
Ids FreshIds() {
    Ids ids{};
    int next = 1;
    auto fresh = [&next](std::initializer_list<int*> slots) {
        for (int* slot : slots) {
            *slot = next++;
        }
    };
    fresh({&ids.RunAtlas, &ids.CommonAtlas, &ids.TintAtlas, &ids.MainPanel, &ids.PausePanel, &ids.QuibPanel, &ids.PauseButton});
    fresh({&ids.Distance, &ids.DistanceBackground, &ids.DistanceTitle, &ids.DistanceValue, &ids.DistanceGameOver, &ids.BestBadge,
           &ids.Border, &ids.BestLabel});
    fresh({&ids.NextPrize, &ids.MetersText, &ids.ProgressBar, &ids.PowerPlaysLabel, &ids.PowerPlaysBlob, &ids.FloatDown});
    fresh({&ids.ClayPanel, &ids.ClayValue, &ids.KnockedOff, &ids.Ball, &ids.TotalPanel, &ids.TotalValue});
    fresh({&ids.PowerupPanel, &ids.Buttons, &ids.StarBurst, &ids.StarParticles, &ids.SquashParent});
    fresh({&ids.Card, &ids.QuestLine, &ids.QuestText, &ids.Info, &ids.InfoText, &ids.Congrats, &ids.CongratsText, &ids.CardClay,
           &ids.MonsterLoveBox, &ids.MonsterLoveText});
    fresh({&ids.IconParent, &ids.SkipGroup, &ids.SkipText, &ids.SkipCost, &ids.SkipButton, &ids.SkipCantAfford});
    fresh({&ids.Picker, &ids.PickerParent, &ids.PickerPanel, &ids.BuyPanel, &ids.BuyText, &ids.BuyCost, &ids.BuyButton,
           &ids.BuyCantAfford});
    for (int i = 0; i < 4; ++i) {
        fresh({&ids.Toggles[i], &ids.ToggleIcons[i]});
    }
    fresh({&ids.Counter, &ids.CounterLabel, &ids.CounterText, &ids.CounterIconParent});
    fresh({&ids.HeartsCounter, &ids.Hearts[0], &ids.Hearts[1], &ids.Hearts[2], &ids.Cupid, &ids.MatchParticles, &ids.ScoreBadge,
           &ids.ScoreLabel, &ids.ConvertClay, &ids.ConvertValue});
    fresh({&ids.Offer, &ids.OfferPanel, &ids.OfferButton, &ids.Question, &ids.QuestionPanel, &ids.QuestionIcon});
    fresh({&ids.Continue, &ids.Restart, &ids.Quit, &ids.Yes, &ids.No, &ids.YesButton, &ids.PausedText, &ids.RestartQuestion,
           &ids.QuitQuestion, &ids.Music, &ids.Sound});
    fresh({&ids.SplatFinger});
    fresh({&ids.AdButton, &ids.AdText});
    fresh({&ids.CardBackdrop, &ids.CardCompactBackdrop});
    return ids;
}

// ---- Clips -----------------------------------------------------------------------------------

struct Clips {
    // Lists of content paths, grouped by the object whose Animation component takes them, so a
    // list holds the clips of one object or of one kind of object, such as the three heart slots.
    // Order counts where a builder passes front() as the default clip: in Question, for instance,
    // the way in must be written before the way out.
    std::vector<std::string> Distance, NextPrize, Blob, Progress, FloatDown, ClayPanel, Ball, Total, Buttons, StarBurst;
    std::vector<std::string> Card, QuestLine, Skip, Counter, PickerHint, PowerUpLabel;
    std::vector<std::string> Overlay, Slot, Score, Match, Offer, Question, Pause;
};

// Comes down from above the screen onto its spot with a little bounce.
Json DropIn(const std::string& path, double x, double fromY, double toY, double length) {
    // The single step keys hold x and scale for the whole clip. They are there because
    // DistanceLMTransIn puts the same panel at x 0 and scale 0.75; without them a later drop would
    // come down in the wrong column at the smaller size.
    Json curves = Json::Array();
    curves.Push(Curve(path, "localPosition.x", {{0, x}}, "step"));
    // Passes the spot by 12 units at 70% of the length and settles back. For the distance panel at
    // length 0.5 that is 480 at the start, 228 at 0.35 and 240 at 0.5. The start at 480 keeps the
    // 120-high panel above the screen's top edge at 360.
    curves.Push(Curve(path, "localPosition.y", {{0, fromY}, {length * 0.7, toY - 12}, {length, toY}}));
    Uniform(curves, path, "localScale", {{0, 1}}, "step");
    return curves;
}

// Begins and ends at scale 1, with the peak at 40% of the length, so it can follow a resting
// object without a jump and can also be looped. The power-play blob loops it with a peak of 1.2 at
// 0.24 of its 0.6 seconds.
Json Pulse(const std::string& path, double peak, double length) {
    Json curves = Json::Array();
    Uniform(curves, path, "localScale", {{0, 1}, {length * 0.4, peak}, {length, 1}});
    return curves;
}

// Grows from nothing to 1.15 at 65% of the length and settles at 1; at length 0.4 the peak comes
// at 0.26. The first key forces scale 0, so it also undoes whatever size the object had before.
Json PopIn(const std::string& path, double length) {
    Json curves = Json::Array();
    Uniform(curves, path, "localScale", {{0, 0}, {length * 0.65, 1.15}, {length, 1}});
    return curves;
}

// Leaves the object at scale 0 but does not switch it off: it stays active and unseen until
// another clip keys its scale again, which PopIn does.
Json PopOut(const std::string& path, double length) {
    Json curves = Json::Array();
    Uniform(curves, path, "localScale", {{0, 1}, {length, 0}});
    return curves;
}

void DistanceClips(Output& out, Clips& clips) {
    const std::string in; // the panel itself
    // Writes the clip and adds its path to the panel's list in one step, so a clip written through
    // here cannot be missing from the DistancePanel's Animation.
    auto write = [&](const std::string& name, double length, Json curves) {
        clips.Distance.push_back(WriteClip(out, ClipFolder + "Distance/", name, length, false, std::move(curves)));
    };
    write("DistancePanelTransIn", 0.5, DropIn(in, ResultsX, 480, DistanceY, 0.5));
    write("DistanceReturnIn", 0.35, DropIn(in, ResultsX, 480, DistanceY, 0.35));
    {
        Json curves = Json::Array();
        // Keys nothing but the height, so the panel leaves from whatever column and size it has.
        // The first key is still the results' height, so playing it from elsewhere would jump
        // there first.
        curves.Push(Curve(in, "localPosition.y", {{0, DistanceY}, {0.4, 480}}));
        write("DistancePanelTransOut", 0.4, std::move(curves));
    }
    write("DistanceShow", 0.5, Pulse(in, 1.12, 0.5));
    {
        Json curves = Json::Array();
        // Moves three children of the panel by name, each with its own rhythm, all settled at 0.6
        // when the clip ends. It has no keys for their active flags, and BestBadge, Border and
        // BestLabel start inactive in DistancePanel, so they must be switched on before this can
        // be seen.
        Uniform(curves, "BestBadge", "localScale", {{0, 0}, {0.35, 1.3}, {0.6, 1}});
        curves.Push(Curve("BestBadge", "localEulerAngles.z", {{0, -90}, {0.45, 10}, {0.6, 0}}));
        curves.Push(CurveOn("Border", "Widget", "alpha", {{0, 0}, {0.2, 1}, {0.4, 0.5}, {0.6, 1}}));
        Uniform(curves, "BestLabel", "localScale", {{0, 0.5}, {0.4, 1.15}, {0.6, 1}});
        write("DistanceBest", 0.6, std::move(curves));
    }
    // MonsterLove shows the distance smaller at the bottom of the run, and takes it up to the
    // results when the run ends.
    {
        Json curves = Json::Array();
        curves.Push(Curve(in, "localPosition.x", {{0, 0}}, "step"));
        // Starts out of sight: at scale 0.75 the 120-high panel is 90 high, so at -470 its top is
        // at -425, below the screen's bottom edge at -360. At -290 it spans -335 to -245.
        curves.Push(Curve(in, "localPosition.y", {{0, -470}, {0.5, -290}}));
        Uniform(curves, in, "localScale", {{0, 0.75}}, "step");
        write("DistanceLMTransIn", 0.5, std::move(curves));
    }
    // It shrinks away at the bottom and grows again at the top, rather than sliding across the
    // clay panels that come in at the same time.
    {
        Json curves = Json::Array();
        // The position changes in one step at 0.2, the very moment the linear scale below reaches
        // 0, so the jump from the bottom to the top falls while nothing is drawn. The 0.2 in these
        // three curves has to stay the same, and a smooth interpolation here would turn the jump
        // into a visible slide.
        curves.Push(Curve(in, "localPosition.x", {{0, 0}, {0.2, ResultsX}}, "step"));
        curves.Push(Curve(in, "localPosition.y", {{0, -290}, {0.2, DistanceY}}, "step"));
        Uniform(curves, in, "localScale", {{0, 0.75}, {0.2, 0}, {0.45, 1.1}, {0.6, 1}}, "linear");
        write("DistanceLMTransOut", 0.6, std::move(curves));
    }
}

void PrizeClips(Output& out, Clips& clips) {
    auto write = [&](const std::string& name, double length, Json curves) {
        clips.NextPrize.push_back(WriteClip(out, ClipFolder + "Prize/", name, length, false, std::move(curves)));
    };
    {
        Json curves = Json::Array();
        // At -900 the 360-wide panel ends at -720, past the left edge of a 16:9 screen at -640. It
        // runs 15 units beyond its column, to -105, and comes back to -120.
        curves.Push(Curve("", "localPosition.x", {{0, -900}, {0.4, ResultsX + 15}, {0.5, ResultsX}}));
        curves.Push(Curve("", "localPosition.y", {{0, PrizeY}}, "step"));
        write("NextPPTransIn", 0.5, std::move(curves));
    }
    {
        Json curves = Json::Array();
        curves.Push(Curve("", "localPosition.x", {{0, ResultsX}, {0.4, -900}}));
        write("NextPPTransOut", 0.4, std::move(curves));
    }
    write("NextPPShow", 0.4, Pulse("", 1.08, 0.4));
    {
        // The title swells on its own on top of the whole panel's pulse, so the two scales
        // multiply. "Title" is the child's name in NextPrizePanel.
        Json curves = Pulse("", 1.06, 0.4);
        Uniform(curves, "Title", "localScale", {{0, 1}, {0.15, 1.3}, {0.4, 1}});
        write("NextPPWon", 0.4, std::move(curves));
    }
    // Kept in a list of its own since the blob has its own Animation: the empty path means the
    // blob here, where in the clips above it means the whole panel. That lets the blob go on
    // looping while the panel plays something else.
    clips.Blob.push_back(WriteClip(out, ClipFolder + "Prize/", "NextPPWonLoop", 0.6, true, Pulse("", 1.2, 0.6)));
    // Posed, never played: the fill's width follows the clip's normalised time.
    {
        Json curves = Json::Array();
        // Linear, so the width is exactly the share of the clip's time: a quarter of the way gives
        // scale 0.25 and 73 of the fill's 292 units. An eased curve would show a wrong amount
        // everywhere but at a few points. The fill grows rightwards because its sprite is pivoted
        // on its left edge.
        curves.Push(Curve("Fill", "localScale.x", {{0, 0}, {1, 1}}, "linear"));
        clips.Progress.push_back(WriteClip(out, ClipFolder + "Prize/", "Progress", 1, false, std::move(curves)));
    }
    // The metres flown drop from the distance panel into the bar as the count begins.
    {
        Json curves = Json::Array();
        // The label starts inactive in FloatDown and is switched on and off by the clip itself. It
        // falls by PrizeY - DistanceY, that is -145, from a parent at 224, and so ends at 79,
        // within the height of the bar's frame (73 to 113). It stays solid until 0.45 and is gone
        // by 0.7, just as it is switched off.
        curves.Push(Switch("Meters", {{0, 1}, {0.7, 0}}));
        curves.Push(Curve("Meters", "localPosition.y", {{0, 0}, {0.7, PrizeY - DistanceY}}));
        curves.Push(CurveOn("Meters", "Widget", "alpha", {{0, 1}, {0.45, 1}, {0.7, 0}}));
        clips.FloatDown.push_back(WriteClip(out, ClipFolder + "Prize/", "FloatDownDistance", 0.7, false, std::move(curves)));
    }
}

void ClayClips(Output& out, Clips& clips) {
    // Takes the list as an argument, since the clay clips belong to three objects: the collected
    // panel, its ball and the total panel. An empty path means a different object in each.
    auto write = [&](std::vector<std::string>& list, const std::string& name, double length, bool loop, Json curves) {
        list.push_back(WriteClip(out, ClipFolder + "Clay/", name, length, loop, std::move(curves)));
    };
    // ClayCollectedTransOut leaves the panel at scale 0 and alpha 0. Clips that bring the panel
    // back or move it in full view add these two keys, or they would play on a panel that cannot
    // be seen.
    auto restore = [](Json& curves) {
        Uniform(curves, "", "localScale", {{0, 1}}, "step");
        curves.Push(CurveOn("", "WidgetPanel", "alpha", {{0, 1}}, "step"));
    };
    {
        Json curves = Json::Array();
        curves.Push(Curve("", "localPosition.x", {{0, ClayHudX}}, "step"));
        // Measured from the top-left anchor: the panel starts at 90, where its 96-high board is
        // wholly above the screen's edge, dips to -78 and settles at -70.
        curves.Push(Curve("", "localPosition.y", {{0, ClayHudY + 160}, {0.4, ClayHudY - 8}, {0.5, ClayHudY}}));
        restore(curves);
        write(clips.ClayPanel, "ClayCollectedIn 1", 0.5, false, std::move(curves));
    }
    // Down the screen's left edge to its spot beside the results' backdrop: it crosses no panel
    // on the way.
    for (const char* name : {"ClayCollectedShow", "ClayCollectedHearts"}) {
        Json curves = Json::Array();
        // First straight down, then sideways: x stays at 150 while y goes from -70 to -425, and
        // only after 0.3 does x move to 155. Linear keys keep each leg straight, with no easing to
        // carry the panel off its line.
        curves.Push(Curve("", "localPosition.x", {{0, ClayHudX}, {0.3, ClayHudX}, {0.5, ClayResultsX}}, "linear"));
        curves.Push(Curve("", "localPosition.y", {{0, ClayHudY}, {0.3, ClayResultsY}, {0.5, ClayResultsY}}, "linear"));
        restore(curves);
        write(clips.ClayPanel, name, 0.5, false, std::move(curves));
    }
    // Where the panel is when it goes: in the run (the avalanche) or beside the total.
    {
        Json curves = Json::Array();
        Uniform(curves, "", "localScale", {{0, 1}, {0.1, 1.1}, {0.4, 0}});
        curves.Push(CurveOn("", "WidgetPanel", "alpha", {{0, 1}, {0.4, 0}}));
        write(clips.ClayPanel, "ClayCollectedTransOut", 0.4, false, std::move(curves));
    }
    {
        Json curves = Json::Array();
        // A shake that dies out and ends upright, so the panel is left as it was. The knocked-off
        // picture stays solid until 0.3 and is gone at 0.4; its four frames at 12 a second take
        // about 0.33, so the fade covers the end of the flip-book.
        curves.Push(Curve("", "localEulerAngles.z", {{0, 0}, {0.08, -8}, {0.18, 6}, {0.3, -3}, {0.4, 0}}));
        curves.Push(CurveOn("KnockedOff", "Widget", "alpha", {{0, 1}, {0.3, 1}, {0.4, 0}}));
        write(clips.ClayPanel, "CounterLoseClay", 0.4, false, std::move(curves));
    }
    {
        Json curves = Json::Array();
        // The three spin clips are made to be joined: the start ends at 1.25, the loop begins and
        // ends at 1.25 and the end takes over from 1.25 down to 1. Changing that size in one of
        // them alone would make the ball jump where they meet.
        Uniform(curves, "", "localScale", {{0, 1}, {0.3, 1.25}});
        write(clips.Ball, "TumbixSpinStart", 0.3, false, std::move(curves));
    }
    {
        Json curves = Json::Array();
        Uniform(curves, "", "localScale", {{0, 1.25}, {0.15, 1.15}, {0.3, 1.25}});
        write(clips.Ball, "TumbixSpinLoop", 0.3, true, std::move(curves));
    }
    {
        Json curves = Json::Array();
        Uniform(curves, "", "localScale", {{0, 1.25}, {0.2, 0.9}, {0.3, 1}});
        write(clips.Ball, "TumbixSpinEnd", 0.3, false, std::move(curves));
    }
    {
        Json curves = PopIn("", 0.4);
        write(clips.Total, "ClayTotalTransIn", 0.4, false, std::move(curves));
    }
    write(clips.Total, "ClayTotalTransOut", 0.3, false, PopOut("", 0.3));
    write(clips.Total, "ClayTotalFinished", 0.5, false, Pulse("", 1.15, 0.5));
}

// Serves both as the paths that ButtonClips moves and as the names ButtonsPanel gives its buttons,
// so the two cannot drift apart. The order is the row's order from left to right, and also decides
// which button comes in first. ButtonsPanel keeps a parallel list of events and captions that must
// have the same length and order.
const std::vector<std::string> ResultButtons = {"RestartButton", "ShopButton", "QuitButton"};

void ButtonClips(Output& out, Clips& clips) {
    auto write = [&](const std::string& name, double length, Json curves) {
        clips.Buttons.push_back(WriteClip(out, ClipFolder + "Buttons/", name, length, false, std::move(curves)));
    };
    // The touch screen's buttons rise one after the other; the desktop's pop up in place.
    Json in = Json::Array();
    // All four clips are gathered in one pass over the buttons and written after the loop, since
    // every clip moves all three buttons.
    Json inPc = Json::Array();
    Json outTouch = Json::Array();
    Json outPc = Json::Array();
    for (std::size_t i = 0; i < ResultButtons.size(); ++i) {
        const std::string& button = ResultButtons[i];
        // The delays are 0, 0.08 and 0.16, so the last button settles at 0.16 + 0.42 = 0.58 on
        // touch and at 0.16 + 0.38 = 0.54 on desktop, just inside the clip lengths of 0.6 and
        // 0.55. A fourth button would need longer clips: its touch keys would run to 0.66.
        const double start = 0.08 * static_cast<double>(i);
        // The key at start + 0.01 holds the button down until its turn; without it the curve would
        // rise slowly from time 0 and the stagger would blur. The added 0.01 also keeps the first
        // button's two opening keys apart, as its start is 0. At -260 below a row at -250 the
        // buttons are under the screen's edge.
        in.Push(Curve(button, "localPosition.y", {{0, -260}, {start + 0.01, -260}, {start + 0.35, 8}, {start + 0.42, 0}}));
        // Undoes the other way out: the desktop's clip leaves the buttons at scale 0, and the
        // touch clip leaves them 260 units low, which is why the desktop's way in keys the height
        // in the same manner.
        Uniform(in, button, "localScale", {{0, 1}}, "step");
        inPc.Push(Curve(button, "localPosition.y", {{0, 0}}, "step"));
        Uniform(inPc, button, "localScale", {{0, 0}, {start + 0.01, 0}, {start + 0.3, 1.1}, {start + 0.38, 1}});
        outTouch.Push(Curve(button, "localPosition.y", {{0, 0}, {0.35, -260}}));
        Uniform(outPc, button, "localScale", {{0, 1}, {0.3, 0}});
    }
    write("ResultButtonTransIn", 0.6, std::move(in));
    write("ResultButtonTransOut", 0.35, std::move(outTouch));
    write("ResultButtonTransIn_PC", 0.55, std::move(inPc));
    write("ResultButtonTransOut_PC", 0.3, std::move(outPc));
}

void StarBurstClip(Output& out, Clips& clips) {
    Json curves = Json::Array();
    // All the movement is on the burst's own object, under a group that holds it and the particles
    // side by side, so the growth and the turn leave the particles alone. The fade starts halfway,
    // at 0.4, and ends with the clip.
    Uniform(curves, "", "localScale", {{0, 0.2}, {0.3, 1.5}, {0.8, 1.8}});
    curves.Push(Curve("", "localEulerAngles.z", {{0, 0}, {0.8, 120}}, "linear"));
    curves.Push(CurveOn("", "Widget", "alpha", {{0, 1}, {0.4, 1}, {0.8, 0}}));
    clips.StarBurst.push_back(WriteClip(out, ClipFolder + "StarBurst/", "StarBurst1", 0.8, false, std::move(curves)));
}

void QuestClips(Output& out, Clips& clips) {
    const std::string folder = ClipFolder + "Quest/";
    // The card's clips keep their names free of the panels' "TransIn"/"TransOut".
    {
        Json curves = Json::Array();
        // These paths start at the QuestCard object, which holds the Animation. The card is
        // inactive in the tree, so the clip has to switch it on itself, and the picker beside it
        // gets the same scale and fade so that the two arrive as one piece.
        curves.Push(Switch("Card", {{0, 1}}));
        Uniform(curves, "Card", "localScale", {{0, 0.6}, {0.3, 1.04}, {0.45, 1}});
        curves.Push(CurveOn("Card", "WidgetPanel", "alpha", {{0, 0}, {0.25, 1}}));
        Uniform(curves, "PowerUpPicker", "localScale", {{0, 0.6}, {0.3, 1.04}, {0.45, 1}});
        curves.Push(CurveOn("PowerUpPicker", "WidgetPanel", "alpha", {{0, 0}, {0.25, 1}}));
        // Hides the closing line again at the start, since QuestDone leaves it switched on. Here
        // its path goes down from the whole card; in QuestDone the same object is plain
        // "TapToClose", because that clip plays on the quest line.
        curves.Push(Switch("Card/QuestLine/TapToClose", {{0, 0}}));
        clips.Card.push_back(WriteClip(out, folder, "QuestCardIn", 0.45, false, std::move(curves)));
    }
    {
        Json curves = Json::Array();
        Uniform(curves, "Card", "localScale", {{0, 1}, {0.35, 0.7}});
        curves.Push(CurveOn("Card", "WidgetPanel", "alpha", {{0, 1}, {0.35, 0}}));
        Uniform(curves, "PowerUpPicker", "localScale", {{0, 1}, {0.35, 0.7}});
        curves.Push(CurveOn("PowerUpPicker", "WidgetPanel", "alpha", {{0, 1}, {0.35, 0}}));
        // Switched off at 0.4, after the fade has ended at 0.35, so nothing vanishes while it can
        // still be seen. The card and the picker's panel go, not the QuestCard root, because the
        // quest counter hangs under that root and may be wanted after the card has closed.
        curves.Push(Switch("Card", {{0, 1}, {0.4, 0}}));
        curves.Push(Switch("PowerUpPicker/Panel", {{0.4, 0}}));
        clips.Card.push_back(WriteClip(out, folder, "QuestCardOut", 0.4, false, std::move(curves)));
    }
    {
        Json curves = Json::Array();
        Uniform(curves, "", "localScale", {{0, 1}, {0.2, 1.12}, {0.6, 0}});
        curves.Push(CurveOn("", "WidgetPanel", "alpha", {{0, 1}, {0.6, 0}}));
        curves.Push(Curve("", "localPosition.x", {{0, 0}}, "step"));
        // The closing line is a child of the quest line, which has shrunk to nothing by 0.6.
        // Switching it on now shows nothing yet; it is seen once QuestNext brings the quest line
        // back at full size.
        curves.Push(Switch("TapToClose", {{0, 0}, {0.6, 1}}));
        clips.QuestLine.push_back(WriteClip(out, folder, "QuestDone", 0.6, false, std::move(curves)));
    }
    {
        Json curves = Json::Array();
        // Slides in from the right, 12 units past its place and back. The step keys below restore
        // the scale and alpha that QuestDone took to 0; without them the next quest would slide in
        // unseen.
        curves.Push(Curve("", "localPosition.x", {{0, 760}, {0.4, -12}, {0.5, 0}}));
        Uniform(curves, "", "localScale", {{0, 1}}, "step");
        curves.Push(CurveOn("", "WidgetPanel", "alpha", {{0, 1}}, "step"));
        clips.QuestLine.push_back(WriteClip(out, folder, "QuestNext", 0.5, false, std::move(curves)));
    }
    clips.Skip.push_back(WriteClip(out, folder, "SkipIn", 0.35, false, PopIn("", 0.35)));
    clips.Skip.push_back(WriteClip(out, folder, "SkipOut", 0.3, false, PopOut("", 0.3)));
    {
        Json curves = Json::Array();
        // Measured from the bottom-right anchor. At -90 the 84-high panel has its top at -48,
        // below the screen; at 55 its foot is 13 above the edge. QuestCounterOut runs the same way
        // back to -90, which is also where the tree places the body.
        curves.Push(Curve("Body", "localPosition.y", {{0, -90}, {0.3, 62}, {0.4, 55}}));
        clips.Counter.push_back(WriteClip(out, folder, "QuestCounterIn", 0.4, false, std::move(curves)));
    }
    {
        Json curves = Json::Array();
        curves.Push(Curve("Body", "localPosition.y", {{0, 55}, {0.3, -90}}));
        clips.Counter.push_back(WriteClip(out, folder, "QuestCounterOut", 0.3, false, std::move(curves)));
    }
    {
        Json curves = Json::Array();
        for (int i = 0; i < 4; ++i) {
            const std::string toggle = "Toggle" + std::to_string(i);
            // Each toggle swells 0.1 after the one before it, held at rest by the key just past
            // its start, and the last settles at 0.7. The hint's text stays readable long after
            // that wave, until 2.2, and the clip lasts until it has faded at 2.5.
            const double start = 0.1 * i;
            Uniform(curves, toggle, "localScale", {{0, 1}, {start + 0.01, 1}, {start + 0.2, 1.25}, {start + 0.4, 1}});
        }
        curves.Push(CurveOn("Hint", "Widget", "alpha", {{0, 0}, {0.2, 1}, {2.2, 1}, {2.5, 0}}));
        clips.PickerHint.push_back(WriteClip(out, folder, "PickerHint", 2.5, false, std::move(curves)));
    }
    {
        Json curves = Json::Array();
        // Pops in, rests at full size until 1.4 and then swells as it fades. The label is also
        // built with alpha 0 and the clip ends at 0, so it is unseen between two plays without
        // being switched off.
        Uniform(curves, "", "localScale", {{0, 0.3}, {0.25, 1.2}, {0.4, 1}, {1.4, 1}, {1.6, 1.3}});
        curves.Push(CurveOn("", "Widget", "alpha", {{0, 0}, {0.15, 1}, {1.4, 1}, {1.6, 0}}));
        clips.PowerUpLabel.push_back(WriteClip(out, ClipFolder + "PowerUp/", "PowerUpActivated", 1.6, false, std::move(curves)));
    }
}

void HeartClips(Output& out, Clips& clips) {
    const std::string folder = ClipFolder + "Hearts/";
    auto overlay = [&](const std::string& name, double length, Json curves) {
        clips.Overlay.push_back(WriteClip(out, folder, name, length, false, std::move(curves)));
    };
    {
        Json curves = Json::Array();
        // Brings x back to 0, since HeartUI_SlideOff leaves the counter 1100 units to the right,
        // and hides the clay conversion that an earlier HeartUI_Out may have shown. The height is
        // measured from the top anchor: 90 is above the screen and -70 the resting place.
        curves.Push(Curve("", "localPosition.x", {{0, 0}}, "step"));
        curves.Push(Curve("", "localPosition.y", {{0, 90}, {0.35, -78}, {0.45, -70}}));
        curves.Push(Switch("Convert", {{0, 0}}));
        overlay("HeartUI_In", 0.45, std::move(curves));
    }
    // The hearts stay at the top and the Cupid's clay comes up under them, above the row where the
    // run's clay and the total stand in the results.
    {
        Json curves = Json::Array();
        curves.Push(Curve("", "localPosition.y", {{0, -70}}, "step"));
        curves.Push(Switch("Convert", {{0, 1}}));
        Uniform(curves, "Convert", "localScale", {{0, 0}, {0.5, 1.1}, {0.6, 1}});
        overlay("HeartUI_Out", 0.6, std::move(curves));
    }
    overlay("HeartUI_Finished", 0.5, Pulse("Convert", 1.08, 0.5));
    {
        Json curves = Json::Array();
        // Off to the right, away from the results' column on the left.
        curves.Push(Curve("", "localPosition.x", {{0, 0}, {0.5, 1100}}));
        // The conversion is a child of the counter and slides away with it; it is switched off
        // only when the slide is over.
        curves.Push(Switch("Convert", {{0, 1}, {0.5, 0}}));
        overlay("HeartUI_SlideOff", 0.5, std::move(curves));
    }
    auto slot = [&](const std::string& name, double length, Json curves) {
        clips.Slot.push_back(WriteClip(out, folder, name, length, false, std::move(curves)));
    };
    // Sets a heart's alpha for the whole of a clip. The breaking and shrinking clips leave a slot
    // at 0.35, so the idle and collected clips need alpha 1 written out, or a heart gathered later
    // would stay faint.
    auto look = [](Json& curves, double alpha) { curves.Push(CurveOn("", "Widget", "alpha", {{0, alpha}}, "step")); };
    {
        Json curves = Pulse("", 1.1, 0.7);
        look(curves, 1);
        slot("HeartUI_Idle", 0.7, std::move(curves));
    }
    {
        Json curves = Json::Array();
        Uniform(curves, "", "localScale", {{0, 1.4}, {0.3, 1}});
        look(curves, 1);
        slot("HeartUI_Collected", 0.3, std::move(curves));
    }
    {
        Json curves = Json::Array();
        curves.Push(Curve("", "localEulerAngles.z", {{0, 0}, {0.1, -15}, {0.2, 12}, {0.3, -6}, {0.4, 0}}));
        Uniform(curves, "", "localScale", {{0, 1}, {0.4, 0.8}});
        curves.Push(CurveOn("", "Widget", "alpha", {{0, 1}, {0.4, 0.35}}));
        slot("HeartUI_break", 0.4, std::move(curves));
    }
    {
        Json curves = Json::Array();
        // A still pose rather than a movement. Scale 0.85 and alpha 0.35 are exactly where
        // HeartUI_shrink ends, so going from one to the other shows no change. The turn is set to
        // 0 in case a break was cut short while the heart was tilted.
        Uniform(curves, "", "localScale", {{0, 0.85}}, "step");
        curves.Push(Curve("", "localEulerAngles.z", {{0, 0}}, "step"));
        look(curves, 0.35);
        slot("HeartUI_empty", 0.3, std::move(curves));
    }
    {
        Json curves = Json::Array();
        Uniform(curves, "", "localScale", {{0, 1}, {0.25, 0.4}, {0.5, 0.85}});
        curves.Push(CurveOn("", "Widget", "alpha", {{0, 1}, {0.5, 0.35}}));
        slot("HeartUI_shrink", 0.5, std::move(curves));
    }
    auto score = [&](const std::string& name, double length, Json curves) {
        clips.Score.push_back(WriteClip(out, folder, name, length, false, std::move(curves)));
    };
    // Three clips that join at scale 1: the first ends there, the idle pulse starts and ends there
    // and the last starts there. The badge is placed at scale 0 in the tree, so it is unseen until
    // the first of them plays.
    score("HeartUI_combined", 0.45, PopIn("", 0.45));
    score("HeartUI_combinedIdle", 0.6, Pulse("", 1.1, 0.6));
    score("HeartUI_combinedOut", 0.3, PopOut("", 0.3));
    {
        Json curves = Json::Array();
        // The key at 0 switches the particles off before the one at 0.02 switches them on. They
        // burst when they are enabled, so a second match soon after the first needs that short gap
        // to set them off again.
        curves.Push(Switch("Particles", {{0, 0}, {0.02, 1}, {0.8, 0}}));
        clips.Match.push_back(WriteClip(out, folder, "HeartUI_Match", 0.8, false, std::move(curves)));
    }
}

void PowerPlayClips(Output& out, Clips& clips) {
    const std::string folder = ClipFolder + "PowerPlay/";
    // Across the screen, slowing in the middle: the offer lasts as long as this clip.
    {
        Json curves = Json::Array();
        // Linear legs make the speeds plain: 640 units in the first 0.6 seconds, 520 in the next
        // 2.8, then 640 in the last 0.6, or about 1070, 190 and 1070 units a second. At 900 either
        // way the 300-wide board is wholly outside a 16:9 screen, whose edges are at 640.
        curves.Push(Curve("", "localPosition.x", {{0, 900}, {0.6, 260}, {3.4, -260}, {4, -900}}, "linear"));
        curves.Push(Curve("", "localPosition.y", {{0, -170}}, "step"));
        clips.Offer.push_back(WriteClip(out, folder, "PPTransIn", 4, false, std::move(curves)));
    }
    // The way in has to stay first in the list, because LaunchQuestion gives the list's first clip
    // to its panel as the one that plays on activation.
    clips.Question.push_back(WriteClip(out, folder, "LaunchQuestionIn", 0.4, false, PopIn("", 0.4)));
    clips.Question.push_back(WriteClip(out, folder, "LaunchQuestionOut", 0.3, false, PopOut("", 0.3)));
}

void PauseClips(Output& out, Clips& clips) {
    const std::string folder = ClipFolder + "Pause/";
    {
        Json curves = Json::Array();
        Uniform(curves, "Menu", "localScale", {{0, 0.7}, {0.25, 1.04}, {0.35, 1}});
        curves.Push(CurveOn("Menu", "WidgetPanel", "alpha", {{0, 0}, {0.2, 1}}));
        // The darkening fades but does not scale with the menu, or the screen's edges could show
        // round it. 0.55 is the same alpha that PausePanel gives the Dim sprite, and PauseTransOut
        // starts from it, so change all three together.
        curves.Push(CurveOn("Dim", "Widget", "alpha", {{0, 0}, {0.25, 0.55}}));
        clips.Pause.push_back(WriteClip(out, folder, "PauseTransIn", 0.35, false, std::move(curves)));
    }
    {
        Json curves = Json::Array();
        Uniform(curves, "Menu", "localScale", {{0, 1}, {0.25, 0.7}});
        curves.Push(CurveOn("Menu", "WidgetPanel", "alpha", {{0, 1}, {0.25, 0}}));
        curves.Push(CurveOn("Dim", "Widget", "alpha", {{0, 0.55}, {0.25, 0}}));
        clips.Pause.push_back(WriteClip(out, folder, "PauseTransOut", 0.25, false, std::move(curves)));
    }
}

// Each helper fills lists that no other helper touches, so their order here changes only the order
// in which the files are written. All of them must have run before the tree is built: the builders
// call front() on six of the lists, which is undefined on an empty one.
Clips WriteClips(Output& out) {
    Clips clips;
    DistanceClips(out, clips);
    PrizeClips(out, clips);
    ClayClips(out, clips);
    ButtonClips(out, clips);
    StarBurstClip(out, clips);
    QuestClips(out, clips);
    HeartClips(out, clips);
    PowerPlayClips(out, clips);
    PauseClips(out, clips);
    return clips;
}

// ---- Pieces --------------------------------------------------------------------------------

Widget Text(const std::string& name, const std::string& key, int fontSize, double width, double height, int depth,
            Colour4 colour = Ink, bool wrap = false, bool shrink = false) {
    // The label itself is written empty and the words come through the localisation component
    // beside it. For that reason the controllers' fields refer to such a text by its
    // LocalisableText, and to a label from Number by its WidgetLabel.
    Widget label(name);
    label.With(Label("", fontSize, width, height, depth, colour, wrap, shrink)).With(Localised(key));
    return label;
}

// The box is 12 units taller than the font, so size 28 gets a height of 40. The width is the
// caller's to choose, for the longest number expected.
Widget Number(const std::string& name, int fontSize, double width, int depth, Colour4 colour = Ink) {
    Widget label(name);
    label.With(Label("0", fontSize, width, fontSize + 12, depth, colour));
    return label;
}

// `type` names the component that is put beside a label and `format` is the id of the string it
// formats with, not the format itself. The same label kinds are used in several places with the
// same ids.
Json StatLabel(const std::string& type, const std::string& format) {
    Json fields = Json::Object();
    fields.Set("_FormatStringID", Json::String(format));
    return Component(type, std::move(fields));
}

// One of the Common atlas's clay buttons with its label sinking as it is pressed.
Widget CommonButton(const Ids& ids, const std::string& name, const std::string& button, const std::string& key,
                    double width, int depth) {
    // Keeps the button picture's 256 to 96 shape at any width: 260 gives 97.5, 220 gives 82.5 and
    // 280 gives 105. Rows of these buttons are spaced by such heights, so a wider button is also a
    // taller one.
    const double height = width * 96 / 256;
    // The caption is an instance of a shared label template, and these overrides replace only the
    // named fields of two of its components. A 260-wide button gets a text box of 229 and font
    // size 30; a 220-wide one gets 194 and size 26. The caption sits two depths above the face.
    Json overrides = Json::Array();
    Json label = Json::Object();
    Json labelFields = Json::Object();
    // The label keeps to the face, inside the button's rounded ends.
    labelFields.Set("_Text", Json::String("")).Set("_Width", Json::Number(std::round(width * 0.88))).Set("_Height", Json::Number(height))
        .Set("_Depth", Json::Number(depth + 2)).Set("_FontSize", Json::Number(width >= 250 ? 30 : 26));
    label.Set("component", Json::String("WidgetLabel")).Set("fields", std::move(labelFields));
    Json text = Json::Object();
    Json textFields = Json::Object();
    textFields.Set("LocalisationKey", Json::String(key));
    text.Set("component", Json::String("LocalisableText")).Set("fields", std::move(textFields));
    overrides.Push(std::move(label)).Push(std::move(text));
    Json instance = Json::Object();
    instance.Set("template", Json::String("GUI/ButtonLabel")).Set("overrides", std::move(overrides));

    Widget widget(name);
    // The sprite and its hit box have the same size. The release frames end on ButtonIdle, the
    // starting picture, so a button looks at rest again after a press. `name` is what clips find
    // the widget by, while `button` is what the press event reports; the pause menu and the
    // results both report "Restart" from buttons under different parents.
    widget.With(Sprite(ids.CommonAtlas, "ButtonIdle", width, height, depth))
        .With(Box(width, height))
        .With(PressLook({"ButtonPress01", "ButtonPress02", "ButtonPress03"},
                        {"ButtonRelease01", "ButtonRelease02", "ButtonRelease03", "ButtonIdle"}))
        .With(ButtonEvent("ButtonPressed", button))
        .ChildJson(std::move(instance));
    return widget;
}

// ---- The main panel --------------------------------------------------------------------------

Widget DistancePanel(const Ids& ids, const Clips& clips) {
    Widget panel("DistancePanel");
    // Built at its results spot; clips carry it elsewhere when the run calls for that. The
    // backdrop, border, badge and caption are children, so they follow every move, and several
    // start inactive because they belong only to some moments. No clip is the default, so
    // activating the panel alone does not move it.
    panel.Id(ids.Distance).At(ResultsX, DistanceY).Inactive().With(Animation(clips.Distance));
    // Behind the results' panels, clear of the clay counter in the top-left corner.
    panel.Child(Widget("ResultsBackground").Id(ids.DistanceBackground).At(BackdropX, BackdropY).Inactive()
                    .With(Sprite(ids.RunAtlas, "ResultsBackdrop", BackdropWidth, BackdropHeight, 1)));
    // Larger than the 360 by 120 panel and one depth behind it, so it shows as a rim of 15 units
    // at the sides and 13 above and below.
    panel.Child(Widget("Border").Id(ids.Border).Inactive().With(Sprite(ids.RunAtlas, "Border", 390, 146, 3)));
    panel.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "DistancePanel", 360, 120, 4)));
    panel.Child(Text("Title", "RESULTS_Distance", 26, 320, 36, 6).Id(ids.DistanceTitle).At(0, 30));
    panel.Child(Widget("Value").Id(ids.DistanceValue).At(0, -16)
                    .With(Label("0m", 48, 320, 60, 6, Ink)).With(StatLabel("UICurrentRunDistanceLabel", "PRIZE_Distance")));
    // Centred on the panel, where it overlaps both the title at 30 and the value at -16, on the
    // same depth. Whoever shows it has to hide those two, which is why the three have ids of their
    // own.
    panel.Child(Text("GameOver", "RESULTS_GameOver", 40, 330, 60, 6, Ink, false, true).Id(ids.DistanceGameOver).Inactive());
    panel.Child(Widget("BestBadge").Id(ids.BestBadge).At(165, 45).Inactive().With(Sprite(ids.RunAtlas, "BestBadge", 96, 96, 8)));
    // A tag over the border's top edge, so the caption reads on its own ground.
    Widget best = Text("BestLabel", "RESULTS_NewBest", 24, 210, 36, 8, Cream, false, true);
    best.Id(ids.BestLabel).At(0, 68).Inactive().Child(Widget("Tag").With(Sprite(ids.RunAtlas, "SkipButtonIdle", 230, 44, 7)));
    panel.Child(std::move(best));
    return panel;
}

Widget NextPrizePanel(const Ids& ids, const Clips& clips) {
    Widget bar("ProgressBar");
    bar.Id(ids.ProgressBar).At(0, -2).With(Animation(clips.Progress));
    bar.Child(Widget("Frame").With(Sprite(ids.RunAtlas, "BarFrame", 300, 40, 5)));
    // Placed at the bar's left end and drawn from its left edge, so it covers -146 to 146 when
    // full and leaves 4 units inside the 300-wide frame at either end. The Progress clip scales
    // this object by the name "Fill"; with a centred sprite the bar would grow both ways from its
    // middle.
    bar.Child(Widget("Fill").At(-146, 0).With(SpriteFrom(ids.RunAtlas, "BarFill", 292, 30, 6, 0, 0.5)));

    Widget blob("NumPowerPlaysBlob");
    // Sits over the panel's right edge at 180, reaching from 169 to 241. It has an Animation apart
    // from the panel's, so its loop and the panel's clips can run together; the scale of both
    // applies.
    blob.Id(ids.PowerPlaysBlob).At(205, 10).With(Sprite(ids.RunAtlas, "PowerPlayBlob", 72, 72, 7)).With(Animation(clips.Blob));
    blob.Child(Number("NumPowerPlays", 28, 64, 8, Cream).Id(ids.PowerPlaysLabel));

    Widget panel("NextPrizePanel");
    panel.Id(ids.NextPrize).At(ResultsX, PrizeY).Inactive().With(Animation(clips.NextPrize));
    panel.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "NextPrizePanel", 360, 130, 4)));
    panel.Child(Text("Title", "RESULTS_NextPrize", 24, 320, 34, 6).At(0, 40));
    panel.Child(std::move(bar));
    panel.Child(Number("MetersText", 24, 320, 6).Id(ids.MetersText).At(0, -40));
    panel.Child(std::move(blob));
    return panel;
}

Widget FloatDown(const Ids& ids, const Clips& clips) {
    Widget meters("Meters");
    // Behind the panels: the prize panel slides in over the metres as they drop into its bar,
    // so they never cross another text.
    meters.Inactive().With(Label("0m", 40, 300, 52, 2, Ink)).With(StatLabel("UICurrentRunDistanceLabel", "PRIZE_Distance"));
    Widget floating("FloatDownDistance");
    // Stands 16 below the distance row, exactly where the distance panel has its value, so the
    // falling copy starts right on top of the number it copies. The clip moves the child and not
    // this object, so its keys are distances from here. It is given as the default clip but does
    // not start by itself.
    floating.Id(ids.FloatDown).At(ResultsX, DistanceY - 16).With(Animation(clips.FloatDown, clips.FloatDown.front()));
    floating.Child(std::move(meters));
    return floating;
}

Widget ClayGroup(const Ids& ids, const Clips& clips) {
    Widget ball("ClayBall");
    // The ball's Animation is on the ball, so the spin clips swell it without touching the panel
    // or the number. The sprite shown first is the first frame of the list below, so nothing
    // changes when the flip-book takes over.
    ball.Id(ids.Ball).At(-78, 0).With(Sprite(ids.RunAtlas, "ClayBallSpin01", 84, 84, 6))
        .With(Component("UISpriteAnimationControlled", [] {
            // Built by a lambda that is called on the spot, which keeps the nested objects out of
            // the surrounding function. Twelve frames at 12 a second make one turn a second.
            Json animation = Json::Object();
            animation.Set("_Frames", Strings(Numbered("ClayBallSpin", 12))).Set("_FPS", Json::Number(12));
            Json fields = Json::Object();
            fields.Set("_Animation", std::move(animation));
            return fields;
        }()))
        .With(Animation(clips.Ball));

    Widget knocked("KnockedOff");
    knocked.Id(ids.KnockedOff).At(-78, 0).With(Sprite(ids.RunAtlas, "KnockedOff01", 64, 64, 7, Hidden))
        .With(Component("UISpriteAnimation", [] {
            Json animation = Json::Object();
            animation.Set("_Frames", Strings(Numbered("KnockedOff", 4))).Set("_FPS", Json::Number(12));
            Json fields = Json::Object();
            fields.Set("_Animation", std::move(animation));
            return fields;
        }()));

    Widget panel("ClayCollectedPanel");
    // Panel() is needed for the clips: they fade the "WidgetPanel" alpha of this object, which
    // takes the board, ball and number together.
    panel.Id(ids.ClayPanel).At(ClayHudX, ClayHudY).With(Animation(clips.ClayPanel)).With(Panel());
    // A hit box of its own, so a tap on the counter is the counter's, not a groove behind it.
    panel.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "ClayPanel", 240, 96, 4)).With(Box(240, 96)));
    panel.Child(std::move(ball));
    panel.Child(std::move(knocked));
    panel.Child(Widget("Value").Id(ids.ClayValue).At(32, 0)
                    .With(Label("0", 40, 150, 52, 6, Ink)).With(StatLabel("UICurrentClayCollectionLabel", "FORMAT_Number")));

    Widget group("ClayGroup");
    // Children are measured from the screen's top-left corner, so going down is negative. The
    // squash numbers' parent is a sibling of the counter, at (180, -180), and therefore stays in
    // place when the counter slides down for the results or shrinks away.
    group.With(Anchor("TopLeft"));
    group.Child(std::move(panel));
    // The squash numbers float up just below the counter they go to.
    group.Child(Widget("SquashedAmountHUDParent").Id(ids.SquashParent).At(ClayHudX + 30, ClayHudY - 110));
    return group;
}

Widget ClayTotalPanel(const Ids& ids, const Clips& clips) {
    Widget panel("ClayTotalPanel");
    // Laid out like the collected counter, with the same 240 by 96 board and the same places for
    // ball and number, so the two read as a pair on one row while clay is counted across. The ball
    // here is a still picture, as only the other one spins.
    panel.Id(ids.TotalPanel).At(ClayTotalX, ClayY).Inactive().With(Animation(clips.Total));
    panel.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "ClayPanel", 240, 96, 4)));
    panel.Child(Widget("Icon").At(-78, 0).With(Sprite(ids.RunAtlas, "ClayBallSpin01", 72, 72, 6)));
    panel.Child(Widget("Value").Id(ids.TotalValue).At(32, 0)
                    .With(Label("0", 40, 150, 52, 6, Ink)).With(StatLabel("UIClayCollectionLabel", "FORMAT_Number")));
    return panel;
}

Widget PowerupPanel(const Ids& ids, const Clips& clips) {
    Widget label("ActivationLabel");
    label.At(0, 150)
        .With(Label("", 54, 900, 80, 12, {Gold.R, Gold.G, Gold.B, 0}))
        .With(Localised("POWERUP_Title"))
        .With(Component("UIPowerUpActivationLabel", Json::Object()))
        .With(Animation(clips.PowerUpLabel, clips.PowerUpLabel.front()));
    // Lying at the dial's slow end at a standstill and sweeping to its fast end at top speed. The
    // needle's foot sits on the dial's hub, 12 units below the dial's middle.
    Json speedo = Json::Object();
    // Rotations about z, where a positive turn is to the left: 80 degrees left at a standstill,
    // upright halfway and 80 degrees right at top speed.
    speedo.Set("MinSpeedRotation", Json::Numbers({0, 0, 80})).Set("MaxSpeedRotation", Json::Numbers({0, 0, -80}));
    Widget needle("Needle");
    needle.At(0, -12).With(Component("SpeedoGUI", std::move(speedo)));
    // The pivot is given as a share of the sprite: 8 / 60 up its height and half its width, so the
    // needle turns about a point 8 units above its foot. The turning is done by the parent, and
    // this child only gives it a picture.
    needle.Child(Widget("Pointer").With(SpriteFrom(ids.RunAtlas, "SpeedNeedle", 16, 60, 7, 0.5, 8.0 / 60)));
    // A tap on the gauge is the gauge's, not a groove in the hill behind it.
    Widget dial("Speedo");
    // Leaves a margin of 15 units to the screen's left and bottom edges, as the 180 by 120 dial
    // covers 15 to 195 across and 15 to 135 up from the corner.
    dial.At(105, 75).With(Sprite(ids.RunAtlas, "SpeedDial", 180, 120, 5)).With(Box(180, 120));
    dial.Child(std::move(needle));
    dial.Child(Text("Label", "RUN_Speed", 18, 130, 24, 6, Ink).At(0, -35));
    Widget corner("BottomLeft");
    corner.With(Anchor("BottomLeft")).Child(std::move(dial));

    Widget panel("PowerupPanel");
    panel.Id(ids.PowerupPanel).Inactive();
    panel.Child(std::move(label));
    panel.Child(std::move(corner));
    return panel;
}

Widget ButtonsPanel(const Ids& ids, const Clips& clips) {
    Widget panel("ButtonsPanel");
    panel.Id(ids.Buttons).At(ButtonsX, ButtonsY).Inactive().With(Animation(clips.Buttons));
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"Restart", "RESULTS_PlayAgain"}, {"GoToShop", "RESULTS_Shop"}, {"Quit", "RESULTS_WorldMap"}};
    // Button i takes its name from ResultButtons and its event and caption from the list above, so
    // the two lists are read in step. The middles are 280 apart, at -280, 0 and 280, which leaves
    // 20 between buttons 260 wide. With the panel at -170 the row runs from -580 to 240. The clips
    // key only height and scale, so these columns are kept.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        panel.Child(CommonButton(ids, ResultButtons[i], buttons[i].first, buttons[i].second, 260, 20)
                        .At(-280 + 280 * static_cast<double>(i), 0));
    }
    // The advert button hides itself while no advert is ready (always, in a build without an
    // advert network); "buttons in" activates this panel alone, so nothing shows it again.
    Json advertParts = Json::Object();
    // The component sits on the very object it refers to: the picture and the collider are the
    // button's own, and only the text is a child. Hiding can thus be done by turning off parts and
    // leaving the object, and this component with it, active.
    advertParts.Set("_ButtonVisuals", Ref(ids.AdButton, "WidgetSprite"))
        .Set("_ButtonCollider", Ref(ids.AdButton, "BoxCollider"))
        .Set("_ButtonText", Ref(ids.AdText));
    Widget advert("RewardedAdButton");
    // Above the third button of the row. No clip in ButtonClips names it, so it does not rise or
    // pop with the others and appears in place as soon as the panel is active.
    advert.Id(ids.AdButton).At(280, 110).With(Sprite(ids.CommonAtlas, "ButtonIdle", 200, 75, 20)).With(Box(200, 75))
        .With(PressLook({"ButtonPress01", "ButtonPress02", "ButtonPress03"},
                        {"ButtonRelease01", "ButtonRelease02", "ButtonRelease03", "ButtonIdle"}))
        .With(ButtonEvent("ButtonPressed", "DoRewardedAd"))
        .With(Component("RewardedAdButton", std::move(advertParts)));
    advert.Child(Widget("Amount").Id(ids.AdText).With(Label("+100", 28, 200, 60, 22, Ink)));
    panel.Child(std::move(advert));
    return panel;
}

Widget StarBurst(const Ids& ids, const Clips& clips) {
    Widget burst("StarBurst");
    burst.Id(ids.StarBurst).With(Sprite(ids.RunAtlas, "StarBurst", 256, 256, 18, Hidden)).With(Animation(clips.StarBurst));
    Widget group("StarBurstGroup");
    // The group starts inactive while the burst and the particles under it are active, so
    // switching on this one object readies both. The burst then waits for its clip, and the
    // particles, built not to play when enabled, for a call.
    group.At(0, 60).Inactive();
    group.Child(std::move(burst));
    group.Child(Widget("StarParticles").Id(ids.StarParticles).With(Particles("GUI/Particles/Star", 28, 420, 30, false)));
    return group;
}

Widget PauseButton(const Ids& ids) {
    Widget button("PauseButton");
    // The id is on the button and not on the anchored corner, so hiding the button leaves the
    // anchor alone. The hit box is 110 against a picture of 96, which forgives a touch 7 units
    // off, and its outer edges stay 15 units from the screen's.
    button.Id(ids.PauseButton).At(-70, -70).Inactive()
        .With(Sprite(ids.RunAtlas, "PauseButtonIdle", 96, 96, 20))
        .With(Box(110, 110))
        .With(PressLook({"PauseButtonPressed"}, {"PauseButtonIdle"}))
        .With(ButtonEvent("ButtonPressed", "Pause"));
    Widget corner("TopRight");
    corner.With(Anchor("TopRight")).Child(std::move(button));
    return corner;
}

Widget IconParent(const std::string& name, int id, double x, double scale) {
    Widget parent(name);
    // An empty object for an icon to hang under. Its scale multiplies the size of whatever is put
    // there, which lets one icon template serve both the card, at 1.3, and the smaller counter, at
    // 0.85.
    parent.Id(id).At(x, 0).Scaled(scale);
    return parent;
}

Widget SkipGroup(const Ids& ids, const Clips& clips) {
    Widget button("SkipButton");
    button.Id(ids.SkipButton).With(Sprite(ids.RunAtlas, "SkipButtonIdle", 170, 60, 13)).With(Box(170, 60))
        .With(PressLook({"SkipButtonPressed"}, {"SkipButtonIdle"})).With(ButtonEvent("ButtonPressed", "SkipQuest"));
    button.Child(Text("SkipText", "QUESTS_Skip", 20, 160, 30, 14, Cream, false, true).Id(ids.SkipText).At(0, 8));
    button.Child(Number("SkipCost", 18, 160, 14, Cream).Id(ids.SkipCost).At(0, -14));
    Widget group("SkipButtonGroup");
    // The group carries the pop clips, so the button and the mark for too little clay grow and
    // shrink together. The mark is a sibling two depths above the button and overlaps its upper
    // right corner; it has its own id so that it can be switched without the button.
    group.Id(ids.SkipGroup).At(300, 65).Inactive().With(Animation(clips.Skip));
    group.Child(std::move(button));
    group.Child(Widget("CantAfford").Id(ids.SkipCantAfford).At(78, 24).With(Sprite(ids.RunAtlas, "CantAfford", 36, 36, 15)));
    return group;
}

Widget Card(const Ids& ids, const Clips& clips) {
    Widget line("QuestLine");
    // Has a Panel() of its own inside the card's, because QuestDone and QuestNext fade and restore
    // this line while the rest of the card stays. The Animation is here for the same reason, with
    // paths that start at the line.
    line.Id(ids.QuestLine).At(0, 140).With(Animation(clips.QuestLine)).With(Panel());
    line.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "QuestLinePanel", 560, 110, 11)));
    line.Child(IconParent("IconParent", ids.IconParent, -225, 1.3));
    line.Child(Text("QuestText", "", 26, 410, 100, 13, Ink, true).Id(ids.QuestText).At(50, 0));
    line.Child(Text("TapToClose", "QUEST_TapToClose", 26, 500, 40, 13, Ink).At(0, -95).Inactive());

    Widget info("InfoBox");
    info.Id(ids.Info).At(0, 20);
    // Wide enough for the tracker's two lines in every language; the text keeps to the face, above
    // the board's side and clear of its rounded ends.
    info.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "InfoPanel", 540, 100, 11)));
    info.Child(Text("InfoText", "", 24, 480, 72, 13, Ink, true, true).Id(ids.InfoText).At(0, 4));
    // Continue closes only the intro, the only card with the info box (Quest) or the score box
    // (MonsterLove); each carries its own, where the landing card writes "tap to close".
    info.Child(CommonButton(ids, "QuestContinueButton", "Continue", "QUEST_Continue", 260, 13).At(0, -255));

    Widget congrats("CongratsBox");
    congrats.Id(ids.Congrats).Inactive();
    // At depth 15 the board covers the quest line, whose pieces lie at 11 to 13, and its text
    // comes one above it. It is drawn over the card rather than in place of it.
    congrats.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "ResultsBackdrop", 700, 420, 15)));
    congrats.Child(Text("CongratsText", "", 30, 620, 360, 16, Ink, true).Id(ids.CongratsText));

    Widget clay("ClayTotalGroup");
    // Takes the info box's place at (0, 20) and starts inactive, while the info box starts active.
    // Showing both would stack them.
    clay.Id(ids.CardClay).At(0, 20).Inactive();
    clay.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "ClayPanel", 240, 96, 11)));
    clay.Child(Widget("Icon").At(-78, 0).With(Sprite(ids.RunAtlas, "ClayBallSpin01", 72, 72, 12)));
    clay.Child(Widget("Value").At(32, 0).With(Label("0", 40, 150, 52, 13, Ink)).With(StatLabel("UIClayCollectionLabel", "FORMAT_Number")));

    Widget love("MonsterLoveBox");
    // Stands exactly where the quest line does, on the same kind of panel and at the same depths,
    // so one of the two has to be hidden while the other shows.
    love.Id(ids.MonsterLoveBox).At(0, 140).Inactive();
    // The quest line's panel, its round slot holding the heart at its own shape.
    love.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "QuestLinePanel", 560, 110, 11)));
    love.Child(Widget("Heart").At(-225, 0).With(Sprite(ids.RunAtlas, "HeartSlot", 64, 64, 12)));
    love.Child(Text("MonsterLoveScoreText", "MONSTERLOVE_Beat", 36, 410, 60, 13, Ink).Id(ids.MonsterLoveText).At(50, 0));
    // Lands on the same spot as the info box's button: this box is at 140 and the button 375 below
    // it, the other at 20 and 255 below, which both give -235 on the card. Moving either box means
    // changing its button's offset too.
    love.Child(CommonButton(ids, "MonsterLoveContinueButton", "Continue", "QUEST_Continue", 260, 13).At(0, -375));

    Widget card("Card");
    // Inactive until QuestCardIn switches it on by the name "Card", and with a Panel() so that the
    // same clip can fade everything on it at once.
    card.Inactive().With(Panel());
    card.Child(Widget("Backdrop").Id(ids.CardBackdrop).With(Sprite(ids.CommonAtlas, "PanelCard", 880, 620, 10)));
    // The landing's card: the hill's name, the next quest and "tap to close" under it, narrow
    // enough to keep clear of the clay counter in the corner.
    card.Child(Widget("CompactBackdrop").Id(ids.CardCompactBackdrop).At(0, 145).Inactive()
                   .With(Sprite(ids.CommonAtlas, "PanelCard", 720, 330, 10)));
    // High enough for both backdrops: the 56-high label spans 220 to 276, while the compact board,
    // 330 high around 145, reaches from -20 to 310 and the full one from -310 to 310. The key is
    // only a starting text, for UIHillNameLabel beside it is the part that deals with hill names.
    card.Child(Widget("HillName").At(0, 248).With(Label("", 40, 700, 56, 12, Ink)).With(Localised("HILL_Title_1"))
                   .With(Component("UIHillNameLabel", Json::Object())));
    card.Child(std::move(line));
    card.Child(std::move(info));
    card.Child(std::move(congrats));
    card.Child(std::move(clay));
    card.Child(std::move(love));
    card.Child(SkipGroup(ids, clips));
    return card;
}

Widget Toggle(const Ids& ids, int index, const std::string& icon) {
    Json fields = Json::Object();
    // Indexed by the toggle's place, 0 to 3, and bound to the icons that Picker lists in the same
    // order: "Boost" goes with the clay jacket's picture. Reordering one list without the other
    // would give a toggle another power-up's face.
    const char* types[] = {"Flame", "Boost", "Shrink", "Splat"};
    fields.Set("_Type", Json::String(types[index])).Set("_Icon", Ref(ids.ToggleIcons[index], "WidgetSprite"));
    Widget toggle("Toggle" + std::to_string(index));
    // The toggles stand at -150, -50, 50 and 150, and their 90-unit hit boxes leave 10 between
    // neighbours. The toggle's own sprite is the small mark, one depth above the icon, which is a
    // child with its own id so that the component can reach it. The press event is aimed at the
    // toggle's own object, where PowerupToggle sits.
    toggle.Id(ids.Toggles[index]).At(-150 + 100 * index, -4)
        .With(Sprite(ids.RunAtlas, "CantAfford", 44, 44, 15))
        .With(Box(90, 90))
        .With(ButtonEventAt("ButtonPressedTarget", ids.Toggles[index]))
        .With(Component("PowerupToggle", std::move(fields)));
    toggle.Child(Widget("Icon").Id(ids.ToggleIcons[index]).With(Sprite(ids.TintAtlas, icon, 72, 72, 14)));
    return toggle;
}

Widget Picker(const Ids& ids, const Clips& clips) {
    Widget toggles("PickerPanel");
    // The hint clip finds the toggles and the hint as direct children of this object, so they
    // cannot be moved under a further parent without changing its paths. Naming it as the default
    // does not start it when the panel is switched on.
    toggles.Id(ids.PickerPanel).Inactive().With(Animation(clips.PickerHint, clips.PickerHint.front()));
    toggles.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "PickerPanel", 420, 120, 12)));
    const std::vector<std::string> icons = {"PowerUpFlame", "PowerUpClayJacket", "PowerUpShrink", "PowerUpSplatFinger"};
    for (int i = 0; i < 4; ++i) {
        toggles.Child(Toggle(ids, i, icons[static_cast<std::size_t>(i)]));
    }
    // Shown only while the first use's hint plays; wider than the panel, as the card is, for the
    // longer translations.
    toggles.Child(Text("Hint", "POWERPLAY_PickerHint", 20, 660, 30, 14, {Cream.R, Cream.G, Cream.B, 0}, false, true).At(0, 78));

    Widget buyButton("BuyButton");
    buyButton.Id(ids.BuyButton).At(110, 0).With(Sprite(ids.RunAtlas, "BuyButtonIdle", 170, 60, 13)).With(Box(170, 60))
        .With(PressLook({"BuyButtonPressed"}, {"BuyButtonIdle"}))
        .With(ButtonEventAt("ButtonPressedTarget", ids.BuyButton));
    buyButton.Child(Number("BuyCost", 22, 160, 14, Cream).Id(ids.BuyCost));
    Widget buy("BuyPanel");
    buy.Id(ids.BuyPanel).Inactive();
    buy.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "BuyPanel", 420, 120, 12)));
    buy.Child(Text("BuyText", "POWERPLAY_PICKER_buy", 24, 200, 90, 13, Ink, true).Id(ids.BuyText).At(-95, 0));
    buy.Child(std::move(buyButton));
    buy.Child(Widget("CantAfford").Id(ids.BuyCantAfford).At(188, 26).With(Sprite(ids.RunAtlas, "CantAfford", 36, 36, 15)));

    // Holds the two faces of the picker, choosing and buying, each with its own flag, and all
    // three start inactive: one of the faces shows only when this parent is on too. QuestCardOut
    // switches it off as "PowerUpPicker/Panel", so the name must stay.
    Widget parent("Panel");
    parent.Id(ids.PickerParent).Inactive();
    parent.Child(std::move(toggles));
    parent.Child(std::move(buy));

    Json toggleRefs = Json::Array();
    // Pushed in the order of the ids, so the controller's list runs from left to right like the
    // row, with entry 0 the toggle built with index 0.
    for (int id : ids.Toggles) {
        toggleRefs.Push(Ref(id, "PowerupToggle"));
    }
    Json fields = Json::Object();
    fields.Set("_ParentPanel", Ref(ids.PickerParent))
        .Set("_BuyPanel", Ref(ids.BuyPanel))
        .Set("_PickerPanel", Ref(ids.PickerPanel))
        .Set("_PowerupToggles", std::move(toggleRefs))
        .Set("_BuyText", Ref(ids.BuyText, "LocalisableText"))
        .Set("_BuyCostText", Ref(ids.BuyCost, "WidgetLabel"))
        .Set("_BuyButton", Ref(ids.BuyButton))
        .Set("_CantAffordIcon", Ref(ids.BuyCantAfford));
    Widget picker("PowerUpPicker");
    // The controller sits on an object that is not switched off in the tree, above the panel it
    // shows and hides, so it does not turn itself off with it. Panel() gives the card's clips an
    // alpha to fade here.
    picker.Id(ids.Picker).At(0, -105).With(Component("PowerUpPickerGUIController", std::move(fields))).With(Panel());
    picker.Child(std::move(parent));
    return picker;
}

Widget QuestCounter(const Ids& ids, const Clips& clips) {
    // In the bottom-right corner, rising from below: along the top it would hide the creatures
    // the ball rolls towards.
    Widget body("Body");
    // Starts below the screen, at the same height where QuestCounterOut leaves it, so activating
    // the counter shows nothing before its way in plays. The 260-wide panel runs from 300 to 40
    // units left of the screen's right edge.
    body.At(-170, -90);
    // Stretched wide enough for a counter text; the icon sits in the panel's socket.
    // Its hit box keeps a tap on the counter off the hill behind it.
    body.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "CounterPanel", 260, 84, 8)).With(Box(260, 84)));
    body.Child(IconParent("IconParent", ids.CounterIconParent, -80, 0.85));
    body.Child(Number("Counter", 36, 170, 10).Id(ids.CounterLabel).At(28, 0));
    body.Child(Text("Text", "QUESTS_Failed", 20, 180, 70, 10, Ink, true).Id(ids.CounterText).At(28, 0));

    Json fields = Json::Object();
    fields.Set("_counterComponent", Ref(ids.CounterLabel, "WidgetLabel"))
        .Set("_textComponent", Ref(ids.CounterText, "LocalisableText"))
        .Set("_IconParent", Ref(ids.CounterIconParent));
    Widget counter("QuestCounter");
    // The anchor and the Animation share this object, but the clips move the child "Body". Keys on
    // this object's own position would compete with the anchor for it.
    counter.Id(ids.Counter).Inactive().With(Anchor("BottomRight")).With(Animation(clips.Counter))
        .With(Component("QuestCounterGUIController", std::move(fields)));
    counter.Child(std::move(body));
    return counter;
}

Widget QuestCard(const Ids& ids, const Clips& clips) {
    Widget root("QuestCard");
    // Clips for the whole card play here, and their paths name the children "Card" and
    // "PowerUpPicker". The counter is a third child that those clips do not touch, so it needs
    // this object active but not the card.
    root.Id(ids.Card).Inactive().With(Animation(clips.Card));
    root.Child(Card(ids, clips));
    root.Child(Picker(ids, clips));
    root.Child(QuestCounter(ids, clips));
    return root;
}

Widget HeartSlot(const Ids& ids, const Clips& clips, int index) {
    Json matcher = Json::Object();
    // One index decides the heart's colour, its id, its name and its place: 0, 1 and 2 stand at
    // -110, 0 and 110, which leaves 38 between slots 72 wide. The sprite comes from the tint
    // atlas, which has its own material; the heart on the quest card uses the plain one.
    matcher.Set("_ColourIndex", Json::Number(index));
    Widget slot("Heart" + std::to_string(index));
    slot.Id(ids.Hearts[index]).At(-110 + 110 * index, 0)
        .With(Sprite(ids.TintAtlas, "HeartSlot", 72, 72, 8))
        .With(Animation(clips.Slot))
        .With(Component("UIHeartMatcher", std::move(matcher)));
    slot.Child(Number("Label", 24, 64, 9, Cream).At(0, -4));
    return slot;
}

Widget HeartsOverlay(const Ids& ids, const Clips& clips) {
    Widget badge("ScoreBadge");
    // Scale 0 hides the badge while it stays active, so its Animation can play at any time. At
    // full size it spans 220 to 330, just past the counter's board, which ends at 210.
    badge.Id(ids.ScoreBadge).At(275, 0).Scaled(0).With(Sprite(ids.RunAtlas, "ScoreBadge", 110, 72, 8)).With(Animation(clips.Score));
    badge.Child(Number("Multiplier", 32, 100, 9, Cream).Id(ids.ScoreLabel));

    Widget match("MatchParticles");
    // This object stays active to carry the clip, and the child with the particles starts
    // inactive. The particles are built to play when enabled, so the clip's switch on "Particles"
    // is what sets off each burst.
    match.Id(ids.MatchParticles).With(Animation(clips.Match, clips.Match.front()));
    match.Child(Widget("Particles").Inactive().With(Particles("GUI/Particles/Heart", 26, 260, 20, true)));

    // The Cupid stands right of the clay it makes, where no widget covers its quad.
    // As the sheet's own flip-book ("GUI/Cupid/CupidAnim") plays it, on a quad of this object,
    // since the sprite draws with the renderer beside it: tile and scale written in code, which
    // keeps the offsets of the clamped sheet's second row on the sheet.
    struct Tiles {
        const char* Name;
        int First, Last, Fps;
    };
    Json flipBook = Json::Array();
    // Tiles are numbered from 1 along the sheet's 4 by 2 grid, so the two entries use all eight: 1
    // to 6 at 12 a second takes half a second, 7 and 8 at 10 a second takes 0.2. The names are
    // those of two of the counter's clips, which keeps the Cupid's acts and the panel's movements
    // under one name.
    for (const auto& [name, first, last, fps] : {Tiles{"HeartUI_Out", 1, 6, 12}, Tiles{"HeartUI_Finished", 7, 8, 10}}) {
        Json textures = Json::Array();
        textures.Push(Asset("GUI/Cupid/CupidSheet"));
        Json anim = Json::Object();
        anim.Set("_Name", Json::String(name)).Set("_Textures", std::move(textures)).Set("_NumTilesX", Json::Number(4))
            .Set("_NumTilesY", Json::Number(2)).Set("_Fps", Json::Number(fps)).Set("_Type", Json::String("Once"))
            .Set("_StartTile", Json::Number(first)).Set("_EndTile", Json::Number(last));
        flipBook.Push(std::move(anim));
    }
    Json spriteFields = Json::Object();
    spriteFields.Set("_AlwaysUseAttachedRenderer", Json::Bool(true)).Set("_ScaleInCode", Json::Bool(true)).Set("_FirstAnimation", Json::Number(0)).Set("_Anims", std::move(flipBook));
    Json mesh = Json::Object();
    mesh.Set("_Mesh", Asset("Primitives/Quad"));
    Json materials = Json::Array();
    materials.Push(Asset("GUI/Cupid/Cupid"));
    Json renderer = Json::Object();
    renderer.Set("_Materials", std::move(materials));
    Widget cupid("Cupid");
    cupid.Id(ids.Cupid).At(230, 0).Scaled(150).Inactive()
        .With(Component("MeshFilter", std::move(mesh)))
        .With(Component("MeshRenderer", std::move(renderer)))
        .With(Component("AnimatedSprite", std::move(spriteFields)));

    Widget convert("Convert");
    // Far enough below the hearts that their count reads between them.
    convert.At(0, -150).Inactive();
    convert.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "ClayPanel", 240, 96, 6)));
    convert.Child(Widget("Icon").At(-78, 0).With(Sprite(ids.RunAtlas, "ClayBallSpin01", 72, 72, 7)));
    convert.Child(Number("Clay", 40, 150, 8).Id(ids.ConvertClay).At(32, 0));
    convert.Child(Number("Percent", 30, 160, 8, Cream).Id(ids.ConvertValue).At(0, -76));
    convert.Child(std::move(cupid));

    Widget counter("HeartsCollectedCounter");
    // Placed where HeartUI_In ends, 70 below the top anchor. The Animation is here and not on the
    // anchored overlay above, so the clips can move the counter while the overlay keeps to the
    // screen's edge, and the hearts, badge and conversion travel with it.
    counter.Id(ids.HeartsCounter).At(0, -70).With(Animation(clips.Overlay));
    // Its hit box keeps a tap on the counter off the hill behind it.
    counter.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "InfoPanel", 420, 100, 6)).With(Box(420, 100)));
    for (int i = 0; i < 3; ++i) {
        counter.Child(HeartSlot(ids, clips, i));
    }
    counter.Child(Widget("HeartsCollected").At(0, -72).With(Label("0", 30, 200, 40, 7, Cream))
                      .With(StatLabel("UIHeartsCollectedLabel", "FORMAT_Number")));
    counter.Child(std::move(badge));
    counter.Child(std::move(match));
    counter.Child(std::move(convert));

    Widget overlay("HeartsOverlay");
    overlay.Inactive().With(Anchor("Top"));
    overlay.Child(std::move(counter));
    return overlay;
}

Widget LaunchOffer(const Ids& ids, const Clips& clips, int launcher) {
    Json colourer = Json::Object();
    colourer.Set("_UISprite", Ref(ids.OfferButton, "WidgetSprite"));
    // The whole board is the button: a tap on its words launches as surely as one on its icon,
    // and never falls through to the hill.
    Widget button("LaunchButton");
    button.With(Sprite(ids.RunAtlas, "OfferPanel", 300, 140, 16)).With(Box(300, 140))
        .With(ButtonEvent("ButtonPressed", "LaunchPowerPlay"));
    // ids.OfferButton is this icon's id, not that of the LaunchButton around it. The colourer and
    // the sprite it colours are both here, so only the icon takes the power play's colour and the
    // board and its words keep theirs.
    button.Child(Widget("Icon").Id(ids.OfferButton).At(-85, 0).With(Sprite(ids.TintAtlas, "OfferButton", 100, 100, 17))
                     .With(Component("UISpriteHSVColourer", std::move(colourer))));
    button.Child(Text("Label", "POWERPLAY_Launch", 24, 170, 110, 17, Ink, true).At(55, 0));
    Widget panel("OfferPanel");
    // Plays its clip each time it is switched on, so activating the panel is all it takes to send
    // the offer across. The resting place is the clip's first key, (900, -170), so the board is
    // not seen at another spot first.
    panel.Id(ids.OfferPanel).At(900, -170).Inactive().With(Animation(clips.Offer, clips.Offer.front(), true));
    panel.Child(std::move(button));

    Json fields = Json::Object();
    fields.Set("_PowerPlayPanel", Ref(ids.OfferPanel))
        .Set("_PowerPlayButtonToColour", Ref(ids.OfferButton, "UISpriteHSVColourer"))
        .Set("_PanelAnim", Ref(ids.OfferPanel, "Animation"));
    // `launcher` is the id of an object with a PowerPlayLauncher in the same tree. MainPanel
    // passes 0, as this tree has none, and the field is then left out altogether rather than
    // written as a reference to no object.
    if (launcher > 0) {
        fields.Set("_PowerPlayLauncher", Ref(launcher, "PowerPlayLauncher"));
    }
    Widget offer("PowerPlayOffer");
    offer.Id(ids.Offer).With(Component("PowerPlayGUIController", std::move(fields)));
    offer.Child(std::move(panel));
    return offer;
}

Widget LaunchQuestion(const Ids& ids, const Clips& clips) {
    Json colourer = Json::Object();
    colourer.Set("_UISprite", Ref(ids.QuestionIcon, "WidgetSprite"));
    Widget panel("QuestionPanel");
    // The question pops in by itself when this panel is switched on. The object around it, with
    // the controller, starts inactive as well, so both have to be on before anything shows.
    panel.Id(ids.QuestionPanel).Inactive().With(Animation(clips.Question, clips.Question.front(), true));
    panel.Child(Widget("Panel").With(Sprite(ids.RunAtlas, "ResultsBackdrop", 620, 320, 16)));
    panel.Child(Widget("Icon").Id(ids.QuestionIcon).At(0, 80).With(Sprite(ids.TintAtlas, "OfferButton", 100, 100, 17))
                    .With(Component("UISpriteHSVColourer", std::move(colourer))));
    panel.Child(Text("Question", "POWERPLAY_Question", 30, 540, 80, 17, Ink, true).At(0, -5));
    panel.Child(CommonButton(ids, "LaunchYesButton", "Yes", "PAUSE_Yes", 220, 18).At(-140, -100));
    panel.Child(CommonButton(ids, "LaunchNoButton", "No", "PAUSE_No", 220, 18).At(140, -100));

    Json fields = Json::Object();
    fields.Set("_PowerPlayPanel", Ref(ids.QuestionPanel))
        .Set("_PowerPlayButtonToColour", Ref(ids.QuestionIcon, "UISpriteHSVColourer"))
        .Set("_QuestionPanelAnimations", Ref(ids.QuestionPanel, "Animation"));
    Widget question("PowerPlayQuestion");
    question.Id(ids.Question).Inactive().With(Component("PowerPlayGUIController_PC", std::move(fields)));
    question.Child(std::move(panel));
    return question;
}

Json QuestScreenFields(const Ids& ids) {
    Json fields = Json::Object();
    // A plain object and not a component, because it is nested in FlyingGUIController's fields as
    // _QuestPanel. The animation names are the names the clips were written under in QuestClips
    // and must change with them. A reference with a component name points at that component, and
    // one without it at the object itself, which is what switching something on and off needs.
    fields.Set("_WholeScreenAnim", Ref(ids.Card, "Animation"))
        .Set("_QuestPanelAnim", Ref(ids.QuestLine, "Animation"))
        .Set("_QuestPanelObject", Ref(ids.QuestLine))
        .Set("_InfoObject", Ref(ids.Info))
        .Set("_CongratsBoxObject", Ref(ids.Congrats))
        .Set("_ClayTotalGroup", Ref(ids.CardClay))
        .Set("_SkipButtonGroup", Ref(ids.SkipGroup))
        .Set("_MonsterLoveBox", Ref(ids.MonsterLoveBox))
        .Set("_CantAffordIcon", Ref(ids.SkipCantAfford))
        .Set("_FullBackdrop", Ref(ids.CardBackdrop))
        .Set("_CompactBackdrop", Ref(ids.CardCompactBackdrop))
        .Set("_AllOutAnimName", Json::String("QuestCardOut"))
        .Set("_AllInAnimName", Json::String("QuestCardIn"))
        .Set("_QuestCompleteAnimName", Json::String("QuestDone"))
        .Set("_QuestNextAnimName", Json::String("QuestNext"))
        .Set("_QuestText", Ref(ids.QuestText, "LocalisableText"))
        .Set("_InfoText", Ref(ids.InfoText, "LocalisableText"))
        .Set("_CongratsText", Ref(ids.CongratsText, "LocalisableText"))
        .Set("_SkipText", Ref(ids.SkipText, "LocalisableText"))
        .Set("_SkipCostText", Ref(ids.SkipCost, "WidgetLabel"))
        .Set("_MonsterLoveScoreText", Ref(ids.MonsterLoveText, "LocalisableText"))
        .Set("_IconParent", Ref(ids.IconParent))
        .Set("_PowerUpPickerController", Ref(ids.Picker, "PowerUpPickerGUIController"))
        .Set("_CounterController", Ref(ids.Counter, "QuestCounterGUIController"))
        .Set("_SkipButtonAnim", Ref(ids.SkipButton, "UISpriteAnimationOnEvent"))
        .Set("_SkipButtonCollider", Ref(ids.SkipButton, "BoxCollider"));
    return fields;
}

Json PrizeFields(const Ids& ids) {
    Json fields = Json::Object();
    fields.Set("_NextPrizeMetersText", Ref(ids.MetersText, "WidgetLabel"))
        .Set("_ProgressBar", Ref(ids.ProgressBar))
        .Set("_NumPowerPlaysLabel", Ref(ids.PowerPlaysLabel, "WidgetLabel"))
        .Set("_NextPowerPlayPanel", Ref(ids.NextPrize))
        .Set("_NumPowerPlaysBlob", Ref(ids.PowerPlaysBlob))
        .Set("_TimeToCount", Json::Number(2))
        .Set("_TimeBetweenAudioBlips", Json::Number(0.25));
    return fields;
}

Json ClayCounterFields(const Ids& ids) {
    Json fields = Json::Object();
    // The ball is referred to twice: its flip-book turns the pictures and its Animation swells it,
    // and the two run separately. At 300 a second, 300 clay takes one second and 900 takes three,
    // the same figures as the two time limits set here.
    fields.Set("_TumbixSpriteAnim", Ref(ids.Ball, "UISpriteAnimationControlled"))
        .Set("_TumbixObjectAnimation", Ref(ids.Ball, "Animation"))
        .Set("_CollectedClayAmount", Ref(ids.ClayValue, "WidgetLabel"))
        .Set("_TotalClayAmount", Ref(ids.TotalValue, "WidgetLabel"))
        .Set("_ClayCountedPerSecond", Json::Number(300))
        .Set("_MinCountTime", Json::Number(1))
        .Set("_MaxCountTime", Json::Number(3));
    return fields;
}

Json ResultsScreen(const Ids& ids) {
    Json fields = Json::Object();
    // The squash number is an asset, given by its path because it is no part of this tree; the
    // rest are references by id, which work only for objects in the same template. The star
    // burst's name must match the clip that StarBurstClip writes.
    fields.Set("_SquashedAmountHUDTemplate", Asset("Flight/Templates/SquashedAmount"))
        .Set("_SquashedAmountHUDParent", Ref(ids.SquashParent))
        .Set("_DistancePanel", Ref(ids.Distance))
        .Set("_DistancePanelResultsBackground", Ref(ids.DistanceBackground))
        .Set("_DistanceTitleLabel", Ref(ids.DistanceTitle, "LocalisableText"))
        .Set("_DistanceValueLabel", Ref(ids.DistanceValue, "WidgetLabel"))
        .Set("_DistanceGameOverLabel", Ref(ids.DistanceGameOver, "LocalisableText"))
        .Set("_DistanceBestBadge", Ref(ids.BestBadge))
        .Set("_DistanceHighlightBorder", Ref(ids.Border))
        .Set("_DistanceBestLabel", Ref(ids.BestLabel, "LocalisableText"))
        .Set("_PrizeGUI", PrizeFields(ids))
        .Set("_NextPowerPlayPanel", Ref(ids.NextPrize))
        .Set("_FloatDownDistanceAnim", Ref(ids.FloatDown, "Animation"))
        .Set("_ClayCollectedPanel", Ref(ids.ClayPanel))
        .Set("_ClayCollectedValueLabel", Ref(ids.ClayValue, "UICurrentClayCollectionLabel"))
        .Set("_ClayCollectedSpriteAnim", Ref(ids.KnockedOff, "UISpriteAnimation"))
        .Set("_ClayCounterGUI", ClayCounterFields(ids))
        .Set("_ClayTotalPanel", Ref(ids.TotalPanel))
        .Set("_ClayTotalAnimation", Ref(ids.TotalPanel, "Animation"))
        .Set("_PowerupPanel", Ref(ids.PowerupPanel))
        .Set("_ButtonsPanel", Ref(ids.Buttons))
        .Set("_StarBurstObject", Ref(ids.StarBurst))
        .Set("_StarBurstParticles", Ref(ids.StarParticles, "ParticleEffect"))
        .Set("_StarBurstAnim", Json::String("StarBurst1"))
        .Set("_QuestPanel", QuestScreenFields(ids))
        .Set("_PauseButton", Ref(ids.PauseButton));
    return Component("FlyingGUIController", std::move(fields));
}

Json HeartsScreen(const Ids& ids) {
    Json hearts = Json::Array();
    // Follows the order of ids.Hearts, so a heart's place in the list is also the colour index
    // that HeartSlot gave it.
    for (int id : ids.Hearts) {
        hearts.Push(Ref(id));
    }
    Json fields = Json::Object();
    fields.Set("_HeartsCollectedCounter", Ref(ids.HeartsCounter))
        .Set("_Cupid", Ref(ids.Cupid))
        .Set("_CupidAnimatedSprite", Ref(ids.Cupid, "AnimatedSprite"))
        .Set("_Hearts", std::move(hearts))
        .Set("_MatchHeartsAnimation_Particles", Ref(ids.MatchParticles, "Animation"))
        .Set("_MatchHeartsAnimation_Score", Ref(ids.ScoreBadge, "Animation"))
        .Set("_MatchedHeartsScoreLabel", Ref(ids.ScoreLabel, "WidgetLabel"))
        .Set("_ClayLabel", Ref(ids.ConvertClay, "WidgetLabel"))
        .Set("_ConvertValueLabel", Ref(ids.ConvertValue, "WidgetLabel"));
    return Component("MonsterLoveGUIController", std::move(fields));
}

Widget MainPanel(const Ids& ids, const Clips& clips) {
    // The screen's sub-panels keep their own active flags and play their clips when the screen
    // says, so the stack switches the root alone and plays none of them.
    Json stack = Json::Object();
    stack.Set("_TransitionType", Json::String("activateParentPanelOnly")).Set("_SurpressAutoAnimations", Json::Bool(true));
    Widget panel("MainPanel");
    // Both controllers sit on the panel's root, and their references reach down into the children
    // added below. The ids make that possible before those children exist.
    panel.Id(ids.MainPanel).Inactive().With(ResultsScreen(ids)).With(HeartsScreen(ids))
        .With(Component("WidgetPanelController", std::move(stack)));
    panel.Child(DistancePanel(ids, clips));
    panel.Child(NextPrizePanel(ids, clips));
    panel.Child(FloatDown(ids, clips));
    panel.Child(ClayGroup(ids, clips));
    panel.Child(ClayTotalPanel(ids, clips));
    panel.Child(PowerupPanel(ids, clips));
    panel.Child(ButtonsPanel(ids, clips));
    panel.Child(StarBurst(ids, clips));
    panel.Child(PauseButton(ids));
    panel.Child(HeartsOverlay(ids, clips));
    panel.Child(LaunchOffer(ids, clips, 0));
    panel.Child(LaunchQuestion(ids, clips));
    // Over the run's overlay, under the pause button.
    panel.Child(QuestCard(ids, clips));
    return panel;
}

// ---- The pause menu and the shop's panel ---------------------------------------------------

Widget Group(const std::string& name, int id, double y, Widget button, bool shown = true) {
    Widget group(name);
    // The group owns the row's height and the active flag, and the button inside keeps its own
    // sideways place. The pause controller can thus switch a whole choice on or off without
    // knowing the button.
    group.Id(id).At(0, y);
    if (!shown) {
        group.Inactive();
    }
    group.Child(std::move(button));
    return group;
}

Widget SoundToggle(const Ids& ids, const std::string& name, int id, double x, const std::string& on, const std::string& off,
                   const std::string& key) {
    // Begins with the `on` picture, whatever the setting is, and names both so that the component
    // can change between them. They must both be sprites of the run atlas, as the sprite keeps the
    // atlas it was given. The hit box is 5 units larger than the picture on each side.
    Json fields = Json::Object();
    fields.Set("onSprite", Json::String(on)).Set("offSprite", Json::String(off));
    Widget toggle(name);
    toggle.Id(id).At(x, -185).With(Sprite(ids.RunAtlas, on, 80, 80, 34)).With(Box(90, 90))
        .With(Component("UIToggleButton", std::move(fields)));
    toggle.Child(Text("Label", key, 22, 160, 30, 34).At(0, -54));
    return toggle;
}

Widget PausePanel(const Ids& ids, const Clips& clips) {
    Widget menu("Menu");
    // The menu has its own Panel() so that the clips can fade and scale it as one, apart from the
    // darkening behind it. They find it by the name "Menu".
    menu.With(Panel());
    menu.Child(Widget("Board").With(Sprite(ids.CommonAtlas, "PanelCard", 620, 640, 30)));
    menu.Child(Text("PausedText", "PAUSE_Title", 48, 520, 64, 32).Id(ids.PausedText).At(0, 230));
    // The two questions share one spot, over the place of the Continue row, and both start hidden:
    // they belong to the menu's second step, when the first three choices are away.
    menu.Child(Text("RestartQuestion", "PAUSE_RestartQuestion", 32, 520, 100, 32, Ink, true).Id(ids.RestartQuestion).At(0, 120).Inactive());
    menu.Child(Text("QuitQuestion", "PAUSE_QuitQuestion", 32, 520, 100, 32, Ink, true).Id(ids.QuitQuestion).At(0, 120).Inactive());
    // The rows are 105 apart, at 130, 25 and -80, which is exactly the height of a 280-wide
    // button, so they stack without a gap or an overlap. A wider button would need wider spacing.
    menu.Child(Group("ContinueGroup", ids.Continue, 130, CommonButton(ids, "ContinueButton", "Continue", "PAUSE_Continue", 280, 32)));
    menu.Child(Group("RestartGroup", ids.Restart, 25, CommonButton(ids, "RestartButton", "Restart", "PAUSE_Restart", 280, 32)));
    menu.Child(Group("QuitGroup", ids.Quit, -80, CommonButton(ids, "QuitButton", "Quit", "PAUSE_Quit", 280, 32)));
    // Given an id of its own besides its group's, because the controller refers to the
    // UIButtonEvent on the button itself. Yes and No share the height of 10, which falls on the
    // Restart row, so they start hidden. At -130 and 130 the 220-wide buttons leave 40 between
    // them.
    Widget yes = CommonButton(ids, "YesButton", "Yes", "PAUSE_Yes", 220, 32);
    yes.Id(ids.YesButton).At(-130, 0);
    menu.Child(Group("YesGroup", ids.Yes, 10, std::move(yes), false));
    menu.Child(Group("NoGroup", ids.No, 10, CommonButton(ids, "NoButton", "No", "PAUSE_No", 220, 32).At(130, 0), false));
    menu.Child(SoundToggle(ids, "MusicToggle", ids.Music, -80, "MusicOn", "MusicOff", "PAUSE_Music"));
    menu.Child(SoundToggle(ids, "SFXToggle", ids.Sound, 80, "SoundOn", "SoundOff", "PAUSE_Sound"));

    Json fields = Json::Object();
    fields.Set("_ContinueGroup", Ref(ids.Continue))
        .Set("_RestartGroup", Ref(ids.Restart))
        .Set("_QuitGroup", Ref(ids.Quit))
        .Set("_YesGroup", Ref(ids.Yes))
        .Set("_NoGroup", Ref(ids.No))
        .Set("_YesButton", Ref(ids.YesButton, "UIButtonEvent"))
        .Set("_PausedText", Ref(ids.PausedText))
        .Set("_RestartQuestionText", Ref(ids.RestartQuestion))
        .Set("_QuitQuestionText", Ref(ids.QuitQuestion))
        .Set("_MusicToggleButton", Ref(ids.Music, "UIToggleButton"))
        .Set("_SFXToggleButton", Ref(ids.Sound, "UIToggleButton"));
    Widget panel("PausePanel");
    panel.Id(ids.PausePanel).Inactive().With(Component("PauseGUIController", std::move(fields))).With(Animation(clips.Pause));
    // A darkened run behind the menu: a plain stretch of the bar's fill, tinted.
    panel.Child(Widget("Dim").With(Sprite(ids.RunAtlas, "BarFill", 3200, 2400, 28, {0, 0, 0, 0.55})));
    panel.Child(std::move(menu));
    return panel;
}

Widget QuibPanel(const Ids& ids) {
    Widget corner("TopLeft");
    // The back button hangs from the corner and not from the panel's middle, so it keeps its 20
    // units to the left edge on any window shape. The id stays on the panel, which is what the
    // screen stack switches.
    corner.With(Anchor("TopLeft")).Child(CommonButton(ids, "BackButton", "Back", "QUIB_Back", 220, 20).At(130, -70));
    Widget panel("QuibPanel");
    panel.Id(ids.QuibPanel).Inactive();
    panel.Child(std::move(corner));
    return panel;
}

// The splat finger's mark, drawn in 3-D by the run's overlay camera (the run scene names it).
Widget SplatFinger(const Ids& ids) {
    Widget effect("SplatFingerEffect");
    // The clip is named by its path here and is not one that WriteClips makes. The controller and
    // the Animation are on this object and the quad on the child, so the child's scale of 120
    // gives the mark its size without affecting its parent.
    effect.Id(ids.SplatFinger)
        .With(Component("SplatFingerController", Json::Object()))
        .With(Animation({"Ball/PowerUps/Clips/SplatFingerPop"}, "Ball/PowerUps/Clips/SplatFingerPop"));
    Json mesh = Json::Object();
    mesh.Set("_Mesh", Asset("Primitives/Quad"));
    Json materials = Json::Array();
    materials.Push(Asset("Ball/PowerUps/Materials/SplatFinger"));
    Json renderer = Json::Object();
    renderer.Set("_Materials", std::move(materials));
    Widget splat("Splat");
    splat.Scaled(120).With(Component("MeshFilter", std::move(mesh))).With(Component("MeshRenderer", std::move(renderer)));
    effect.Child(std::move(splat));
    return effect;
}

Json RunScreensTemplate(const Clips& clips) {
    // One set of ids for the whole template. A second call would hand out the same numbers again,
    // so every builder gets this one.
    const Ids ids = FreshIds();
    Json panels = Json::Object();
    panels.Set("_MainPanel", Ref(ids.MainPanel)).Set("_PausePanel", Ref(ids.PausePanel)).Set("_QuibPanel", Ref(ids.QuibPanel));
    Json root = Json::Object();
    // The layout's units depend on these: 720 and 1280 are the sizes whose halves, 360 and 640,
    // are written into the clay panel's results spot.
    root.Set("_VirtualHeight", Json::Number(720)).Set("_VirtualWidth", Json::Number(1280));
    Widget widgets("RunWidgets");
    // The root carries the run atlas itself and therefore has that atlas's id. The two other
    // atlases need objects of their own, added first below; sprites anywhere in the tree name one
    // of the three.
    widgets.Id(ids.RunAtlas)
        .With(Component("WidgetRoot", std::move(root)))
        .With(Atlas(RunAtlas, "GUI/Materials/RunScreens"))
        .With(Component("InGameWidgetUI", std::move(panels)));
    widgets.Child(Widget("CommonAtlas").Id(ids.CommonAtlas).With(Atlas("GUI/Atlases/Common", "GUI/Materials/Common")));
    widgets.Child(Widget("TintAtlas").Id(ids.TintAtlas).With(Atlas(TintAtlas, "GUI/Materials/RunScreensTint")));
    widgets.Child(MainPanel(ids, clips));
    widgets.Child(PausePanel(ids, clips));
    widgets.Child(QuibPanel(ids));
    widgets.Child(SplatFinger(ids));

    // The ground touch ignores touches on the pause button, which only a reference in this tree
    // can name.
    Json input = Json::Object();
    input.Set("_PauseButton", Ref(ids.PauseButton, "UISpriteAnimationOnEvent"));
    Widget hillInput("HillInput");
    hillInput.Layer("").With(Component("HillInput", std::move(input)));

    Widget screens("RunScreens");
    // An empty layer makes this a plain object rather than a widget. It exists to keep the
    // ground's input and the widgets in one template, so that the reference from one to the other
    // stays inside it.
    screens.Layer("");
    screens.Child(std::move(hillInput));
    screens.Child(std::move(widgets));
    return screens.ToJson();
}

// ---- Quest icons -----------------------------------------------------------------------------

constexpr int QuestIconFrames = 25;
// The clone is shown at a hundredth of its size.
constexpr double QuestIconSize = 64 * 100;

Json QuestIconTemplate(int hill) {
    const std::string sheet = "GUI/QuestIcons/QuestIconsHill" + std::to_string(hill);
    std::vector<std::string> frames;
    // Counted from 0, unlike Numbered: the names run from QuestIcon00 to QuestIcon24, and the
    // frame's position in the list equals the number in its name.
    for (int i = 0; i < QuestIconFrames; ++i) {
        frames.push_back("QuestIcon" + Two(i));
    }
    Json animation = Json::Object();
    animation.Set("_Frames", Strings(frames)).Set("_FPS", Json::Number(1));
    Json controlled = Json::Object();
    controlled.Set("_Animation", std::move(animation));
    Widget icon("QuestIconHill" + std::to_string(hill));
    // The atlas and the sprite are on the same object, so the sprite's atlas id is the object's
    // own, 1. It does not clash with the run tree's ids, since this is a template apart. For hill
    // 3 the atlas is GUI/QuestIcons/QuestIconsHill3 and its material the same path with "Material"
    // added.
    icon.Id(1)
        .With(Atlas(sheet, sheet + "Material"))
        .With(Sprite(1, frames.front(), QuestIconSize, QuestIconSize, 14))
        .With(Component("UISpriteAnimationControlled", std::move(controlled)));
    return icon.ToJson();
}

} // namespace

// Writes the clips before the template, whose widgets carry their paths. The quest icons use none
// of these clips, so their place in the order does not matter; they are numbered from 1 to 5, and
// each needs its own sheet of 25 frames.
void RunScreens(Output& out) {
    const Clips clips = WriteClips(out);
    out.Template("Scenes/Shared/Run/RunScreens", RunScreensTemplate(clips));
    for (int hill = 1; hill <= 5; ++hill) {
        out.Template("GUI/QuestIcons/QuestIconHill" + std::to_string(hill), QuestIconTemplate(hill));
    }
}

} // namespace artgen
