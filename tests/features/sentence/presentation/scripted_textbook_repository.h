/*
 * Presentation tests fill the public tables, run the code under test and read back the call log.
 * Each override builds a text key such as "sentences 11" and awaits enter(), which logs it and may
 * suspend; then it checks its failure switch and reads its table. Because of that order, a test
 * can hold a call, change a table or a switch, and see the released call answer with the new
 * state. A key has to be in held before the call is made, and release() both lifts the hold and
 * resumes the calls parked on it.
 */
#pragma once

// A textbook repository answering from tables, with each call logged and
// chosen calls held until the test releases them.

#include "features/sentence/data/repositories/textbook_repository.h"

#include "core/network/response_error.h"
#include "tests/support/scripted_api_client.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <QStringList>

#include <map>
#include <set>

namespace movra::features::sentence::test {

class ScriptedTextbookRepository final : public TextbookRepository
{
public:
    // The base class needs a client, so it gets that of a temporary ScriptedClient; the overrides
    // below answer from the tables and do not use it.
    ScriptedTextbookRepository() : TextbookRepository(movra::test::ScriptedClient().client) {}

    std::vector<shared::UnitInfoBean> units;
    bool unitsFail = false;
    std::map<qint64, std::vector<UnitPageInfoBean>> pages;         // by unit
    std::map<qint64, std::vector<shared::UnitSentenceInfoBean>> sentences; // by page
    // Checked in pagesOf(), so a unit listed here fails both the plain and the own page list;
    // failingPages does the same for sentences.
    std::set<qint64> failingUnits;
    std::set<qint64> failingPages;
    std::map<qint64, WordWritingArticleBean> articles;       // by writeId
    std::map<qint64, WordWritingArticleBean> courseArticles; // by course id
    // The evaluation's answer; none fails it.
    std::optional<shared::VoiceEvaluationBean> evaluation;
    bool deleteFails = false;
    bool taskFails = false;
    // Calls named here ("sentences 11", "task 304") wait for release().
    std::set<QString> held;
    // Filled before the hold and the failure check, so held and failed calls are listed too, in
    // the order they were made.
    QStringList calls;

    // Later calls with this key pass straight through. When nobody is waiting, lifting the hold is
    // all that happens, so a release ahead of the call is harmless.
    void release(const QString &call)
    {
        held.erase(call);
        auto found = gates_.find(call);
        if (found == gates_.end())
            return;
        // The slots are moved out and the entry erased before the first one completes, so whatever
        // a resumed coroutine does to gates_ cannot disturb the loop.
        auto waiting = std::move(found->second);
        gates_.erase(found);
        for (auto &slot : waiting)
            slot.complete();
    }

    QCoro::Task<Data<shared::BookUnitInfoBean>> getBookUnitInfo(qint64 bookId) override
    {
        co_await enter(QStringLiteral("units %1").arg(bookId));
        failIf(unitsFail);
        Data<shared::BookUnitInfoBean> reply;
        // The book id goes into the key alone; each book gets the same units.
        reply.data.unitList = units;
        co_return reply;
    }
    QCoro::Task<List<UnitPageInfoBean>> getBookUnitPageList(qint64 unitId) override
    {
        co_return co_await pagesOf(QStringLiteral("pages %1").arg(unitId), unitId);
    }
    QCoro::Task<List<UnitPageInfoBean>> getSelfBookUnitPageList(qint64 bookId, qint64 unitId) override
    {
        co_return co_await pagesOf(QStringLiteral("own pages %1 %2").arg(bookId).arg(unitId), unitId);
    }
    QCoro::Task<List<shared::UnitSentenceInfoBean>> getBookPageSentenceList(qint64 pageId) override
    {
        co_return co_await sentencesOf(QStringLiteral("sentences %1").arg(pageId), pageId);
    }
    QCoro::Task<List<shared::UnitSentenceInfoBean>> getSelfBookPageSentenceList(qint64 bookId, qint64 pageId,
                                                                                qint64 unitId) override
    {
        // The answer depends on the page alone. Book 5, page 11 and unit 3 give the key "own
        // sentences 5 11 3" but read sentences[11].
        co_return co_await sentencesOf(QStringLiteral("own sentences %1 %2 %3").arg(bookId).arg(pageId).arg(unitId),
                                       pageId);
    }
    QCoro::Task<core::ResponseBase> delUserSelfTextBookUnitPage(qint64 pageId) override
    {
        co_await enter(QStringLiteral("delete %1").arg(pageId));
        failIf(deleteFails);
        co_return core::ResponseBase{};
    }
    QCoro::Task<core::ResponseBase> completeTaskDaily(qint64 taskId) override
    {
        co_await enter(QStringLiteral("task %1").arg(taskId));
        failIf(taskFails);
        co_return core::ResponseBase{};
    }

    QCoro::Task<Data<WordWritingArticleBean>> getWordsWritingInfoById(qint64 writeId) override
    {
        co_await enter(QStringLiteral("article %1").arg(writeId));
        // An id without an entry is the failure case, so the lookup below finds an existing entry
        // and inserts nothing.
        failIf(!articles.count(writeId));
        Data<WordWritingArticleBean> reply;
        reply.data = articles[writeId];
        co_return reply;
    }
    QCoro::Task<Data<WordWritingArticleBean>> getCourseWordsWritingInfoById(qint64 courseId) override
    {
        co_await enter(QStringLiteral("course article %1").arg(courseId));
        failIf(!courseArticles.count(courseId));
        Data<WordWritingArticleBean> reply;
        reply.data = courseArticles[courseId];
        co_return reply;
    }
    QCoro::Task<Data<shared::VoiceEvaluationBean>> evaluateSentenceAudio(QString path, QString sentence) override
    {
        co_await enter(QStringLiteral("evaluate %1 %2").arg(path, sentence));
        failIf(!evaluation);
        Data<shared::VoiceEvaluationBean> reply;
        reply.data = *evaluation;
        co_return reply;
    }

private:
    // A QCoro task starts running when it is called, so the key is logged even before the caller
    // awaits the result.
    QCoro::Task<void> enter(QString call)
    {
        calls << call;
        if (!held.count(call))
            co_return;
        vanto_audio::AudioSlot<void> slot;
        // The gate keeps a copy while this coroutine waits on the local slot; completing the copy
        // in release() has to wake this one.
        gates_[call].push_back(slot);
        co_await slot.wait();
    }
    // Thrown inside a coroutine, the error reaches the caller where it awaits the task, as a
    // server's refusal with code 500 would.
    static void failIf(bool fail)
    {
        if (fail)
            throw core::ResponseError(core::ResponseBase{500, QStringLiteral("服务器开小差了")});
    }
    QCoro::Task<List<UnitPageInfoBean>> pagesOf(QString call, qint64 unitId)
    {
        co_await enter(std::move(call));
        failIf(failingUnits.count(unitId) > 0);
        List<UnitPageInfoBean> reply;
        // A unit without an entry answers with an empty list, not with an error; failure has to be
        // asked for through failingUnits.
        reply.data = pages[unitId];
        co_return reply;
    }
    QCoro::Task<List<shared::UnitSentenceInfoBean>> sentencesOf(QString call, qint64 pageId)
    {
        co_await enter(std::move(call));
        failIf(failingPages.count(pageId) > 0);
        List<shared::UnitSentenceInfoBean> reply;
        reply.data = sentences[pageId];
        co_return reply;
    }

    // Calls made with the same key while it is held share one entry and are released together,
    // first come first resumed.
    std::map<QString, std::vector<vanto_audio::AudioSlot<void>>> gates_;
};

} // namespace movra::features::sentence::test
