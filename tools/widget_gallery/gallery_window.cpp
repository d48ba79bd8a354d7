#include "tools/widget_gallery/gallery_window.h"

#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tools/widget_gallery/sentences_gallery_setup.h"
#include "tools/widget_gallery/keyboard_gallery_setup.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QQuickItemGrabResult>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>

namespace movra::tools {

GalleryWindow::GalleryWindow(QSize size, QString screenshotFile)
    : size_(size), screenshotFile_(std::move(screenshotFile))
{
}

void GalleryWindow::configureSizing()
{
    const QSizeF size = view_.size();
    if (size.isEmpty())
        return;
    core::syncWindowLayout(size);
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
}

bool GalleryWindow::show()
{
    view_.resize(size_);
    configureSizing();
    connect(&view_, &QWindow::widthChanged, this, &GalleryWindow::configureSizing);
    connect(&view_, &QWindow::heightChanged, this, &GalleryWindow::configureSizing);
    shared::registerSharedWidgetsQml(*view_.engine());
    installSentencesGallery(*view_.engine());
    installKeyboardGallery(*view_.engine());
    view_.setResizeMode(QQuickView::SizeRootObjectToView);
    view_.setColor(Qt::white);
    view_.setSource(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    if (view_.status() != QQuickView::Ready) {
        for (const QQmlError &error : view_.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return false;
    }
    view_.setTitle(QStringLiteral("movra widget gallery %1x%2").arg(size_.width()).arg(size_.height()));
    if (!screenshotFile_.isEmpty())
        connect(&view_, &QQuickWindow::frameSwapped, this, &GalleryWindow::saveScreenshot, Qt::QueuedConnection);
    view_.show();
    return true;
}

void GalleryWindow::saveScreenshot()
{
    // Pictures decode and painted items draw over the first frames.
    QQuickItem *root = view_.rootObject();
    if (--framesToWait_ > 0 || (root && !root->property("settled").toBool())) {
        view_.update();
        return;
    }
    disconnect(&view_, &QQuickWindow::frameSwapped, this, &GalleryWindow::saveScreenshot);
    if (!view_.grabWindow().save(screenshotFile_)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(screenshotFile_));
        QCoreApplication::exit(1);
        return;
    }
    // The whole page beside it: <file>-page.png.
    auto *page = root ? root->property("page").value<QQuickItem *>() : nullptr;
    const QSharedPointer<QQuickItemGrabResult> grab = page ? page->grabToImage() : nullptr;
    if (!grab) {
        QCoreApplication::exit(0);
        return;
    }
    const QFileInfo file(screenshotFile_);
    const QString pageFile = file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("-page.png");
    connect(grab.data(), &QQuickItemGrabResult::ready, this, [grab, pageFile] {
        const bool saved = grab->image().save(pageFile);
        if (!saved)
            std::fprintf(stderr, "cannot save %s\n", qPrintable(pageFile));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

} // namespace movra::tools
