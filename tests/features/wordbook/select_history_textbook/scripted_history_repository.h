/*
 * Stands in for the wordbook repository in tests that need reading history and choosing a book.
 * Each overridden call first goes through the scripted answers, which record it and let it
 * succeed, throw or wait, and only then builds its reply. Data set on the two maps is therefore
 * read after the answer is given.
 */
#pragma once

// A wordbook repository that serves scripted history pages (books and
// progress by page number) and records the choices.

#include "tests/features/wordbook/select_history_textbook/scripted_answers.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/support/scripted_api_client.h"

#include <map>

namespace movra::features::wordbook::fake {

class ScriptedHistoryRepository : public WordBookRepository, public ScriptedAnswers
{
public:
    static constexpr const char *kBooks = "bookV2/loadUserHistoryBook";
    static constexpr const char *kProgress = "bookV2/loadUserHistoryBookProgress";
    static constexpr const char *kChoice = "userBook/addChoice";

    // The base class wants a client, but none of the overrides below use it.
    ScriptedHistoryRepository() : WordBookRepository(movra::test::ScriptedClient{}.client) {}

    // Keyed by page number; a page without an entry is answered as a success with an empty list.
    std::map<qint64, std::vector<TextbookEnglishBean>> books;
    std::map<qint64, std::vector<HomeBookInfoBean>> progress;

    QCoro::Task<core::ListResponse<TextbookEnglishBean>> loadUserHistoryBook(qint64 pageNo) override
    {
        auto answered = answer(kBooks, {pageNo});
        co_await std::move(answered);
        core::ListResponse<TextbookEnglishBean> reply;
        reply.code = 200;
        // Read after the wait, so a test may still change the page while the call is held.
        reply.data = books[pageNo];
        co_return reply;
    }
    QCoro::Task<core::ListResponse<HomeBookInfoBean>> loadUserHistoryBookProgress(qint64 pageNo) override
    {
        auto answered = answer(kProgress, {pageNo});
        co_await std::move(answered);
        core::ListResponse<HomeBookInfoBean> reply;
        reply.code = 200;
        reply.data = progress[pageNo];
        co_return reply;
    }
    QCoro::Task<core::ResponseBase> userBookAddChoice(qint64 bookId) override
    {
        auto answered = answer(kChoice, {bookId});
        co_await std::move(answered);
        // The book id shows only in the recorded call; neither map changes.
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
};

} // namespace movra::features::wordbook::fake
