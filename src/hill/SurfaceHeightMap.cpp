#include "hill/SurfaceHeightMap.h"

#include "gouge/GougeSection.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

namespace squelbo {
namespace {

constexpr int GougeStamps = 25;
constexpr float GougeStampStep = 0.04f;

// Into 0..size-1, also for negative values; wide so that no sum of ints overflows.
int Wrap(long long value, int size) {
    const long long rest = value % size;
    return static_cast<int>(rest < 0 ? rest + size : rest);
}

// How many whole columns or rows a shift pushes out of a window of that size.
int LeavingCount(int shift, int size) { return static_cast<int>(std::min<long long>(std::llabs(shift), size)); }

// Clips [start, start + size) to [0, limit); false when nothing is left.
bool ClipSpan(long long& start, long long& size, int limit) {
    const long long end = std::min<long long>(start + size, limit);
    start = std::max<long long>(start, 0);
    size = end - start;
    return size > 0;
}

std::string OutsideAreaMessage(engine::Vector3 point, engine::Vector3 worldOffset) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "Gouge point (" << point << ") is outside current heightmap area " << worldOffset;
    return text.str();
}

} // namespace

SurfaceHeightMap::SurfaceHeightMap() : _heights(static_cast<std::size_t>(Width) * Length, InitialHeight) {
    ResetAroundTumbix(engine::Vector3::Zero);
}

SurfaceHeightMap::MapIndex SurfaceHeightMap::WorldPosToMapIndex(engine::Vector3 worldPos) const {
    return {engine::FloorToInt((worldPos.x - _worldOffest.x) * HeightsPerMeter + 0.5f),
            engine::FloorToInt((worldPos.z - _worldOffest.z) * HeightsPerMeter + 0.5f)};
}

int SurfaceHeightMap::BufferColumn(int x) const { return Wrap(static_cast<long long>(x) + _firstColumn, Width); }

int SurfaceHeightMap::BufferRow(int y) const { return Wrap(static_cast<long long>(y) + _firstRow, Length); }

std::size_t SurfaceHeightMap::Index(int x, int y) const {
    return static_cast<std::size_t>(BufferRow(y)) * Width + static_cast<std::size_t>(BufferColumn(x));
}

float SurfaceHeightMap::GetHeight(int x, int y) const { return _heights[Index(x, y)]; }

void SurfaceHeightMap::SetHeight(int x, int y, float value) {
    // The changed cells are kept in window coordinates, so that they always name the window.
    const int windowX = Wrap(x, Width);
    const int windowY = Wrap(y, Length);
    _heights[Index(windowX, windowY)] = value;
    _dirtyArea.Extend(windowX, windowY);
}

void SurfaceHeightMap::ClearColumn(int x) {
    for (auto cell = static_cast<std::size_t>(BufferColumn(x)); cell < _heights.size(); cell += Width) {
        _heights[cell] = InitialHeight;
    }
}

void SurfaceHeightMap::ClearRow(int y) {
    const auto row = _heights.begin() + static_cast<std::ptrdiff_t>(BufferRow(y)) * Width;
    std::fill(row, row + Width, InitialHeight);
}

void SurfaceHeightMap::ResetAroundTumbix(engine::Vector3 position) {
    std::fill(_heights.begin(), _heights.end(), InitialHeight);
    _worldOffest = position - _tumbixOffset;
    _lastTumbixPos = position;
    // The changed cells named places the reset has flattened and left behind.
    _dirtyArea = HeightMapArea::Empty;
}

void SurfaceHeightMap::SetTumbixPosition(engine::Vector3 position) {
    const engine::Vector3 ground(position.x, 0, position.z);
    const float sqrDistance = (ground - _lastTumbixPos).SqrLength();
    if (sqrDistance > 100) {
        ResetAroundTumbix(ground);
        return;
    }
    if (sqrDistance > 1) {
        MoveWithTumbix(ground);
    }
}

void SurfaceHeightMap::MoveWithTumbix(engine::Vector3 position) {
    const engine::Vector3 cells = (position - _tumbixOffset - _worldOffest) * HeightsPerMeter;
    const int shiftX = engine::RoundToIntHalfEven(cells.x);
    const int shiftY = engine::RoundToIntHalfEven(cells.z);
    ClearLeavingColumns(shiftX);
    ClearLeavingRows(shiftY);
    _firstColumn = Wrap(static_cast<long long>(_firstColumn) + shiftX, Width);
    _firstRow = Wrap(static_cast<long long>(_firstRow) + shiftY, Length);
    // Whole cells only, so the window's origin stays on the grid the heights were pressed into.
    _worldOffest.x += static_cast<float>(shiftX) / HeightsPerMeter;
    _worldOffest.z += static_cast<float>(shiftY) / HeightsPerMeter;
    MoveDirtyArea(shiftX, shiftY);
    _lastTumbixPos = position;
}

void SurfaceHeightMap::ClearLeavingColumns(int shift) {
    const int count = LeavingCount(shift, Width);
    const int first = shift > 0 ? 0 : Width - count;
    for (int x = first; x < first + count; ++x) {
        ClearColumn(x);
    }
}

