// An application library for the end-to-end test of movra. It shows a
// magenta page and writes what it sees into the report file named by
// --report=<file>: its arguments, whether the first frame was drawn while
// the window was hidden, where the window appeared, screenshots of the
// splash and of the page, and the splash channel's answers. Then it closes
// the window. --resize=<w>x<h> resizes the window before the splash shot.
// Every step waits for what it needs to have happened, never for a time:
// the splash shot for the splash to have painted itself at the window's
// size, the page shot for the page to fill the window.

#include "platform/channels/method_channel.h"
#include "platform/engine_host/engine_host.h"
#include "tests/runner/end_to_end/magenta_share.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPaintDeviceWindow>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#ifdef MOVRA_TEST_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <atomic>
#include <functional>
#include <memory>

using namespace movra::platform;

namespace {

struct Probe
{
    QFile report;
    QString shots;
    QSize resize;
    QPointer<QWindow> top;
    QPointer<QQuickWindow> view;
    std::unique_ptr<MethodChannel> splash;
    std::atomic<bool> rendered{false};

    void log(const QString &line)
    {
        report.write(line.toUtf8() + '\n');
        report.flush();
    }

    // The window's geometry as the X server has it, in device pixels.
    QString nativeGeometry() const
    {
#ifdef MOVRA_TEST_HAVE_XCB
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && top) {
            xcb_connection_t *c = x11->connection();
            const auto id = static_cast<xcb_window_t>(top->winId());
            xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
            QString text;
            if (g) {
                xcb_translate_coordinates_reply_t *t =
                    xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, g->root, 0, 0), nullptr);
                if (t)
                    text = QStringLiteral("%1 %2 %3 %4").arg(t->dst_x).arg(t->dst_y).arg(g->width).arg(g->height);
                free(t);
            }
            free(g);
            return text;
        }
