#pragma once

// The reading settings sheet: a bottom sheet over the page that shows a
// ReadingSettingSheetModel and hands each tap to it. There is no confirm
// button: every change reaches the listener at once, and closing the sheet
// in any way keeps what was chosen.

#include "features/sentence/reading/presentation/reading_setting_sheet_model.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QStringList>
#include <QUrl>

class QQuickItem;

namespace movra::features::sentence::reading {

class ReadingSettingSheet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showsInterval READ showsInterval CONSTANT)
    Q_PROPERTY(int interval READ interval NOTIFY changed)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY changed)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY changed)
    Q_PROPERTY(int checkedSize READ checkedSize NOTIFY changed)
    Q_PROPERTY(int checkedSleep READ checkedSleep NOTIFY changed)
    Q_PROPERTY(QStringList sizeLabels READ sizeLabels CONSTANT)
    Q_PROPERTY(QStringList sleepLabels READ sleepLabels CONSTANT)

public:
    using Changed = ReadingSettingSheetModel::Changed;

    ReadingSettingSheet(const ReadingSettingData &settings, bool isCourse, Changed onChanged,
                        QObject *parent = nullptr);

    static QUrl viewUrl();
    // Opens the sheet over `opener`'s page; completes when it closes.
    // Throws what AppDialogs::show throws.
    static QCoro::Task<void> show(QQuickItem *opener, ReadingSettingData settings, bool isCourse, Changed onChanged);

    bool showsInterval() const { return model_.showsInterval(); }
    int interval() const { return model_.interval(); }
    bool canDecrease() const { return model_.canDecrease(); }
    bool canIncrease() const { return model_.canIncrease(); }
    int checkedSize() const { return model_.checkedSize(); }
    int checkedSleep() const { return model_.checkedSleep(); }
    static QStringList sizeLabels();
    static QStringList sleepLabels();

    Q_INVOKABLE void decrease() { model_.decrease(); }
    Q_INVOKABLE void increase() { model_.increase(); }
    Q_INVOKABLE void tapSize(int index) { model_.tapSize(index); }
    Q_INVOKABLE void tapSleep(int index) { model_.tapSleep(index); }

signals:
    void changed();

private:
    ReadingSettingSheetModel model_;
};

} // namespace movra::features::sentence::reading
