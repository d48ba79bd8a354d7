#pragma once

#include "platform/router/page_fill.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace movra::router {

// An audio playback scope over its child items: sound may play inside it
// only while it and every enclosing scope are active. The audio engine asks
// the scope nearest to a page's item (nearest()) before it plays.
class PlaybackScopeItem : public platform::PageFill
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base type")
    Q_PROPERTY(bool effectiveActive READ effectiveActive NOTIFY effectiveActiveChanged)
    Q_PROPERTY(bool background READ isBackground CONSTANT)

public:
    explicit PlaybackScopeItem(QQuickItem *parent = nullptr);

    bool effectiveActive() const { return effectiveActive_; }
    // Registered as a background scope: its sound may go on while the
    // application is in the background.
    virtual bool isBackground() const { return false; }
    PlaybackScopeItem *parentScope() const { return parentScope_; }

    // The scope that encloses `item` (the item itself when it is one).
    static PlaybackScopeItem *nearest(QQuickItem *item);

signals:
    void effectiveActiveChanged();

protected:
    // This scope's own activity.
    virtual bool ownActive() const { return true; }
    void update();
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void componentComplete() override;

private:
    void findParentScope();

    QPointer<PlaybackScopeItem> parentScope_;
    QMetaObject::Connection parentConnection_;
    bool effectiveActive_ = true;
};

} // namespace movra::router
