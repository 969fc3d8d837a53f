#pragma once

// Where the world map's pieces stand, shared by the template, its clips and the meshes. Station
// space: x across (a viewer in front sees +x on the left), y up, z out towards the viewer.
namespace artgen::worldmap {

constexpr int StationCount = 5;
constexpr int SectionCount = 5;
constexpr double StationStepDegrees = 360.0 / StationCount;

constexpr double IslandRadius = 4.5;
constexpr double IslandDepth = 4.0;
// Each station stands this far from the island's centre, and the one in front sits this many
// degrees round from the camera's side, so the island stands left of the view's middle and the
// right third of the view stays free for the prize machine.
constexpr double StationRadius = 2.3;
constexpr double FrontDegrees = -30;

// The hill model's sections, from the peak at the back down to the front.
struct SectionShape {
    double Width;
    double Height;
    double Depth;
    double Z; // its centre
};
constexpr SectionShape Sections[SectionCount] = {
    {1.3, 1.45, 0.7, -1.05}, {1.45, 1.15, 0.7, -0.6}, {1.6, 0.9, 0.7, -0.15}, {1.75, 0.65, 0.7, 0.3}, {1.9, 0.42, 0.7, 0.75}};
// The boss stands beside the hill's front foot, on the viewer's right.
constexpr double BossX = -1.2;
constexpr double BossFootOffset = 0.15;

constexpr double ButtonTilt = -25; // faces the camera, which looks down 25 degrees
constexpr double PlayButtonWidth = 1.4;
constexpr double PlayButtonHeight = 0.7;
constexpr double PlayButtonY = 0.45;
constexpr double PlayButtonZ = 1.6;
constexpr double ArrowSize = 0.62;
constexpr double ArrowX = 1.15;
constexpr double ArrowY = 0.36;
constexpr double ArrowZ = 1.35;

} // namespace artgen::worldmap
