#pragma once

#include "hill/HeightMapArea.h"

#include "engine/core/Event.h"
#include "engine/math/Colour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace squelbo {

struct GougeSection;

// The heights of the ground around the ball, pressed down by gouge stamps. The window of cells
// follows the ball as a ring buffer, so a move clears only the cells that enter it. Cell (x, y)
// lies x / HeightsPerMeter across and y / HeightsPerMeter down the hill from the window's origin.
class SurfaceHeightMap {
public:
    static constexpr float InitialHeight = 1;
    static constexpr float HeightsPerMeter = 51.2f;
    static constexpr float MaxWidthMetres = 21;
    static constexpr float MaxLengthMetres = 16;
    static constexpr int Width = 1075;
    static constexpr int Length = 819;

    struct MapIndex {
        int X = 0;
        int Y = 0;
        bool operator==(const MapIndex&) const = default;
    };

    // The changed cells, as a world rectangle in metres (x across, y down the hill) and as cells.
    static inline engine::Event<engine::Rect, HeightMapArea> SurfaceHeightsChangedEvent;

    SurfaceHeightMap();
    SurfaceHeightMap(const SurfaceHeightMap&) = delete;
    SurfaceHeightMap& operator=(const SurfaceHeightMap&) = delete;

    MapIndex WorldPosToMapIndex(engine::Vector3 worldPos) const;

    // Window coordinates; values outside the window wrap around it.
    float GetHeight(int x, int y) const;
    void SetHeight(int x, int y, float value);
    void ClearColumn(int x);
    void ClearRow(int y);

    void ResetAroundTumbix(engine::Vector3 position);
    // Follows the ball once it has gone a metre, and starts afresh when it jumps beyond 10 m.
    void SetTumbixPosition(engine::Vector3 position);
    void MoveWithTumbix(engine::Vector3 position);

    // Presses the texture's red channel in, centred on the cell; false when the stamp does not
    // fit the window or has no pixels to read, and then nothing changes.
    bool AddFingerPrint(int centreX, int centreY, const std::shared_ptr<engine::Texture>& texture);
    void AddGougeSection(const GougeSection& section);
    void NotifyChange();

    const HeightMapArea& DirtyArea() const { return _dirtyArea; }
    engine::Vector3 WorldOffest() const { return _worldOffest; }
    engine::Vector3 LastTumbixPos() const { return _lastTumbixPos; }
    int FirstRow() const { return _firstRow; }
    int FirstColumn() const { return _firstColumn; }

private:
    int BufferColumn(int x) const;
    int BufferRow(int y) const;
    std::size_t Index(int x, int y) const;
    void ClearLeavingColumns(int shift);
    void ClearLeavingRows(int shift);
    void MoveDirtyArea(int shiftX, int shiftY);
    bool ReadFingerPrint(const std::shared_ptr<engine::Texture>& texture);

    engine::Vector3 _tumbixOffset{MaxWidthMetres / 2, 0, 3};
    std::vector<float> _heights;
    int _firstRow = 0;
    int _firstColumn = 0;
    HeightMapArea _dirtyArea = HeightMapArea::Empty;
    engine::Vector3 _worldOffest;
    engine::Vector3 _lastTumbixPos;
    std::vector<engine::Colour> _fingerPrintColors;
    int _fingerPrintWidth = 0;
    int _fingerPrintHeight = 0;
    std::weak_ptr<const engine::Texture> _lastFingerPrintTexture;
    std::uint64_t _lastFingerPrintVersion = 0;
};

} // namespace squelbo
