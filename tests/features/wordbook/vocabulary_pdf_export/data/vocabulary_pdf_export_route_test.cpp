// The export page's route record: reading with its defaults, writing only
// what differs from them, and a write read back to the same record.

#include "router/route_format_error.h"
#include "router/wordbook_params.h"

#include "platform/router/route_uri.h"

#include <gtest/gtest.h>

namespace movra::router {
namespace {

// Values are read as UTF-8 because some rows hold Chinese text; the keys are plain ASCII.
platform::QueryParameters queryOf(std::initializer_list<std::pair<const char *, const char *>> items)
{
    platform::QueryParameters query;
    for (const auto &[key, value] : items)
        query.insert(QString::fromLatin1(key), QString::fromUtf8(value));
    return query;
}

// Copies the written query into a vector of pairs, so a comparison covers keys, values and their
// order at once.
std::vector<std::pair<QString, QString>> itemsOf(const VocabularyPdfExportRouteParams &params)
{
    std::vector<std::pair<QString, QString>> items;
    for (const auto &[key, value] : params.toQuery())
        items.emplace_back(key, value);
    return items;
}

// The three required keys. The tests build on them because fromQuery() throws when one of them is
// not an integer.
const std::pair<const char *, const char *> kBook[] = {{"selectType", "2"}, {"bookId", "5"}, {"bookType", "1"}};

TEST(VocabularyPdfExportRoute, ThreeKeysReadAsDefaultsAndWriteBackAsThemselves)
{
    const auto params = VocabularyPdfExportRouteParams::fromQuery(queryOf({kBook[0], kBook[1], kBook[2]}));
    EXPECT_EQ(params.selectType, 2);
    EXPECT_EQ(params.bookId, 5);
    EXPECT_EQ(params.bookType, 1);
    EXPECT_EQ(params.navType, WordbookEntrySource::modal);
    // The default is 1 and not 0, so a wordsType of 0 is a real choice that has to be written out.
    EXPECT_EQ(params.wordsType, 1);
    EXPECT_EQ(params.sequenceType, WordListSequence::normal);
    for (const qint64 zero : {params.writingId, params.courseTestArticle, params.courseId, params.selfBookId,
                              params.unitId})
        EXPECT_EQ(zero, 0);
    // The text fields are optional: a key that is absent reads as no value, which differs from a
    // key present with an empty one.
    EXPECT_EQ(params.reviewDay, std::nullopt);
    EXPECT_EQ(params.frequencyNumType, std::nullopt);
    EXPECT_EQ(params.frequencyType, std::nullopt);
    const std::vector<std::pair<QString, QString>> three{
        {"selectType", "2"}, {"bookId", "5"}, {"bookType", "1"}};
    // The fields filled in by default do not come back: only the three keys given are written, in
    // this order.
    EXPECT_EQ(itemsOf(params), three);
}

TEST(VocabularyPdfExportRoute, EachKeyReadsAndWritesByItsRule)
{
    // A value is written only if it differs from the default. An unknown value falls back first:
    // sequenceType 7 reads as normal and is then left out. For numbers the default decides, so
    // wordsType 0 is written but courseId 0 is not, and negative numbers are kept. An empty
    // reviewDay reads as set and yet is not written.
    const struct
    {
        std::pair<const char *, const char *> item;
        // A predicate and not an expected value, because the rows look at fields of different
        // types.
        std::function<bool(const VocabularyPdfExportRouteParams &)> read;
        const char *written; // null: left out
    } cases[] = {
        {{"navType", "2"}, [](const auto &p) { return p.navType == WordbookEntrySource::home; }, "2"},
        {{"navType", "3"}, [](const auto &p) { return p.navType == WordbookEntrySource::modal; }, nullptr},
        {{"navType", "x"}, [](const auto &p) { return p.navType == WordbookEntrySource::modal; }, nullptr},
        {{"sequenceType", "2"}, [](const auto &p) { return p.sequenceType == WordListSequence::reverse; }, "2"},
        {{"sequenceType", "3"}, [](const auto &p) { return p.sequenceType == WordListSequence::shuffled; }, "3"},
        {{"sequenceType", "7"}, [](const auto &p) { return p.sequenceType == WordListSequence::normal; }, nullptr},
        {{"wordsType", "1"}, [](const auto &p) { return p.wordsType == 1; }, nullptr},
        {{"wordsType", "0"}, [](const auto &p) { return p.wordsType == 0; }, "0"},
        {{"wordsType", "-3"}, [](const auto &p) { return p.wordsType == -3; }, "-3"},
        {{"courseId", "0"}, [](const auto &p) { return p.courseId == 0; }, nullptr},
        {{"courseId", "-1"}, [](const auto &p) { return p.courseId == -1; }, "-1"},
        {{"writingId", "9"}, [](const auto &p) { return p.writingId == 9; }, "9"},
        {{"unitId", "abc"}, [](const auto &p) { return p.unitId == 0; }, nullptr},
        {{"reviewDay", ""}, [](const auto &p) { return p.reviewDay && p.reviewDay->isEmpty(); }, nullptr},
        {{"reviewDay", "2024-03-01 周五"}, [](const auto &p) { return p.reviewDay == QString::fromUtf8("2024-03-01 周五"); },
         "2024-03-01 周五"},
        {{"frequencyType", "0"}, [](const auto &p) { return p.frequencyType == QStringLiteral("0"); }, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.item.first << "=" << c.item.second);
        const auto params = VocabularyPdfExportRouteParams::fromQuery(queryOf({kBook[0], kBook[1], kBook[2], c.item}));
        EXPECT_TRUE(c.read(params));
        // Kept in a local so that the iterators from the search below stay valid.
        const auto query = params.toQuery();
        const auto it = std::find_if(query.begin(), query.end(),
                                     [&](const auto &item) { return item.first == QLatin1String(c.item.first); });
        if (c.written) {
            // Has to be an ASSERT, as the next line reads through the iterator.
            ASSERT_NE(it, query.end());
            EXPECT_EQ(it->second, QString::fromUtf8(c.written));
        } else {
            EXPECT_EQ(it, query.end());
        }
    }
}

TEST(VocabularyPdfExportRoute, ARequiredKeyThatIsNoIntegerFails)
{
    for (const char *key : {"selectType", "bookId", "bookType"}) {
        auto query = queryOf({kBook[0], kBook[1], kBook[2]});
        // The key is already there with a good number; the test counts on this insert putting "x"
        // in its place.
        query.insert(QString::fromLatin1(key), QStringLiteral("x"));
        try {
            VocabularyPdfExportRouteParams::fromQuery(query);
            ADD_FAILURE() << key;
        } catch (const RouteFormatError &error) {
            // The message ends with the key, so each round also shows that the error names the
            // right parameter.
            EXPECT_EQ(error.message(), QStringLiteral("缺少或无效的必传路由参数：") + QString::fromLatin1(key));
        }
    }
    // Being an integer is the whole demand: zero and negative numbers are accepted and kept as
    // they are.
    const auto params =
        VocabularyPdfExportRouteParams::fromQuery(queryOf({{"selectType", "0"}, {"bookId", "-4"}, {"bookType", "0"}}));
    EXPECT_EQ(params.bookId, -4);
}

TEST(VocabularyPdfExportRoute, AWrittenRecordReadsBackTheSame)
{
    // Each field with a default gets some other value. One left at its default would be omitted
    // from the location and come back equal anyway, hiding a key that is never written or read.
    VocabularyPdfExportRouteParams params;
    params.selectType = 12;
    params.bookId = 101;
    params.bookType = 2;
    params.navType = WordbookEntrySource::home;
    params.wordsType = 3;
    params.writingId = 7;
    params.courseTestArticle = 1;
    params.courseId = 1015;
    params.selfBookId = 4;
    // The space, the & and the = would cut the value short or add a key x if they were not escaped
    // in the location, so this checks the escaping both ways.
    params.reviewDay = QStringLiteral("2024-01-02 周一&x=1");
    params.frequencyNumType = QStringLiteral("2");
    params.frequencyType = QStringLiteral("中考");
    params.sequenceType = WordListSequence::shuffled;
    params.unitId = 8;
    const QString location = params.toLocation(VocabularyPdfExportRouteParams::path());
    EXPECT_TRUE(location.startsWith(QStringLiteral("/wordbook/export-pdf?")));
    // Goes through the location's text and the route parser, not just toQuery(), so that encoding
    // and decoding are part of the round trip.
    EXPECT_EQ(VocabularyPdfExportRouteParams::fromQuery(platform::RouteUri::parse(location).queryParameters()), params);
}

} // namespace
} // namespace movra::router
