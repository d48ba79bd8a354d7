#pragma once

// The study calendar's page state and its day texts. A day text is the
// year, "-", the two-digit month, "-", the two-digit day (2025-03-05); the
// server's studyDay is the integer yyMMdd of such a day.

#include "features/reading/data/models/study_calendar_beans.h"

#include "router/sentence_params.h"

#include <QMap>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace movra::features::reading::study_calendar {

using StudyCalendarType = router::StudyCalendarKind;

// A day text that gives no studyDay.
class StudyDayFormatError : public std::runtime_error
{
public:
    explicit StudyDayFormatError(QString source);

    const QString &source() const { return source_; }

private:
    QString source_;
};

inline constexpr const char *kInvalidStudyDay = "无效的学习日期";
inline constexpr const char *kMissingPlanValue = "计划日历缺少必传参数：";

struct StudyCalendarState
{
    StudyCalendarType type = StudyCalendarType::study;
    QString bookId;
    QString bookType;
    int year = 0;
    int month = 1;
    QString selectedDay;
    std::vector<CalendarMonthStudyBean> monthStudyList;
    std::optional<CalendarStudyBean> studyData;
    int tabIndex = 0;
    bool dayLoading = false;

    bool operator==(const StudyCalendarState &) const = default;

    // The chosen day's learned words (tab 0) or reviewed words (any other).
    std::vector<CalendarUserStudyBean> currentWordList() const;
    // Date text to info, in list order; entries without a date are skipped,
    // a later one replaces an earlier one.
    QMap<QString, QString> studyInfoMap() const;
};

// year-MM-dd, the year unpadded.
QString studyCalendarDateText(int year, int month, int day);
// The date text of the local date at `epochMs`.
QString studyCalendarDateTextAt(qint64 epochMs);
// yyMMdd of a day text: "-" removed, at least 8 characters, read from the
// third on, above 0; else StudyDayFormatError.
qint64 studyDayOf(const QString &dateText);

// The shown month and the chosen day of a new calendar, `today` the local
// date at opening. In plan mode dataTimeYearMonth of 6 characters or more
// is split at "-" (or cut 4 + 2); a part that does not parse (or a
// month outside 1 to 12) keeps today's. A day pads to two digits;
// without one the day is today's.
struct StudyCalendarStart
{
    int year = 0;
    int month = 1;
    QString selectedDay;

    bool operator==(const StudyCalendarStart &) const = default;
};
StudyCalendarStart studyCalendarStartOf(const router::StudyCalendarParams &params, int todayYear, int todayMonth,
                                        int todayDay);

// The plan book value `key` of a plan calendar; a std::logic_error naming
// the key when empty.
QString requiredPlanBookValue(const QString &value, const char *key);

} // namespace movra::features::reading::study_calendar
