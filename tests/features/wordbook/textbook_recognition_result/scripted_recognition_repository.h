/*
 * Answers the search, unit, word and choice calls of the wordbook repository from data a test
 * fills in, so a controller can run without a server. Each override first asks the shared answer
 * script for its turn, naming the endpoint and the arguments, then waits for it, and only then
 * builds a reply with code 200. A test can therefore hold or fail a call and act while it is
 * pending. Data has to be filled in before the call that should see it.
 */
#pragma once

// A wordbook repository that serves scripted search results, units and
// unit words (paged by the cursor like the server) and records every call.

#include "tests/features/wordbook/select_history_textbook/scripted_answers.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "platform/json/json.h"
#include "tests/support/scripted_api_client.h"

#include <map>

namespace movra::features::wordbook::fake {

class ScriptedRecognitionRepository : public WordBookRepository, public ScriptedAnswers
{
public:
    // These strings are the keys under which a test scripts answers and counts calls, so an
    // override and its test must use the same constant.
    static constexpr const char *kSearch = "bookV2/searchTextBookByImg";
    static constexpr const char *kUnits = "bookV2/getBookCourseList";
    static constexpr const char *kWords = "bookV2/getBookCourseWordsListByPage";
    static constexpr const char *kChoice = "userBook/addChoice";

    // The base class needs an API client to be built; the overrides below never use it.
    ScriptedRecognitionRepository() : WordBookRepository(movra::test::ScriptedClient{}.client) {}

    std::vector<TextbookEnglishBean> found;
    std::vector<QString> searchedUrls;
    std::map<qint64, std::vector<BookCourseBean>> units;  // by book id
    std::map<qint64, std::vector<qint64>> courseWords;     // word ids by course id

    QCoro::Task<core::DataResponse<SearchBookResultBean>> searchTextBookByImg(QString imgUrl) override
    {
        searchedUrls.push_back(imgUrl);
        // The turn is taken before the first suspension, so calls are noted in the order they are
        // made, even when their replies come in another order.
        auto answered = answer(kSearch);
        co_await std::move(answered);
        SearchBookResultBean result;
        result.bookList = found;
        co_return core::DataResponse<SearchBookResultBean>{{200, QStringLiteral("ok")}, result};
    }
    QCoro::Task<core::ListResponse<BookCourseBean>> getBookCourseList(qint64 bookId) override
    {
        auto answered = answer(kUnits, {bookId});
        co_await std::move(answered);
        core::ListResponse<BookCourseBean> reply;
        reply.code = 200;
        // Read after the wait, so a held reply carries the units as they are on release. The index
        // operator creates an empty list for an unknown book, which then looks like a book without
        // units and not like a failure.
        reply.data = units[bookId];
        co_return reply;
    }
    // args: bookId, courseId, pageSize, startWordsId, wordsType. Word ids are
    // the cursor; each word is named "w<id>".
    QCoro::Task<core::DataResponse<BookCourseWordsListPageBean>>
    getBookCourseWordsListByPage(qint64 bookId, qint64 courseId, qint64 pageSize, qint64 startWordsId,
                                 qint64 wordsType) override
    {
        // Copied before the wait, so later changes to the map don't reach a held page.
        const std::vector<qint64> ids = courseWords[courseId];
        auto answered = answer(kWords, {bookId, courseId, pageSize, startWordsId, wordsType});
        co_await std::move(answered);
        std::vector<BookCourseWordsListBean> words;
        for (const qint64 id : ids) {
            // Ids must be in ascending order for the cursor to work. With ids 100 to 117 and a
            // page size of 15, cursor 0 gives 100 to 114 and cursor 114 gives 115 to 117.
            if (id > startWordsId && static_cast<qint64>(words.size()) < pageSize)
                words.push_back({.autoId = id,
                                 .wordName = QStringLiteral("w%1").arg(id),
                                 .wordSymbolEn = QStringLiteral("/w/"),
                                 .wordTranslateList = QStringList{QStringLiteral("n. 词")}});
        }
        // The total counts the whole course and not this page, for example 18 beside 15 words,
        // which lets the caller work out whether more is left.
        BookCourseWordsListPageBean page{.bookCourseWordsListDtoList = std::move(words),
                                         .wordsTotal = static_cast<qint64>(ids.size())};
        co_return core::DataResponse<BookCourseWordsListPageBean>{{200, QStringLiteral("ok")}, page};
    }
    QCoro::Task<core::ResponseBase> userBookAddChoice(qint64 bookId) override
    {
        // Nothing is stored for the choice; a test sees it only in the recorded calls.
        auto answered = answer(kChoice, {bookId});
        co_await std::move(answered);
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
};

} // namespace movra::features::wordbook::fake
