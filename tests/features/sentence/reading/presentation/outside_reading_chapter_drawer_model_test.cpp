// The chapter drawer's rows: units win over chapters, the current row by
// the id's decimal text, taps reaching the handler of the listed kind.

#include "features/sentence/reading/presentation/outside_reading_chapter_drawer_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::features::sentence::reading {
namespace {

using Row = OutsideReadingChapterDrawerModel::Row;

// Takes both fields as optionals so the tests can build rows lacking an id or a name. The other
// fields stay at their defaults, which lets the tap test compare whole beans by value.
BookCatalogueListBean drawerChapter(std::optional<qint64> id, std::optional<QString> name)
{
    BookCatalogueListBean chapter;
    chapter.catalogueId = id;
    chapter.catalogueName = std::move(name);
    return chapter;
}

// The unit counterpart of drawerChapter. An absent unitId behaves differently from an absent
// catalogueId, and the table below relies on being able to build both.
shared::UnitInfoBean drawerUnit(std::optional<qint64> id, std::optional<QString> name)
{
    shared::UnitInfoBean unit;
    unit.unitId = id;
    unit.unitName = std::move(name);
    return unit;
}

TEST(OutsideReadingChapterDrawerModelTest, RowsAndTheCurrentOne)
{
    const std::vector<BookCatalogueListBean> chapters{drawerChapter(7, QStringLiteral("Chapter 7")),
                                                      drawerChapter(std::nullopt, std::nullopt),
                                                      drawerChapter(12, QStringLiteral("A chapter whose title runs long"))};
    const std::vector<shared::UnitInfoBean> units{drawerUnit(31, QStringLiteral("Unit 1")),
                                                  drawerUnit(32, std::nullopt), drawerUnit(std::nullopt, QStringLiteral("Unit 3"))};
    struct Case
    {
        const char *name;
        std::vector<BookCatalogueListBean> chapters;
        QString chapterId;
        std::vector<shared::UnitInfoBean> units;
        QString unitId;
        std::vector<Row> rows;
    };
    // The current row is found by comparing text. Id 12 prints as "12" and matches, while 7 prints
    // as "7" and so does not match "07". An absent chapter id matches "0", yet an absent unit id
    // does not match even the empty text. With units present the chapter id "7" marks nothing, and
    // with units empty the unit id "5" is ignored.
    const std::vector<Case> cases = {
        {"a chapter by its id", chapters, "12", {}, "", {{"Chapter 7", false}, {"", false}, {"A chapter whose title runs long", true}}},
        {"an absent chapter id is 0", chapters, "0", {}, "", {{"Chapter 7", false}, {"", true}, {"A chapter whose title runs long", false}}},
        {"the text must be the decimal form", chapters, "07", {}, "", {{"Chapter 7", false}, {"", false}, {"A chapter whose title runs long", false}}},
        {"units win over chapters", chapters, "7", units, "32", {{"Unit 1", false}, {"", true}, {"Unit 3", false}}},
        {"an absent unit id is never current", {}, "", units, "", {{"Unit 1", false}, {"", false}, {"Unit 3", false}}},
        {"one chapter and no units", {drawerChapter(5, QStringLiteral("Only"))}, "5", {}, "5", {{"Only", true}}},
        {"nothing to list", {}, "1", {}, "1", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OutsideReadingChapterDrawerModel model;
        // A new model per case keeps the rows of one case out of the next. No handlers are passed,
        // because this test does not tap.
        model.setContent({.chapters = c.chapters, .currentChapterId = c.chapterId, .units = c.units, .currentUnitId = c.unitId});
        EXPECT_EQ(model.rows(), c.rows);
        // The kind listed depends only on whether there are units, so the case with neither list
        // expects false here.
        EXPECT_EQ(model.listsUnits(), !c.units.empty());
        // The same rows again as maps with the keys "title" and "current". They are compared entry
        // by entry with rows(), so the two forms cannot drift apart.
        const QVariantList shown = model.rowsVariant();
        // A fatal check, because the loop below indexes shown by the expected row count.
        ASSERT_EQ(shown.size(), static_cast<qsizetype>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const QVariantMap row = shown[static_cast<qsizetype>(i)].toMap();
            EXPECT_EQ(row.value(QStringLiteral("title")).toString(), c.rows[i].title);
            EXPECT_EQ(row.value(QStringLiteral("current")).toBool(), c.rows[i].current);
        }
    }
}

TEST(OutsideReadingChapterDrawerModelTest, ATapHandsTheRowsBeanToItsHandler)
{
    OutsideReadingChapterDrawerModel model;
    std::vector<BookCatalogueListBean> tappedChapters;
    std::vector<shared::UnitInfoBean> tappedUnits;
    const auto onChapter = [&](const BookCatalogueListBean &chapter) { tappedChapters.push_back(chapter); };
    const std::vector<BookCatalogueListBean> chapters{drawerChapter(1, QStringLiteral("One")),
                                                      drawerChapter(2, QStringLiteral("Two"))};

    model.setContent({.chapters = chapters, .currentChapterId = "1", .onChapter = onChapter});
    // With two chapters the valid indexes are 0 and 1. The taps at -1 and 2 must be dropped, which
    // leaves the second chapter and then the first, in tap order.
    for (int index : {1, -1, 2, 0})
        model.tap(index);
    ASSERT_EQ(tappedChapters.size(), 2u);
    EXPECT_EQ(tappedChapters[0], chapters[1]);
    EXPECT_EQ(tappedChapters[1], chapters[0]);

    // A course text: the unit rows, and without a unit handler no tap does anything.
    const std::vector<shared::UnitInfoBean> units{drawerUnit(40, QStringLiteral("Unit A"))};
    // Index 0 is valid in both lists and a chapter handler is set, so a fallback from units to
    // chapters would show up as a third tapped chapter.
    model.setContent({.chapters = chapters, .onChapter = onChapter, .units = units, .currentUnitId = "40"});
    model.tap(0);
    EXPECT_EQ(tappedChapters.size(), 2u);
    EXPECT_TRUE(tappedUnits.empty());

    model.setContent({.chapters = chapters,
                      .onChapter = onChapter,
                      .units = units,
                      .onUnit = [&](const shared::UnitInfoBean &unit) { tappedUnits.push_back(unit); }});
    // Both handlers are set now. The listed kind decides, so the unit goes to onUnit and the
    // chapter count below stays at 2.
    model.tap(0);
    ASSERT_EQ(tappedUnits.size(), 1u);
    EXPECT_EQ(tappedUnits[0], units[0]);
    EXPECT_EQ(tappedChapters.size(), 2u);
}

// Covers re-entrance: the handler calls setContent on the model whose tap is still running.
TEST(OutsideReadingChapterDrawerModelTest, AHandlerMayReplaceTheContent)
{
    OutsideReadingChapterDrawerModel model;
    // Connected before the first setContent, so the expected count of 2 is the initial content
    // plus the replacement made by the handler. The tap itself adds no signal.
    QSignalSpy changes(&model, &OutsideReadingChapterDrawerModel::rowsChanged);
    std::optional<BookCatalogueListBean> tapped;
    model.setContent({.chapters = {drawerChapter(3, QStringLiteral("Three"))},
                      .currentChapterId = "3",
                      .onChapter = [&](const BookCatalogueListBean &chapter) {
                          // The page moves on: a new list replaces the one being tapped.
                          model.setContent({.chapters = {drawerChapter(4, QStringLiteral("Four"))}, .currentChapterId = "4"});
                          // Reads the chapter after the list it came from has been replaced. The
                          // new content has no onChapter either, so the running handler is
                          // replaced as well. The model must keep both the bean and the handler
                          // alive until the call returns, or this line would read freed memory.
                          tapped = chapter;
                      }});
    model.tap(0);
    // Fatal, since the next line dereferences the optional.
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->catalogueName, QStringLiteral("Three"));
    EXPECT_EQ(model.rows(), (std::vector<Row>{{"Four", true}}));
    EXPECT_EQ(changes.count(), 2);
}

} // namespace
} // namespace movra::features::sentence::reading
