#pragma once

// The plan setting dialog behind PlanSettingModal.qml: one option of the
// server's list (words a day, days), the word order when the book offers
// it, "保存计划" and the link "清空学习记录". A save runs once at a time; its
// failure is toasted (unless the network layer already told the pupil) and
// leaves the dialog open; a success closes it with true. The link closes
// the dialog first and then runs the reset action. UI thread only.

#include "features/plan/data/models/plan_beans.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::features::plan::study_plan {

class PlanSettingModal : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString bookName READ bookName CONSTANT)
    // One map per option: {words, days}.
    Q_PROPERTY(QVariantList options READ optionsForView CONSTANT)
    Q_PROPERTY(bool showOrderBox READ showOrderBox CONSTANT)
    Q_PROPERTY(int initialIndex READ initialIndex CONSTANT)
    Q_PROPERTY(int initialSortType READ initialSortType CONSTANT)
    Q_PROPERTY(int sortType READ sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool saving READ isSaving NOTIFY savingChanged)

public:
    // Sends the option index and word order; throws what the controller throws.
    using SaveAction = std::function<QCoro::Task<void>(qint64 index, qint64 planOrder)>;
    using ResetAction = std::function<void()>;

    PlanSettingModal(QString bookName, PlanSettingInfoBean settingInfo, SaveAction save, QObject *parent = nullptr);
    ~PlanSettingModal() override;

    // True after a successful save; none when closed any other way. The
    // reset action runs after the dialog has closed from its link.
    static QCoro::Task<std::optional<bool>> show(QQuickItem *opener, QString bookName, ResetAction reset,
                                                 SaveAction save, PlanSettingInfoBean settingInfo);

    // defaultNumIndex (0 when absent) clamped to the options; 0 without options.
    static int initialIndexOf(const PlanSettingInfoBean &settingInfo);
    // planOrder, 1 when absent.
    static int initialSortTypeOf(const PlanSettingInfoBean &settingInfo);

    QString bookName() const { return bookName_; }
    QVariantList optionsForView() const;
    bool showOrderBox() const { return settingInfo_.haveFrequencyType.value_or(0) > 0; }
    int initialIndex() const { return initialIndexOf(settingInfo_); }
    int initialSortType() const { return initialSortTypeOf(settingInfo_); }
    int setIndex() const { return setIndex_; }
    int sortType() const { return sortType_; }
    bool isSaving() const { return saving_; }
    bool isOpen() const { return open_; }
    bool resetRequested() const { return resetRequested_; }

    // The picker's selected row.
    Q_INVOKABLE void selectIndex(int index);
    // A tapped order tile (1, 2 or 3).
    Q_INVOKABLE void selectSortType(int sortType);
    Q_INVOKABLE void save();
    QCoro::Task<void> saveNow();
    // The link "清空学习记录".
    Q_INVOKABLE void requestReset();

    // The view went away; nothing is shown or closed from then on.
    void markClosed();

signals:
    void sortTypeChanged();
    void savingChanged();
    // The view closes the dialog: with true after a save, with nothing otherwise.
    void closeRequested(bool saved);

private:
    void setSaving(bool saving);

    QString bookName_;
    PlanSettingInfoBean settingInfo_;
    SaveAction save_;
    int setIndex_ = 0;
    int sortType_ = 1;
    bool saving_ = false;
    bool open_ = true;
    bool resetRequested_ = false;
};

} // namespace movra::features::plan::study_plan
