#pragma once

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::shared {

// The five playback speeds of the speed sheet ("倍速播放"), by index.
class SpeedSelectSheet
{
public:
    SpeedSelectSheet() = delete;

    static QList<double> speeds() { return {0.5, 0.8, 1.0, 1.5, 2.0}; }
    static QUrl viewUrl();
    // The chosen speed's index (also the current one), or none when
    // dismissed. Throws what AppDialogs::show throws.
    static QCoro::Task<std::optional<int>> show(int currentIndex);
};

// The loop modes of the loop sheet ("播放模式"), in sheet order.
class LoopSelectSheet
{
public:
    LoopSelectSheet() = delete;

    struct Option
    {
        QString glyph;
        int loopId;
        QString label;
    };
    static QList<Option> options();
    // The position of `loopId` among the options, or none (id 2, the unit
    // loop, is not offered).
    static std::optional<int> positionOf(int loopId);
    static QUrl viewUrl();
    // The chosen loop id, or none when dismissed.
    static QCoro::Task<std::optional<int>> show(int currentLoopId);
};

// The sheets' entries for the views: SelectionSheetData.speeds (numbers) and
// SelectionSheetData.loopOptions ({ glyph, loopId, label }).
class SelectionSheetData : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList speeds READ speeds CONSTANT)
    Q_PROPERTY(QVariantList loopOptions READ loopOptions CONSTANT)

public:
    using QObject::QObject;

    QVariantList speeds() const;
    QVariantList loopOptions() const;
};

} // namespace movra::shared
