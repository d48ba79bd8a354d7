/*
 * Holds the calendar's rules that need no network: which words a tab shows, how dates are written
 * and turned into request numbers, and where a calendar opens. Date texts put the year first with
 * two-digit months and days, and studyDayOf() depends on that padding to find its digits.
 */
#include "features/reading/presentation/study_calendar/study_calendar_state.h"

#include <QDateTime>

namespace movra::features::reading::study_calendar {

// what() gives the same fixed text for each failure; the rejected date text is kept apart in
// source_.
StudyDayFormatError::StudyDayFormatError(QString source)
    : std::runtime_error(kInvalidStudyDay), source_(std::move(source))
{}

std::vector<CalendarUserStudyBean> StudyCalendarState::currentWordList() const
{
    if (!studyData)
        return {};
    // Tab 0 shows the studied words and any other index the reviewed ones; an absent list counts
    // as empty.
    const auto &list = tabIndex == 0 ? studyData->studyList : studyData->reviewList;
    return list.value_or(std::vector<CalendarUserStudyBean>{});
}

QMap<QString, QString> StudyCalendarState::studyInfoMap() const
{
    QMap<QString, QString> map;
    for (const CalendarMonthStudyBean &entry : monthStudyList) {
        if (!entry.date || entry.date->isEmpty())
            continue;
        // A date without info still gets a key, with an empty text. If a date comes twice, the
        // later entry wins.
        map.insert(*entry.date, entry.info.value_or(QString()));
    }
    return map;
}

QString studyCalendarDateText(int year, int month, int day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString studyCalendarDateTextAt(qint64 epochMs)
{
    const QDate date = QDateTime::fromMSecsSinceEpoch(epochMs, Qt::LocalTime).date();
    return studyCalendarDateText(date.year(), date.month(), date.day());
}

qint64 studyDayOf(const QString &dateText)
{
    QString digits = dateText;
    digits.remove(QLatin1Char('-'));
    if (digits.size() < 8)
        throw StudyDayFormatError(dateText);
    bool ok = false;
    // Drops the century and reads the rest as a number: "2024-03-05" becomes "20240305", then
    // 240305. Leading zeros vanish, so "2005-01-09" gives 50109.
    const qint64 value = digits.mid(2).toLongLong(&ok);
    if (!ok || value <= 0)
        throw StudyDayFormatError(dateText);
    return value;
}

namespace {

void readInto(const QString &text, int &out, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Anything unreadable or out of range leaves out as it was, which is how today's year or month
    // stays as the fallback.
    if (ok && value >= low && value <= high)
        out = value;
}

} // namespace

StudyCalendarStart studyCalendarStartOf(const router::StudyCalendarParams &params, int todayYear, int todayMonth,
                                        int todayDay)
{
    StudyCalendarStart start{todayYear, todayMonth, studyCalendarDateText(todayYear, todayMonth, todayDay)};
    if (params.type != StudyCalendarType::plan)
        return start;
    const QString &yearMonth = params.dataTimeYearMonth;
    // Both "2024-03" and "202403" give 2024 and 3. Each part falls back alone: "2024-13" keeps
    // 2024 with today's month.
    if (yearMonth.size() >= 6) {
        if (yearMonth.contains(QLatin1Char('-'))) {
            const QStringList parts = yearMonth.split(QLatin1Char('-'));
            readInto(parts.value(0), start.year, 1, 9999);
            readInto(parts.value(1), start.month, 1, 12);
        } else {
            readInto(yearMonth.mid(0, 4), start.year, 1, 9999);
            readInto(yearMonth.mid(4, 2), start.month, 1, 12);
        }
    }
    // Built after the year and month are settled, as it uses both; day "5" becomes "05". Without a
    // day, today stays selected even if another month is shown.
    if (!params.day.isEmpty()) {
        start.selectedDay = QStringLiteral("%1-%2-%3")
                                .arg(start.year)
                                .arg(start.month, 2, 10, QLatin1Char('0'))
                                .arg(params.day.rightJustified(2, QLatin1Char('0')));
    }
    return start;
}

QString requiredPlanBookValue(const QString &value, const char *key)
{
    // Returns the value unchanged so that a request body can be filled and checked in one
    // expression; the error names the missing key.
    if (value.isEmpty())
        throw std::logic_error(std::string(kMissingPlanValue) + key);
    return value;
}

} // namespace movra::features::reading::study_calendar
