/*
 * Converts the article type between its integer, its enum value and a text. Unknown integers do
 * not survive a round trip: 7 is read as custom and goes back out as 0.
 */
#include "shared/models/course_test_article_type.h"

namespace movra::shared {

CourseTestArticleType courseTestArticleTypeFromWire(qint64 value)
{
    return value == 1 ? CourseTestArticleType::systemExample : CourseTestArticleType::custom;
}

int toWire(CourseTestArticleType type)
{
    return static_cast<int>(type);
}

QString toText(CourseTestArticleType type)
{
    return type == CourseTestArticleType::systemExample ? QStringLiteral("CourseTestArticleType.systemExample")
                                                        : QStringLiteral("CourseTestArticleType.custom");
}

} // namespace movra::shared
