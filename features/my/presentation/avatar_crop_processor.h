#pragma once

// The avatar's pixels off the UI thread: the decoded picture turned by its
// quarter turns, the framed square cut out, reduced to at most 512 by box
// averaging and written as PNG (8-bit RGBA, Paeth on every row, deflate 6).
// Pure functions; any thread.

#include <QByteArray>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace movra::features::my {

inline constexpr int kAvatarSideLimit = 512;

// The framing as the editor reports it. `bytes`: straight RGBA, 4 bytes a
// pixel, rows from the top without padding, from the span's own start.
// `rotation` in degrees, clockwise positive, whole quarter turns; the crop
// rectangle in pixels of the turned picture.
struct AvatarCropInput
{
    std::span<const std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    double rotation = 0;
    double side = 0;
    double x = 0;
    double y = 0;
};

// Owned RGBA pixels, rows without padding.
struct RgbaPixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;

    bool operator==(const RgbaPixels &) const = default;
};

// Thrown for input that cannot be a picture (sizes, byte count, a rotation
// that is not a quarter turn) or a failing encoder.
class AvatarCropError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The input's pixels turned by `rotation` (exact moves for quarter turns).
RgbaPixels readRotatedPixels(const AvatarCropInput &input);
// The s by s square at (x, y): each rounded half away from zero, then
// clamped inside the picture (s at least 1).
RgbaPixels cropSquare(const RgbaPixels &picture, const AvatarCropInput &input);
// A square of side above `side` reduced to exactly `side` by box averaging
// (truncated ranges and averages); a smaller one as it is.
RgbaPixels boxAverageSquare(RgbaPixels square, int side = kAvatarSideLimit);
QByteArray encodeRgbaPng(const RgbaPixels &picture);

// All four steps.
QByteArray cropAvatar(const AvatarCropInput &input);

} // namespace movra::features::my
