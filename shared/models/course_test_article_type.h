#pragma once

#include <QString>

namespace movra::shared {

// Whether an article is the pupil's own or a system example.
enum class CourseTestArticleType {
    custom = 0,
    systemExample = 1,
};

// 1 is systemExample; every other value is custom.
CourseTestArticleType courseTestArticleTypeFromWire(qint64 value);
int toWire(CourseTestArticleType type);
// "CourseTestArticleType.custom", "CourseTestArticleType.systemExample".
QString toText(CourseTestArticleType type);

} // namespace movra::shared
