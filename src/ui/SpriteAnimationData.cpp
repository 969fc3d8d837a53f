/*
 * Turns play time into a frame number, the frame into a sheet tile, and the tile into a texture
 * with its offset and scale. Initialise vets the sheet and its tiles first, because the later
 * steps divide by the sheet's sizes and index its textures without checks. Starting, turning and
 * updating all show a frame through ShowFrameData, the one writer of the frame data. _playTime and
 * _currentFrame have to move together, since Update works the frame out from the time and takes a
 * drop in it as a loop.
 */
#include "ui/SpriteAnimationData.h"

#include "ui/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace squelbo {
namespace {

void LogAgainst(const AnimatedSprite& sprite, const std::string& message) {
    engine::Logger::Instance().Write(engine::LogLevel::Error, message, sprite.GetObject().Name());
}

int SaturatedInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

} // namespace

bool SpriteAnimationData::Initialise(const AnimatedSprite& sprite) {
    // Cleared first, so a repeated call that fails leaves the animation unplayable instead of
    // running on old state.
    _initialised = false;
    _scaled = sprite.ScaleInCode;
    if (NumTilesX < 1) {
        LogAgainst(sprite, "SpriteAnimationData._NumTilesX must be greater than 0 not " + std::to_string(NumTilesX));
        return false;
    }
    if (NumTilesY < 1) {
        LogAgainst(sprite, "SpriteAnimationData._NumTilesY must be greater than 0 not " + std::to_string(NumTilesY));
        return false;
    }
    if (Textures.empty()) {
        LogAgainst(sprite, "SpriteAnimationData._Textures must have some entries");
        return false;
    }
    // More textures than rows would make the rows per texture 0 (2 rows / 3 textures), and the
    // tile rule divides by it.
    if (Textures.size() > static_cast<std::size_t>(NumTilesY)) {
        LogAgainst(sprite, "SpriteAnimationData._Textures has " + std::to_string(Textures.size()) +
                               " entries, more than _NumTilesY " + std::to_string(NumTilesY));
        return false;
    }
    const long long tileCount = static_cast<long long>(NumTilesX) * NumTilesY;
    // A 4 by 4 sheet gives 15. The field itself is overwritten, so a later Initialise finds this
    // number and not -1.
    if (EndTile == -1) {
        EndTile = SaturatedInt(tileCount - 1);
    }
    // Rounds down: 5 rows over 2 textures give 2 each, and onSheet turns away tiles of the fifth
    // row.
    _rowsPerTexture = NumTilesY / static_cast<int>(Textures.size());
    _tileSize = {1.0f / static_cast<float>(NumTilesX), 1.0f / static_cast<float>(_rowsPerTexture)};

    // The tile rule reads the textures unchecked, so every tile this animation can show must lie
    // on one of them. Tile -1 (a range from tile 0) shows the column left of the first tile and
    // stays allowed where it falls on the first texture; on a sheet one tile wide it does not.
    const long long textureCount = static_cast<long long>(Textures.size());
    const long long onTextures = static_cast<long long>(NumTilesX) * _rowsPerTexture * textureCount;
    const auto onSheet = [this, textureCount](long long tile) {
        const long long texture = tile / NumTilesX / _rowsPerTexture;
        return tile >= -1 && texture >= 0 && texture < textureCount;
    };
    const std::string where = " in " + (Name.empty() ? std::string("an unnamed animation") : "'" + Name + "'");
    if (!ScriptedFrames.empty()) {
        for (const int number : ScriptedFrames) {
            // Widened before the subtraction, so even the lowest int cannot overflow.
            if (!onSheet(static_cast<long long>(number) - 1)) {
                LogAgainst(sprite, "SpriteAnimationData._ScriptedFrames entry " + std::to_string(number) +
                                       " is not a tile of the sheet's " + std::to_string(onTextures) + where);
                return false;
            }
        }
    } else {
        // At least one frame is needed later: LastFrame is the upper bound of a clamp from 0.
        if (NumFrames() < 1) {
            LogAgainst(sprite, "SpriteAnimationData._EndTile " + std::to_string(EndTile) + " is before _StartTile " +
                                   std::to_string(StartTile) + ", so there are no frames" + where);
            return false;
        }
        // The range's tiles run from _StartTile - 1 to _EndTile - 1 either way round.
        if (!onSheet(static_cast<long long>(EndTile) - 1)) {
            LogAgainst(sprite, "SpriteAnimationData._EndTile " + std::to_string(EndTile) + " is beyond the sheet's " +
                                   std::to_string(onTextures) + " tiles" + where);
            return false;
        }
        if (!onSheet(static_cast<long long>(StartTile) - 1)) {
            LogAgainst(sprite, "SpriteAnimationData._StartTile " + std::to_string(StartTile) + " shows tile " +
                                   std::to_string(static_cast<long long>(StartTile) - 1) +
                                   ", which lies on none of the textures" + where);
            return false;
        }
    }
    if (Fps <= 0) {
        LogAgainst(sprite, "SpriteAnimationData._Fps must be greater than 0 not " + std::to_string(Fps) +
                               "; it holds its first frame" + where);
    }

    // Must come before Start, which does nothing until this is set.
    _initialised = true;
    Start();
    return true;
}

