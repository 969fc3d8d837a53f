#pragma once

#include <vector>

namespace artgen {

// The makers of every sound the banks name, each seeding its own generator; samples in [-1, 1]
// at the output's rate. The bank table (SoundBanks.cpp) decides where each one is written.

enum class SoundSize { Small, Medium, Large };

// The ball on a hill (HillSounds.cpp).
std::vector<double> TumbixRollSound(SoundSize size);
std::vector<double> BounceObstacleSound(SoundSize size);
// The finger's groove (GougeArt.cpp).
std::vector<double> GougeScrapeSound();
std::vector<double> GougeLiftSound();

// Squashes, traps and the splat power-up (GameSounds.cpp).
std::vector<double> SquashObstacleSound(SoundSize size);
std::vector<double> SquashTumbixSound();
std::vector<double> TrapCrunchSound();
std::vector<double> TrapSnapSound();
// A ground mouth chewing the ball: three wet chomps in 0.4 s.
std::vector<double> MouthMunchSound();
std::vector<double> SplatHitSound();
std::vector<double> SplatFingerSound();
// The panels' wet swoosh, rising as a panel opens and falling as it goes.
std::vector<double> TransitionSwooshSound(bool rising);
std::vector<double> HillCompleteSound();
// Rascal 0 is the little chap; 1 to 5 the rascals of the hills.
std::vector<double> GiggleSound(int rascal);
// A seamless loop; natives 1 to 5.
std::vector<double> HumSound(int native);

// Eight-second loops cut on the beat (MusicLoops.cpp): the world map's, and one per hill 1 to 5.
std::vector<double> FrontendMusicLoop();
std::vector<double> HillMusicLoop(int hill);

} // namespace artgen
