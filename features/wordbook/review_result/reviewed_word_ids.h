#pragma once

// The reviewed word ids a result address carries in "allIdList". The
// address comes from outside (the route needs no login), so only pieces
// that are positive decimal integers count, as decimal texts, duplicates
// and order kept, at most kMaxReviewedWordIds of them.

#include <QString>
#include <QStringList>

namespace movra::features::wordbook::review_result {

inline constexpr qsizetype kMaxReviewedWordIds = 1000;

QStringList reviewedWordIds(const QString &allIdList);

} // namespace movra::features::wordbook::review_result
