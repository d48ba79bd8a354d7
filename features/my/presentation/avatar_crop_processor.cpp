/*
 * Turns raw RGBA pixels into the avatar's PNG in one pass: rotate, cut the square, shrink it if it
 * is too large, encode. Each step takes and returns tightly packed pixels of four bytes, and the
 * crop position counts in the rotated picture, so the order of steps is fixed. Input that cannot
 * be used and encoder failures are thrown as AvatarCropError. Nothing is kept between calls.
 */
#include "features/my/presentation/avatar_crop_processor.h"

#include <png.h>

#include <csetjmp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace movra::features::my {

namespace {

constexpr int kChannels = 4;

// 2.5 becomes 3 and -2.5 becomes -3; NaN and infinity become 0. The clamp comes before the cast
// because casting a double outside int's range is undefined.
int roundHalfAway(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value); // halves away from zero
    return static_cast<int>(std::clamp(rounded, -1.0e9, 1.0e9));
}

// Quarter turns clockwise, 0 to 3.
int quarterTurns(double rotation)
{
    if (!std::isfinite(rotation))
        throw AvatarCropError("rotation is not a number");
    const double turns = rotation / 90.0;
    const double whole = std::round(turns);
    // Leaves room for floating-point error only; 45 degrees is refused, not rounded.
    if (std::abs(turns - whole) > 1e-9)
        throw AvatarCropError("rotation is not a quarter turn");
    const long long count = static_cast<long long>(std::fmod(whole, 4.0));
    // The remainder of a negative count is negative in C++, so 4 is added. The editor's -90 gives
    // -1 and then 3, one turn counter-clockwise; -450 gives 3 as well.
    return static_cast<int>(((count % 4) + 4) % 4);
}

void copyPixel(const std::uint8_t *from, std::uint8_t *to)
{
    std::memcpy(to, from, kChannels);
}

} // namespace

RgbaPixels readRotatedPixels(const AvatarCropInput &input)
{
    if (input.width <= 0 || input.height <= 0)
        throw AvatarCropError("empty picture");
    const std::size_t w = static_cast<std::size_t>(input.width);
    const std::size_t h = static_cast<std::size_t>(input.height);
    // The loops below read exactly this many bytes without further checks. Surplus bytes are
    // accepted and ignored.
    if (input.bytes.size() < w * h * kChannels)
        throw AvatarCropError("fewer pixels than the size says");
    const int turns = quarterTurns(input.rotation);
    const std::uint8_t *src = input.bytes.data();

    RgbaPixels out;
    // An odd number of quarter turns swaps width and height; the pixel count stays the same.
    out.width = (turns % 2 == 0) ? input.width : input.height;
    out.height = (turns % 2 == 0) ? input.height : input.width;
    out.data.resize(w * h * kChannels);
    std::uint8_t *dst = out.data.data();
    const std::size_t ow = static_cast<std::size_t>(out.width);
    if (turns == 0) {
        std::memcpy(dst, src, out.data.size());
        return out;
    }
    // Walks the source and computes each pixel's target. In a picture 3 wide and 2 high turned
    // counter-clockwise, the top right pixel (2, 0) lands at (0, 3 - 1 - 2) = (0, 0), the new top
    // left.
    for (std::size_t row = 0; row < h; ++row) {
        const std::uint8_t *line = src + row * w * kChannels;
        for (std::size_t col = 0; col < w; ++col) {
            std::size_t tx = 0;
            std::size_t ty = 0;
            switch (turns) {
            case 1: // clockwise: (col, row) -> (h - 1 - row, col)
                tx = h - 1 - row;
                ty = col;
                break;
            case 2:
                tx = w - 1 - col;
                ty = h - 1 - row;
                break;
            default: // counter-clockwise: (col, row) -> (row, w - 1 - col)
                tx = row;
                ty = w - 1 - col;
                break;
            }
            // Target rows are ow pixels long, the width after turning, not the source's.
            copyPixel(line + col * kChannels, dst + (ty * ow + tx) * kChannels);
        }
    }
    return out;
}

RgbaPixels cropSquare(const RgbaPixels &picture, const AvatarCropInput &input)
{
    const int shorter = std::min(picture.width, picture.height);
    // Also keeps the clamp below valid, as its lower bound is 1.
    if (shorter <= 0)
        throw AvatarCropError("empty picture");
    // The side is settled first because the position's limits depend on it. In a 100 x 80 picture
    // with side 40, an x of 75 is moved back to 60, so the square stays inside and keeps its size.
    const int side = std::clamp(roundHalfAway(input.side), 1, shorter);
    const int left = std::clamp(roundHalfAway(input.x), 0, picture.width - side);
    const int top = std::clamp(roundHalfAway(input.y), 0, picture.height - side);

    RgbaPixels out;
    out.width = side;
    out.height = side;
    const std::size_t rowBytes = static_cast<std::size_t>(side) * kChannels;
    out.data.resize(rowBytes * static_cast<std::size_t>(side));
    const std::size_t srcStride = static_cast<std::size_t>(picture.width) * kChannels;
    for (int row = 0; row < side; ++row) {
        const std::uint8_t *from = picture.data.data() + static_cast<std::size_t>(top + row) * srcStride
                                   + static_cast<std::size_t>(left) * kChannels;
        std::memcpy(out.data.data() + static_cast<std::size_t>(row) * rowBytes, from, rowBytes);
    }
    return out;
}

