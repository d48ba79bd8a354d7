/*
 * Plays the wordbook server for the unit study tests. A test fills the public fields; a call first
 * goes through answer() with its path and arguments, and only once that is awaited does the
 * override build its response. Pages are therefore computed from the fields as they are when the
 * call is let through, so a change made while a call is held shows in its answer. The mark calls
 * report success without changing the stored words.
 */
#pragma once

// A wordbook repository that serves a book's units and their words (paged
// by autoId like the server), answers the four mark calls and records every
// call with its arguments; any call can fail or be held.

#include "tests/features/wordbook/select_history_textbook/scripted_answers.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/support/scripted_api_client.h"

#include <map>

namespace movra::features::wordbook::fake {

class ScriptedUnitStudyRepository : public WordBookRepository, public ScriptedAnswers
{
public:
    // The paths double as keys: tests script answers under them and look up recorded calls by
    // them, so an override and its test must use the same constant.
    static constexpr const char *kInit = "bookV2/getBookCourseIndexInitData";
    static constexpr const char *kWords = "bookV2/getBookCourseWordsListByPage";
    static constexpr const char *kAddCollect = "userCollectWordV2/addCollectWord";
    static constexpr const char *kCancelCollect = "userCollectWordV2/cancelCollectWord";
    static constexpr const char *kMaster = "bookV2/masterWordBasic";
    static constexpr const char *kCancelMaster = "bookV2/cancelMasterWordBasic";

    ScriptedUnitStudyRepository() : WordBookRepository(movra::test::ScriptedClient{}.client) {}

    std::vector<BookCourseBean> courses;
    // Words by courseId; a word's autoId is its cursor.
    std::map<qint64, std::vector<BookCourseWordsListBean>> words;
    // Totals by courseId that differ from the word count (absent: none sent).
    std::map<qint64, std::optional<qint64>> totals;
    // The init answer's page when it is not the asked unit's first page.
    std::optional<BookCourseWordsListPageBean> initPage;

    // Takes matches in stored order, so a unit's words must be stored by ascending autoId for the
    // cursor to work. With autoIds 1 to 21 and size 20, start 0 gives 1 to 20 and start 20 gives
    // 21 alone. A word without autoId counts as 0 and is not served from start 0; a test that
    // needs one sets initPage.
    BookCourseWordsListPageBean pageOf(qint64 courseId, qint64 startWordsId, qint64 pageSize) const
    {
        std::vector<BookCourseWordsListBean> page;
        const auto found = words.find(courseId);
        if (found != words.end()) {
            for (const auto &word : found->second) {
                if (word.autoId.value_or(0) > startWordsId && static_cast<qint64>(page.size()) < pageSize)
                    page.push_back(word);
            }
        }
        // The total counts the whole unit and not the page, and is 0 for a unit without an entry
        // in words.
        std::optional<qint64> total = found != words.end() ? static_cast<qint64>(found->second.size()) : 0;
        // An entry that holds nullopt still replaces the count, which is how a test sends a page
        // without a total; with no entry the count is sent.
        if (const auto set = totals.find(courseId); set != totals.end())
            total = set->second;
        return {.bookCourseWordsListDtoList = std::move(page), .wordsTotal = total};
    }

    // args: bookId, courseId (-1 for none).
    QCoro::Task<core::DataResponse<BookCourseIndexInitBean>>
    getBookCourseIndexInitData(qint64 bookId, std::optional<qint64> courseId) override
    {
        auto answered = answer(kInit, {bookId, courseId.value_or(-1)});
        co_await std::move(answered);
        // Without a courseId, or with one that no unit has, the first unit's page is served: with
        // units 11, 12 and 13, asking for 12 shows 12 and asking for 99 shows 11.
        qint64 shown = courses.empty() ? 0 : courses.front().courseId.value_or(0);
        for (const auto &course : courses) {
            if (courseId && course.courseId == courseId)
                shown = *courseId;
        }
        // The init call carries no page size, so it is fixed here at 20, the size the controller
        // test expects in its later page calls.
        BookCourseIndexInitBean init{.bookCourseDtoList = courses,
                                     .bookCourseWordsListPageDto = initPage.value_or(pageOf(shown, 0, 20))};
        co_return core::DataResponse<BookCourseIndexInitBean>{{200, QStringLiteral("ok")}, init};
    }
    // args: bookId, courseId, pageSize, startWordsId, wordsType.
    QCoro::Task<core::DataResponse<BookCourseWordsListPageBean>>
    getBookCourseWordsListByPage(qint64 bookId, qint64 courseId, qint64 pageSize, qint64 startWordsId,
                                 qint64 wordsType) override
    {
        // wordsType is recorded but does not filter, so a test of the filter has to look at the
        // call and not at the words that come back.
        auto answered = answer(kWords, {bookId, courseId, pageSize, startWordsId, wordsType});
        co_await std::move(answered);
        co_return core::DataResponse<BookCourseWordsListPageBean>{{200, QStringLiteral("ok")},
                                                                  pageOf(courseId, startWordsId, pageSize)};
    }
    QCoro::Task<core::ResponseBase> addCollectWord(qint64 id) override { return mark(kAddCollect, id); }
    QCoro::Task<core::ResponseBase> cancelCollectWord(qint64 id) override { return mark(kCancelCollect, id); }
    QCoro::Task<core::ResponseBase> masterWordBasic(qint64 id) override { return mark(kMaster, id); }
    QCoro::Task<core::ResponseBase> cancelMasterWordBasic(qint64 id) override { return mark(kCancelMaster, id); }

private:
    // The id is recorded as given; the stored words keep their old marks, so a page loaded after a
    // successful mark still carries the earlier status.
    QCoro::Task<core::ResponseBase> mark(const char *path, qint64 id)
    {
        auto answered = answer(path, {id});
        co_await std::move(answered);
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
};

// Words autoId first.. with wordsBasicId = autoId + 1000, named "w<autoId>".
inline std::vector<BookCourseWordsListBean> unitWords(qint64 first, int count)
{
    // The offset of 1000 keeps the two ids of a word apart, so code that sends the wrong one is
    // noticed: unitWords(101, 3) gives autoIds 101 to 103 with wordsBasicIds 1101 to 1103.
    std::vector<BookCourseWordsListBean> made;
    for (int i = 0; i < count; ++i) {
        const qint64 id = first + i;
        made.push_back({.autoId = id,
                        .collectStatus = 0,
                        .masterStatus = 0,
                        .wordName = QStringLiteral("w%1").arg(id),
                        .wordSymbolEn = QStringLiteral("/w/"),
                        .wordTranslateList = QStringList{QStringLiteral("n. 词")},
                        .wordsBasicId = id + 1000});
    }
    return made;
}

// A missing courseId stays missing in the bean and shows only in the default name, which is then
// "Unit 0".
inline BookCourseBean unitCourse(std::optional<qint64> courseId, const QString &name = QString())
{
    return {.courseId = courseId,
            .courseName = name.isEmpty() ? QStringLiteral("Unit %1").arg(courseId.value_or(0)) : name};
}

} // namespace movra::features::wordbook::fake
