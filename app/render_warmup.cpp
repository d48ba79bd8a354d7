#include "app/render_warmup.h"

#include "app/startup_probe.h"

#include "platform/engine_host/frame_relay.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJSValue>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextLayout>

#include <atomic>
#include <memory>
#include <vector>

namespace movra::app {

namespace {

Q_LOGGING_CATEGORY(lcWarmup, "movra.app.warmup")

const QUrl kSamples(QStringLiteral("qrc:/qt/qml/Movra/App/qml/RenderWarmup.qml"));

std::vector<QFont> fontsOf(const QObject &samples)
{
    QVariant value = samples.property("fonts");
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    std::vector<QFont> fonts;
    for (const QVariant &font : value.toList())
        if (font.metaType() == QMetaType::fromType<QFont>())
            fonts.push_back(font.value<QFont>());
    return fonts;
}

// Runs `job` on the render thread once the view's next frame is done. That
// frame may be drawn with its expose, which holds the UI thread until the
// frame is swapped, so the job goes behind the frame rather than into it.
// The later frames find it gone until the connection is dropped.
QMetaObject::Connection runAfterNextFrame(QQuickWindow &view, QObject &context, std::function<void()> job)
{
    auto pending = std::make_shared<std::atomic_bool>(true);
    return QObject::connect(
        &view, &QQuickWindow::frameSwapped, &context,
        [pending, job = std::move(job)] {
            if (!pending->exchange(false))
                return;
            // Made here, so it lives on the render thread.
            auto *inbox = new QObject;
            QMetaObject::invokeMethod(
                inbox,
                [inbox, job] {
                    job();
                    inbox->deleteLater();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

// As a text's node does: the font's metrics, and its Latin and Chinese
// faces for a line of text.
void loadFonts(const std::vector<QFont> &fonts)
{
    for (const QFont &font : fonts) {
        QTextLayout layout(QStringLiteral("Movra 单词"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        (void)layout.glyphRuns();
        (void)QFontMetricsF(font).height();
    }
    qCDebug(lcStartup, "render fonts loaded");
}

} // namespace

RenderWarmup::RenderWarmup(QQmlEngine &engine, QQuickWindow &view, QObject *parent)
    : QObject(parent), engine_(engine), view_(&view)
{
}

RenderWarmup::~RenderWarmup()
{
    platform::Clock::stopTimerOn(clock_, guard_);
}

void RenderWarmup::makeSamples()
{
    QQmlComponent component(&engine_, kSamples);
    samples_.reset(qobject_cast<QQuickItem *>(component.create()));
    if (!samples_) {
        qCWarning(lcWarmup, "The render samples cannot be made: %s", qPrintable(component.errorString()));
        return;
    }
    samples_->setVisible(false);
    samples_->setParentItem(view_->contentItem());
    qCDebug(lcStartup, "render samples made");
    fontsAfterFrame_ = runAfterNextFrame(*view_, *this, [fonts = fontsOf(*samples_)] { loadFonts(fonts); });
}

void RenderWarmup::prepare()
{
    if (!ran_ && !samples_ && view_)
        makeSamples();
}

void RenderWarmup::run(std::function<void()> then)
{
    const bool first = !std::exchange(ran_, true);
    const bool drawn = first && view_ && view_->isExposed();
    if (!drawn) {
        disconnect(fontsAfterFrame_);
        samples_.reset();
    } else if (!samples_) {
        makeSamples();
    }
    if (!samples_) {
        if (then)
            then();
        return;
    }
    then_ = std::move(then);
    samples_->setVisible(true);
    relay_ = new platform::FrameRelay(*view_, [this] { finish(); }, this, platform::FrameRelay::Step::Synchronised);
    clock_ = &platform::Clock::instance();
    guard_ = clock_->startTimer(kLongestWait, [this] {
        guard_ = 0;
        finish();
    });
    view_->update();
}

void RenderWarmup::finish()
{
    disconnect(fontsAfterFrame_);
    platform::Clock::stopTimerOn(clock_, std::exchange(guard_, 0));
    // This may run inside the relay's own event.
    if (auto *relay = std::exchange(relay_, nullptr))
        relay->deleteLater();
    if (!samples_)
        return;
    qCDebug(lcStartup, "render samples synchronised");
    // Their nodes go with the next frame, once this one is rendered.
    samples_.reset();
    if (auto then = std::exchange(then_, nullptr))
        then();
}

} // namespace movra::app
