#pragma once

// Where a tap on a unit or a chapter of the book contents leads.

#include "router/wordbook_params.h"

#include <QString>

#include <optional>

namespace movra::features::wordbook::book_contents {

inline const QString kBookContentsBadUnitMessage = QStringLiteral("单元信息异常，请刷新后重试");

// The location a unit opens: the reading lesson for pathRouter "reading",
// else the textbook text page with the source and storage type of the
// kind. None for a unit id that is missing or not above 0.
std::optional<QString> bookContentsUnitLocation(const router::BookContentsRouteParams &params,
                                                std::optional<qint64> unitId, std::optional<QString> unitName,
                                                std::optional<qint64> courseId);
// The reading lesson at the chapter.
QString bookContentsChapterLocation(const router::BookContentsRouteParams &params, std::optional<qint64> catalogueId);

} // namespace movra::features::wordbook::book_contents
