#pragma once

// A Qt Quick window that tests drive as a pupil would: items are found by
// object name (the top-most first, so a dialog before the page below it),
// tapped at their centre, typed into; the dialog layer sits above the pages
// as in the root view; screenshots go to a folder when the platform draws.
// Input is delivered at once and never followed by a fixed pause: what it
// starts is waited for (waitFor, runUntil) with a limit.

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QQuickItem;

namespace movra::test {

// The window sizes every page is looked at in: phone, tablet portrait and
// tablet landscape.
struct SceneWindowSize
{
    const char *name;
    QSize size;
};
inline constexpr SceneWindowSize kSceneWindowSizes[] = {
    {"phone", {400, 800}},
    {"tablet-portrait", {800, 1280}},
    {"tablet-landscape", {1280, 720}},
};

// Waits until `window` has drawn a frame (its items polished and laid out),
// at most `timeoutMs`; false when it drew none (not exposed, or too slow).
bool waitForFrame(QQuickWindow &window, int timeoutMs = 5000);

class QuickScene
{
public:
    QuickScene();
    ~QuickScene();

    // Puts the application's dialog layer above everything in the window.
    void attachDialogLayer();
    // Resizes the window and applies the layout mode and design sizes of
    // that size, as the root view does.
    void resize(QSize size);
    bool waitForFrame(int timeoutMs = 5000) { return test::waitForFrame(window, timeoutMs); }
    // Delivers what is pending in the event loop, without waiting.
    static void spinFrame();

    QQuickItem *find(const QString &name) const;
    // Every visible item of that name, in tree order (a list's rows top
    // to bottom).
    std::vector<QQuickItem *> findAll(const QString &name) const;
    bool waitFor(const QString &name, int timeoutMs = 5000) const;
    bool waitGone(const QString &name, int timeoutMs = 5000) const;
    // Taps the centre of the named item once the window has laid it out
    // and its page or dialog has arrived (until then presses are dropped);
    // fails the test when it is absent or its page never arrives.
    void tap(const QString &name);
    // Waits until `done` holds or the visible item of that name at
    // `position` (findAll's order) is there, enabled, with its page or
    // dialog arrived, taps it once, and waits for `done`; at most
    // `timeoutMs` in all.
    bool tapUntil(const QString &name, std::size_t position, const std::function<bool()> &done,
                  int timeoutMs = 15'000);
    // Taps the named field and types `text` (Latin characters).
    void type(const QString &field, const QString &text);
    // The item's "text" property, empty when it is absent.
    QString textOf(const QString &name) const;
    // An item made from the QML text `qml` with `properties`, laid over the
    // whole window and following its size; null (and a failed test) when
    // it does not build.
    std::unique_ptr<QQuickItem> fillWith(const QByteArray &qml, const QVariantMap &properties = {});
    // Saves the window as <folder>/<name>.png once its pages and dialogs
    // have arrived; nothing when it cannot draw.
    void screenshot(const QString &folder, const QString &name);
    // Saves <folder>/<name>-<size name>.png at each of kSceneWindowSizes,
    // after `settle` (pictures still loading), then goes back to the phone
    // size; false when a size drew no frame.
    bool screenshotEverySize(const QString &folder, const QString &name, const std::function<void()> &settle = {});

    QQmlEngine engine;
    QQuickWindow window;

private:
    // What `lookUp` finds once its page or dialog has arrived, at most 10 s;
    // null when it found nothing that arrived.
    QQuickItem *atRest(const std::function<QQuickItem *()> &lookUp) const;
    void tapAt(QQuickItem *item);

    std::unique_ptr<QQuickItem> dialogLayer_;
};

} // namespace movra::test
