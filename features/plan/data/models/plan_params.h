#pragma once

// The request bodies of the plan repository: flat objects of integers, written
// with exactly their keys in the order listed. bookId is the plan book's autoId,
// bookType its stageType.

#include "platform/json/bean.h"

#include <optional>

namespace movra::features::plan {

// The plan book.
#define MOVRA_PLAN_BOOK_BASE_PARAMS_FIELDS(F)                                                      \
    F(qint64, bookId)                                                                              \
    F(qint64, bookType)

struct PlanBookBaseParams
{
    MOVRA_BEAN(PlanBookBaseParams, MOVRA_PLAN_BOOK_BASE_PARAMS_FIELDS);
};

// The plan book of the report and of a history choice.
#define MOVRA_PLAN_STUDY_BASE_PARAMS_FIELDS(F)                                                     \
    F(qint64, bookId)                                                                              \
    F(qint64, bookType)

struct PlanStudyBaseParams
{
    MOVRA_BEAN(PlanStudyBaseParams, MOVRA_PLAN_STUDY_BASE_PARAMS_FIELDS);
};

// The plan book of the plan review days.
#define MOVRA_PLAN_REVIEW_DATE_PARAMS_FIELDS(F)                                                    \
    F(qint64, bookId)                                                                              \
    F(qint64, bookType)

struct PlanReviewDateParams
{
    MOVRA_BEAN(PlanReviewDateParams, MOVRA_PLAN_REVIEW_DATE_PARAMS_FIELDS);
};

// One plan review day.
#define MOVRA_PLAN_REVIEWED_ID_LIST_PARAMS_FIELDS(F)                                               \
    F(qint64, bookId)                                                                              \
    F(qint64, studyDay)                                                                            \
    F(qint64, bookType)

struct PlanReviewedIdListParams
{
    MOVRA_BEAN(PlanReviewedIdListParams, MOVRA_PLAN_REVIEWED_ID_LIST_PARAMS_FIELDS);
};

// One page of a plan review day.
#define MOVRA_PLAN_REVIEW_PARAMS_FIELDS(F)                                                         \
    F(qint64, bookId)                                                                              \
    F(qint64, studyDay)                                                                            \
    F(qint64, pageSize)                                                                            \
    F(qint64, bookType)                                                                            \
    F(qint64, lastDataId)

struct PlanReviewParams
{
    MOVRA_BEAN(PlanReviewParams, MOVRA_PLAN_REVIEW_PARAMS_FIELDS);
};

// One page of today's planned words; pageNo counts from 1, lastDataId may be absent (null).
#define MOVRA_PLAN_USER_BOOK_PLAN_PARAMS_FIELDS(F)                                                 \
    F(qint64, bookId)                                                                              \
    F(qint64, bookType)                                                                            \
    F(qint64, pageSize)                                                                            \
    F(qint64, pageNo)                                                                              \
    F(std::optional<qint64>, lastDataId)

struct PlanUserBookPlanParams
{
    MOVRA_BEAN(PlanUserBookPlanParams, MOVRA_PLAN_USER_BOOK_PLAN_PARAMS_FIELDS);
};

// Saves a plan: operateType 1 creates, 2 changes; wordNum words a day for wordDay days; planOrder 1 book order, 2 exam frequency, 3 alphabetical.
#define MOVRA_PLAN_OPERATE_BOOK_INFO_PARAMS_FIELDS(F)                                              \
    F(qint64, bookId)                                                                              \
    F(qint64, operateType)                                                                         \
    F(qint64, wordNum)                                                                             \
    F(qint64, wordDay)                                                                             \
    F(qint64, planOrder)                                                                           \
    F(qint64, bookType)

struct PlanOperateBookInfoParams
{
    MOVRA_BEAN(PlanOperateBookInfoParams, MOVRA_PLAN_OPERATE_BOOK_INFO_PARAMS_FIELDS);
};

// Study time in whole seconds.
#define MOVRA_PLAN_STUDY_TIME_PARAMS_FIELDS(F)                                                     \
    F(qint64, bookId)                                                                              \
    F(qint64, bookType)                                                                            \
    F(qint64, studyTime)

struct PlanStudyTimeParams
{
    MOVRA_BEAN(PlanStudyTimeParams, MOVRA_PLAN_STUDY_TIME_PARAMS_FIELDS);
};

// One page of the plan book history; pageNo counts from 1.
#define MOVRA_PLAN_BOOK_STUDY_HISTORY_PARAMS_FIELDS(F)                                             \
    F(qint64, pageNo)                                                                              \
    F(qint64, pageSize)

struct PlanBookStudyHistoryParams
{
    MOVRA_BEAN(PlanBookStudyHistoryParams, MOVRA_PLAN_BOOK_STUDY_HISTORY_PARAMS_FIELDS);
};

// The day whose review kind is asked.
#define MOVRA_PLAN_CALENDAR_STUDY_PARAMS_FIELDS(F)                                                 \
    F(qint64, studyDay)

struct PlanCalendarStudyParams
{
    MOVRA_BEAN(PlanCalendarStudyParams, MOVRA_PLAN_CALENDAR_STUDY_PARAMS_FIELDS);
};

} // namespace movra::features::plan
