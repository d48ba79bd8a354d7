// The avatar processor on small pictures whose pixels name their place, so
// a turn, a cut or an average shows in the values.

#include "features/my/presentation/avatar_crop_processor.h"

#include <QImage>

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cmath>

namespace movra::features::my {
namespace {

// Pixel (x, y) is (x % 256, y % 256, (x + y) % 256, 255 - x % 7).
RgbaPixels placeCodedPicture(int width, int height)
{
    // Rows are packed without padding, so pixel (x, y) starts at byte (y * width + x) * 4. In a
    // picture 5 wide, pixel (4, 2) starts at (2 * 5 + 4) * 4 = 56.
    RgbaPixels picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t *p = picture.data.data() + (std::size_t(y) * width + x) * 4;
            p[0] = std::uint8_t(x % 256);
            p[1] = std::uint8_t(y % 256);
            p[2] = std::uint8_t((x + y) % 256);
            // Alpha runs from 255 down to 249, so a lost alpha channel shows as well as a
            // misplaced pixel.
            p[3] = std::uint8_t(255 - x % 7);
        }
    return picture;
}

// Gives the channels as int, so that failures print plain numbers and Qt's channel values compare
// without casts. The place is not checked against the picture's size.
std::array<int, 4> pixelOf(const RgbaPixels &picture, int x, int y)
{
    const std::uint8_t *p = picture.data.data() + (std::size_t(y) * picture.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The input holds a view of the picture's bytes and no copy, so the picture must outlive it. Side
// and place are meant in the turned picture, not the original.
AvatarCropInput inputOver(const RgbaPixels &picture, double rotation, double side, double x, double y)
{
    return {std::span(picture.data), picture.width, picture.height, rotation, side, x, y};
}

// The PNG's pixels through libpng's own reader, as straight RGBA.
RgbaPixels decodePng(const QByteArray &bytes)
{
    png_image image{};
    // libpng wants the struct zeroed and its version set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.constData(), std::size_t(bytes.size())));
    // Must stand between the two libpng calls: beginning the read fills in the file's own format,
    // and PNG_IMAGE_SIZE below works from the format set here, giving 4 bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    RgbaPixels out{int(image.width), int(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, out.data.data(), 0, nullptr));
    png_image_free(&image);
    return out;
}

// The IHDR's bit depth and colour type, and every row's filter byte after
// inflating the IDAT chunks.
struct PngLayout
{
    int bitDepth = 0;
    int colourType = 0;
    std::vector<int> filters;
};

// PNG stores its numbers with the high byte first: 00 00 02 00 is 512. The bytes are read as
// unsigned, since a plain char may be signed and a byte from 0x80 up would then spoil the upper
// bits.
std::uint32_t bigEndian(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return (std::uint32_t(u[0]) << 24) | (std::uint32_t(u[1]) << 16) | (std::uint32_t(u[2]) << 8) | u[3];
}

// Walks the chunks by hand, because a decoder hands out finished pixels and hides the filters. It
// expects 8-bit RGBA without interlacing, as the row length below depends on it.
PngLayout readPngLayout(const QByteArray &bytes)
{
    PngLayout layout;
    QByteArray compressed;
    int width = 0;
    int height = 0;
    // The first chunk follows the 8-byte signature. Each step needs 8 readable bytes, for the
    // length and the type.
    for (qsizetype at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes.constData() + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        const char *data = bytes.constData() + at + 8;
        if (type == "IHDR") {
            width = int(bigEndian(data));
            height = int(bigEndian(data + 4));
            layout.bitDepth = static_cast<unsigned char>(data[8]);
            layout.colourType = static_cast<unsigned char>(data[9]);
        } else if (type == "IDAT") {
            // The IDAT chunks form a single zlib stream that may be split anywhere, so they are
            // joined before inflating.
            compressed.append(data, length);
        }
        // Length, type and checksum take 4 bytes each on top of the data. The 13 bytes of IHDR
        // thus move the place from 8 to 33.
        at += 12 + length;
    }
    // Each row starts with its filter byte: 512 pixels take 512 * 4 + 1 = 2049 bytes.
    const std::size_t stride = std::size_t(width) * 4 + 1;
    std::vector<unsigned char> raw(stride * height);
    // Goes in as the room available and comes out as the bytes written; a stream longer than the
    // expected rows fails the check for Z_OK.
    uLongf rawSize = uLongf(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef *>(compressed.constData()),
                         uLong(compressed.size())),
              Z_OK);
    for (int row = 0; row < height; ++row)
        layout.filters.push_back(raw[std::size_t(row) * stride]);
    return layout;
}

TEST(AvatarCropProcessorTest, SidesAndPlacesOfTheCut)
{
    struct Case
    {
        const char *name;
        int width, height;
        double rotation, side, x, y;
        int outSide;
        // Where the result's top-left pixel came from in the turned picture.
        int fromX, fromY;
    };
    // The side is rounded and held between 1 and the shorter edge, then the place is rounded and
    // pulled inside. In the pushed case 20.6 becomes 21; x 25.5 rounds to 26 but may be at most 40
    // - 21 = 19, and y 12.5 rounds to 13 but stops at 30 - 21 = 9.
    const Case cases[] = {
        {"framed on the height, not enlarged", 300, 200, 0, 200, 50, 0, 200, 50, 0},
        {"exactly 512 kept", 600, 520, 0, 512, 3, 4, 512, 3, 4},
        {"half rounds away from zero", 40, 40, 0, 10, 10.5, 2.5, 10, 11, 3},
        {"below a half still rounds down", 40, 40, 0, 10, 10.49, 0, 10, 10, 0},
        {"pushed past the right and bottom, pulled back", 40, 30, 0, 20.6, 25.5, 12.5, 21, 19, 9},
        {"negative place clamped to the edge", 40, 30, 0, 10, -4, -0.5, 10, 0, 0},
        {"side larger than the picture clamped", 40, 30, 0, 55, 5, 5, 30, 5, 0},
        {"side below a half is one pixel", 40, 30, 0, 0.4, 7, 8, 1, 7, 8},
        {"zero side is one pixel", 40, 30, 0, 0, 7, 8, 1, 7, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaPixels picture = placeCodedPicture(c.width, c.height);
        const RgbaPixels cut = cropSquare(readRotatedPixels(inputOver(picture, c.rotation, c.side, c.x, c.y)),
                                          inputOver(picture, c.rotation, c.side, c.x, c.y));
        EXPECT_EQ(cut.width, c.outSide);
        EXPECT_EQ(cut.height, c.outSide);
        EXPECT_EQ(pixelOf(cut, 0, 0), pixelOf(picture, c.fromX, c.fromY));
        // The opposite corner catches a cut that starts in the right place but steps through its
        // rows wrongly.
        EXPECT_EQ(pixelOf(cut, c.outSide - 1, c.outSide - 1),
                  pixelOf(picture, c.fromX + c.outSide - 1, c.fromY + c.outSide - 1));
        const RgbaPixels decoded = decodePng(cropAvatar(inputOver(picture, c.rotation, c.side, c.x, c.y)));
        // No side in the table exceeds 512, so nothing is reduced and the PNG must hold the cut
        // itself.
        EXPECT_EQ(decoded, cut);
    }
}

TEST(AvatarCropProcessorTest, QuarterTurnsMovePixelsExactly)
{
    // Unequal sides, so that a turn which forgets to swap width and height is noticed.
    const RgbaPixels picture = placeCodedPicture(5, 3);
    struct Case
    {
        double rotation;
        int width, height;
        // Turned (0, 0) and turned (width - 1, 0) in the original.
        int topLeftX, topLeftY, topRightX, topRightY;
    };
    // After -90 the top row is the old right column read downwards, from (4, 0) to (4, 2). After
    // 90 it is the old left column read upwards, from (0, 2) to (0, 0). Full turns change nothing,
    // and 270 equals -90.
    const Case cases[] = {
        {0, 5, 3, 0, 0, 4, 0},
        {-360, 5, 3, 0, 0, 4, 0},
        {720, 5, 3, 0, 0, 4, 0},
        // A left turn: the old right column is the new top row.
        {-90, 3, 5, 4, 0, 4, 2},
        {270, 3, 5, 4, 0, 4, 2},
        {-180, 5, 3, 4, 2, 0, 2},
        {90, 3, 5, 0, 2, 0, 0},
        {-270, 3, 5, 0, 2, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rotation);
        // The side and place are fillers: the whole turned picture is compared, before any cut.
        const RgbaPixels turned = readRotatedPixels(inputOver(picture, c.rotation, 1, 0, 0));
        ASSERT_EQ(turned.width, c.width);
        ASSERT_EQ(turned.height, c.height);
        EXPECT_EQ(pixelOf(turned, 0, 0), pixelOf(picture, c.topLeftX, c.topLeftY));
        EXPECT_EQ(pixelOf(turned, c.width - 1, 0), pixelOf(picture, c.topRightX, c.topRightY));
        // Against QImage's own exact turn.
        QImage image(picture.data.data(), picture.width, picture.height, picture.width * 4, QImage::Format_RGBA8888);
        // With y pointing down, QTransform turns clockwise for positive degrees, the same sense as
        // the table above.
        const QImage expected = image.transformed(QTransform().rotate(c.rotation));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const QRgb want = expected.pixel(x, y);
                const auto got = pixelOf(turned, x, y);
                ASSERT_EQ(got, (std::array<int, 4>{qRed(want), qGreen(want), qBlue(want), qAlpha(want)}))
                    << x << "," << y;
            }
    }
}

TEST(AvatarCropProcessorTest, ReadsFromTheSpansOwnStart)
{
    const RgbaPixels picture = placeCodedPicture(6, 4);
    // 13 foreign bytes stand before the picture. Code that read from the buffer's start, or relied
    // on pixels being aligned to 4 bytes, would not give the same picture.
    std::vector<std::uint8_t> buffer(13, 0xAB);
    buffer.insert(buffer.end(), picture.data.begin(), picture.data.end());
    const AvatarCropInput input{std::span(buffer).subspan(13), 6, 4, 0, 4, 1, 0};
    EXPECT_EQ(readRotatedPixels(input), picture);
}

TEST(AvatarCropProcessorTest, BoxAveragesOfAWideSquareByHand)
{
    // 1030 to 512, f = 2.0117...: column 0 takes 0..1, column 1 takes 2..3,
    // column 255 takes 512..514 (trunc(512.99) up to trunc(515.0)), the
    // last 1027..1029 (trunc(1027.99) up to 1030); rows alike.
    const int side = 1030;
    RgbaPixels square{side, side, std::vector<std::uint8_t>(std::size_t(side) * side * 4)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t *p = square.data.data() + (std::size_t(y) * side + x) * 4;
            // Columns and rows repeat at different lengths, 251 and 241, so swapped axes do not go
            // unnoticed.
            p[0] = std::uint8_t(x % 251);
            p[1] = std::uint8_t(y % 241);
            p[2] = std::uint8_t((x * 7 + y * 3) % 256);
            p[3] = std::uint8_t(x % 2 == 0 ? 255 : 0);
        }
    const RgbaPixels out = boxAverageSquare(square, 512);
    ASSERT_EQ(out.width, 512);
    ASSERT_EQ(out.height, 512);

    // Works out one output pixel independently from the source block, whose upper bounds are
    // exclusive. Each channel is a plain mean cut to an integer; colours are not weighted by
    // alpha, although every second column is fully transparent.
    auto expectBlock = [&](int i, int j, int x0, int x1, int y0, int y1) {
        std::array<long, 4> sum{};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 4; ++c)
                    sum[c] += square.data[(std::size_t(y) * side + x) * 4 + c];
        const long count = long(x1 - x0) * (y1 - y0);
        std::array<int, 4> want{};
        for (int c = 0; c < 4; ++c)
            want[c] = int(sum[c] / count);
        EXPECT_EQ(pixelOf(out, i, j), want) << i << "," << j;
    };
    expectBlock(0, 0, 0, 2, 0, 2);
    expectBlock(1, 0, 2, 4, 0, 2);
    // Three columns by two rows, six pixels. Columns 512 and 514 are opaque and 513 is not, so
    // alpha is 4 * 255 / 6 = 170.
    expectBlock(255, 1, 512, 515, 2, 4);
    expectBlock(511, 511, 1027, 1030, 1027, 1030);
    // Alternating alpha over a block of three columns: (255 * 2) / 3 or 255 / 3,
    // truncated.
    EXPECT_EQ(pixelOf(out, 255, 1)[3], 255 * 2 / 3);
}

TEST(AvatarCropProcessorTest, LargeSideGives512AndAPaethPng)
{
    const RgbaPixels picture = placeCodedPicture(1100, 1000);
    // Turned, the picture is 1000 x 1100. The square of 1000 fills its width and leaves out 50
    // rows above and below, so the turn, the cut and the reduction to 512 all take part.
    const QByteArray png = cropAvatar(inputOver(picture, -90, 1000, 0, 50));
    const RgbaPixels decoded = decodePng(png);
    EXPECT_EQ(decoded.width, 512);
    EXPECT_EQ(decoded.height, 512);
    const PngLayout layout = readPngLayout(png);
    EXPECT_EQ(layout.bitDepth, 8);
    // Colour type 6 is RGB with alpha, which has to be kept even for pictures that are fully
    // opaque.
    EXPECT_EQ(layout.colourType, 6);
    ASSERT_EQ(layout.filters.size(), 512u);
    // Filter 4 is Paeth. Each row names its own filter, so all 512 are looked at.
    for (int filter : layout.filters)
        ASSERT_EQ(filter, 4);
    // The reduction of the turned, cut square, pixel for pixel.
    const AvatarCropInput input = inputOver(picture, -90, 1000, 0, 50);
    EXPECT_EQ(decoded, boxAverageSquare(cropSquare(readRotatedPixels(input), input)));
}

TEST(AvatarCropProcessorTest, RefusesWhatIsNotAPicture)
{
    // 4 x 4 pixels need 64 bytes; the case with the first 60 is one pixel short.
    const RgbaPixels picture = placeCodedPicture(4, 4);
    struct Case
    {
        const char *name;
        AvatarCropInput input;
    };
    const Case cases[] = {
        {"no width", {std::span(picture.data), 0, 4, 0, 2, 0, 0}},
        {"fewer bytes than the size", {std::span(picture.data).first(60), 4, 4, 0, 2, 0, 0}},
        {"not a quarter turn", {std::span(picture.data), 4, 4, 45, 2, 0, 0}},
        {"rotation not a number", {std::span(picture.data), 4, 4, std::nan(""), 2, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Bad input has to be reported as this exception type, not as an empty result or another
        // error.
        EXPECT_THROW(cropAvatar(c.input), AvatarCropError);
    }
}

} // namespace
} // namespace movra::features::my
