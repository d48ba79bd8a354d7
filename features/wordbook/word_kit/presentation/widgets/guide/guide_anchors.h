#pragma once

#include "features/wordbook/word_kit/presentation/widgets/guide/guide_steps.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <map>

namespace movra::features::wordbook {

// The controls a page's guide highlights, by target: each anchor registers
// its own item. Changes are told once per frame (`changed` after the frame
// in which they happened). UI thread only.
class GuideAnchors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by FirstUseGuide")

public:
    explicit GuideAnchors(QObject *parent = nullptr);

    void registerAnchor(WordbookGuideTarget target, QQuickItem *key);
    // Only when `key` is the one registered for the target: an older anchor
    // never removes a newer one.
    void unregisterAnchor(WordbookGuideTarget target, QQuickItem *key);
    // The item registered for the target, none when it is gone.
    QQuickItem *keyFor(WordbookGuideTarget target) const;
    // The item registered for the target while it is built and shown.
    QQuickItem *builtKeyFor(WordbookGuideTarget target) const;
    // Every target of the kind has a built item.
    bool allBuilt(FirstUseGuideKind kind) const;

    // The QML face: keyFor by target name.
    Q_INVOKABLE QQuickItem *keyNamed(const QString &target) const;

    // Nothing is told any more; the dialog of the guide closes.
    void dispose();
    bool isDisposed() const { return disposed_; }
    // A change is waiting for the end of the frame.
    bool isScheduled() const { return scheduled_; }
    // Asks for a notification after the frame (anchors shown or hidden).
    void scheduleNotification();

signals:
    void changed();
    void disposed();

private:
    std::map<WordbookGuideTarget, QPointer<QQuickItem>> keys_;
    bool scheduled_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
