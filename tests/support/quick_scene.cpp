/*
 * Drives a Qt Quick window for tests: it looks items up in the visible item tree, sends mouse and
 * key events, and saves pictures. Lookups start at the window's content item, so pages and the
 * dialog layer are searched together. Taps wait for a drawn frame and for the target's page or
 * dialog to arrive, because a press before that is lost. Waiting is done by polling conditions
 * through runUntil, which keeps the event loop running.
 */
#include "tests/support/quick_scene.h"

#include "tests/support/arrival.h"
#include "tests/support/test_support.h"

#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>

namespace movra::test {

namespace {

// Depth first: an item is tested before its children, and later siblings before earlier ones. A
// hidden item ends the search of its whole branch, so a match below it is not found.
QQuickItem *findIn(QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    // The newest (top-most) first.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QQuickItem *found = findIn(*it, name))
            return found;
    return nullptr;
}

// Unlike findIn, this walks the children forwards and goes on below a match, so nested items of
// the same name are collected too.
void collectVisibleNamed(QQuickItem *item, const QString &name, std::vector<QQuickItem *> &found)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == name)
        found.push_back(item);
    for (QQuickItem *child : item->childItems())
        collectVisibleNamed(child, name, found);
}

} // namespace

QuickScene::QuickScene() = default;

QuickScene::~QuickScene()
{
    // The layer goes first, while its window and the engine that made it still exist; the final
    // spin handles events left over from closing.
    dialogLayer_.reset();
    window.close();
    spinFrame();
}

void QuickScene::attachDialogLayer()
{
    QQmlComponent layer(&engine);
    layer.setData("import QtQuick\nimport Movra.Shared.Widgets\nDialogLayer { anchors.fill: parent }", {});
    dialogLayer_.reset(qobject_cast<QQuickItem *>(layer.create()));
    ASSERT_TRUE(dialogLayer_) << layer.errorString().toStdString();
    dialogLayer_->setParentItem(window.contentItem());
    waitForFrame();
}

void QuickScene::resize(QSize size)
{
    // The layout mode has to be updated first, since the next line reads it back to choose the
    // design size.
    core::syncWindowLayout(size);
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
    window.resize(size);
    window.contentItem()->setSize(size);
    // A window that is not visible may never report the new size, so only a visible one is waited
    // for.
    if (window.isVisible())
        runUntil([&] { return window.size() == size; });
    waitForFrame();
}

bool waitForFrame(QQuickWindow &window, int timeoutMs)
{
    processPending();
    if (!window.isExposed())
        return false;
    // The render loop may tell from its own thread.
    const auto drawn = std::make_shared<std::atomic_bool>(false);
    // A direct connection sets the flag in the thread that emits the signal, without needing the
    // event loop. The lambda shares ownership of the flag, so it stays valid for a call still
    // running when this function returns.
    const QMetaObject::Connection connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [drawn] { *drawn = true; }, Qt::DirectConnection);
    window.update();
    const bool done = runUntil([&] { return drawn->load(); }, timeoutMs);
    QObject::disconnect(connection);
    processPending();
    return done;
}

void QuickScene::spinFrame()
{
    processPending();
}

QQuickItem *QuickScene::find(const QString &name) const
{
    return findIn(window.contentItem(), name);
}

std::vector<QQuickItem *> QuickScene::findAll(const QString &name) const
{
    std::vector<QQuickItem *> found;
    collectVisibleNamed(window.contentItem(), name, found);
    return found;
}

bool QuickScene::waitFor(const QString &name, int timeoutMs) const
{
    return runUntil([&] { return find(name) != nullptr; }, timeoutMs);
}

bool QuickScene::waitGone(const QString &name, int timeoutMs) const
{
    return runUntil([&] { return find(name) == nullptr; }, timeoutMs);
}

