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

// The run's events (RunEventSounds.cpp): the rising whoosh before the cliff, the flight's
// seamless four-second wind, the camera's zooms, the power play's launch, the jacket and the
// shrink coming on, the best score's fanfare, the flick's four grades (0 weak to 3, the flight's
// final), game over and the hearts.
std::vector<double> WhooshOffCliffSound();
std::vector<double> FlyStartSound();
std::vector<double> CameraZoomSound(bool in);
std::vector<double> PowerPlayLaunchSound();
std::vector<double> JacketOnSound();
std::vector<double> SquashOnSound();
std::vector<double> BestScoreSound();
std::vector<double> FlickBoostSound(int grade);
std::vector<double> GameOverSound();
std::vector<double> CollectedHeartSound();
std::vector<double> HeartBreakSound();
std::vector<double> HeartsMatchedSound();

// The run screens' (RunScreenSounds.cpp): the quest card's fanfare and its falling tones, the
// clay counter's seamless one-second loop of squelchy ticks, the prize bar's blip (pitched by the
// game), the hearts' sparkling turn into clay, and the results' whooshes in and out.
std::vector<double> QuestTrumpetSound();
std::vector<double> QuestFailedSound();
std::vector<double> CountClaySound();
std::vector<double> PrizeBarSound();
std::vector<double> ClayConvertSound();
std::vector<double> ZoomSound(bool in);

// The hill's big things (HillSounds.cpp): the avalanche's seamless two-second rumble, and for
// bosses 1 to 5 a seamless one-second stomping walk, the ball's strike and the landing.
std::vector<double> AvalancheSound();
std::vector<double> BossWalkSound(int boss);
std::vector<double> HitBossSound(int boss);
std::vector<double> BossLandedSound(int boss);

// The flame power-up's catch, its seamless roar and its fizzle (PowerUpArt.cpp).
std::vector<double> FlameOnSound();
std::vector<double> FlameLoopSound();
std::vector<double> FlameFadeSound();

// The world map's (WorldMapSounds.cpp): its seamless eight-second wind with birds, the whoosh of
// turning to another hill, a new section stretching out of a hill, the padlock's kazoo fanfare
// and a 3-D button's pop as it goes in and comes out.
std::vector<double> MapAmbienceSound();
std::vector<double> HillSelectSound();
std::vector<double> HillGrowSound();
std::vector<double> TrumpetSound();
std::vector<double> ButtonPopSound(bool in);

// The prize machine's (QuibSounds.cpp): the hat springing out, the nose's happy and sorry
// honks, the raspberry at too little clay, the very happy warble, the nose's ding as it lights
// up, a tick of the turning brim, and the mouth creaking open and chomping shut. Its idle
// flip-books each have a small, quiet sound too, as they come round every second or so: a blink,
// a glance either way, a twinkle of the nose, a contented hum, a breath and a lick of the lips
// with the mouth open; and the hat popping back in, a happy chuckle and munching the clay it is
// given.
std::vector<double> QuibHatOutSound();
std::vector<double> QuibHatInSound();
std::vector<double> QuibBlinkSound();
std::vector<double> QuibGlanceSound();
std::vector<double> QuibTwinkleSound();
std::vector<double> QuibHumSound();
std::vector<double> QuibBreathSound();
std::vector<double> QuibLickSound();
std::vector<double> QuibHappySound();
std::vector<double> QuibRecieveClaySound();
std::vector<double> QuibNoseSuccessSound();
std::vector<double> QuibNoseFailSound();
std::vector<double> QuibNotEnoughClaySound();
std::vector<double> QuibVeryHappySound();
std::vector<double> ButtonBecomesActiveSound();
std::vector<double> QuibSpinSound();
std::vector<double> QuibMouthOpenSound();
std::vector<double> QuibMouthCloseSound();

// Eight-second loops cut on the beat (MusicLoops.cpp): the world map's, and one per hill 1 to 5.
std::vector<double> FrontendMusicLoop();
std::vector<double> HillMusicLoop(int hill);

// The story's (StorySounds.cpp): its sixteen-second seamless tune and the completion's
// twelve-second fanfare; the title card's whoosh, a card's pop, the avalanche card's seamless
// three-second rumble, a squelch and a cheer.
std::vector<double> StoryMusicLoop();
std::vector<double> StoryCompleteMusic();
std::vector<double> StoryWhooshSound();
std::vector<double> StoryPopSound();
std::vector<double> StoryRumbleSound();
std::vector<double> StorySquelchSound();
std::vector<double> StoryCheerSound();

} // namespace artgen
