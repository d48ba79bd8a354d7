// The result page's record as the query carries it: what is written (no
// default anywhere), what reads back, and the texts and cards it gives.

#include "features/sentence/exercise/exercise_success_page.h"

#include "platform/router/route_uri.h"

#include <gtest/gtest.h>

namespace movra::features::sentence::exercise {
namespace {

using router::ExerciseSuccessParams;

// Tests the result page's record in both directions and then the page built from it. The first
// test fills records by hand, writes them to a location and parses that location back, so writer
// and reader are checked against each other. The second skips the writer: locations spelled out in
// a table pass through successAt into a page, whose texts and cards are compared. Both paths share
// successAt, so a key must have the same name in the writer, the reader and the tables.
ExerciseSuccessParams successAt(const QString &location)
{
    return ExerciseSuccessParams::fromQuery(platform::RouteUri::parse(location).queryParameters());
}

TEST(ExerciseSuccessParamsTest, TheWriterLeavesEveryDefaultOutAndReadsBackEqual)
{
    ExerciseSuccessParams defaults;
    // An untouched record still writes its three numbers at 0, while title, labels and counts drop
    // out. The whole string is compared, so the order of the keys counts too.
    EXPECT_EQ(defaults.toLocation(defaults.path()),
              QStringLiteral("/sentence/exercise-success?timeInterval=0&spaceCount=0&maxRightCount=0"));

    ExerciseSuccessParams dictation;
    dictation.timeInterval = 75;
    dictation.spaceCount = 12;
    dictation.maxRightCount = 5;
    dictation.title = QStringLiteral("在线听写");
    dictation.wrongCount = 2;
    dictation.skippedCount = 1;
    dictation.skipUnitLabel = QStringLiteral("处");
    ExerciseSuccessParams recital;
    recital.timeInterval = 3725;
    recital.spaceCount = 6;
    recital.title = QStringLiteral("逐句背诵");
    recital.countLabel = QStringLiteral("句子数");
    recital.showCombo = false;
    ExerciseSuccessParams negative;
    negative.wrongCount = -3;
    negative.skippedCount = -1;
    const struct
    {
        const char *name;
        ExerciseSuccessParams params;
        QStringList written;
    } cases[] = {
        {"online dictation", dictation,
         {"timeInterval", "spaceCount", "maxRightCount", "title", "wrongCount", "skippedCount", "skipUnitLabel"}},
        {"recital", recital, {"timeInterval", "spaceCount", "maxRightCount", "title", "countLabel", "showCombo"}},
        {"counts below 1", negative, {"timeInterval", "spaceCount", "maxRightCount"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString location = c.params.toLocation(c.params.path());
        QStringList keys;
        // Keys are taken in the order toQuery gives them, so the comparison also fails when two
        // keys swap places.
        for (const auto &item : c.params.toQuery())
            keys << item.first;
        EXPECT_EQ(keys, c.written);
        // Counts below 1 are not written and read back as 0.
        EXPECT_EQ(successAt(location), c.params.wrongCount < 0 ? ExerciseSuccessParams{} : c.params);
    }
    // The flag comes last and is written as 0 for false; the other two records keep its default
    // and have no such key.
    EXPECT_EQ(recital.toQuery().back().second, QStringLiteral("0"));
}

TEST(ExerciseSuccessPageTest, TheTextsAndCardsFollowTheQuery)
{
    // A skippedCount above 0 switches heading, line and accent together, with 句 as the unit when
    // the query names none. 75 seconds read 01:15 without an hours part; 3725 are 1 h, 2 min and 5
    // s, so 01:02:05. In the last row unreadable numbers count as 0, and "no" does not hide the
    // combo card as "0" does.
    const struct
    {
        const char *location;
        QString heading;
        QString line;
        QString accent;
        QStringList titles;
        QStringList values;
    } cases[] = {
        {"/sentence/exercise-success", QStringLiteral("完美无缺"), QStringLiteral("你的表现非常完美！"),
         QStringLiteral("#22CC77"), {"练习时长", "空位数", "最大连击"}, {"00:00", "0", "0"}},
        {"/sentence/exercise-success?skippedCount=2&skipUnitLabel=处&timeInterval=75&spaceCount=9&maxRightCount=4",
         QStringLiteral("继续努力"), QStringLiteral("还有 2 处没做"), QStringLiteral("#F9843A"),
         {"练习时长", "空位数", "最大连击"}, {"01:15", "9", "4"}},
        {"/sentence/exercise-success?showCombo=0&countLabel=句子数&timeInterval=3725&skippedCount=1",
         QStringLiteral("继续努力"), QStringLiteral("还有 1 句没做"), QStringLiteral("#F9843A"),
         {"练习时长", "句子数"}, {"01:02:05", "0"}},
        {"/sentence/exercise-success?showCombo=no&timeInterval=abc&skippedCount=x", QStringLiteral("完美无缺"),
         QStringLiteral("你的表现非常完美！"), QStringLiteral("#22CC77"), {"练习时长", "空位数", "最大连击"},
         {"00:00", "0", "0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        ExerciseSuccessPage page;
        page.setParams(successAt(QString::fromUtf8(c.location)));
        EXPECT_EQ(page.heading(), c.heading);
        EXPECT_EQ(page.line(), c.line);
        EXPECT_EQ(page.accent(), c.accent);
        QStringList titles;
        QStringList values;
        // A card without the expected key gives an empty string here, which then shows as a
        // mismatch in the lists.
        for (const QVariant &card : page.cards()) {
            titles << card.toMap().value(QStringLiteral("title")).toString();
            values << card.toMap().value(QStringLiteral("value")).toString();
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(values, c.values);
    }
}

} // namespace
} // namespace movra::features::sentence::exercise
