/*
 * Checks imageDecodeSize with a table of widget sides, layout limits and pixel ratios, each row
 * paired with the QSize it should give. No row expects more than one non-zero axis: the chosen
 * logical side times the ratio, with 0 for the axis that follows the picture's own proportions.
 */
#include "vanto_image/src/cache/image_decode_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace movra::vanto_image {
namespace {

// Stands for a side that was not given. It differs from 0: an open width may take the layout's
// width, while a width of 0 passes the choice on to the height.
constexpr double kOpen = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

TEST(ImageDecodeSizeTest, OneAxisTimesTheRatio)
{
    struct Case
    {
        const char *name;
        double width, height, maxWidth, maxHeight, ratio;
        QSize expected;
    };
    const Case cases[] = {
        {"neither side, 300-wide layout, ratio 2", kOpen, kOpen, 300, kUnbounded, 2, QSize(600, 0)},
        {"given width wins over the layout", 150, 80, 300, 400, 2, QSize(300, 0)},
        {"only height, unbounded width", kOpen, 100, kUnbounded, kUnbounded, 3, QSize(0, 300)},
        {"width 0 falls to the height", 0, 50, 300, 400, 2, QSize(0, 100)},
        {"width 0, open height: the layout's height", 0, kOpen, 300, 400, 1.5, QSize(0, 600)},
        {"halves away from zero", 100.25, kOpen, kUnbounded, kUnbounded, 2, QSize(201, 0)},
        {"below a half rounds down", 100.2, kOpen, kUnbounded, kUnbounded, 2, QSize(200, 0)},
        {"nothing bounded: full size", kOpen, kOpen, kUnbounded, kUnbounded, 2, QSize(0, 0)},
        {"negative sides: full size", -5, -5, kUnbounded, kUnbounded, 2, QSize(0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rounding comes after the multiplication: 100.25 * 2 = 200.5 gives 201, and 100.2 * 2 =
        // 200.4 gives 200.
        EXPECT_EQ(imageDecodeSize(c.width, c.height, c.maxWidth, c.maxHeight, c.ratio), c.expected);
    }
}

} // namespace
} // namespace movra::vanto_image
