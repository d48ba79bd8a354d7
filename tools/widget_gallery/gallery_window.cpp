/*
 * Hosts the gallery page in a QQuickView and, when a screenshot file is given, carries the run
 * through to an exit code. show() sets the sizing, registers QML types and context properties,
 * then loads the page. After that frameSwapped drives saveScreenshot(), which waits for the page
 * to settle, types the text once, waits again, saves the window and then the whole page. Without a
 * screenshot file none of these later steps run, typing included.
 */
#include "tools/widget_gallery/gallery_window.h"

#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tools/widget_gallery/sentences_gallery_setup.h"
#include "tools/widget_gallery/keyboard_gallery_setup.h"
#include "tools/widget_gallery/video_gallery_setup.h"
#include "tools/widget_gallery/word_list_gallery_setup.h"
#include "tools/widget_gallery/word_learning_bars_gallery_setup.h"
#include "tools/widget_gallery/word_learning_write_gallery_setup.h"
#include "tools/widget_gallery/word_learning_study_gallery_setup.h"
#include "tools/widget_gallery/word_learning_learn_gallery_setup.h"
#include "tools/widget_gallery/reading_lesson_gallery_setup.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QQmlContext>
#include <QQuickItemGrabResult>
#include <QQuickItem>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace movra::tools {

namespace {

// A press and a release per character, as the keyboard sends them.
void typeIntoWindow(QWindow &window, const QString &text)
{
    for (const QChar character : text) {
        // Qt's key codes for Latin letters are those of the capitals, so "a" is sent as key 65,
        // Qt::Key_A, with "a" as its text. Characters outside ASCII go as Key_unknown and are
        // carried by the text alone.
        const QChar upper = character.toUpper();
        const int key = upper.unicode() < 128 && upper.isPrint() ? int(upper.unicode()) : int(Qt::Key_unknown);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(character));
            QGuiApplication::sendEvent(&window, &event);
        }
    }
}

} // namespace

GalleryWindow::GalleryWindow(QSize size, Options options) : size_(size), options_(std::move(options))
{
}

void GalleryWindow::configureSizing()
{
    const QSizeF size = view_.size();
    if (size.isEmpty())
        return;
    // Must come first: the next line reads the current layout back to choose the design size.
    core::syncWindowLayout(size);
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
}

bool GalleryWindow::show()
{
    view_.resize(size_);
    // Called directly so that the sizing is set before the page loads; the connections below cover
    // later resizes.
    configureSizing();
    connect(&view_, &QWindow::widthChanged, this, &GalleryWindow::configureSizing);
    connect(&view_, &QWindow::heightChanged, this, &GalleryWindow::configureSizing);
    shared::registerSharedWidgetsQml(*view_.engine());
    installSentencesGallery(*view_.engine());
    installKeyboardGallery(*view_.engine());
    installVideoGallery(*view_.engine());
    installWordListGallery(*view_.engine());
    installWordLearningStudyGallery(*view_.engine());
    installWordLearningBarsGallery(*view_.engine());
    installWordLearningWriteGallery(*view_.engine());
    installWordLearningLearnGallery(*view_.engine());
    installReadingLessonGallery(*view_.engine());
    // Like the installs above, the context properties must be in place before setSource(), since
    // the page's bindings are evaluated while it loads.
    view_.engine()->rootContext()->setContextProperty(QStringLiteral("galleryOnlySection"), options_.section);
    // What the chat section's talking page shows (see qml/ChatGallery.qml).
    view_.engine()->rootContext()->setContextProperty(QStringLiteral("galleryChatState"),
                                                      qEnvironmentVariable("MOVRA_GALLERY_CHAT_STATE"));
    view_.setResizeMode(QQuickView::SizeRootObjectToView);
    view_.setColor(Qt::white);
    view_.setSource(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    // A qrc page loads synchronously, so the status can be judged right away.
    if (view_.status() != QQuickView::Ready) {
        for (const QQmlError &error : view_.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return false;
    }
    view_.setTitle(QStringLiteral("movra widget gallery %1x%2").arg(size_.width()).arg(size_.height()));
    // Queued because frameSwapped may be emitted on the render thread, while grabbing the window
    // belongs to the GUI thread.
    if (!options_.screenshotFile.isEmpty())
        connect(&view_, &QQuickWindow::frameSwapped, this, &GalleryWindow::saveScreenshot, Qt::QueuedConnection);
    view_.show();
    return true;
}

void GalleryWindow::saveScreenshot()
{
    // Pictures decode and painted items draw over the first frames.
    QQuickItem *root = view_.rootObject();
    // From 3 the count goes to 2, 1 and 0, so the third frame is the first to pass. The root's
    // "settled" must be true as well; until then each pass asks for another frame, as without one
    // no frameSwapped might follow.
    if (--framesToWait_ > 0 || (root && !root->property("settled").toBool())) {
        view_.update();
        return;
    }
    if (!options_.typedText.isEmpty()) {
        // Through the window's own key path, to whichever item has the focus.
        view_.requestActivate();
        // The exchange empties typedText, so the next pass skips this branch. Three more frames
        // give the typed text time to be drawn before the picture is taken.
        typeIntoWindow(view_, std::exchange(options_.typedText, QString()));
        framesToWait_ = 3;
        view_.update();
        return;
    }
    // Ends the frame loop, so later frames do not start another save.
    disconnect(&view_, &QQuickWindow::frameSwapped, this, &GalleryWindow::saveScreenshot);
    if (!view_.grabWindow().save(options_.screenshotFile)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(options_.screenshotFile));
        QCoreApplication::exit(1);
        return;
    }
    // The whole page beside it: <file>-page.png.
    auto *page = root ? root->property("page").value<QQuickItem *>() : nullptr;
    // Grabbing an item is asynchronous, unlike grabWindow(). With no page or no grab, the window
    // picture alone counts as success.
    const QSharedPointer<QQuickItemGrabResult> grab = page ? page->grabToImage() : nullptr;
    if (!grab) {
        QCoreApplication::exit(0);
        return;
    }
    const QFileInfo file(options_.screenshotFile);
    const QString pageFile = file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("-page.png");
    // The lambda holds the shared pointer, which keeps the result alive until its image is ready;
    // only then is the exit code known. For "out/shot.png" the page goes to "out/shot-page.png".
    connect(grab.data(), &QQuickItemGrabResult::ready, this, [grab, pageFile] {
        const bool saved = grab->image().save(pageFile);
        if (!saved)
            std::fprintf(stderr, "cannot save %s\n", qPrintable(pageFile));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

} // namespace movra::tools

#include "moc_gallery_window.cpp"
