#pragma once

namespace squelbo {

// A rectangle of height-map cells; the maximum edges lie just outside it.
class HeightMapArea {
public:
    constexpr HeightMapArea(int x, int y, int width, int length) : _x(x), _y(y), _width(width), _length(length) {}

    static const HeightMapArea Empty;

    constexpr int X() const { return _x; }
    constexpr int Y() const { return _y; }
    constexpr int Width() const { return _width; }
    constexpr int Length() const { return _length; }
    constexpr int MaxX() const { return _x + _width; }
    constexpr int MaxY() const { return _y + _length; }

    // Grows the area just enough to hold cell (x, y).
    void Extend(int x, int y);

    constexpr bool operator==(const HeightMapArea&) const = default;

private:
    int _x;
    int _y;
    int _width;
    int _length;
};

inline constexpr HeightMapArea HeightMapArea::Empty{-1, -1, -1, -1};

} // namespace squelbo
