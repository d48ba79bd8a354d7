/*
 * Serves the plan report's timeline entries to QML as a flat list, with each bean's optional
 * fields turned into plain role values. New entries come in through setEntries, directly or by way
 * of setEntriesJson, which either resets the model or signals single rows. Views then read them
 * back through data, where the kind role tells a delegate which sort of row to draw.
 */
#include "features/plan/study_plan/plan_report_model.h"

#include "platform/json/json_parse.h"

namespace movra::features::plan::study_plan {

namespace {

// The figures count only when havaData is true: an entry with havaData false is a note even if it
// carries figures.
QString kindOf(const PlanBookPlanStudyTimeIndexBean &entry)
{
    if (entry.havaData.value_or(false))
        return entry.bookPlanStudyTimeHaveData ? QStringLiteral("data") : QStringLiteral("none");
    return QStringLiteral("note");
}

} // namespace

PlanReportModel::PlanReportModel(QObject *parent) : QAbstractListModel(parent) {}

void PlanReportModel::setEntries(std::vector<PlanBookPlanStudyTimeIndexBean> entries)
{
    // A new length moves the last row, so one entry's change can alter its neighbour: going from 3
    // to 4 entries, row 2 stops being isLast. A reset covers that and the added or removed rows
    // together.
    if (entries.size() != entries_.size()) {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
        emit countChanged();
        return;
    }
    // Same length: isFirst and isLast keep their rows, so only changed entries change.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Equal entries send no signal, so their delegates are not refreshed.
        if (entries[i] == entries_[i])
            continue;
        // Stored before the signal, because views call data() in answer to dataChanged and must
        // find the new entry.
        entries_[i] = std::move(entries[i]);
        const QModelIndex changed = index(static_cast<int>(i));
        // Without a list of roles, the signal tells views to treat every role of the row as
        // changed.
        emit dataChanged(changed, changed);
    }
}

// All items are converted before setEntries is called, so a list with one bad item returns false
// and leaves the current rows untouched.
bool PlanReportModel::setEntriesJson(const QString &json)
{
    try {
        // Kept in a local because the string_view below points into these bytes while they are
        // parsed.
        const QByteArray bytes = json.toUtf8();
        const platform::Json list = platform::parseJson(std::string_view(bytes.constData(), bytes.size()));
        if (!list.is_array())
            return false;
        std::vector<PlanBookPlanStudyTimeIndexBean> entries;
        for (const platform::Json &item : list)
            entries.push_back(PlanBookPlanStudyTimeIndexBean::fromJson(item));
        setEntries(std::move(entries));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

int PlanReportModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has children only under the invalid root index; a valid parent is a row and has
    // none.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant PlanReportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PlanBookPlanStudyTimeIndexBean &entry = entries_[static_cast<std::size_t>(index.row())];
    // A missing part is replaced by a default bean, so each role can be read on each kind of row
    // and an absent field gives the role's own fallback instead of an access to an empty optional.
    const PlanBookPlanStudyTimeHaveDataBean day = entry.bookPlanStudyTimeHaveData.value_or(PlanBookPlanStudyTimeHaveDataBean{});
    const PlanBookPlanStudyTimeNoDataBean note = entry.bookPlanStudyTimeNoData.value_or(PlanBookPlanStudyTimeNoDataBean{});
    switch (role) {
    case KindRole:
        return kindOf(entry);
    case OpenableRole:
        return entry.canClick.value_or(false);
    case IsFirstRole:
        return index.row() == 0;
    case IsLastRole:
        return index.row() == rowCount() - 1;
    case DayRole:
        return day.toVariantMap();
    case DataTitleRole:
        return day.dataTitle.value_or(QString());
    case DataTimeDayRole:
        return day.dataTimeDay.value_or(QString());
    case DataWeekRole:
        return day.dataWeek.value_or(QString());
    case StudyPercentRole:
        return static_cast<double>(day.studyPercent.value_or(0));
    case StudyWordsNumRole:
        return day.studyWordsNum.value_or(0);
    case StudyTotalWordsNumRole:
        return day.studyTotalWordsNum.value_or(0);
    case ReviewWordsNumRole:
        return day.reviewWordsNum.value_or(0);
    case ReviewTotalWordsNumRole:
        return day.reviewTotalWordsNum.value_or(0);
    case StudyTotalTimeRole:
        // The total time is text, and its fallback is "0" rather than an empty string, so a figure
        // is still shown.
        return day.studyTotalTime.value_or(QStringLiteral("0"));
    case StudyTimeUnitRole:
        return day.studyTimeUnit.value_or(QString());
    case NoteTitleRole:
        return note.dataTitle.value_or(QString());
    case NoteInfoRole:
        return note.dataInfo.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> PlanReportModel::roleNames() const
{
    // These names are what QML delegates bind to; a role missing here cannot be reached by name
    // from QML.
    return {
        {KindRole, "kind"},
        {OpenableRole, "openable"},
        {IsFirstRole, "isFirst"},
        {IsLastRole, "isLast"},
        {DayRole, "day"},
        {DataTitleRole, "dataTitle"},
        {DataTimeDayRole, "dataTimeDay"},
        {DataWeekRole, "dataWeek"},
        {StudyPercentRole, "studyPercent"},
        {StudyWordsNumRole, "studyWordsNum"},
        {StudyTotalWordsNumRole, "studyTotalWordsNum"},
        {ReviewWordsNumRole, "reviewWordsNum"},
        {ReviewTotalWordsNumRole, "reviewTotalWordsNum"},
        {StudyTotalTimeRole, "studyTotalTime"},
        {StudyTimeUnitRole, "studyTimeUnit"},
        {NoteTitleRole, "noteTitle"},
        {NoteInfoRole, "noteInfo"},
    };
}

} // namespace movra::features::plan::study_plan

#include "moc_plan_report_model.cpp"
