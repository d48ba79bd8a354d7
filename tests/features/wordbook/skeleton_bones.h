#pragma once

// Checks of a page's loading skeleton in a window test: where its bones
// stand while the load is held, against where the content stands once it
// came, and that a press on a bone ends at the skeleton.

#include "tests/support/quick_scene.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QRectF>
#include <QTest>

#include <vector>

namespace movra::features::wordbook::test {

// A bone of the skeleton and the content item that takes its place: the
// same rectangle, or with `sameColumn` the same x, width and height (its
// height above follows the loaded texts).
struct SkeletonBone
{
    const char *bone;
    const char *content;
    bool sameColumn = false;
};

inline QRectF sceneRectOf(const QQuickItem *item)
{
    return QRectF(item->mapToScene(QPointF()), item->size());
}

// The scene rectangles of the bones now; an empty one, and a failure, for a
// bone that is not there.
inline std::vector<QRectF> boneRects(const movra::test::QuickScene &scene, const std::vector<SkeletonBone> &bones)
{
    std::vector<QRectF> rects;
    for (const SkeletonBone &bone : bones) {
        const QQuickItem *item = scene.find(QString::fromLatin1(bone.bone));
        EXPECT_TRUE(item && item->isVisible()) << "no bone " << bone.bone;
        rects.push_back(item ? sceneRectOf(item) : QRectF());
    }
    return rects;
}

// Expects each content item where its bone stood, to a pixel.
inline void expectContentOnBones(const movra::test::QuickScene &scene, const std::vector<SkeletonBone> &bones,
                                 const std::vector<QRectF> &rects)
{
    for (std::size_t i = 0; i < bones.size() && i < rects.size(); ++i) {
        SCOPED_TRACE(bones[i].content);
        const QQuickItem *item = scene.find(QString::fromLatin1(bones[i].content));
        ASSERT_TRUE(item && item->isVisible());
        const QRectF shown = sceneRectOf(item);
        EXPECT_NEAR(shown.x(), rects[i].x(), 1.0);
        if (!bones[i].sameColumn) {
            EXPECT_NEAR(shown.y(), rects[i].y(), 1.0);
        }
        EXPECT_NEAR(shown.width(), rects[i].width(), 1.0);
        EXPECT_NEAR(shown.height(), rects[i].height(), 1.0);
    }
}

// Expects every bone to take no input (it or a parent is disabled).
inline void expectBonesTakeNoInput(const movra::test::QuickScene &scene, const std::vector<SkeletonBone> &bones)
{
    for (const SkeletonBone &bone : bones) {
        const QQuickItem *item = scene.find(QString::fromLatin1(bone.bone));
        EXPECT_TRUE(item && !item->isEnabled()) << bone.bone << " takes input";
    }
}

// Presses at the centre of each bone: the press ends at `stop`, the
// skeleton's own touch area, and nothing under it sees it.
inline void expectPressesEndAt(QQuickWindow &window, const QQuickItem *stop, const std::vector<QRectF> &rects)
{
    ASSERT_TRUE(stop);
    for (const QRectF &rect : rects) {
        const QPoint at = rect.center().toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        EXPECT_TRUE(stop->property("pressed").toBool()) << "at " << at.x() << "," << at.y();
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
    }
}

} // namespace movra::features::wordbook::test
