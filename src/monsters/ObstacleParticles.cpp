#include "monsters/ObstacleParticles.h"

namespace squelbo {

void ObstacleParticles::Initialise() {}
void ObstacleParticles::DoSplat(float /*normalisedSize*/) {}
void ObstacleParticles::DoPowerupSplat() {}
void ObstacleParticles::DoX2() {}
void ObstacleParticles::DoBling() {}

} // namespace squelbo