// A scripted list takes precedence over the range. Both range ends count, so 3 to 6 is 4 frames; a
// reversed range gives 0 or less.
int SpriteAnimationData::NumFrames() const {
    if (!ScriptedFrames.empty()) {
        return SaturatedInt(static_cast<long long>(ScriptedFrames.size()));
    }
    return SaturatedInt(static_cast<long long>(EndTile) - StartTile + 1);
}

// Keeps the direction: with a range of 1 to 4 played backward, frame 0 is the tile numbered 4.
void SpriteAnimationData::Start() {
    if (!_initialised) {
        return;
    }
    _looped = false;
    _playTime = 0;
    _paused = false;
    _currentFrame = 0;
    ShowFrameData(0);
}

void SpriteAnimationData::StartFromFrame(int frame) {
    if (!_initialised) {
        return;
    }
    frame = std::clamp(frame, 0, LastFrame());
    _looped = false;
    _paused = false;
    _currentFrame = frame;
    // The time moves with the frame, or the next Update would jump back to where the old time
    // stood.
    _playTime = TimeOf(frame);
    ShowFrameData(frame);
}

void SpriteAnimationData::PlayForward() {
    if (_forwards) {
        _paused = false;
    } else {
        Turn(true);
    }
}

void SpriteAnimationData::PlayBackward() {
    if (_forwards) {
        Turn(false);
    } else {
        _paused = false;
    }
}

// Mirrors the frame number: in a range of 1 to 4, frame 1 becomes 3 - 1 = 2, and both stand for
// tile 1. Before Initialise only the direction is stored, and the first Start then uses it.
void SpriteAnimationData::Turn(bool forwards) {
    _forwards = forwards;
    if (!_initialised) {
        return;
    }
    _looped = false;
    _paused = false;
    _currentFrame = LastFrame() - _currentFrame;
    _playTime = TimeOf(_currentFrame);
    ShowFrameData(_currentFrame);
}

void SpriteAnimationData::Update(float deltaTime) {
    if (!_initialised || _paused) {
        return;
    }
    const int count = NumFrames();
    int frame = 0;
    if (Fps > 0) {
        _playTime += deltaTime;
        // In double and reduced before converting to int, so a long play time never overflows.
        double whole = std::floor(static_cast<double>(_playTime) * Fps);
        // At 10 frames a second and 4 frames, 1.35 s is whole frame 13, and 13 % 4 shows frame 1.
        // From 2^62 up, fmod does the same without the integer conversion.
        if (count > 0) {
            whole = whole < 0x1p62 ? static_cast<double>(static_cast<long long>(whole) % count)
                                   : std::fmod(whole, static_cast<double>(count));
        }
        frame = static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(INT_MAX)));
    } else {
        _playTime = 0;
    }
    // The frame number falls only when play has wrapped round. A one-entry script stays at frame 0
    // and can never fall, so it counts as looped at once.
    if (frame < _currentFrame || (ScriptedFrames.size() == 1 && _currentFrame == 0)) {
        _looped = true;
        // After the flip frame 0 counts from the other end, so the tile at the turn is shown for
        // two frames running.
        if (Type == SpriteAnimationType::Bounce) {
            _forwards = !_forwards;
        }
    }
    // Replaces the wrapped frame before it is shown, so the first tile does not flash up. _looped
    // stays set and holds the last frame until a start or a turn clears it.
    if (Type == SpriteAnimationType::Once && _looped) {
        frame = count - 1;
    }
    if (frame != _currentFrame) {
        _currentFrame = frame;
        ShowFrameData(frame);
    }
}

bool SpriteAnimationData::TakeUnplayableReport() {
    const bool first = !_unplayableReported;
    _unplayableReported = true;
    return first;
}

// Tile numbers are 1-based and the result is 0-based: for a range of 5 to 8, frame 0 is tile 4
// forward and 7 backward. Direction does not affect a scripted list.
int SpriteAnimationData::TileOf(int frame) const {
    if (!ScriptedFrames.empty()) {
        return ScriptedFrames[static_cast<std::size_t>(frame)] - 1;
    }
    return _forwards ? StartTile + frame - 1 : EndTile - frame - 1;
}

// C++ division truncates toward zero with the remainder taking the dividend's sign, which is what
// places tile -1 in column -1 of row 0.
void SpriteAnimationData::ShowFrameData(int frame) {
    const int tile = TileOf(frame);
    _currentTileIndex = tile;
    // With 4 columns and 2 rows per texture, tile 13 is row 3, column 1, which is row 1 of texture
    // 1.
    const int row = tile / NumTilesX;
    const int column = tile - row * NumTilesX;
    const int textureIndex = row / _rowsPerTexture;
    const int rowInTexture = row - textureIndex * _rowsPerTexture;
    _currentFrameData.Texture = Textures[static_cast<std::size_t>(textureIndex)];
    // Rows count down from the top. For row 1 of 2 the scaled form gives 1 - 2 * 0.5 = 0, the
    // other -0.5.
    const float y = _scaled ? 1.0f - static_cast<float>(rowInTexture + 1) * _tileSize.y
                            : -_tileSize.y * static_cast<float>(rowInTexture);
    _currentFrameData.Offset = {_tileSize.x * static_cast<float>(column), y};
    _currentFrameData.Scale = _tileSize;
}

float SpriteAnimationData::TimeOf(int frame) const {
    return Fps > 0 ? static_cast<float>(frame) / static_cast<float>(Fps) : 0.0f;
}

} // namespace squelbo
