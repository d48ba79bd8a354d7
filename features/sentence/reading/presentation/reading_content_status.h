#pragma once

// The load status of a listen tab's content and what both listen
// sessions share: QML values read as plain ones and the writer of the
// player's reading settings.

#include "features/sentence/data/models/reading_setting_data.h"


#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

namespace movra::features::sentence {

class ReadingContentStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a listen session")
    Q_PROPERTY(int status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    enum Status { loading, loaded, failed };
    Q_ENUM(Status)

    using QObject::QObject;

    int status() const { return status_; }
    bool isLoaded() const { return status_ == loaded; }
    QString errorText() const { return error_; }

    void setLoading() { set(loading, {}); }
    void setLoaded()
    {
        loadedOnce_ = true;
        set(loaded, {});
    }
    // What AsyncContent reads: a reload keeps the shown content.
    QVariantMap contentView(int count) const
    {
        return {{QStringLiteral("isLoading"), status_ == loading},
                {QStringLiteral("isRefreshing"), status_ == loading && loadedOnce_},
                {QStringLiteral("hasValue"), status_ == loaded || (status_ == loading && loadedOnce_)},
                {QStringLiteral("value"), QVariantMap{{QStringLiteral("count"), count}}},
                {QStringLiteral("hasError"), status_ == failed},
                {QStringLiteral("error"), error_}};
    }
    void setFailed(const QString &error) { set(failed, error); }

signals:
    void changed();

private:
    void set(Status status, const QString &error)
    {
        if (status == status_ && error == error_)
            return;
        status_ = status;
        error_ = error;
        emit changed();
    }

    Status status_ = loading;
    QString error_;
    bool loadedOnce_ = false;
};

// A value QML handed over, with a script value turned into plain maps and lists.
QVariant plainQmlValue(const QVariant &value);

// The stored record with only the given player fields replaced; a refused
// write is dropped.
void saveReadingPlayerSetting(std::optional<int> coverIndex, std::optional<double> speed,
                              std::optional<int> loopSelectId);

} // namespace movra::features::sentence
