/*
 * Checks the way from a location's text to the page shown for it, and back from a parameter record
 * to its location. The fixture opens locations on a signed-in router and looks at the page
 * descriptor: its source tells an accepted query from a rejected one, and its properties hold the
 * parameters or the error text. The record tests work without a router; they write a record, parse
 * the location and compare what is read back. The enum tests fix the wire values that both
 * directions rely on. Feature page registrations outlive a single router, so the last test removes
 * what it adds.
 */
#include "router/feature_pages.h"
#include "router/my_params.h"
#include "router/platform_page.h"
#include "router/route_tables.h"
#include "router/sentence_params.h"
#include "router/wordbook_params.h"
#include "tests/router/router_test_support.h"

#include <gtest/gtest.h>

#include <tuple>

namespace movra::router {
namespace {

// The helpers below tell a rejected query from an accepted one by these two sources.
const QUrl kInvalidPage(QStringLiteral("qrc:/qt/qml/Movra/Router/InvalidRoutePage.qml"));
const QUrl kFeaturePage(QStringLiteral("qrc:/qt/qml/Movra/Router/FeaturePage.qml"));

// Each test gets a router of its own, signed in so that the login redirect cannot replace the page
// under test. The helpers navigate that router, so checks on its current page or URI refer to the
// location opened last.
class RouteTablesTest : public ::testing::Test
{
protected:
    // The result refers to the router's current page, so read it before opening another location.
    const platform::PageDescriptor &open(const QString &location, const QVariant &extra = {})
    {
        router->go(location, extra);
        return router->currentPage()->page;
    }
    // Expects the query to be accepted. The page's error is put into the failure message, since a
    // rejected location would otherwise show up just as missing parameters.
    QVariantMap parametersOf(const QString &location, const QVariant &extra = {})
    {
        const auto &page = open(location, extra);
        EXPECT_EQ(page.source, kFeaturePage) << location.toStdString() << " "
                                             << page.properties.value("error").toString().toStdString();
        return page.properties.value("parameters").toMap();
    }
    // The source check does not stop the helper. A page that was wrongly accepted has no error
    // text, so the caller's comparison with a message fails as well.
    QString invalidErrorOf(const QString &location)
    {
        const auto &page = open(location);
        EXPECT_EQ(page.source, kInvalidPage) << location.toStdString();
        return page.properties.value("error").toString();
    }