RgbaPixels boxAverageSquare(RgbaPixels square, int side)
{
    const int from = square.width;
    // A square that is small enough passes through unchanged; it is never enlarged.
    if (from <= side)
        return square;
    // Source range of output index i: [trunc(i f), trunc((i + 1) f)), at
    // least one wide. Integer arithmetic gives trunc(i * from / side) exactly.
    std::vector<int> starts(static_cast<std::size_t>(side) + 1);
    for (int i = 0; i <= side; ++i)
        starts[static_cast<std::size_t>(i)]
            = static_cast<int>(static_cast<long long>(i) * from / side);
    auto range = [&](int i) {
        const int begin = starts[static_cast<std::size_t>(i)];
        const int end = std::max(starts[static_cast<std::size_t>(i) + 1], begin + 1);
        return std::pair{begin, std::min(end, from)};
    };

    // Columns first into per-row sums, then rows: each output pixel's sum
    // is the block's sum either way.
    const std::size_t srcStride = static_cast<std::size_t>(from) * kChannels;
    // Holds one row per source row but only side columns, so the second pass adds up far fewer
    // values than whole blocks of pixels.
    std::vector<std::uint32_t> columnSums(static_cast<std::size_t>(from) * side * kChannels);
    for (int row = 0; row < from; ++row) {
        const std::uint8_t *line = square.data.data() + static_cast<std::size_t>(row) * srcStride;
        std::uint32_t *sums = columnSums.data() + static_cast<std::size_t>(row) * side * kChannels;
        for (int i = 0; i < side; ++i) {
            const auto [begin, end] = range(i);
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int col = begin; col < end; ++col) {
                const std::uint8_t *p = line + static_cast<std::size_t>(col) * kChannels;
                r += p[0];
                g += p[1];
                b += p[2];
                a += p[3];
            }
            std::uint32_t *s = sums + static_cast<std::size_t>(i) * kChannels;
            s[0] = r;
            s[1] = g;
            s[2] = b;
            s[3] = a;
        }
    }

    RgbaPixels out;
    out.width = side;
    out.height = side;
    out.data.resize(static_cast<std::size_t>(side) * side * kChannels);
    std::vector<std::uint64_t> acc(static_cast<std::size_t>(side) * kChannels);
    for (int j = 0; j < side; ++j) {
        const auto [rowBegin, rowEnd] = range(j);
        // The sums belong to one output row and must start from zero for the next.
        std::fill(acc.begin(), acc.end(), 0);
        for (int row = rowBegin; row < rowEnd; ++row) {
            const std::uint32_t *sums = columnSums.data() + static_cast<std::size_t>(row) * side * kChannels;
            for (std::size_t k = 0; k < acc.size(); ++k)
                acc[k] += sums[k];
        }
        std::uint8_t *dst = out.data.data() + static_cast<std::size_t>(j) * side * kChannels;
        for (int i = 0; i < side; ++i) {
            const auto [colBegin, colEnd] = range(i);
            // Blocks can differ in size, so the divisor is computed for each. A block of 2 x 3
            // pixels with sum 1000 gives 1000 / 6 = 166, the fraction cut off.
            const std::uint64_t count = static_cast<std::uint64_t>(colEnd - colBegin) * (rowEnd - rowBegin);
            for (int c = 0; c < kChannels; ++c) {
                const std::size_t k = static_cast<std::size_t>(i) * kChannels + c;
                dst[k] = static_cast<std::uint8_t>(acc[k] / count);
            }
        }
    }
    return out;
}

namespace {

void appendPng(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer given to png_set_write_fn() in writePng(), the caller's byte array.
    auto *out = static_cast<QByteArray *>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
}

// The output goes to memory, so there is nothing to flush.
void flushPng(png_structp) {}

// Drops libpng's warnings, which its default handler would print to stderr.
void warnPng(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: nothing with a destructor lives in this
// frame between setjmp and the end.
bool writePng(png_structp png, png_infop info, const RgbaPixels &picture, png_bytep *rows, QByteArray *out)
{
    // Returns 0 when called directly and non-zero when libpng jumps back, so a failure in any call
    // below ends here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendPng, flushPng);
    // Eight bits a channel with alpha, matching the packed rows. The header and the settings after
    // it must be in place before png_write_info().
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray encodeRgbaPng(const RgbaPixels &picture)
{
    // The size must match exactly, as the row pointers are computed from width and height alone.
    if (picture.width <= 0 || picture.height <= 0
        || picture.data.size() != static_cast<std::size_t>(picture.width) * picture.height * kChannels)
        throw AvatarCropError("not a picture");
    const std::size_t stride = static_cast<std::size_t>(picture.width) * kChannels;
    // Lives here and not in writePng(), where a jump could skip its destructor.
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = const_cast<png_bytep>(picture.data.data() + row * stride);
    QByteArray out;
    // Only a first guess to save reallocations; appendPng() grows the array when needed.
    out.reserve(static_cast<qsizetype>(picture.data.size() / 2 + 1024));
    // Without an error handler of its own, libpng jumps to the point writePng() sets.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warnPng);
    if (!png)
        throw AvatarCropError("png encoder unavailable");
    png_infop info = png_create_info_struct(png);
    const bool written = info && writePng(png, info, picture, rows.data(), &out);
    // Runs before the throw, so both structures are freed on success and on failure.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written)
        throw AvatarCropError("png encoder failed");
    return out;
}

QByteArray cropAvatar(const AvatarCropInput &input)
{
    const RgbaPixels turned = readRotatedPixels(input);
    return encodeRgbaPng(boxAverageSquare(cropSquare(turned, input)));
}

} // namespace movra::features::my
