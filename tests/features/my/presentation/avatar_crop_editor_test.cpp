// The crop editor without a window: where the frame stands, the crop
// rectangle it reports through zoom, pan and turns, and the decoding of a
// photo past the reader's allocation limit.

#include "features/my/presentation/avatar_crop_editor.h"

#include "features/my/presentation/avatar_crop_processor.h"

#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::my {
namespace {

QImage editorPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(QColor(40, 120, 200));
    return image;
}

::testing::AssertionResult nearRect(const QRectF &a, const QRectF &b)
{
    const bool near = std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6 && std::abs(a.width() - b.width()) < 1e-6
           && std::abs(a.height() - b.height()) < 1e-6;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.x() << "," << a.y() << " " << a.width() << "x" << a.height();
}

TEST(AvatarCropEditorTest, FrameStandsInTheFreeSpace)
{
    struct Case
    {
        QSizeF item;
        qreal top, bottom;
        QRectF frame;
    };
    const Case cases[] = {
        // 400 x 800: the width decides, centred in 20..732 vertically.
        {{400, 800}, 0, 0, {20, 196, 360, 360}},
        // 1280 x 720: the height 720 - 40 - 48 decides.
        {{1280, 720}, 0, 0, {324, 20, 632, 632}},
        // Insets move and shrink the free space.
        {{1280, 720}, 30, 10, {344, 50, 592, 592}},
    };
    for (const Case &c : cases) {
        AvatarCropEditor editor;
        editor.setSize(c.item);
        editor.setTopInset(c.top);
        editor.setBottomInset(c.bottom);
        EXPECT_TRUE(nearRect(editor.frameRect(), c.frame)) << c.item.width() << "x" << c.item.height();
    }
}

TEST(AvatarCropEditorTest, CropRectFollowsZoomPanAndTurns)
{
    AvatarCropEditor editor;
    editor.setSize({400, 800});
    EXPECT_TRUE(editor.cropRect().isEmpty()) << "nothing before a photo";
    editor.setPicture(editorPhoto(600, 400));
    const QPointF centre = editor.frameRect().center();
    // Zoom 1: the height fills the frame.
    EXPECT_TRUE(nearRect(editor.cropRect(), {100, 0, 400, 400}));
    // Twice about the centre: a square of 200 in the middle.
    editor.zoomAt(2, centre.x(), centre.y());
    EXPECT_TRUE(nearRect(editor.cropRect(), {200, 100, 200, 200}));
    // A pan far to the right stops at the photo's left edge.
    editor.panBy(5000, 0);
    EXPECT_TRUE(nearRect(editor.cropRect(), {0, 100, 200, 200}));
    // Zoom stops at 8, and never goes below 1.
    editor.zoomAt(100, centre.x(), centre.y());
    EXPECT_EQ(editor.zoom(), AvatarCropEditor::kMaxZoom);
    EXPECT_NEAR(editor.cropRect().width(), 50, 1e-6);
    editor.zoomAt(0.001, centre.x(), centre.y());
    EXPECT_EQ(editor.zoom(), 1);
    EXPECT_TRUE(nearRect(editor.cropRect(), {0, 0, 400, 400})) << "still against the left edge";
    // A left turn (the turned photo is 400 x 600) takes the left edge to
    // the bottom.
    editor.rotateLeft();
    EXPECT_EQ(editor.rotationDegrees(), -90);
    EXPECT_TRUE(nearRect(editor.cropRect(), {0, 200, 400, 400}));
    editor.reset();
    editor.rotateLeft();
    EXPECT_TRUE(nearRect(editor.cropRect(), {0, 100, 400, 400}));
    for (int i = 0; i < 3; ++i)
        editor.rotateLeft();
    EXPECT_EQ(editor.rotationDegrees(), -360);
    editor.reset();
    EXPECT_EQ(editor.rotationDegrees(), 0);
    EXPECT_EQ(editor.zoom(), 1);
}

