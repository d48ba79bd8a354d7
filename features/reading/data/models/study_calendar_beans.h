#pragma once

// The study calendar's request bodies and result beans. A day of a month
// is asked by its studyDay (the integer yyMMdd); in plan mode the plan
// book's bookId and bookType go as the texts the route carried. Every
// result field may be absent; absent values are written as null.

#include "features/plan/data/models/plan_params.h"

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::reading {

// The words of a day in calendar mode: the single key studyDay, the same
// body as the study plan's review kind of a day.
using CalendarStudyParams = plan::PlanCalendarStudyParams;

#define MOVRA_BOOK_PLAN_CALENDAR_STUDY_PARAMS_FIELDS(F)                                            \
    F(qint64, studyDay)                                                                            \
    F(QString, bookId)                                                                             \
    F(QString, bookType)

// The words of a day of one plan book.
struct BookPlanCalendarStudyParams
{
    MOVRA_BEAN(BookPlanCalendarStudyParams, MOVRA_BOOK_PLAN_CALENDAR_STUDY_PARAMS_FIELDS);
};

#define MOVRA_CALENDAR_MONTH_STUDY_PARAMS_FIELDS(F)                                                \
    F(qint64, year)                                                                                \
    F(qint64, month)

// The marked days of a month.
struct CalendarMonthStudyParams
{
    MOVRA_BEAN(CalendarMonthStudyParams, MOVRA_CALENDAR_MONTH_STUDY_PARAMS_FIELDS);
};

#define MOVRA_BOOK_PLAN_CALENDAR_MONTH_STUDY_PARAMS_FIELDS(F)                                      \
    F(qint64, year)                                                                                \
    F(qint64, month)                                                                               \
    F(QString, bookId)                                                                             \
    F(QString, bookType)

// The marked days of a month of one plan book.
struct BookPlanCalendarMonthStudyParams
{
    MOVRA_BEAN(BookPlanCalendarMonthStudyParams, MOVRA_BOOK_PLAN_CALENDAR_MONTH_STUDY_PARAMS_FIELDS);
};

#define MOVRA_CALENDAR_USER_STUDY_BEAN_FIELDS(F)                                                   \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

// One word learned or reviewed on a day.
struct CalendarUserStudyBean
{
    MOVRA_BEAN(CalendarUserStudyBean, MOVRA_CALENDAR_USER_STUDY_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(CalendarUserStudyBean);

#define MOVRA_CALENDAR_STUDY_BEAN_FIELDS(F)                                                        \
    F(std::optional<qint64>, studyNum)                                                             \
    F(std::optional<std::vector<CalendarUserStudyBean>>, studyList)                                \
    F(std::optional<qint64>, reviewNum)                                                            \
    F(std::optional<std::vector<CalendarUserStudyBean>>, reviewList)

// The words of one day.
struct CalendarStudyBean
{
    MOVRA_BEAN(CalendarStudyBean, MOVRA_CALENDAR_STUDY_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(CalendarStudyBean);

#define MOVRA_CALENDAR_MONTH_STUDY_BEAN_FIELDS(F)                                                  \
    F(std::optional<QString>, date)                                                                \
    F(std::optional<QString>, info)

// One marked day of a month; date is a day text (2025-03-05).
struct CalendarMonthStudyBean
{
    MOVRA_BEAN(CalendarMonthStudyBean, MOVRA_CALENDAR_MONTH_STUDY_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(CalendarMonthStudyBean);

} // namespace movra::features::reading
