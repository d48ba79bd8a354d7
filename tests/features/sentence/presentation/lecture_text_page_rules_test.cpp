// The text page's route and tap rules on small states: two pages, the
// second without a page id.

#include "features/sentence/presentation/lecture_text_page_rules.h"

#include "platform/router/route_uri.h"

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using router::SentenceContentSource;

// Builds the smallest bean the rules look at. An absent `id` stands for a sentence that cannot be
// matched or marked as revealed, which the tap and cover tests rely on.
shared::UnitSentenceInfoBean sentence(std::optional<qint64> id, const char *en)
{
    shared::UnitSentenceInfoBean bean;
    bean.sentenceId = id;
    bean.nameEn = QString::fromLatin1(en);
    return bean;
}

// The overlaps are deliberate. Sentence id 2 is at index 1 of page 0 and again at index 0 of page
// 1, so a lookup by id gives a different index from a lookup by row. The third sentence of page 0
// has no id, and page 1 has no page id. Changing any of these alters what the tables below prove.
LectureTextDetailsState twoPages()
{
    LectureTextDetailsState state;
    state.unitName = QStringLiteral("Unit 2");
    UnitPageInfoBean first;
    first.pageId = 31;
    first.pageName = QStringLiteral("p1");
    UnitPageInfoBean second;
    second.pageName = QStringLiteral("p2");
    // `pageList` and `sentencePages` run in parallel: the same index must mean the same page in
    // both.
    state.pageList = {first, second};
    state.sentencePages = {SentencePage::data({sentence(1, "Hello."), sentence(2, "Good morning."), sentence({}, "Hi.")}),
                           SentencePage::data({sentence(2, "Good morning.")})};
    return state;
}

// The route says "Unit 1" while `twoPages()` says "Unit 2", so an expected name shows whether it
// was taken from the route or from the loaded state.
router::LectureTextDetailsParams textbookRoute()
{
    router::LectureTextDetailsParams params;
    params.unitId = 7;
    params.bookId = 8;
    params.bookName = QStringLiteral("Unit 1");
    params.title = QStringLiteral("英语七年级");
    return params;
}

