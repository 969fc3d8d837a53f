#pragma once

#include "ui/FrameData.h"
#include "ui/SpriteAnimationType.h"

#include "engine/content/FieldList.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace squelbo {

class AnimatedSprite;

// One named flip-book animation: a sheet of equal tiles spread over one or more textures (top
// rows first) and the tiles to show, either a scripted list of 1-based tile numbers or a range.
// Content sets the fields; the rest is its playing state, valid once Initialise succeeded.
class SpriteAnimationData {
public:
    std::string Name;
    std::vector<std::shared_ptr<engine::Texture>> Textures;
    int NumTilesX = 1;
    int NumTilesY = 1; // over all textures together
    int Fps = 10;
    std::vector<int> ScriptedFrames;
    int StartTile = 0;
    int EndTile = -1; // -1: the sheet's last 0-based index, filled in by Initialise
    SpriteAnimationType Type = SpriteAnimationType::Loop;

    template <engine::FieldListOf<SpriteAnimationData> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Name);
        ENGINE_FIELD(fields, Textures);
        ENGINE_FIELD(fields, NumTilesX);
        ENGINE_FIELD(fields, NumTilesY);
        ENGINE_FIELD(fields, Fps);
        ENGINE_FIELD(fields, ScriptedFrames);
        ENGINE_FIELD(fields, StartTile);
        ENGINE_FIELD(fields, EndTile);
        ENGINE_FIELD(fields, Type);
    }

    // Checks the sheet and the tiles it can show, logging against the sprite's object, and
    // shows frame 0. An animation that fails has no frame data and must not be played.
    bool Initialise(const AnimatedSprite& sprite);
    bool Initialised() const { return _initialised; }

    void Start();
    // Out-of-range frames are held to the first or last, so no tile outside the sheet is read.
    void StartFromFrame(int frame);
    // Turning round keeps the tile on screen and goes on from it.
    void PlayForward();
    void PlayBackward();
    void Stop() { _paused = true; }
    void Continue() { _paused = false; }
    void Update(float deltaTime);

    int NumFrames() const;
    int LastFrame() const { return NumFrames() - 1; }
    bool Finished() const { return _looped; }
    int CurrentFrame() const { return _currentFrame; }
    // None until Initialise succeeded.
    const FrameData* CurrentFrameData() const { return _initialised ? &_currentFrameData : nullptr; }
    int CurrentTileIndex() const { return _currentTileIndex; }

    float PlayTime() const { return _playTime; }
    bool Forwards() const { return _forwards; }
    bool Paused() const { return _paused; }
    engine::Vector2 TileSize() const { return _tileSize; }
    int RowsPerTexture() const { return _rowsPerTexture; }

    // True the first time only, so an unplayable animation asked for again and again is
    // reported once.
    bool TakeUnplayableReport();

private:
    int TileOf(int frame) const;
    void ShowFrameData(int frame);
    // Start time of a frame; a sheet without a frame rate stays at 0.
    float TimeOf(int frame) const;
    void Turn(bool forwards);

    FrameData _currentFrameData;
    engine::Vector2 _tileSize;
    float _playTime = 0;
    int _currentFrame = 0;
    int _currentTileIndex = 0;
    int _rowsPerTexture = 1;
    bool _looped = false;
    bool _forwards = true;
    bool _paused = false;
    bool _scaled = false;
    bool _initialised = false;
    bool _unplayableReported = false;
};

} // namespace squelbo
