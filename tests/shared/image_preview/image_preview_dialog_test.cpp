/*
 * Opens the image preview in a test window and checks how it closes and how far it zooms. A small
 * coroutine awaits the dialog and raises a shared flag when it ends, which the tests watch while
 * they send wheel events and clicks.
 */
#include "shared/image_preview/image_preview_dialog.h"

#include "shared/image_preview/image_preview_qml.h"
#include "shared/widgets/app_dialogs.h"
#include "tests/support/arrival.h"
#include "tests/shared/widgets/widget_window.h"
#include "tests/vanto_image/stand_in_pictures.h"

#include <QWheelEvent>

namespace movra::shared {
namespace {

// Takes both arguments by value, because the coroutine can still be suspended after the caller's
// statement has ended. The shared flag stays valid even if a failed test returns early.
QCoro::Task<void> previewUntilClosed(QString url, std::shared_ptr<bool> closed)
{
    co_await ImagePreviewDialog::show(std::move(url));
    *closed = true;
}

class ImagePreviewDialogTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        vanto_image::test::usePrivateImageCacheFolder();
        registerImagePreviewQml(engine);
        test::WidgetWindow::SetUp();
    }
    // Sends one wheel step of 120 units at a scene position, after the content has arrived in the
    // window.
    void wheelUp(QPointF at)
    {
        ASSERT_TRUE(test::waitUntilArrived(window.contentItem()));
        QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &event);
        test::processPending();
    }

    vanto_image::test::StandInPictures standIn;
};

TEST_F(ImagePreviewDialogTest, AnEmptyAddressShowsNothing)
{
    auto closed = std::make_shared<bool>(false);
    previewUntilClosed(QString(), closed);
    // Checked without running the event loop, so show() must finish at once for an empty address.
    EXPECT_TRUE(*closed);
    EXPECT_TRUE(AppDialogs::openItems().isEmpty());
}

TEST_F(ImagePreviewDialogTest, FillsTheWindowZoomsAndAnyTapCloses)
{
    auto closed = std::make_shared<bool>(false);
    previewUntilClosed(standIn.url("photo.jpg"), closed);
    ASSERT_TRUE(test::runUntil([this] { return find("imagePreviewDialog") != nullptr; }));
    QQuickItem *preview = find("imagePreviewDialog");
    EXPECT_EQ(preview->size(), window.contentItem()->size());
    QQuickItem *picture = find("imagePreviewPicture");
    ASSERT_TRUE(test::runUntil([&] { return picture->property("image").value<QObject *>()->property("status") == 1; }));

    const QPointF centre = preview->mapToScene(QPointF(preview->width() / 2, preview->height() / 2));
    wheelUp(centre);
    EXPECT_GT(preview->property("zoom").toDouble(), 1.0);
    // Many more steps than needed push against the upper limit, which must hold the zoom at 4 or
    // less.
    for (int i = 0; i < 20; ++i)
        wheelUp(centre);
    EXPECT_LE(preview->property("zoom").toDouble(), 4.0);
    EXPECT_FALSE(*closed);

    clickAt(centre); // on the picture itself
    EXPECT_TRUE(test::runUntil([&] { return *closed; }));
    // The item may outlive the end of the awaited task for a moment, so its removal is waited for
    // separately.
    EXPECT_TRUE(test::runUntil([this] { return find("imagePreviewDialog") == nullptr; }));
}

} // namespace
} // namespace movra::shared
