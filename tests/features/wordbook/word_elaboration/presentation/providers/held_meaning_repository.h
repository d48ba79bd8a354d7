/*
 * Puts the test in charge of when and how each wordbook request ends. A request is logged in
 * `calls` and then suspends on a Deferred kept in a list; the test resolves or fails that entry,
 * and the suspended coroutine goes on to return a reply or throw. Answers to lookups go to the
 * newest entry, which stays in its list, while collect calls are settled oldest first and removed.
 * A request must therefore be held before the test answers it.
 */
#pragma once

// A wordbook repository whose meaning lookups and collect calls are held
// until the test answers them, or answered at once from `meanings` when
// `answerAtOnce` is set.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/response_error.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/scripted_api_client.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace movra::features::wordbook::word_elaboration::test {

inline core::ResponseError refused(const char *message)
{
    core::ResponseBase envelope;
    envelope.code = 500;
    envelope.msg = QString::fromUtf8(message);
    return core::ResponseError(envelope);
}

inline BookUnitSentenceWordsMeanBean meaningOf(const char *json)
{
    return BookUnitSentenceWordsMeanBean::fromJson(platform::Json::parse(json));
}

class HeldMeaningRepository : public WordBookRepository
{
public:
    HeldMeaningRepository() : WordBookRepository(movra::test::ScriptedClient{}.client) {}

    // "meaning apple", "add 7", "cancel 7", in order.
    std::vector<std::string> calls;
    bool answerAtOnce = false;
    // Read with operator[], so a word that was not set up is answered with a default bean rather
    // than an error.
    std::map<QString, BookUnitSentenceWordsMeanBean> meanings;
    std::vector<std::shared_ptr<movra::test::Deferred<BookUnitSentenceWordsMeanBean>>> heldMeanings;
    std::vector<std::shared_ptr<movra::test::Deferred<bool>>> heldCollects;

    QCoro::Task<core::DataResponse<BookUnitSentenceWordsMeanBean>> getBookPageWordsMeaning(QString wordsName) override
    {
        calls.push_back("meaning " + wordsName.toStdString());
        core::DataResponse<BookUnitSentenceWordsMeanBean> response;
        response.code = 200;
        if (answerAtOnce) {
            response.data = meanings[wordsName];
            co_return response;
        }
        // Shared between the list and this coroutine, so a test may clear `heldMeanings` or keep
        // an entry for later without ending the wait.
        auto held = std::make_shared<movra::test::Deferred<BookUnitSentenceWordsMeanBean>>();
        heldMeanings.push_back(held);
        response.data = co_await held->wait();
        co_return response;
    }

    QCoro::Task<core::ResponseBase> addCollectWord(qint64 wordsBasicId) override
    {
        return collect("add " + std::to_string(wordsBasicId));
    }
    QCoro::Task<core::ResponseBase> cancelCollectWord(qint64 wordsBasicId) override
    {
        return collect("cancel " + std::to_string(wordsBasicId));
    }

    // The newest held lookup.
    void answer(const BookUnitSentenceWordsMeanBean &bean) { heldMeanings.back()->resolve(bean); }
    void failLookup(std::exception_ptr error) { heldMeanings.back()->fail(std::move(error)); }
    // The oldest held collect call.
    void settleCollect(bool succeed)
    {
        // Needs at least one held call. The copy keeps the Deferred alive through the erase, and
        // the list is already up to date when resolving lets the waiting call go on.
        auto held = heldCollects.front();
        heldCollects.erase(heldCollects.begin());
        held->resolve(succeed);
    }

private:
    // `call` is taken by value because both callers pass a temporary, and a coroutine keeps its
    // own copy of a value parameter.
    QCoro::Task<core::ResponseBase> collect(std::string call)
    {
        calls.push_back(std::move(call));
        auto held = std::make_shared<movra::test::Deferred<bool>>();
        heldCollects.push_back(held);
        const bool succeed = co_await held->wait();
        if (!succeed)
            throw refused("收藏失败");
        core::ResponseBase envelope;
        envelope.code = 200;
        co_return envelope;
    }
};

} // namespace movra::features::wordbook::word_elaboration::test