void SurfaceHeightMap::ClearLeavingRows(int shift) {
    const int count = LeavingCount(shift, Length);
    const int first = shift > 0 ? 0 : Length - count;
    for (int y = first; y < first + count; ++y) {
        ClearRow(y);
    }
}

// Changed cells keep their place in the world: they move against the window, and those that
// left it are no longer anyone's news.
void SurfaceHeightMap::MoveDirtyArea(int shiftX, int shiftY) {
    if (_dirtyArea == HeightMapArea::Empty) {
        return;
    }
    long long x = static_cast<long long>(_dirtyArea.X()) - shiftX;
    long long y = static_cast<long long>(_dirtyArea.Y()) - shiftY;
    long long width = _dirtyArea.Width();
    long long length = _dirtyArea.Length();
    if (!ClipSpan(x, width, Width) || !ClipSpan(y, length, Length)) {
        _dirtyArea = HeightMapArea::Empty;
        return;
    }
    _dirtyArea = HeightMapArea(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                               static_cast<int>(length));
}

bool SurfaceHeightMap::ReadFingerPrint(const std::shared_ptr<engine::Texture>& texture) {
    if (texture == nullptr || !texture->IsReadable()) {
        engine::LogWarning("Height map stamp " + (texture == nullptr ? std::string("(none)") : texture->Path()) +
                           " has no pixels to read; nothing is pressed");
        return false;
    }
    if (_lastFingerPrintTexture.lock() == texture && _lastFingerPrintVersion == texture->PixelVersion()) {
        return true;
    }
    _fingerPrintWidth = texture->Width();
    _fingerPrintHeight = texture->Height();
    _fingerPrintColors.resize(static_cast<std::size_t>(_fingerPrintWidth) *
                              static_cast<std::size_t>(_fingerPrintHeight));
    for (int j = 0; j < _fingerPrintHeight; ++j) {
        for (int i = 0; i < _fingerPrintWidth; ++i) {
            _fingerPrintColors[static_cast<std::size_t>(j) * _fingerPrintWidth + i] = texture->GetPixel(i, j);
        }
    }
    _lastFingerPrintTexture = texture;
    _lastFingerPrintVersion = texture->PixelVersion();
    return true;
}

bool SurfaceHeightMap::AddFingerPrint(int centreX, int centreY, const std::shared_ptr<engine::Texture>& texture) {
    if (!ReadFingerPrint(texture)) {
        return false;
    }
    // Stamps are square, so the width centres them on both axes; wide, since the centre may be
    // any int.
    const long long cornerX = static_cast<long long>(centreX) - _fingerPrintWidth / 2;
    const long long cornerY = static_cast<long long>(centreY) - _fingerPrintWidth / 2;
    if (cornerX < 0 || cornerY < 0 || cornerX + _fingerPrintWidth > Width || cornerY + _fingerPrintHeight > Length) {
        return false;
    }
    const int left = static_cast<int>(cornerX);
    const int bottom = static_cast<int>(cornerY);
    // Walks the buffer directly, wrapping the column by hand: a modulo per cell would cost more
    // than the comparison.
    const int firstColumn = BufferColumn(left);
    for (int j = 0; j < _fingerPrintHeight; ++j) {
        float* const row = _heights.data() + static_cast<std::size_t>(BufferRow(bottom + j)) * Width;
        const engine::Colour* const pixels =
            _fingerPrintColors.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(_fingerPrintWidth);
        int column = firstColumn;
        for (int i = 0; i < _fingerPrintWidth; ++i) {
            if (pixels[i].r < row[column]) {
                row[column] = pixels[i].r;
                _dirtyArea.Extend(left + i, bottom + j);
            }
            column = column + 1 == Width ? 0 : column + 1;
        }
    }
    return true;
}

void SurfaceHeightMap::AddGougeSection(const GougeSection& section) {
    // Checked once here, so that a stamp without pixels is not reported as a point off the map.
    if (!ReadFingerPrint(section.BumpTexture)) {
        return;
    }
    for (int stamp = 0; stamp < GougeStamps; ++stamp) {
        const engine::Vector3 point =
            engine::Vector3::LerpUnclamped(section.Start, section.End, static_cast<float>(stamp) * GougeStampStep);
        const MapIndex cell = WorldPosToMapIndex(point);
        if (!AddFingerPrint(cell.X, cell.Y, section.BumpTexture)) {
            engine::LogError(OutsideAreaMessage(point, _worldOffest));
            return;
        }
    }
    NotifyChange();
}

void SurfaceHeightMap::NotifyChange() {
    const HeightMapArea changed = _dirtyArea;
    // Emptied first, so that a listener's own changes wait for the next notification.
    _dirtyArea = HeightMapArea::Empty;
    if (!SurfaceHeightsChangedEvent.HasListeners()) {
        return;
    }
    const engine::Rect world(_worldOffest.x + static_cast<float>(changed.X()) / HeightsPerMeter,
                             _worldOffest.z + static_cast<float>(changed.Y()) / HeightsPerMeter,
                             static_cast<float>(changed.Width()) / HeightsPerMeter,
                             static_cast<float>(changed.Length()) / HeightsPerMeter);
    SurfaceHeightsChangedEvent.Raise(world, changed);
}

} // namespace squelbo
