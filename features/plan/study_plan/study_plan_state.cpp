/*
 * Derives the texts the study plan page shows from raw plan data: a book's title and description
 * from its name, and a day number from a date text.
 */
#include "features/plan/study_plan/study_plan_state.h"

namespace movra::features::plan::study_plan {

QString StudyPlanState::displayBookName() const
{
    const QString name = selectBook ? selectBook->bookName.value_or(QString()) : QString();
    if (name.isEmpty())
        return {};
    // Without type 2, "A-B-C" splits into A, B and C: B becomes the title here and A the
    // description below. A name without "-" serves as both.
    if (selectBook->stageType == 2)
        return name;
    const QStringList pieces = name.split(QLatin1Char('-'));
    return pieces.size() >= 2 ? pieces.at(1) : name;
}

QString StudyPlanState::displayBookDesc() const
{
    if (!selectBook)
        return {};
    if (selectBook->stageType == 2)
        return selectBook->bookDesc.value_or(QString());
    if (!selectBook->bookName)
        return {};
    return selectBook->bookName->section(QLatin1Char('-'), 0, 0);
}

QString extractPlanDay(const std::optional<QString> &dataTimeDay)
{
    if (!dataTimeDay)
        return {};
    QString text = *dataTimeDay;
    // "3月12日" loses "日", then splits at "月" into "3" and "12".
    text.remove(QStringLiteral("日"));
    const QStringList pieces = text.split(QStringLiteral("月"));
    return pieces.size() >= 2 ? pieces.at(1) : QString();
}

} // namespace movra::features::plan::study_plan
