#pragma once

// What the list and the word-study scopes share: a value an item holds for
// the items inside it, found by walking up the item tree from any item
// below. A holder writes `session`; every item below reads `scopeSession`,
// which follows the nearest holder and notifies only when that holder's
// object is a different one.

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QQuickItem;

namespace movra::features::wordbook {

class ItemScopeAttached : public QObject
{
    Q_OBJECT
    // Set on the holder.
    Q_PROPERTY(QObject *session READ heldSession WRITE setHeldSession NOTIFY heldSessionChanged)
    // The nearest holder's object at or above this item; null without one.
    Q_PROPERTY(QObject *scopeSession READ scopeSession NOTIFY scopeSessionChanged)
    Q_PROPERTY(bool inScope READ inScope NOTIFY scopeSessionChanged)

public:
    ~ItemScopeAttached() override;

    QObject *heldSession() const { return held_; }
    void setHeldSession(QObject *session);
    bool holds() const { return holds_; }

    QObject *scopeSession();
    bool inScope();

signals:
    void heldSessionChanged();
    void scopeSessionChanged();

protected:
    explicit ItemScopeAttached(QObject *attachee);
    // The attached object of the same kind on `object`, made when `create`.
    virtual ItemScopeAttached *sameKindOn(QObject *object, bool create) const = 0;
    // Called when QML reads a scope that is missing.
    void reportMissing(const char *kind);

private:
    ItemScopeAttached *findHolder() const;
    void resolve(bool notify = true);
    void watchParent();

    QPointer<QObject> attachee_;
    QPointer<QObject> held_;
    bool holds_ = false;
    QPointer<ItemScopeAttached> holder_;
    QPointer<QObject> seen_;
    bool resolved_ = false;
    QMetaObject::Connection holderConnection_;
    QMetaObject::Connection parentConnection_;
};

} // namespace movra::features::wordbook
