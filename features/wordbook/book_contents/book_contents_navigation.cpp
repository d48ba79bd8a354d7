/*
 * Turns a tapped unit or chapter into a router location by filling a parameter struct and letting
 * it build the text. Both functions depend only on their arguments; opening the location, or
 * telling the user there is none, is the caller's part.
 */
#include "features/wordbook/book_contents/book_contents_navigation.h"

#include "router/sentence_params.h"

namespace movra::features::wordbook::book_contents {

namespace {

// A missing id becomes an empty text, while an id of 0 still becomes "0".
QString bookContentsIdText(std::optional<qint64> id)
{
    return id ? QString::number(*id) : QString();
}

} // namespace

std::optional<QString> bookContentsUnitLocation(const router::BookContentsRouteParams &params,
                                                std::optional<qint64> unitId, std::optional<QString> unitName,
                                                std::optional<qint64> courseId)
{
    if (!unitId || *unitId <= 0)
        return std::nullopt;
    // An absent pathRouter compares unequal and falls through to the text page, as does any other
    // spelling of the word.
    if (params.pathRouter == QLatin1String("reading")) {
        router::ReadingLessonParams lesson;
        lesson.bookId = QString::number(params.bookId);
        lesson.catalogueId = bookContentsIdText(courseId);
        lesson.pathRouter = QStringLiteral("reading");
        lesson.unitId = QString::number(*unitId);
        lesson.unitName = unitName.value_or(QString());
        return lesson.toLocation(router::ReadingLessonParams::path());
    }
    const bool self = params.dataType == router::BookContentsDataType::selfCreated;
    router::LectureTextDetailsParams details;
    details.unitId = *unitId;
    details.bookId = params.bookId;
    // Only selfCreated is told apart here: an outside-reading book without the "reading" route
    // gets the textbook source and storage type.
    details.dataType = self ? router::SentenceContentSource::selfCreated : router::SentenceContentSource::textbook;
    details.bookName = unitName.value_or(QString());
    details.title = params.name;
    details.storageType = self ? router::SentenceStorageType::selfCreated : router::SentenceStorageType::textbook;
    return details.toLocation(router::LectureTextDetailsParams::path());
}

QString bookContentsChapterLocation(const router::BookContentsRouteParams &params, std::optional<qint64> catalogueId)
{
    // Unlike a unit, a chapter without an id still gets a location, with an empty catalogueId.
    router::ReadingLessonParams lesson;
    lesson.bookId = QString::number(params.bookId);
    lesson.catalogueId = bookContentsIdText(catalogueId);
    return lesson.toLocation(router::ReadingLessonParams::path());
}

} // namespace movra::features::wordbook::book_contents
