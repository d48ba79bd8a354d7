#pragma once

// The picker's units for the list: one row per unit with its name, mark
// (1 none, 2 all, 3 some), expansion, loading flag and words
// ([{wordName, checked}]). A list of the same length changes only the rows
// that differ, so that marking one word redraws one unit.

#include "features/wordbook/exercise_content_picker/exercise_content_picker_state.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::wordbook::exercise_content_picker {

class ExerciseContentPickerUnitModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        CourseNameRole = Qt::UserRole,
        MarkRole,
        ExpandedRole,
        WordsLoadingRole,
        WordsRole,
    };

    explicit ExerciseContentPickerUnitModel(QObject *parent = nullptr);

    void setUnits(const std::vector<SelectUnitCourseBean> &units);
    int count() const { return static_cast<int>(units_.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<SelectUnitCourseBean> units_;
};

} // namespace movra::features::wordbook::exercise_content_picker