TEST(LectureTextPageRulesTest, RoutesCarryTheUnitNowShown)
{
    const auto route = textbookRoute();
    // Before data: the route's unit and name.
    const auto before = LectureTextRouteBasis::of(route, 7, nullptr);
    EXPECT_EQ(before.unitId, 7);
    EXPECT_EQ(before.unitName, QStringLiteral("Unit 1"));
    // After a whole-book advance to unit 9.
    const LectureTextDetailsState state = twoPages();
    // The route still holds unit 7 here. The id must come from the second argument and the name
    // from the state, or the links made after an advance would lead back to the old unit.
    const auto after = LectureTextRouteBasis::of(route, 9, &state);
    EXPECT_EQ(after.unitId, 9);
    EXPECT_EQ(after.unitName, QStringLiteral("Unit 2"));
    // With an empty cursor the follow location carries no `pageIndex` or `sentenceIndex`; compare
    // the follow row in the exercise test, where both are present.
    EXPECT_EQ(platform::RouteUri::parse(pageLocation(lectureFollowParams(after, {}))).queryParameters(),
              (platform::QueryParameters{{"unitId", "9"}, {"bookId", "8"}, {"bookName", "Unit 2"}}));
    const auto editor = lectureEditorParams(after);
    EXPECT_EQ(editor.unitId, 9);
    EXPECT_EQ(editor.bookName, QStringLiteral("Unit 2"));
    EXPECT_EQ(editor.title, QStringLiteral("英语七年级"));
    // The suggested name is the page count plus one: two pages give "p3", and the call without a
    // state below gives "p1".
    const auto add = lectureAddPageParams(after, &state);
    EXPECT_EQ(add.bookData, (router::AddSentenceBookData{QStringLiteral("8"), QStringLiteral("英语七年级"),
                                                          QStringLiteral("Unit 2"), QStringLiteral("p3"),
                                                          QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(lectureAddPageParams(before, nullptr).bookData.pageName, QStringLiteral("p1"));
}

TEST(LectureTextPageRulesTest, ExercisesOpenOnTheCursorsPageOrToast)
{
    const LectureTextDetailsState state = twoPages();
    auto own = LectureTextRouteBasis::of(textbookRoute(), 7, &state);
    // Only the own book sets a data type, which shows up as `dataType=scanthing` in the expected
    // locations; the textbook rows must not have that key.
    own.dataType = SentenceContentSource::selfCreated;
    const auto textbook = LectureTextRouteBasis::of(textbookRoute(), 7, &state);
    const auto toast = LectureExerciseTarget{{}, QStringLiteral("课文页面信息异常，请刷新后重试")};
    const auto at = [](const char *location) { return LectureExerciseTarget{QString::fromUtf8(location), {}}; };
    const struct
    {
        int id;
        bool ownBook;
        LectureTextCursor cursor;
        // There are three outcomes: a location with no toast, a toast with no location, and
        // `nullopt` when nothing is to happen. Cursor {1, 0} gives the toast for id 3 because page
        // 1 lacks a page id, and {5, 0} because there are only two pages. Id 2 opens from page 1
        // all the same, since its location is built from indexes and not from a page id.
        std::optional<LectureExerciseTarget> target;
    } cases[] = {
        {1, false, {0, 1}, at("/sentence/recite-text?unitId=7&bookId=8&pageId=31")},
        {3, true, {0, 0}, at("/sentence/online-dictation?unitId=7&bookId=8&pageId=31&dataType=scanthing")},
        {4, false, {0, -1}, at("/sentence/dictation-pen-paper-short?unitId=7&bookId=8&pageId=31")},
        {5, false, {0, 2}, at("/sentence/gap-filling-short?unitId=7&bookId=8&pageId=31")},
        {3, false, {1, 0}, toast},
        {1, true, {5, 0}, toast},
        {2, true, {1, 0},
         at("/sentence/lecture-text-follow?unitId=7&bookId=8&bookName=Unit%202&dataType=scanthing&pageIndex=1"
            "&sentenceIndex=0")},
        {0, false, {0, 0}, std::nullopt},
        {6, false, {0, 0}, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto target = lectureExerciseTarget(c.id, c.ownBook ? own : textbook, &state, c.cursor);
        EXPECT_EQ(target.has_value(), c.target.has_value()) << c.id;
        // Both sides are dereferenced below, so a row where only one has a value is reported by
        // the check above and goes no further.
        if (target && c.target) {
            EXPECT_EQ(target->toast, c.target->toast) << c.id;
            // Queries are compared after parsing, not as raw text. For the toast rows both
            // locations are empty and so agree.
            EXPECT_EQ(platform::RouteUri::parse(target->location).queryParameters(),
                      platform::RouteUri::parse(c.target->location).queryParameters())
                << c.id << " " << target->location.toStdString();
            EXPECT_EQ(platform::RouteUri::parse(target->location).path,
                      platform::RouteUri::parse(c.target->location).path);
        }
    }
    // The recite query holds exactly these keys.
    const auto recite = lectureExerciseTarget(1, textbook, &state, {0, 0});
    // Checking the keys rules out extras such as `bookName` or `dataType`, which a check of single
    // values would miss.
    EXPECT_EQ(platform::RouteUri::parse(recite->location).queryParameters().keys(),
              (QStringList{"bookId", "pageId", "unitId"}));
    // No data or no pages: nothing but the follow reading opens.
    EXPECT_EQ(lectureExerciseTarget(1, textbook, nullptr, {}), std::nullopt);
    const LectureTextDetailsState noPages;
    EXPECT_EQ(lectureExerciseTarget(3, textbook, &noPages, {}), std::nullopt);
    EXPECT_TRUE(lectureExerciseTarget(2, textbook, nullptr, {}).has_value());
}

TEST(LectureTextPageRulesTest, AWordTapRevealsLooksUpOrPlays)
{
    using A = LectureWordTapAction;
    // `covered` and `revealed` differ only in id 1 being revealed, so the first two rows show one
    // tap turning from a reveal into a lookup.
    LectureTextDetailsState covered = twoPages();
    covered.coverIndex = 2;
    LectureTextDetailsState revealed = covered;
    revealed.revealedSentenceIds = {1};
    const LectureTextDetailsState plain = twoPages();
    const QString word = QStringLiteral("Hello");
    const struct
    {
        const char *name;
        const LectureTextDetailsState *state;
        LectureTextCursor cursor;
        bool playing;
        int page;
        int index;
        QString word;
        // A default `LectureWordTap` means the tap does nothing.
        LectureWordTap tap;
    } cases[] = {
        {"playing sentence, English covered", &covered, {0, 0}, true, 0, 0, word, {A::reveal, 0}},
        {"second tap after the reveal", &revealed, {0, 0}, true, 0, 0, word, {A::lookUp, 0}},
        {"playing sentence, uncovered", &plain, {0, 0}, true, 0, 0, word, {A::lookUp, 0}},
        {"covered but without an id", &covered, {0, 2}, true, 0, 2, word, {A::lookUp, 2}},
        {"another sentence", &plain, {0, 0}, true, 0, 1, word, {A::play, 1}},
        {"the current one while paused", &plain, {0, 0}, false, 0, 0, word, {A::play, 0}},
        {"found by its id on the cursor's page", &plain, {0, 0}, true, 1, 0, word, {A::play, 1}},
        {"not on the cursor's page", &plain, {1, 0}, true, 0, 0, word, {}},
        {"an empty word", &plain, {0, 0}, true, 0, 0, QString(), {}},
        {"the cursor beyond the pages", &plain, {4, 0}, true, 0, 0, word, {}},
        {"no data", nullptr, {0, 0}, true, 0, 0, word, {}},
    };
    // The tapped sentence is looked up by id on the cursor's page. Page 1, index 0 has id 2, found
    // at index 1 of page 0, so the tap plays 1. With the cursor on page 1, id 1 is not there and
    // the tap is dropped. The sentence without an id goes straight to the lookup, as there is no
    // id to reveal.
    for (const auto &c : cases)
        EXPECT_EQ(lectureWordTap(c.state, c.cursor, c.playing, c.page, c.index, c.word), c.tap) << c.name;
}

TEST(LectureTextPageRulesTest, ARevealedSentenceShowsUncovered)
{
    LectureTextDetailsState state = twoPages();
    state.coverIndex = 3;
    state.revealedSentenceIds = {2};
    // Mode 0 is uncovered. The text is left empty because the id alone decides, and a sentence
    // without an id keeps the page's cover mode.
    EXPECT_EQ(lectureSentenceCoverMode(state, sentence(2, "")), 0);
    EXPECT_EQ(lectureSentenceCoverMode(state, sentence(1, "")), 3);
    EXPECT_EQ(lectureSentenceCoverMode(state, sentence({}, "")), 3);
}

} // namespace
} // namespace movra::features::sentence