#endif
        return QStringLiteral("unknown");
    }

    void shoot(const QString &name)
    {
        const QImage image = top->screen()->grabWindow(top->winId()).toImage();
        image.save(shots + u'/' + name + QStringLiteral(".png"));
        log(QStringLiteral("shot %1 %2x%3").arg(name).arg(image.width()).arg(image.height()));
    }

    // The splash: the child of the top window that is not the engine view.
    QWindow *splashWindow() const
    {
        for (QWindow *child : top->findChildren<QWindow *>(Qt::FindDirectChildrenOnly))
            if (child != view)
                return child;
        return nullptr;
    }

    void afterFirstFrame()
    {
        log(QStringLiteral("first-frame"));
        const QSize size = resize.isValid() ? resize : top->size();
        if (resize.isValid())
            top->resize(resize);
        QWindow *window = splashWindow();
        if (!window) {
            log(QStringLiteral("no splash"));
            top->close();
            return;
        }
        new SplashPaintWatch(window, size, [this] { splashShotThenDismiss(); });
    }

    void splashShotThenDismiss()
    {
        shoot(QStringLiteral("splash"));
        splash->invoke("bogus", nullptr, [this](MethodResponse r) {
            log(QStringLiteral("bogus %1").arg(r.isNotImplemented() ? "not-implemented" : "answered"));
        });
        splash->invoke(kSplashDismissMethod, nullptr, [this](MethodResponse r) {
            log(QStringLiteral("dismiss %1 %2")
                    .arg(r.isSuccess() ? "success" : "failure", QString::fromStdString(r.value().dump())));
            waitForThePage();
        });
    }

    // Grabs the window until the page fills it (or the limit passes).
    void waitForThePage()
    {
        auto *poll = new QTimer(top);
        auto limit = std::make_shared<QElapsedTimer>();
        limit->start();
        QObject::connect(poll, &QTimer::timeout, top, [this, poll, limit] {
            const QImage image = top->screen()->grabWindow(top->winId()).toImage();
            if (movra::runner::e2e::magentaShare(image) < 0.99 && !limit->hasExpired(kLimitMs))
                return;
            poll->deleteLater();
            shoot(QStringLiteral("app"));
            log(QStringLiteral("closing"));
            top->close();
        });
        poll->start(20);
    }

    static constexpr qint64 kLimitMs = 20000;

    // Calls `painted` once the splash window has painted itself at `size`:
    // when it has that size, it is made dirty, and it paints while it
    // handles the next expose or update request. After the limit it calls
    // `painted` anyway (the test's comparison then fails).
    class SplashPaintWatch : public QObject
    {
    public:
        SplashPaintWatch(QWindow *window, QSize size, std::function<void()> painted)
            // Not the window's child: the callback may close the splash.
            : QObject(window->parent()), window_(window), size_(size), painted_(std::move(painted))
        {
            window->installEventFilter(this);
            QTimer::singleShot(kLimitMs, this, [this] { finish(); });
            dirtyAtSize();
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (!window_)
                return false;
            switch (event->type()) {
            case QEvent::Resize:
                QTimer::singleShot(0, this, [this] { dirtyAtSize(); });
                break;
            case QEvent::Expose:
            case QEvent::UpdateRequest:
                // The window paints right after this filter.
                if (dirty_)
                    QTimer::singleShot(0, this, [this] {
                        if (window_ && window_->isExposed() && window_->size() == size_)
                            finish();
                    });
                break;
            default:
                break;
            }
            return false;
        }

    private:
        void dirtyAtSize()
        {
            if (dirty_ || !window_ || window_->size() != size_)
                return;
            dirty_ = true;
            if (auto *paintable = qobject_cast<QPaintDeviceWindow *>(window_))
                paintable->update();
        }

        void finish()
        {
            if (done_)
                return;
            done_ = true;
            if (window_)
                window_->removeEventFilter(this);
            painted_();
            deleteLater();
        }

        QPointer<QWindow> window_;
        QSize size_;
        std::function<void()> painted_;
        bool dirty_ = false;
        bool done_ = false;
    };
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool movra_app_main(EngineHost *host)
{
    auto *probe = new Probe; // lives as long as the process
    for (const std::string &argument : host->arguments()) {
        const QString text = QString::fromStdString(argument);
        if (text.startsWith(QLatin1String("--report=")))
            probe->report.setFileName(text.mid(9));
        else if (text.startsWith(QLatin1String("--shots=")))
            probe->shots = text.mid(8);
        else if (text.startsWith(QLatin1String("--resize="))) {
            const QStringList parts = text.mid(9).split(u'x');
            probe->resize = QSize(parts.value(0).toInt(), parts.value(1).toInt());
        }
    }
    if (!probe->report.open(QIODevice::WriteOnly))
        return false;
    for (const std::string &argument : host->arguments())
        probe->log(QStringLiteral("arg ") + QString::fromStdString(argument));

    QQmlComponent component(&host->engine());
    component.setData("import QtQuick\nRectangle { anchors.fill: parent; color: '#ff00ff' }\n", QUrl());
    auto *page = qobject_cast<QQuickItem *>(component.create());
    if (!page)
        return false;
    page->setParent(host->view().contentItem());
    page->setParentItem(host->view().contentItem());

    probe->top = host->view().parent();
    probe->view = &host->view();
    probe->splash = std::make_unique<MethodChannel>(host->messenger(), kSplashChannel);
    QObject::connect(&host->view(), &QQuickWindow::afterRendering, &host->view(), [probe] {
        if (!probe->rendered.exchange(true))
            probe->log(QStringLiteral("first-render visible=%1").arg(probe->top->isVisible() ? 1 : 0));
    }, Qt::DirectConnection);
    QObject::connect(probe->top, &QWindow::visibleChanged, probe->top, [probe](bool visible) {
        if (!visible)
            return;
        const QRect g = probe->top->geometry();
        probe->log(QStringLiteral("shown %1 %2 %3 %4 dpr=%5 native=%6")
                       .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                       .arg(probe->top->devicePixelRatio()).arg(probe->nativeGeometry()));
    });
    host->whenFirstFrameDrawn([probe] { probe->afterFirstFrame(); });
    return true;
}
