#pragma once

// The rows of the plan report, one per timeline entry in the order
// received: a data row (havaData true with figures), a note row (havaData
// false or absent) or an empty row that takes no space (havaData true
// without figures). isFirst and isLast follow the entry's index.

#include "features/plan/data/models/plan_beans.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::plan::study_plan {

class PlanReportModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCountForView NOTIFY countChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "data", "note" or "none"
        OpenableRole,
        IsFirstRole,
        IsLastRole,
        DayRole, // the figures as a map, for the tap action
        DataTitleRole,
        DataTimeDayRole,
        DataWeekRole,
        StudyPercentRole,
        StudyWordsNumRole,
        StudyTotalWordsNumRole,
        ReviewWordsNumRole,
        ReviewTotalWordsNumRole,
        StudyTotalTimeRole,
        StudyTimeUnitRole,
        NoteTitleRole,
        NoteInfoRole,
    };

    explicit PlanReportModel(QObject *parent = nullptr);

    // Replaces the rows; rows whose entry did not change stay as they are.
    void setEntries(std::vector<PlanBookPlanStudyTimeIndexBean> entries);
    const std::vector<PlanBookPlanStudyTimeIndexBean> &entries() const { return entries_; }
    // Reads a JSON list of entries (tests and test pages); false when it does not read.
    Q_INVOKABLE bool setEntriesJson(const QString &json);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int rowCountForView() const { return rowCount(); }

signals:
    void countChanged();

private:
    std::vector<PlanBookPlanStudyTimeIndexBean> entries_;
};

} // namespace movra::features::plan::study_plan