TEST(AvatarCropEditorTest, AnyCropTheEditorReportsCutsInsideThePhoto)
{
    AvatarCropEditor editor;
    editor.setSize({1280, 720});
    editor.setPicture(editorPhoto(301, 203));
    const QPointF corner = editor.frameRect().topLeft();
    editor.zoomAt(3.3, corner.x(), corner.y());
    editor.rotateLeft();
    editor.panBy(-77.7, 1234);
    const QRectF crop = editor.cropRect();
    const QImage &picture = editor.picture();
    const AvatarCropInput input{std::span(picture.constBits(), std::size_t(picture.sizeInBytes())),
                                picture.width(), picture.height(), editor.rotationDegrees(),
                                std::min(crop.width(), crop.height()), crop.x(), crop.y()};
    const RgbaPixels turned = readRotatedPixels(input);
    EXPECT_GE(crop.left(), -1e-6);
    EXPECT_GE(crop.top(), -1e-6);
    EXPECT_LE(crop.right(), turned.width + 1e-6);
    EXPECT_LE(crop.bottom(), turned.height + 1e-6);
    EXPECT_EQ(cropSquare(turned, input).width, qRound(crop.width()));
}

TEST(AvatarCropEditorTest, ACornerDraggedFramesLessAndTheRecentringKeepsIt)
{
    AvatarCropEditor editor;
    editor.setSize({400, 800});
    editor.setPicture(editorPhoto(600, 400));
    const QRectF full = editor.frameRect();
    // Away from every corner: no grab (a pan).
    EXPECT_FALSE(editor.beginFrameDrag(full.center().x(), full.center().y()));
    EXPECT_FALSE(editor.beginFrameDrag(full.left() + 21, full.top()));
    // Within 20 of the top left; dragged in by 90 and 120: the lesser move
    // makes the side (270 on screen, 300 of the photo's pixels).
    ASSERT_TRUE(editor.beginFrameDrag(full.left() + 12, full.top() + 12));
    editor.dragFrameTo(full.left() + 120, full.top() + 90);
    EXPECT_TRUE(nearRect(editor.cropRect(), {200, 100, 300, 300})) << "the bottom right corner stays";
    // Out past the full frame: held at the full frame.
    editor.dragFrameTo(full.left() - 300, full.top() - 300);
    EXPECT_TRUE(nearRect(editor.cropRect(), {100, 0, 400, 400}));
    // Far in: held at the least side.
    editor.dragFrameTo(full.right(), full.bottom());
    EXPECT_NEAR(editor.cropRect().width(), AvatarCropEditor::kMinFrameSide * 400 / 360, 1e-6);
    editor.dragFrameTo(full.left() + 90, full.top() + 90);
    const QRectF framed = editor.cropRect();
    editor.endFrameDrag();
    EXPECT_TRUE(editor.isRecentrePending());
    // Back in place, the same part of the photo framed, now zoomed.
    editor.recentreNow();
    EXPECT_FALSE(editor.isRecentrePending());
    EXPECT_TRUE(nearRect(editor.cropRect(), framed));
    EXPECT_NEAR(editor.zoom(), 400.0 / 300.0, 1e-6);
    const QImage &picture = editor.picture();
    EXPECT_EQ(picture.size(), QSize(600, 400));
}

TEST(AvatarCropEditorTest, APhotoPastTheAllocationLimitOpensSmaller)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(editorPhoto(1000, 800).save(path));
    const QString notAPicture = folder.filePath(QStringLiteral("notes.jpg"));
    {
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text");
    }
    const int before = QImageReader::allocationLimit();
    // 1 MB: the 3.2 MB of pixels would be refused by the reader itself.
    QImageReader::setAllocationLimit(1);
    QImageReader refusing(path);
    EXPECT_TRUE(refusing.read().isNull());
    const QImage decoded = decodeAvatarPhoto(path);
    const QImage none = decodeAvatarPhoto(notAPicture);
    QImageReader::setAllocationLimit(before);

    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.format(), QImage::Format_RGBA8888);
    EXPECT_LE(qint64(decoded.width()) * decoded.height() * 4, 1024 * 1024);
    EXPECT_NEAR(double(decoded.width()) / decoded.height(), 1.25, 0.01);
    EXPECT_TRUE(none.isNull());
    // Inside the limit the photo keeps its size.
    EXPECT_EQ(decodeAvatarPhoto(path).size(), QSize(1000, 800));
}

} // namespace
} // namespace movra::features::my