QQuickItem *QuickScene::atRest(const std::function<QQuickItem *()> &lookUp) const
{
    QQuickItem *item = nullptr;
    // The lookup is repeated on each poll, so an item replaced during a page change is not held on
    // to. An item that was found but never arrived gives null.
    const bool found = runUntil(
        [&] {
            item = lookUp();
            return item && !notArrived(item);
        },
        10'000);
    return found ? item : nullptr;
}

void QuickScene::tapAt(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    processPending();
}

void QuickScene::tap(const QString &name)
{
    waitForFrame();
    QQuickItem *item = atRest([&] { return find(name); });
    ASSERT_NE(item, nullptr) << name.toStdString() << " is absent or its page never came to rest";
    // The item may have come to rest just now; one more frame settles its layout before the centre
    // is computed.
    waitForFrame();
    tapAt(item);
}

bool QuickScene::tapUntil(const QString &name, std::size_t position, const std::function<bool()> &done,
                          int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Looked up afresh on each call, because a list may rebuild its rows between polls. Too few
    // matches, a disabled item or one still arriving all count as no target yet.
    const auto target = [&]() -> QQuickItem * {
        const auto items = findAll(name);
        QQuickItem *item = items.size() > position ? items[position] : nullptr;
        return item && item->isEnabled() && !notArrived(item) ? item : nullptr;
    };
    // What is left of the one deadline, never below zero, so the later wait gets only the time
    // that the earlier steps did not use.
    const auto remaining = [&] { return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)); };
    // Again only when the target went away while the window laid it out.
    for (;;) {
        if (!runUntil([&] { return done() || target(); }, remaining()))
            return false;
        if (done())
            return true;
        waitForFrame();
        // The target is fetched again after the frame, as the earlier pointer may be stale. After
        // the tap only `done` is waited for: a second tap could undo the first or act twice.
        if (QQuickItem *item = target()) {
            tapAt(item);
            return runUntil(done, remaining());
        }
    }
}

void QuickScene::type(const QString &field, const QString &text)
{
    tap(field);
    // Each character goes through toLatin1(), which gives 0 for one outside Latin-1, so such text
    // cannot be typed this way.
    for (const QChar ch : text)
        QTest::keyClick(&window, ch.toLatin1());
    processPending();
}

QString QuickScene::textOf(const QString &name) const
{
    QQuickItem *item = find(name);
    return item ? item->property("text").toString() : QString();
}

void QuickScene::screenshot(const QString &folder, const QString &name)
{
    // Pages and dialogs in place, not halfway in.
    waitUntilArrived(window.contentItem());
    waitForFrame();
    const QImage image = window.grabWindow();
    if (image.isNull())
        return;
    QDir().mkpath(folder);
    image.save(folder + u'/' + name + QStringLiteral(".png"));
}

std::unique_ptr<QQuickItem> QuickScene::fillWith(const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QQuickItem> made(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
    if (!made) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    QQuickItem *content = window.contentItem();
    QQuickItem *item = made.get();
    item->setParentItem(content);
    item->setSize(content->size());
    // The item is the context object, so these connections end when the caller destroys it, even
    // though the content item lives on.
    QObject::connect(content, &QQuickItem::widthChanged, item, [item, content] { item->setSize(content->size()); });
    QObject::connect(content, &QQuickItem::heightChanged, item, [item, content] { item->setSize(content->size()); });
    return made;
}

bool QuickScene::screenshotEverySize(const QString &folder, const QString &name, const std::function<void()> &settle)
{
    bool drawn = true;
    for (const SceneWindowSize &size : kSceneWindowSizes) {
        resize(size.size);
        // waitForFrame() stands first so that it runs for each size, even after an earlier one
        // failed; the other way round, && would skip it.
        drawn = waitForFrame() && drawn;
        if (settle)
            settle();
        screenshot(folder, name + u'-' + QString::fromLatin1(size.name));
    }
    resize(kSceneWindowSizes[0].size);
    return waitForFrame() && drawn;
}

} // namespace movra::test