    std::shared_ptr<platform::Router> router = routertest::appRouter(true);
};

TEST_F(RouteTablesTest, TablesHoldEveryPathOnceInTheirOrder)
{
    EXPECT_EQ(buildWordbookRoutes().size(), 46u);
    EXPECT_EQ(buildSentenceRoutes().size(), 10u);
    EXPECT_EQ(buildReadingRoutes().size(), 4u);
    EXPECT_EQ(buildSpokenRoutes().size(), 4u);
    EXPECT_EQ(buildAccountRoutes().size(), 4u);
    EXPECT_EQ(buildGameRoutes().size(), 6u);
    EXPECT_EQ(buildStoreRoutes().size(), 4u);
    EXPECT_EQ(buildPlanRoutes().size(), 2u);
    EXPECT_EQ(buildMyRoutes().size(), 7u);
    const auto config = appRouterConfig({});
    // Run over the joined list, this finds a path that appears in two tables, which the counts of
    // the single tables cannot show.
    QSet<QString> paths;
    for (const auto &route : config.routes) {
        EXPECT_FALSE(paths.contains(route.path)) << route.path.toStdString();
        paths.insert(route.path);
    }
    EXPECT_EQ(config.routes.front().path, "/login");
    EXPECT_EQ(config.routes.back().path, "/reading/list");
    // The loop below dereferences the shell, so the test has to stop here when there is none.
    ASSERT_TRUE(config.shell);
    QStringList tabs;
    for (const auto &branch : config.shell->branches)
        tabs << branch.path;
    EXPECT_EQ(tabs, (QStringList{"/wordbook", "/reading", "/spoken", "/my"}));
    EXPECT_EQ(config.initialLocation, "/wordbook");
}

TEST_F(RouteTablesTest, EveryFeaturePageGetsItsPlaybackHost)
{
    // The loop hands platformPage a state made by hand, with a location and no query. That way the
    // playback host of routes that need parameters can be checked too, without making up valid
    // values for each.
    const auto config = appRouterConfig({});
    const QSet<QString> background{"/wordbook/walkman", "/sentence/lecture-text-details", "/game/candy",
                                   "/game/ear", "/game/quick"};
    for (const auto &route : config.routes) {
        SCOPED_TRACE(route.path.toStdString());
        platform::RouterState state;
        state.path = state.uri = route.path;
        // Three outcomes by path: "/game/quick" plays in the background,
        // "/sentence/outside-reading-detail" gets "none", and a path named in neither place, such
        // as "/game", gets "foreground". A new route therefore expects "foreground" unless it is
        // added here.
        const QString expected = background.contains(route.path) ? "background"
                                 : route.path == "/sentence/outside-reading-detail" ? "none"
                                                                                    : "foreground";
        EXPECT_EQ(platformPage(state, {}).hostProperties.value("playback"), expected);
    }
    // Tab roots are plain pages, without a playback host.
    open("/wordbook");
    EXPECT_FALSE(router->currentPage()->page.host.isValid());
    // The same rule seen through the router, which shows that the route tables really apply the
    // wrapper.
    EXPECT_EQ(open("/game/quick").hostProperties.value("playback"), "background");
    EXPECT_EQ(open("/game").hostProperties.value("playback"), "foreground");
}

TEST_F(RouteTablesTest, WordLearningAndDeepReviewShowTheInvalidRoutePage)
{
    struct Case
    {
        const char *location;
        const char *error;
    };
    // Which keys a word detail needs depends on its type: 2 asks for courseId, 6 for studyDay, 7
    // for bookType, and 10 for frequencyType even when frequencyNumType is there. A missing type
    // and an unknown one give the same message. In the review rows, 14 is refused for its missing
    // bookType while 13 gets past that check and fails on its book or day, and a reviewDay of 0
    // counts as invalid.
    const Case cases[] = {
        {"/wordbook/detail", "无效的单词详情类型"},
        {"/wordbook/detail?type=12&wordsBasicId=1", "无效的单词详情类型"},
        {"/wordbook/detail?type=10&bookId=1&wordsBasicId=2&wordsType=1&frequencyNumType=1",
         "缺少或无效的必传路由参数：frequencyType"},
        {"/wordbook/detail?type=2&bookId=1&wordsType=1&wordsBasicId=9", "缺少或无效的必传路由参数：courseId"},
        {"/wordbook/detail?type=6&bookId=1&wordsBasicId=9", "缺少或无效的必传路由参数：studyDay"},
        {"/wordbook/detail?type=7&bookId=1&wordsBasicId=9", "缺少或无效的必传路由参数：bookType"},
        {"/wordbook/detail?type=5", "缺少或无效的必传路由参数：wordsBasicId"},
        {"/wordbook/new-review?selectType=14&bookId=3&reviewDay=5", "无效的教材类型"},
        {"/wordbook/new-review?selectType=12&bookId=3&reviewDay=5", "无效的复习来源类型"},
        {"/wordbook/new-review?selectType=13&reviewDay=5", "无效的教材 ID"},
        {"/wordbook/new-review?selectType=13&bookId=3&reviewDay=0", "无效的复习日期"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(invalidErrorOf(QString::fromUtf8(c.location)), QString::fromUtf8(c.error));
        // Caught by the route: the location stays, the page keeps its playback host.
        EXPECT_EQ(router->currentUri(), platform::RouteUri::parse(QString::fromUtf8(c.location)).toString());
        EXPECT_TRUE(router->currentPage()->page.host.isValid());
    }
    // The query says bookType=9, yet the record holds 0, because source 13 does not read that key.
    const auto review = parametersOf("/wordbook/new-review?selectType=13&bookId=3&reviewDay=5&bookType=9");
    EXPECT_EQ(review.value("bookType").toLongLong(), 0); // read only for plan reviews
}

TEST_F(RouteTablesTest, WordLearningReadsTheKeysOfItsSource)
{
    // Keys that a source does not use are dropped even when the query carries them: bookId=8 and
    // courseId=5 both end up as 0, while wordsType=2 is kept.
    auto p = parametersOf("/wordbook/detail?type=3&bookId=8&wordsBasicId=4&wordsType=2&courseId=5");
    EXPECT_EQ(p.value("bookId"), "0");   // collect reads no book
    EXPECT_EQ(p.value("courseId"), "0"); // nor a course
    EXPECT_EQ(p.value("wordsType"), "2");
    // Type 7 sets its own title, so "x" is lost, and its wordsType is 0. Type 5 below keeps the
    // title from the query and takes 1 for a missing wordsType.
    p = parametersOf("/wordbook/detail?type=7&bookId=8&bookType=2&wordsBasicId=4&unitTitle=x");
    EXPECT_EQ(p.value("unitTitle"), "计划学习");
    EXPECT_EQ(p.value("wordsType"), "0");
    p = parametersOf("/wordbook/detail?type=5&wordsBasicId=4&unitTitle=%E8%AF%8D");
    EXPECT_EQ(p.value("wordsType"), "1");
    EXPECT_EQ(p.value("unitTitle"), "词");

    // The prefill travels as the navigation's extra, not in the location, so it has to be read
    // from the page state together with the query.
    const WordLearningPrefill prefill{2, {}, {{"word", "apple"}}};
    router->go("/wordbook/detail?type=5&wordsBasicId=4", QVariant::fromValue(prefill));
    const auto read = WordLearningParams::fromQuery(router->currentPage()->state.queryParameters,
                                                    router->currentPage()->state.extra);
    EXPECT_EQ(read.prefill, prefill);
    // An extra of another type is ignored and leaves the prefill empty; it does not make the
    // parameters invalid.
    EXPECT_FALSE(WordLearningParams::fromQuery(router->currentPage()->state.queryParameters,
                                               QStringLiteral("not a prefill"))
                     .prefill);
}

TEST_F(RouteTablesTest, UncaughtParameterErrorsAlsoShowTheInvalidRoutePage)
{
    struct Case
    {
        const char *location;
        const char *error;
    };
    // These rows cover several kinds of failure: a source that the page does not support, a needed
    // id that is missing or 0, a key that is present but empty, and broken JSON, where %5B1
    // decodes to "[1". With writeId=0 the follow page has no article to show, so it asks for unit
    // and book, and bookId is the one missing.
    const Case cases[] = {
        {"/wordbook/spell-exercise?selectType=7&wordsType=1", "缺少或无效的必传路由参数：bookId"},
        {"/wordbook/spell-exercise?selectType=5&wordsType=1", "无效的刷词来源类型"},
        {"/wordbook/select-exercise?selectType=1&wordsType=1", "无效的专项练习来源类型"},
        {"/wordbook/walkman?selectType=5&bookId=1&bookType=1", "无效的刷词来源类型"},
        {"/wordbook/series-list?listType=5", "无效的串词成文来源类型: 5"},
        {"/wordbook/my-book-detail?bookId=0", "缺少或无效的必传路由参数：bookId"},
        {"/sentence/outside-reading-detail?bookId=", "缺少必传参数：bookId"},
        {"/sentence/lecture-text-follow?writeId=0&unitId=3", "缺少或无效的必传路由参数：bookId"},
        {"/spoken/dialogue?openSentenceList=%5B1", "无效的 JSON 参数：openSentenceList"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(invalidErrorOf(QString::fromUtf8(c.location)), QString::fromUtf8(c.error));
    }
    // %7B%7D decodes to "{}". Just the presence of a message is checked, as its wording is not
    // fixed here.
    EXPECT_FALSE(invalidErrorOf("/spoken/index?prologueList=%7B%7D").isEmpty()); // JSON, but no list
}

TEST(FastSelectTypeTest, TheTwelveWordSourcesHaveTheirWireValues)
{
    // The numbers have gaps, so neither an enumerator's position nor a range check can stand in
    // for this list.
    const std::pair<qint64, FastSelectType> sources[] = {
        {2, FastSelectType::bookUnit}, {3, FastSelectType::collect},    {4, FastSelectType::selfBook},
        {6, FastSelectType::review},   {7, FastSelectType::plan},       {8, FastSelectType::planReview},
        {9, FastSelectType::wrong},    {10, FastSelectType::exam},      {11, FastSelectType::bookStudy},
        {15, FastSelectType::scene},   {16, FastSelectType::master},    {17, FastSelectType::study},
    };
    // Checked both ways: reading a number gives the enumerator, and casting the enumerator gives
    // the number. Code that casts relies on the second, so enumerators must keep their values.
    for (const auto &[wire, source] : sources) {
        EXPECT_EQ(fastSelectTypeFromValue(wire), source) << wire;
        EXPECT_EQ(static_cast<qint64>(source), wire);
    }
    // The gaps and the number after the last source give no value, so an unknown number does not
    // turn into an unnamed enumerator.
    for (qint64 wire : {0, 1, 5, 12, 13, 14, 18})
        EXPECT_EQ(fastSelectTypeFromValue(wire), std::nullopt) << wire;
    EXPECT_EQ(fastSelectTypeFromValue(std::nullopt), std::nullopt);
}

TEST(SeriesWordsListTypeTest, TheTenWordSourcesHaveTheirWireValuesAndTexts)
{
    // These numbers agree with FastSelectType from 2 to 11, but this list also has 1 and ends at
    // 11, so the two types cannot be exchanged for each other.
    const struct
    {
        qint64 wire;
        SeriesWordsListType type;
        const char *text;
    } sources[] = {
        {1, SeriesWordsListType::customBook, "SeriesWordsListType.customBook"},
        {2, SeriesWordsListType::unit, "SeriesWordsListType.unit"},
        {3, SeriesWordsListType::collect, "SeriesWordsListType.collect"},
        {4, SeriesWordsListType::selfBook, "SeriesWordsListType.selfBook"},
        {6, SeriesWordsListType::review, "SeriesWordsListType.review"},
        {7, SeriesWordsListType::plan, "SeriesWordsListType.plan"},
        {8, SeriesWordsListType::planReview, "SeriesWordsListType.planReview"},
        {9, SeriesWordsListType::wrong, "SeriesWordsListType.wrong"},
        {10, SeriesWordsListType::exam, "SeriesWordsListType.exam"},
        {11, SeriesWordsListType::bookStudy, "SeriesWordsListType.bookStudy"},
    };
    for (const auto &source : sources) {
        EXPECT_EQ(seriesWordsListTypeFromValue(source.wire), source.type) << source.wire;
        EXPECT_EQ(static_cast<qint64>(source.type), source.wire);
        EXPECT_EQ(toText(source.type), QString::fromLatin1(source.text));
    }
    // 5 is the gap inside the list; -1, 0 and 12 lie just outside it.
    for (qint64 wire : {-1, 0, 5, 12})
        EXPECT_EQ(seriesWordsListTypeFromValue(wire), std::nullopt) << wire;
    EXPECT_EQ(seriesWordsListTypeFromValue(std::nullopt), std::nullopt);
}

TEST(SentenceEnumsTest, ValuesAndTextsOfTheSentenceSourcesAndStorages)
{
    // Each text is given to two readers that know different words. The content source recognises
    // "scanthing" in lower case and takes everything else as textbook. The storage type knows "1"
    // and "3", takes an absent value as textbook and other texts as unknown. Absent and empty
    // therefore differ for the storage type: no value gives textbook, an empty text gives unknown.
    const struct
    {
        std::optional<QString> value;
        SentenceContentSource source;
        SentenceStorageType storage;
    } cases[] = {
        {QStringLiteral("scanthing"), SentenceContentSource::selfCreated, SentenceStorageType::unknown},
        {QStringLiteral("SCANTHING"), SentenceContentSource::textbook, SentenceStorageType::unknown},
        {QString(), SentenceContentSource::textbook, SentenceStorageType::unknown},
        {std::nullopt, SentenceContentSource::textbook, SentenceStorageType::textbook},
        {QStringLiteral("1"), SentenceContentSource::textbook, SentenceStorageType::textbook},
        {QStringLiteral("3"), SentenceContentSource::textbook, SentenceStorageType::selfCreated},
        {QStringLiteral("2"), SentenceContentSource::textbook, SentenceStorageType::unknown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(sentenceContentSourceFromValue(c.value), c.source);
        EXPECT_EQ(sentenceStorageTypeFromValue(c.value), c.storage);
    }
    EXPECT_EQ(toText(SentenceContentSource::textbook), QStringLiteral("SentenceContentSource.textbook"));
    EXPECT_EQ(toText(SentenceContentSource::selfCreated), QStringLiteral("SentenceContentSource.selfCreated"));
    EXPECT_EQ(toText(SentenceStorageType::textbook), QStringLiteral("SentenceStorageType.textbook"));
    EXPECT_EQ(toText(SentenceStorageType::selfCreated), QStringLiteral("SentenceStorageType.selfCreated"));
    EXPECT_EQ(toText(SentenceStorageType::unknown), QStringLiteral("SentenceStorageType.unknown"));
}

TEST_F(RouteTablesTest, TheSceneSourceIsReadFromItsWireValue)
{
    // 15 is a valid source for this page, while 12 falls into a gap of the enum and brings up the
    // error page.
    EXPECT_EQ(parametersOf("/wordbook/spell-exercise?selectType=15&wordsType=1").value("selectType"),
              static_cast<int>(FastSelectType::scene));
    EXPECT_EQ(invalidErrorOf("/wordbook/spell-exercise?selectType=12&wordsType=1"), "无效的刷词来源类型");
}

TEST_F(RouteTablesTest, ThePhonicsSplitIsReadAsItsRecordOrEmpty)
{
    // Builds the form in which the split travels in a query: JSON bytes in the URL variant of
    // base64, which uses "-" and "_" in place of "+" and "/".
    const auto encoded = [](const char *json) {
        return QString::fromLatin1(QByteArray(json).toBase64(QByteArray::Base64UrlEncoding));
    };
    const auto splitOf = [](const QString &value) {
        return PhonicsLinkageArgs::fromQuery({{"bookId", "1"}, {"phonicsSplitData", value}}).phonicsSplitData;
    };
    // The sample also holds names that the record must not pick up: "extra" is skipped, and
    // "wordVoice" must not end up in wordVoiceEn, which stays without a value.
    const core::BookUnitWordsPhonicsDataBean split = splitOf(encoded(
        R"({"letterSplitDataList":[{"letterIndex":[0,1],"letterSymbol":"æ","wordsLetter":"ap","extra":1}],)"
        R"("lineList":[{"lineColor":"#FF0000","lineIndex":[0]}],"phonetic":"ˈæpl","wordVoice":"a.mp3"})"));
    // Both lists are optional, so the test stops here or at the size check before it would read
    // from a missing or empty list.
    ASSERT_TRUE(split.letterSplitDataList);
    ASSERT_EQ(split.letterSplitDataList->size(), 1u);
    EXPECT_EQ(split.letterSplitDataList->front().letterIndex, (std::vector<qint64>{0, 1}));
    EXPECT_EQ(split.letterSplitDataList->front().wordsLetter, "ap");
    ASSERT_TRUE(split.lineList);
    EXPECT_EQ(split.lineList->front().lineColor, "#FF0000");
    EXPECT_EQ(split.phonetic, "ˈæpl");
    EXPECT_EQ(split.wordVoiceEn, std::nullopt);

    // The rows fail at ever later steps: decoding, text encoding, JSON syntax, the outer shape, a
    // member's kind, and last a member inside a list.
    const struct
    {
        const char *name;
        QString value;
    } broken[] = {
        {"not base64", QStringLiteral("%%")},
        {"not UTF-8", QString::fromLatin1(QByteArray("\xff\xfe{}").toBase64(QByteArray::Base64UrlEncoding))},
        {"not JSON", encoded("{phonetic")},
        {"not an object", encoded(R"(["ap"])")},
        {"a text where a list belongs", encoded(R"({"letterSplitDataList":"ap"})")},
        {"a number where a text belongs", encoded(R"({"phonetic":5})")},
        {"a wrong kind inside a letter group", encoded(R"({"letterSplitDataList":[{"letterIndex":"0"}]})")},
    };
    // One wrong member discards the whole record, so a page does not get a half-filled split.
    // Nothing is thrown either, unlike with the broken JSON list of the dialogue page.
    for (const auto &b : broken)
        EXPECT_EQ(splitOf(b.value), core::BookUnitWordsPhonicsDataBean{}) << b.name;
    EXPECT_EQ(PhonicsLinkageArgs::fromQuery({{"bookId", "1"}}).phonicsSplitData, core::BookUnitWordsPhonicsDataBean{});

    // The page gets the record as its view map, also the empty one.
    EXPECT_EQ(parametersOf("/wordbook/phonics-linkage?bookId=1&phonicsSplitData=%25%25").value("phonicsSplitData"),
              core::BookUnitWordsPhonicsDataBean{}.toVariantMap());
    // The 16 bytes of this JSON give base64 that ends in "==", and it is joined to the location
    // without escaping, so the value itself contains "=" signs.
    EXPECT_EQ(parametersOf("/wordbook/phonics-linkage?bookId=1&phonicsSplitData=" + encoded(R"({"phonetic":"x"})"))
                  .value("phonicsSplitData")
                  .toMap()
                  .value("phonetic"),
              "x");
}

TEST_F(RouteTablesTest, QueryValuesMapOntoTheirRecords)
{
    struct Case
    {
        const char *location;
        const char *key;
        QVariant value;
    };
    // Many rows show a fallback, and the fallback belongs to the key, not to the type: an
    // unreadable number gives -1 for exerciseType, 1 for courseOrShelf and the agreement id, and 0
    // for the feedback id. Absent and unknown can differ too, as storageType gives "1" for the
    // first and "0" for the second. showCombo is switched off by "0", while "false" leaves it on.
    // In prologueList, the JSON ["a",2] becomes two texts, "a" and "2".
    const Case cases[] = {
        {"/wordbook/spell-exercise?selectType=2&wordsType=1", "bookId", qint64(0)},
        {"/wordbook/spell-exercise?selectType=8&wordsType=1&bookId=3&bookType=2", "bookType", qint64(2)},
        {"/wordbook/dictation?selectType=2", "wordsType", qint64(0)},
        {"/wordbook/complete-exercise?selectType=99", "bookId", qint64(0)},
        {"/wordbook/select-unit?exerciseType=x", "exerciseType", qint64(-1)},
        {"/wordbook/lecture-text?bookId=1&dataType=scanthing", "dataType", "scanthing"},
        {"/wordbook/lecture-text?bookId=1&dataType=other", "dataType", "textbook"},
        {"/wordbook/lecture-text?bookId=1", "name", "听课文"},
        {"/wordbook/phonics-linkage?bookId=1&type=99", "type", 1},
        {"/wordbook/collect-book-detail?kind=1", "kind", static_cast<int>(SavedWordbookDetailKind::collect)},
        {"/wordbook/wrong-book-detail", "kind", static_cast<int>(SavedWordbookDetailKind::wrong)},
        {"/wordbook/series-detail?listType=99", "listType", static_cast<int>(SeriesWordsListType::unit)},
        {"/wordbook/series-detail", "courseTestArticle", QVariant()},
        {"/wordbook/series-detail?courseTestArticle=2", "courseTestArticle",
         static_cast<int>(CourseTestArticleType::custom)},
        {"/sentence/lecture-text-follow?writeId=12", "unitId", qint64(0)},
        {"/sentence/lecture-text-follow?writeId=12", "sentenceIndex", qint64(-1)},
        {"/sentence/exercise-success?showCombo=false", "showCombo", true},
        {"/sentence/exercise-success?showCombo=0", "showCombo", false},
        {"/sentence/exercise-success", "countLabel", "空位数"},
        {"/sentence/online-dictation?unitId=1&bookId=1&pageId=1&dataType=scanthing", "dataType", "scanthing"},
        {"/sentence/online-dictation?unitId=1&bookId=1&pageId=1&dataType=textbook", "dataType", "textbook"},
        {"/sentence/online-dictation?unitId=1&bookId=1&pageId=1", "dataType", "textbook"},
        {"/sentence/lecture-text-details?unitId=1&bookId=1", "storageType", "1"},
        {"/sentence/lecture-text-details?unitId=1&bookId=1&storageType=7", "storageType", "0"},
        {"/reading/select-course?courseOrShelf=x", "courseOrShelf", qint64(1)},
        {"/reading/list?studyType=2", "studyType", static_cast<int>(VocabularyProgressListType::mastered)},
        {"/reading/calendar?type=plan", "type", static_cast<int>(StudyCalendarKind::plan)},
        {"/reading/calendar?type=x", "type", static_cast<int>(StudyCalendarKind::study)},
        {"/reading/grammar-analyse-detail?type=1", "type", static_cast<int>(GrammarAnalyseType::sentence)},
        {"/reading/search-course", "search", true},
        {"/spoken/dialogue?openSentenceList=", "openSentenceList", QStringList()},
        {"/spoken/index?prologueList=%5B%22a%22%2C2%5D", "prologueList", QStringList{"a", "2"}},
        {"/account/user-agreement?id=x", "id", qint64(1)},
        {"/account/user-agreement?id=2", "id", qint64(2)},
        {"/my/feedback?from=list", "from", true},
        {"/my/feedback?from=home", "from", false},
        {"/my/feedback/detail?id=x", "id", qint64(0)},
        {"/webview?callback=1", "callback", static_cast<int>(WebViewCallbackMode::customerService)},
        {"/webview?callback=2", "callback", static_cast<int>(WebViewCallbackMode::disabled)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(parametersOf(QString::fromUtf8(c.location)).value(c.key), c.value);
    }
    // Text that is no JSON gives a book with empty members here, and the page still opens.
    const auto sentence = parametersOf("/wordbook/add-sentence?bookData=not-json&sentence=hi").value("bookData").toMap();
    EXPECT_EQ(sentence.value("bookId"), "");
    // The JSON holds bookId as the number 12, and the record keeps it as text. The member left
    // out, pageKey, reads as empty text.
    const auto book =
        parametersOf("/wordbook/add-sentence?bookData=%7B%22bookId%22%3A12%2C%22bookName%22%3A%22B%22%7D")
            .value("bookData")
            .toMap();
    EXPECT_EQ(book.value("bookId"), "12");
    EXPECT_EQ(book.value("bookName"), "B");
    EXPECT_EQ(book.value("pageKey"), "");
}

// A custom book's article list sends the book as its course.
TEST(RouteParamsTest, SelfBookSeriesListUsesTheBookAsCourse)
{
    // Wire value 4 is the selfBook source, and 12 must appear under both bookId and courseId. The
    // parsed keys are compared, so their order in the location does not matter.
    const auto location = SeriesListParams::selfBook(12, 5).toLocation(SeriesListParams::listPath());
    const auto query = platform::RouteUri::parse(location).queryParameters();
    EXPECT_EQ(query.value("listType"), "4");
    EXPECT_EQ(query.value("bookId"), "12");
    EXPECT_EQ(query.value("courseId"), "12");
    EXPECT_EQ(query.value("unitId"), "5");
}

// Every record's query reads back to an equal record.
TEST(RouteParamsTest, WritersAndReadersAgree)
{
    // Works for records that write their query onto a given path. The reader sees nothing but the
    // query, so the made-up path "/x" is enough. Equality is the record's own operator, and a new
    // member is covered only if that operator compares it and a test sets it away from its
    // default.
    auto roundTrip = [](const auto &record) {
        using Record = std::decay_t<decltype(record)>;
        const QString location = record.toLocation(QStringLiteral("/x"));
        const auto query = platform::RouteUri::parse(location).queryParameters();
        EXPECT_EQ(Record::fromQuery(query), record) << location.toStdString();
    };
    SpellExerciseParams spell;
    spell.selectType = FastSelectType::plan;
    spell.bookId = 3;
    spell.bookType = 4;
    spell.wordsType = 2;
    // The text holds a space, Chinese characters and "&x=1". Without escaping, the value would be
    // cut at the "&" and a key x would appear.
    spell.reviewDay = QStringLiteral("2024-01-02 周一&x=1");
    roundTrip(spell);
    VocabularyPdfExportRouteParams pdf;
    pdf.frequencyType = QStringLiteral("7");
    roundTrip(pdf);
    SeriesListParams series;
    series.listType = SeriesWordsListType::wrong;
    series.studyDay = 3;
    roundTrip(series);
    roundTrip(SeriesListParams::selfBook(12, 5));
    SeriesDetailParams detail;
    detail.courseTestArticle = CourseTestArticleType::systemExample;
    detail.writeId = 9;
    roundTrip(detail);
    AddSentenceParams sentence;
    sentence.bookData.bookName = QStringLiteral("书");
    sentence.bookData.pageKey = QStringLiteral("p1");
    roundTrip(sentence);
    PhonicsLinkageArgs phonics;
    // The nested record goes through one query value and back. Members that the JSON leaves out,
    // such as wordVoiceEn, must still be without a value afterwards, or the two records differ.
    phonics.phonicsSplitData = core::BookUnitWordsPhonicsDataBean::fromJson(platform::Json::parse(
        R"({"letterSplitDataList":[{"letterIndex":[0],"wordsLetter":"a"}],"lineList":[{"lineIndex":[0,1]}],
            "phonetic":"ˈæpl"})"));
    phonics.type = WordLearningType::exam;
    roundTrip(phonics);
    AiChatParams chat;
    // The list is written as JSON inside the query, so the quotation marks have to survive two
    // layers of escaping, first JSON and then the location.
    chat.prologueList = {QStringLiteral("你好"), QStringLiteral("\"quoted\"")};
    roundTrip(chat);
    LectureTextFollowDetailsParams follow;
    // Both ids are set because the reader refuses a record that has neither an article nor a unit
    // and book.
    follow.unitId = follow.bookId = 5;
    follow.dataType = SentenceContentSource::selfCreated;
    roundTrip(follow);
    ExerciseSuccessParams success;
    // The test uses false because true is the default: a writer that dropped the flag altogether
    // would still pass with true.
    success.showCombo = false;
    roundTrip(success);
    // Defaults are written nowhere; the flag only as "0".
    EXPECT_EQ(success.toLocation(success.path()),
              QStringLiteral("/sentence/exercise-success?timeInterval=0&spaceCount=0&maxRightCount=0&showCombo=0"));
    FeedbackSubmitParams feedback;
    feedback.from = true;
    roundTrip(feedback);
    WebViewParams web;
    web.callback = WebViewCallbackMode::customerService;
    // The inner address has its own "?", "&" and "=", which must stay inside this one value and
    // not add a key d to the outer query.
    web.webviewUrl = QStringLiteral("https://example.com/a?b=c&d=e");
    roundTrip(web);
    StudyCalendarParams calendar;
    calendar.type = StudyCalendarKind::plan;
    roundTrip(calendar);
    LectureTextDetailsParams text;
    text.unitId = text.bookId = 1;
    text.storageType = SentenceStorageType::selfCreated;
    roundTrip(text);
    SelectCourseParams shelf;
    shelf.courseOrShelf = 2;
    roundTrip(shelf);
    // A kindId of 0 is left out.
    EXPECT_EQ(shelf.toLocation(shelf.path()), QStringLiteral("/reading/select-course?courseOrShelf=2"));
    // A second record is needed for the written case, since the one above leaves its kindId at 0
    // and so leaves the key out.
    SelectCourseParams kind;
    kind.kindId = 14;
    roundTrip(kind);

    // These records, like the word detail below, choose their path themselves and take no
    // argument, so roundTrip does not fit them. The unit form must leave out bookType, which the
    // reader takes just for plan reviews.
    for (const DeepReviewParams &review : {DeepReviewParams::plan(3, 2, 5), DeepReviewParams::unit(3, 5)})
        EXPECT_EQ(DeepReviewParams::fromQuery(platform::RouteUri::parse(review.toLocation()).queryParameters()),
                  review);
    EXPECT_FALSE(DeepReviewParams::unit(3, 5).toLocation().contains(QStringLiteral("bookType")));
    // The five numbers are all different, so a reader or writer that mixes up two keys gives an
    // unequal record.
    WordLearningParams word;
    word.type = WordLearningType::exam;
    word.bookId = 1;
    word.wordsBasicId = 2;
    word.wordsType = 3;
    word.frequencyNumType = 4;
    word.frequencyType = 5;
    word.unitTitle = QStringLiteral("考频列表");
    EXPECT_EQ(WordLearningParams::fromQuery(platform::RouteUri::parse(word.toLocation()).queryParameters()), word);
}

TEST(RouteParamsTest, TheStudyCalendarWritesAllFiveKeys)
{
    // The calendar keeps a key even when its value is empty, unlike records that drop their
    // defaults. The default record writes "type=" with nothing after it, and that must read back
    // as an equal record.
    StudyCalendarParams plan;
    plan.type = StudyCalendarKind::plan;
    plan.day = QStringLiteral("5");
    plan.dataTimeYearMonth = QStringLiteral("2025-03");
    plan.bookId = QStringLiteral("12");
    plan.bookType = QStringLiteral("2");
    const struct
    {
        StudyCalendarParams params;
        const char *location;
    } cases[] = {
        {StudyCalendarParams{}, "/reading/calendar?type=&day=&dataTimeYearMonth=&bookId=&bookType="},
        {plan, "/reading/calendar?type=plan&day=5&dataTimeYearMonth=2025-03&bookId=12&bookType=2"},
    };
    // Comparing the exact text fixes the order of the keys as well as their values; reading back
    // then shows that the empty values lose nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        const QString location = c.params.toLocation(StudyCalendarParams::path());
        EXPECT_EQ(location, QString::fromLatin1(c.location));
        EXPECT_EQ(StudyCalendarParams::fromQuery(platform::RouteUri::parse(location).queryParameters()), c.params);
    }
}

TEST(RouteParamsTest, TheProgressListWritesOnlyWhatItCarries)
{
    // Here defaults are left out: the learned type writes no key, mastered writes studyType=2, and
    // a record with nothing set is the bare path without a "?".
    VocabularyProgressListParams mastered;
    mastered.studyType = VocabularyProgressListType::mastered;
    VocabularyProgressListParams withBook;
    withBook.bookId = QStringLiteral("12");
    withBook.bookType = QStringLiteral("2");
    const struct
    {
        VocabularyProgressListParams params;
        const char *location;
    } cases[] = {
        {VocabularyProgressListParams{}, "/reading/list"},
        {mastered, "/reading/list?studyType=2"},
        {withBook, "/reading/list?bookId=12&bookType=2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        const QString location = c.params.toLocation(VocabularyProgressListParams::path());
        EXPECT_EQ(location, QString::fromLatin1(c.location));
        EXPECT_EQ(VocabularyProgressListParams::fromQuery(platform::RouteUri::parse(location).queryParameters()),
                  c.params);
    }
    // The number 1, an unreadable text and a missing key all mean learned. This is what allows the
    // writer to leave that type out.
    for (const char *learned : {"/reading/list?studyType=1", "/reading/list?studyType=x", "/reading/list"}) {
        SCOPED_TRACE(learned);
        const auto query = platform::RouteUri::parse(QString::fromLatin1(learned)).queryParameters();
        EXPECT_EQ(VocabularyProgressListParams::fromQuery(query).studyType, VocabularyProgressListType::learned);
    }
}

// The text page's exercise and follow routes carry only what differs from
// the readers' defaults, and read back to the record they were written from.
TEST(RouteParamsTest, TextPageRoutesWriteOnlyKeysAwayFromTheirDefaults)
{
    // Uses the record's own path and returns the record that was read, so the caller can compare
    // it after having checked the exact location.
    const auto readBack = [](const auto &record) {
        using Record = std::decay_t<decltype(record)>;
        return Record::fromQuery(platform::RouteUri::parse(record.toLocation(record.path())).queryParameters());
    };
    // dataType stays at textbook, its default, so the location ends after the three ids.
    ReciteTextParams recite;
    recite.unitId = 3;
    recite.bookId = 4;
    recite.pageId = 5;
    EXPECT_EQ(recite.toLocation(recite.path()), QStringLiteral("/sentence/recite-text?unitId=3&bookId=4&pageId=5"));
    EXPECT_EQ(readBack(recite), recite);
    OnlineDictationParams dictation;
    dictation.unitId = dictation.bookId = dictation.pageId = 1;
    // The enum is written as the word the reader recognises, "scanthing"; any other text would
    // read back as textbook.
    dictation.dataType = SentenceContentSource::selfCreated;
    EXPECT_EQ(dictation.toLocation(dictation.path()),
              QStringLiteral("/sentence/online-dictation?unitId=1&bookId=1&pageId=1&dataType=scanthing"));
    EXPECT_EQ(readBack(dictation), dictation);
    DictationPenPaperShortParams paper;
    paper.unitId = paper.bookId = paper.pageId = 2;
    EXPECT_EQ(readBack(paper), paper);
    GapFillingDictionShortParams gap;
    gap.unitId = gap.bookId = gap.pageId = 7;
    gap.dataType = SentenceContentSource::selfCreated;
    EXPECT_EQ(readBack(gap), gap);

    // With just the unit and the book set, the other six keys must stay out of the location and
    // come back as defaults.
    LectureTextFollowDetailsParams follow;
    follow.unitId = 3;
    follow.bookId = 4;
    EXPECT_EQ(follow.toLocation(follow.path()), QStringLiteral("/sentence/lecture-text-follow?unitId=3&bookId=4"));
    EXPECT_EQ(readBack(follow), follow);
    LectureTextFollowDetailsParams full = follow;
    full.bookName = QStringLiteral("Unit 1 & 2");
    full.dataType = SentenceContentSource::selfCreated;
    full.pageIndex = 2;
    // 0 is a real position here, since a missing sentenceIndex reads as -1. A writer that left out
    // zeros would turn this 0 into -1.
    full.sentenceIndex = 0;
    EXPECT_EQ(readBack(full), full);
    const auto query = platform::RouteUri::parse(full.toLocation(full.path())).queryParameters();
    for (const char *key : {"unitId", "bookId", "bookName", "dataType", "pageIndex", "sentenceIndex"})
        EXPECT_TRUE(query.contains(QString::fromLatin1(key))) << key;
    // Neither was set on the full record, so writing the other optional keys must not bring these
    // along.
    for (const char *key : {"writeId", "courseTestArticle"})
        EXPECT_FALSE(query.contains(QString::fromLatin1(key))) << key;
    // An article stands in for the unit and the book, so this record is readable although both ids
    // are left at 0.
    LectureTextFollowDetailsParams article;
    article.writeId = 9;
    article.courseTestArticle = CourseTestArticleType::systemExample;
    EXPECT_EQ(readBack(article), article);
    EXPECT_TRUE(article.toLocation(article.path()).contains(QStringLiteral("courseTestArticle=1")));
}

TEST(RouteParamsTest, ThePlanBookListTakesAnOptionalNumericBookId)
{
    // An empty, non-numeric or half-numeric text counts as no book: "12abc" gives no value,
    // neither 12 nor 0. No error is raised, since the page can do without a book.
    const struct
    {
        const char *location;
        std::optional<qint64> bookId;
    } cases[] = {
        {"/plan/history?bookId=12", 12},
        {"/plan/history", std::nullopt},
        {"/plan/history?bookId=", std::nullopt},
        {"/plan/history?bookId=abc", std::nullopt},
        {"/plan/history?bookId=12abc", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        const auto query = platform::RouteUri::parse(QString::fromLatin1(c.location)).queryParameters();
        EXPECT_EQ(PlanBookListParams::fromQuery(query).bookId, c.bookId);
    }
    // Without a book the location is the bare path, with no "?" and no empty key.
    PlanBookListParams none;
    EXPECT_EQ(none.toLocation(PlanBookListParams::path()), QStringLiteral("/plan/history"));
    PlanBookListParams some;
    some.bookId = 12;
    EXPECT_EQ(some.toLocation(PlanBookListParams::path()), QStringLiteral("/plan/history?bookId=12"));
}

TEST_F(RouteTablesTest, RegisteredFeaturePageReplacesThePlaceholder)
{
    const QUrl page(QStringLiteral("qrc:/test/AgreementView.qml"));
    // The function builds the page's properties from the router state and the parameters already
    // read, here renaming id to agreementId. The fixture's router existed before this call, so the
    // registration is looked up when a location is opened, not when the routes are built.
    FeaturePages::add(AgreementParams::path(), page, [](const platform::RouterState &state, const QVariantMap &p) {
        return QVariantMap{{"agreementId", p.value("id")}, {"location", state.uri}};
    });
    const auto &shown = open("/account/user-agreement?id=2");
    EXPECT_EQ(shown.source, page);
    EXPECT_EQ(shown.properties.value("agreementId").toInt(), 2);
    EXPECT_EQ(shown.properties.value("location").toString(), "/account/user-agreement?id=2");
    // The wrapper of feature pages stays.
    EXPECT_TRUE(shown.host.isValid());

    // Without such a function the parameters reach the page under their own names.
    FeaturePages::add(WebViewParams::path(), page);
    EXPECT_EQ(open("/webview?title=t&webviewUrl=u").properties.value("title").toString(), "t");

    // The registrations belong to no router, so without these calls they would still apply in
    // later tests of the same run, where parametersOf expects the placeholder for both paths.
    FeaturePages::remove(AgreementParams::path());
    FeaturePages::remove(WebViewParams::path());
    EXPECT_EQ(open("/account/user-agreement?id=2").source, kFeaturePage);
}

} // namespace
} // namespace movra::router
