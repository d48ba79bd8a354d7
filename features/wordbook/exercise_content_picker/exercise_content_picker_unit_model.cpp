/*
 * Keeps a copy of the picker's units and serves them to a QML list by role. setUnits() compares
 * the new units with that copy to decide between a full reset and single row updates.
 */
#include "features/wordbook/exercise_content_picker/exercise_content_picker_unit_model.h"

#include <QVariantList>
#include <QVariantMap>

namespace movra::features::wordbook::exercise_content_picker {

ExerciseContentPickerUnitModel::ExerciseContentPickerUnitModel(QObject *parent) : QAbstractListModel(parent) {}

void ExerciseContentPickerUnitModel::setUnits(const std::vector<SelectUnitCourseBean> &units)
{
    // Another length resets the whole list, which makes views build their rows again. Only here
    // can the count change, so only here is countChanged sent.
    if (units.size() != units_.size()) {
        beginResetModel();
        units_ = units;
        endResetModel();
        emit countChanged();
        return;
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Compares the whole unit, words included. If one word in unit 2 of 5 is marked, only row
        // 2 is written and announced.
        if (units_[i] == units[i])
            continue;
        units_[i] = units[i];
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
}

int ExerciseContentPickerUnitModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row has no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : count();
}

QVariant ExerciseContentPickerUnitModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const SelectUnitCourseBean &unit = units_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case CourseNameRole:
        return unit.courseName;
    case MarkRole:
        return unit.checked;
    case ExpandedRole:
        return unit.expanded;
    case WordsLoadingRole:
        return unit.wordsLoading;
    // The words are built as a new list on each read, so a change to one word reaches QML through
    // the dataChanged of its unit's row.
    case WordsRole: {
        QVariantList words;
        words.reserve(static_cast<qsizetype>(unit.words.size()));
        for (const SelectUnitWordBean &word : unit.words)
            words.push_back(QVariantMap{{QStringLiteral("wordName"), word.wordName},
                                        {QStringLiteral("checked"), word.checked}});
        return words;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ExerciseContentPickerUnitModel::roleNames() const
{
    return {{CourseNameRole, "courseName"},
            {MarkRole, "mark"},
            {ExpandedRole, "expanded"},
            {WordsLoadingRole, "wordsLoading"},
            {WordsRole, "words"}};
}

} // namespace movra::features::wordbook::exercise_content_picker

#include "moc_exercise_content_picker_unit_model.cpp"
