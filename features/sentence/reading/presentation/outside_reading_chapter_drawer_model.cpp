/*
 * Lists either units or chapters as drawer rows, marks the current one and reports a tap to the
 * matching handler. Rows are made afresh from the content on each read, and rows() and tap()
 * choose the list with the same test, so a row's position is also its index in the content.
 */
#include "features/sentence/reading/presentation/outside_reading_chapter_drawer_model.h"

#include <QVariantMap>

namespace movra::features::sentence::reading {

void OutsideReadingChapterDrawerModel::setContent(Content content)
{
    content_ = std::move(content);
    emit rowsChanged();
}

std::vector<OutsideReadingChapterDrawerModel::Row> OutsideReadingChapterDrawerModel::rows() const
{
    std::vector<Row> made;
    if (listsUnits()) {
        // Ids are compared as text: unit 12 is current when currentUnitId is "12", and a unit
        // without an id never is.
        for (const shared::UnitInfoBean &unit : content_.units)
            made.push_back({unit.unitName.value_or(QString()),
                            unit.unitId && QString::number(*unit.unitId) == content_.currentUnitId});
        return made;
    }
    for (const BookCatalogueListBean &chapter : content_.chapters)
        made.push_back({chapter.catalogueName.value_or(QString()),
                        QString::number(chapter.catalogueId.value_or(0)) == content_.currentChapterId});
    return made;
}

QVariantList OutsideReadingChapterDrawerModel::rowsVariant() const
{
    QVariantList shown;
    for (const Row &row : rows())
        shown.append(QVariantMap{{QStringLiteral("title"), row.title}, {QStringLiteral("current"), row.current}});
    return shown;
}

void OutsideReadingChapterDrawerModel::tap(int index)
{
    if (index < 0)
        return;
    // Copies: a handler may hand the drawer new content.
    const auto at = static_cast<std::size_t>(index);
    if (listsUnits()) {
        // A position past the end, or a missing handler, does nothing: with three units, 3 is
        // refused.
        if (at < content_.units.size() && content_.onUnit) {
            const UnitHandler handler = content_.onUnit;
            handler(shared::UnitInfoBean(content_.units[at]));
        }
        return;
    }
    if (at < content_.chapters.size() && content_.onChapter) {
        const ChapterHandler handler = content_.onChapter;
        handler(BookCatalogueListBean(content_.chapters[at]));
    }
}

} // namespace movra::features::sentence::reading

#include "moc_outside_reading_chapter_drawer_model.cpp"
