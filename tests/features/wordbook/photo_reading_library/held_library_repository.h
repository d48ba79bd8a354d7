/*
 * Lets a test decide when and how each library request ends. An overridden call appends a record
 * to `held` and suspends on that record's own reply, so calls can be finished in any order. The
 * test finds a record's index with `last`, then resolves or fails it, and pending work runs before
 * control returns to the test. Records are only appended here, so an index stays valid while later
 * calls come in.
 */
#pragma once

// A wordbook repository that holds every library call until the test
// answers it, and records what was sent.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/response_error.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace movra::features::wordbook::photo_reading_library::fake {

class HeldLibraryRepository : public WordBookRepository
{
public:
    // The base class needs a client, but the overrides below never reach it.
    HeldLibraryRepository() : WordBookRepository(movra::test::ScriptedClient{}.client) {}

    // One recorded call. The book id is set for delete, top and rename, the name for rename alone,
    // and the list is filled in later by `answerList`.
    struct Held
    {
        std::string path;
        qint64 bookId = 0;
        QString bookName;
        // Shared, so the suspended call keeps its reply even when `held` grows and moves its
        // records. The bool carries no meaning; only resolving or failing counts.
        std::shared_ptr<movra::test::Deferred<bool>> reply = std::make_shared<movra::test::Deferred<bool>>();
        UserSelfTextBookHomBean list;
    };
    std::vector<Held> held;

    QCoro::Task<core::DataResponse<UserSelfTextBookHomBean>> selectHomeBookList() override
    {
        held.push_back({"list"});
        // An index and not a reference, since another call made during the wait may reallocate the
        // vector.
        const std::size_t at = held.size() - 1;
        const auto reply = held.back().reply;
        co_await reply->wait();
        core::DataResponse<UserSelfTextBookHomBean> answer;
        answer.code = 200;
        // Read after the wait, so it picks up what `answerList` stored. A list call released with
        // plain `answer` returns a default list.
        answer.data = held[at].list;
        co_return answer;
    }
    QCoro::Task<core::ResponseBase> deleteSelfTextBook(qint64 bookId) override
    {
        return sent("delete", bookId);
    }
    QCoro::Task<core::ResponseBase> topSelfTextBook(qint64 bookId) override { return sent("top", bookId); }
    // The third argument is neither recorded nor used.
    QCoro::Task<core::ResponseBase> editBookBasic(qint64 bookId, QString bookName,
                                                  std::optional<QString>) override
    {
        return sent("rename", bookId, std::move(bookName));
    }

    std::size_t count(const std::string &path) const
    {
        return static_cast<std::size_t>(
            std::count_if(held.begin(), held.end(), [&](const Held &h) { return h.path == path; }));
    }
    // The index of the last call to `path`.
    std::size_t last(const std::string &path) const
    {
        // Testing before decrementing lets the unsigned index reach 0 without wrapping: three
        // records are visited as 2, 1, 0, and an empty vector goes straight to the throw.
        for (std::size_t i = held.size(); i-- > 0;) {
            if (held[i].path == path)
                return i;
        }
        throw std::logic_error("no such call: " + path);
    }
    void answerList(std::size_t index, UserSelfTextBookHomBean list)
    {
        // The list must be in place before the reply resolves, because the resumed call reads it.
        held.at(index).list = std::move(list);
        held.at(index).reply->resolve(true);
        movra::test::processPending();
    }
    void answer(std::size_t index)
    {
        held.at(index).reply->resolve(true);
        movra::test::processPending();
    }
    void fail(std::size_t index)
    {
        core::ResponseBase envelope;
        envelope.code = 500;
        envelope.msg = QStringLiteral("服务器开小差了");
        // The waiting call ends with this exception, not with a response whose code is 500.
        held.at(index).reply->fail(std::make_exception_ptr(core::ResponseError(envelope)));
        movra::test::processPending();
    }

private:
    // Common path of the calls that return no data: record, wait, then report success unless the
    // reply was failed.
    QCoro::Task<core::ResponseBase> sent(std::string path, qint64 bookId, QString bookName = {})
    {
        held.push_back({std::move(path), bookId, std::move(bookName)});
        const auto reply = held.back().reply;
        co_await reply->wait();
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
};

inline UserSelfTextBookBean libraryBook(qint64 id, const char *name)
{
    UserSelfTextBookBean book;
    book.autoId = id;
    book.bookName = QString::fromUtf8(name);
    return book;
}

inline UserSelfTextBookHomBean libraryOf(std::vector<UserSelfTextBookBean> books, qint64 canAddBook = 1)
{
    UserSelfTextBookHomBean list;
    list.canAddBook = canAddBook;
    list.userSelfTextBookList = std::move(books);
    return list;
}

} // namespace movra::features::wordbook::photo_reading_library::fake
