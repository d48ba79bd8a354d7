#pragma once

// What the chapter drawer of a reading lesson lists: the units when there
// are any, else the chapters, one row each in list order. A row is current
// when its id written as decimal text equals the current id text (an
// absent chapter id counts as 0); a tap hands its bean to the handler of
// its list (a unit tap does nothing without a unit handler).

#include "features/sentence/data/models/outside_reading_beans.h"
#include "shared/models/book_unit_info_bean.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace movra::features::sentence::reading {

class OutsideReadingChapterDrawerModel : public QObject
{
    Q_OBJECT
    // [{ title, current }]
    Q_PROPERTY(QVariantList rows READ rowsVariant NOTIFY rowsChanged)
    Q_PROPERTY(bool listsUnits READ listsUnits NOTIFY rowsChanged)

public:
    using ChapterHandler = std::function<void(const BookCatalogueListBean &)>;
    using UnitHandler = std::function<void(const shared::UnitInfoBean &)>;

    struct Content
    {
        std::vector<BookCatalogueListBean> chapters;
        QString currentChapterId;
        ChapterHandler onChapter;
        std::vector<shared::UnitInfoBean> units;
        QString currentUnitId;
        UnitHandler onUnit; // none: unit rows take no taps
    };
    struct Row
    {
        QString title;
        bool current = false;
        bool operator==(const Row &) const = default;
    };

    explicit OutsideReadingChapterDrawerModel(QObject *parent = nullptr) : QObject(parent) {}

    void setContent(Content content);

    bool listsUnits() const { return !content_.units.empty(); }
    std::vector<Row> rows() const;
    QVariantList rowsVariant() const;
    // The row at `index` of rows(); outside them nothing.
    Q_INVOKABLE void tap(int index);

signals:
    void rowsChanged();

private:
    Content content_;
};

} // namespace movra::features::sentence::reading
