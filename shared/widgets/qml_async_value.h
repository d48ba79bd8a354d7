#pragma once

#include "platform/state/async_value.h"

#include <QMetaType>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <utility>

namespace movra::shared {

// The failure of an AsyncValue as QML reads it: a map with "message" (the
// user-facing text), "detail" (the exception's what(), for develop builds),
// "networkNotified" (the network layer has already toasted it) and "key"
// (the same for every copy of one failure, so a view can tell a new failure
// from the one it shows).
QVariantMap asyncFailure(const std::exception_ptr &error);

// An AsyncValue<T> for views, with the value converted to a QVariant:
// AsyncContent and the pages bind it.
//
//   Q_PROPERTY(movra::shared::QmlAsyncValue words READ words NOTIFY changed)
//   QmlAsyncValue words() const { return QmlAsyncValue::from(state_, wordsToVariant); }
class QmlAsyncValue
{
    Q_GADGET
    QML_VALUE_TYPE(asyncValue)
    Q_PROPERTY(bool isLoading MEMBER isLoading)
    Q_PROPERTY(bool hasValue MEMBER hasValue)
    Q_PROPERTY(bool hasError MEMBER hasError)
    Q_PROPERTY(bool isRefreshing MEMBER isRefreshing)
    Q_PROPERTY(bool isReloading MEMBER isReloading)
    Q_PROPERTY(QVariant value MEMBER value)
    // asyncFailure of the error; an empty map without one.
    Q_PROPERTY(QVariantMap error MEMBER error)

public:
    bool isLoading = true;
    bool hasValue = false;
    bool hasError = false;
    bool isRefreshing = false;
    bool isReloading = false;
    QVariant value;
    QVariantMap error;

    template<typename T, typename ToVariant>
    static QmlAsyncValue from(const platform::AsyncValue<T> &async, ToVariant &&toVariant)
    {
        QmlAsyncValue v;
        v.isLoading = async.isLoading();
        v.hasValue = async.hasValue();
        v.hasError = async.hasError();
        v.isRefreshing = async.isRefreshing();
        v.isReloading = async.isReloading();
        if (const T *value = async.valueOrNull())
            v.value = std::forward<ToVariant>(toVariant)(*value);
        if (async.hasError())
            v.error = asyncFailure(async.error());
        return v;
    }

    friend bool operator==(const QmlAsyncValue &, const QmlAsyncValue &) = default;
};

} // namespace movra::shared

