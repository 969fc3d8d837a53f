#pragma once

#include "HillTable.h"
#include "Output.h"

#include <vector>

namespace artgen {

// One function per recipe or family, each seeding its own generator.
void SampleArt(Output& out);
void SplashArt(Output& out);
void ClickSound(Output& out);
void BallArt(Output& out);
void ShadowArt(Output& out);
void GroundArt(Output& out, const std::vector<HillLook>& hills);
// The world map's island, stations, clips and sky.
void WorldMapArt(Output& out, const std::vector<HillLook>& hills);
void GougeArt(Output& out);
void MonsterArt(Output& out);
// The creatures' icons, one per creature a hill's level unlocks.
void MonsterIconArt(Output& out, const std::vector<HillLook>& hills);
// The monsters' markers and squash effects.
void MonsterEffectsArt(Output& out);
void GuiArt(Output& out);
// The front end's widget atlas: options, credits, map-screen buttons, loading screen.
void FrontendGuiArt(Output& out);
// The run screens' widget atlas, with its tinted twin's material.
void RunScreensArt(Output& out);
// The quest icons, one sheet per hill, drawn from its quests and colours.
void QuestIconArt(Output& out, const std::vector<HillLook>& hills);
// The MonsterLove screen's Cupid and the results' particles.
void RunScreenEffectsArt(Output& out);
void TileSheetArt(Output& out);
void PowerUpArt(Output& out);
// The two stat signs at the top of the hills.
void SignArt(Output& out);
// The flight's sky, mountain bands and best-distance board.
void FlightArt(Output& out);
// The bosses' sheets, models and effects.
void BossArt(Output& out);
// The avalanche's roller, dust wall, puffs and chunks.
void AvalancheArt(Output& out);
// The prize machine's character: part sheets, their flip-books and materials, the mouth's lump.
void QuibArt(Output& out);
// The prize machine's shop: buttons, brim, tiles, icons, board, bubble, arrow and text materials.
void QuibShopArt(Output& out);
// The prize machine's template: its meshes, clips, brim tiles, buttons and cameras.
void QuibScene(Output& out);
// The run's screens (widget tree, clips) and the quest icon templates.
void RunScreens(Output& out);
// The story's picture cards, title card, completion cards, confetti and stage backdrop.
void StoryArt(Output& out, const std::vector<HillLook>& hills);
// Every sound and the bank templates that name them, from one table.
void SoundBanks(Output& out, const std::vector<HillLook>& hills);

} // namespace artgen
