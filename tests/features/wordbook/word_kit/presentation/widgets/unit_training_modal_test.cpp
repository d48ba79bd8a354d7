/*
 * Checks the training modal from its item list to the page it opens. The static itemsFor and
 * locationFor are tested without a window, the latter by taking the returned location apart into
 * path and query. The window tests show the modal through a coroutine that records each pushed
 * location and sets a flag when show() finishes. They then click an item or a point outside the
 * card and wait for that flag before judging what was pushed.
 */
#include "features/wordbook/word_kit/presentation/widgets/unit_training_modal.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "platform/router/route_uri.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

QString pathOf(const QString &location)
{
    return QUrl(location).path();
}

// The value of `key`, none when the location leaves it out.
std::optional<QString> queryValueOf(const QString &location, const char *key)
{
    // The braces matter: with parentheses the line would declare a function taking a QUrl, not a
    // variable.
    const QUrlQuery query{QUrl(location)};
    if (!query.hasQueryItem(QString::fromLatin1(key)))
        return std::nullopt;
    // Fully decoded, so that the expected values can be written without percent escapes.
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

std::vector<int> idsOf(const std::vector<UnitTrainingItem> &items)
{
    std::vector<int> ids;
    for (const auto &item : items)
        ids.push_back(item.id);
    return ids;
}

// Only the export item, id 8, depends on the source: it is dropped for select types 16 and 17, and
// the other six keep their order. Type 99 stands for a source the modal doesn't know and still
// gets all seven.
TEST(UnitTrainingModalItems, SevenInOrderAndNoExportForMasterAndStudyWords)
{
    const std::vector<int> all{7, 1, 6, 10, 5, 13, 8};
    const std::vector<int> noExport{7, 1, 6, 10, 5, 13};
    for (const qint64 selectType : {2, 4, 6, 7, 8, 9, 10, 11, 99})
        EXPECT_EQ(idsOf(UnitTrainingModal::itemsFor(selectType)), all) << selectType;
    for (const qint64 selectType : {16, 17})
        EXPECT_EQ(idsOf(UnitTrainingModal::itemsFor(selectType)), noExport) << selectType;
    // The list is checked by position: index 2 is id 6 and index 6 is id 8. The icon's file number
    // doesn't follow the id, as id 6 shows 9.png.
    const auto items = UnitTrainingModal::itemsFor(2);
    EXPECT_EQ(items[2].label, QStringLiteral("消消乐"));
    EXPECT_EQ(items[2].icon, QStringLiteral("assets/image/word-book/exercise/9.png"));
    EXPECT_EQ(items[6].icon, QStringLiteral("assets/image/word-book/exercise/8_mini.png"));
}

TEST(UnitTrainingModalItems, EachItemOpensItsPageWithTheSourcePassedThrough)
{
    // reviewDay and selfBookId are both 0 here, yet they are expected to differ in the location:
    // reviewDay is written as "0" while selfBookId is left out. The course id of -1 is passed on
    // as well.
    const UnitTrainingSource review{.selectType = 6, .bookId = 101, .bookType = 2, .courseId = -1,
                                    .frequencyNumType = 3, .frequencyType = 4, .reviewDay = 0, .selfBookId = 0,
                                    .unitId = 12, .wordsType = 1};
    UnitTrainingSource unknown = review;
    unknown.selectType = 99;
    const struct
    {
        int id;
        UnitTrainingSource source;
        const char *path;
        // Only the listed keys are compared, so a further key in the location goes unnoticed.
        std::vector<std::pair<const char *, const char *>> query;
    } cases[] = {
        // Every record leaves out zeros, modal and the normal order (nullptr: absent).
        {7, review, "/wordbook/walkman",
         {{"selectType", "6"}, {"bookId", "101"}, {"bookType", "2"}, {"wordsType", "1"}, {"courseId", "-1"},
          {"unitId", "12"}, {"reviewDay", "0"}, {"frequencyNumType", "3"}, {"frequencyType", "4"},
          {"navType", nullptr}, {"sequenceType", nullptr}, {"selfBookId", nullptr}}},
        {1, review, "/wordbook/dictation",
         {{"wordsBasicId", nullptr}, {"tabSelectIndex", nullptr}, {"navType", nullptr}, {"sequenceType", nullptr},
          {"wordsType", "1"}, {"courseId", "-1"}}},
        {6, review, "/wordbook/candy-rush", {{"slsHome", nullptr}, {"reviewDay", "0"}, {"navType", nullptr}}},
        {10, review, "/wordbook/english-chinese-selection",
         {{"slsHome", nullptr}, {"sequenceType", nullptr}, {"frequencyType", "4"}}},
        {5, review, "/wordbook/spell-exercise",
         {{"tabSelectIndex", nullptr}, {"wordsBasicId", nullptr}, {"selfBookId", nullptr}, {"bookType", "2"}}},
        {13, review, "/wordbook/reading-test", {{"slsHome", nullptr}, {"navType", nullptr}, {"unitId", "12"}}},
        {8, review, "/wordbook/export-pdf",
         {{"selectType", "6"}, {"reviewDay", "0"}, {"frequencyNumType", "3"}, {"frequencyType", "4"},
          {"unitId", "12"}, {"courseId", "-1"}}},
        // A source no exercise knows: book study for the exercises, unchanged for the export.
        {7, unknown, "/wordbook/walkman", {{"selectType", "11"}}},
        {5, unknown, "/wordbook/spell-exercise", {{"selectType", "11"}}},
        {8, unknown, "/wordbook/export-pdf", {{"selectType", "99"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " for " << c.source.selectType);
        const QString location = UnitTrainingModal::locationFor(c.id, c.source);
        EXPECT_EQ(pathOf(location), QString::fromLatin1(c.path));
        for (const auto &[key, value] : c.query) {
            // Keeps an absent key apart from one with an empty value, since a null QString inside
            // the optional would still count as present.
            const auto expected = value ? std::optional<QString>(QString::fromLatin1(value)) : std::nullopt;
            EXPECT_EQ(queryValueOf(location, key), expected) << key;
        }
    }
    // Id 4 belongs to no item, and an id without a page gives an empty location.
    EXPECT_TRUE(UnitTrainingModal::locationFor(4, review).isEmpty());
}

class UnitTrainingModalWindowTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        // Registered before the base class sets up, so the word-kit QML is already known to the
        // engine by then.
        registerWordKitQml(engine);
        WidgetWindow::SetUp();
    }

    // Shared by the test, the push callback and the coroutine, because the modal is still open
    // when open() returns and any of them may be the last to use it.
    struct Shown
    {
        bool done = false;
        std::vector<QString> pushed;
    };

    std::shared_ptr<Shown> open(qint64 selectType)
    {
        auto shown = std::make_shared<Shown>();
        // The capture lives in the closure and not in the coroutine's frame. The body never
        // suspends, so it is done with the capture before the call returns.
        WordbookPush push = [shown](QString location) -> QCoro::Task<QVariant> {
            shown->pushed.push_back(location);
            co_return QVariant();
        };
        // The returned task is dropped on purpose. The coroutine goes on without it, and its end
        // is seen through done.
        run(shown, std::move(push), UnitTrainingSource{.selectType = selectType, .bookId = 101, .bookType = 1});
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(test::runUntil([this] { return find("unitTrainingCard") != nullptr; }));
        return shown;
    }
    // Static and with parameters by value: they are kept in the coroutine's frame, so they outlive
    // the call in open(). done turns true only after show() has finished, whether an item was
    // tapped or the modal was closed from outside.
    static QCoro::Task<void> run(std::shared_ptr<Shown> shown, WordbookPush push, UnitTrainingSource source)
    {
        auto showing = UnitTrainingModal::show(std::move(push), source);
        co_await std::move(showing);
        shown->done = true;
    }
    int itemCount() const
    {
        int count = 0;
        // Looks up the seven known ids by object name, so an item with any other id would not be
        // counted.
        for (const int id : {7, 1, 6, 10, 5, 13, 8})
            count += find(QStringLiteral("unitTrainingItem%1").arg(id).toLatin1().constData()) ? 1 : 0;
        return count;
    }
    void resizeTo(QSize size)
    {
        // The layout is synced first because the next line reads it back through
        // currentWindowLayout() to choose the design size. The window, its content item and the
        // layer are then given the same size, and pending work is processed before anything is
        // measured.
        core::syncWindowLayout(size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
        window.resize(size);
        window.contentItem()->setSize(size);
        layer->setSize(size);
        test::processPending();
    }
};

TEST_F(UnitTrainingModalWindowTest, ATapOpensThePageAndATapOutsideOpensNothing)
{
    const struct
    {
        const char *name;
        qint64 selectType;
        int items;
        const char *tap; // nullptr: outside the card
        // The selectType expected in the pushed location, which can differ from the one the modal
        // was opened with: 99 becomes 11 for an exercise and stays 99 for the export.
        const char *pushedSelectType;
    } cases[] = {
        {"study words: six, the exercise as study", 17, 6, "unitTrainingItem7", "17"},
        {"unknown source: the exercise as book study", 99, 7, "unitTrainingItem10", "11"},
        {"unknown source: the export unchanged", 99, 7, "unitTrainingItem8", "99"},
        {"outside the card", 2, 7, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = open(c.selectType);
        EXPECT_EQ(itemCount(), c.items);
        if (c.tap)
            click(c.tap);
        else
            clickAt({4, 4});
        ASSERT_TRUE(test::runUntil([&] { return shown->done; }));
        // The card must be gone before the next case, or open() would find the old one and return
        // too early.
        ASSERT_TRUE(test::runUntil([&] { return find("unitTrainingCard") == nullptr; }));
        if (c.pushedSelectType) {
            // Must stop the test on failure, since the next line reads the first entry.
            ASSERT_EQ(shown->pushed.size(), 1u);
            EXPECT_EQ(queryValueOf(shown->pushed[0], "selectType"), QString::fromLatin1(c.pushedSelectType));
        } else {
            EXPECT_TRUE(shown->pushed.empty());
        }
    }
}

// Left inset and width are 5% and 90% of the window's width: 20 and 360 at 400, 40 and 720 at 800,
// 64 and 1152 at 1280. The tolerance of 0.5 allows for rounding.
TEST_F(UnitTrainingModalWindowTest, CardIsInsetByAWentiethOfTheWidthAtEachSize)
{
    const struct
    {
        QSize size;
        const char *shot;
    } sizes[] = {
        {{400, 800}, "unit_training_modal_400x800"},
        {{800, 1280}, "unit_training_modal_800x1280"},
        {{1280, 720}, "unit_training_modal_1280x720"},
    };
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.shot);
        resizeTo(s.size);
        auto shown = open(8);
        QQuickItem *card = find("unitTrainingCard");
        ASSERT_NE(card, nullptr);
        EXPECT_NEAR(card->mapToScene({0, 0}).x(), s.size.width() * 0.05, 0.5);
        EXPECT_NEAR(card->width(), s.size.width() * 0.9, 0.5);
        EXPECT_LE(card->height(), s.size.height());
        QQuickItem *first = find("unitTrainingItem7");
        ASSERT_NE(first, nullptr);
        // Four items fill a row: four times the first item's width equals the card's width less
        // the padding on both sides.
        EXPECT_NEAR(first->width() * 4, card->width() - 2 * card->property("padding").toDouble(), 0.5);
        test::saveScreenshot(window, s.shot);
        // x 2 lies left of the smallest inset, 20, so this click is outside the card at every size
        // and closes the modal.
        clickAt({2, 2});
        ASSERT_TRUE(test::runUntil([&] { return shown->done; }));
    }
}

} // namespace
} // namespace movra::features::wordbook
