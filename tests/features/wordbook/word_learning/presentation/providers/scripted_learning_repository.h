/*
 * Serves canned wordbook replies, letting a test choose both the content of an answer and the
 * moment it arrives. The overridden calls funnel into four private helpers: two build tab strips,
 * one builds detail pages and one answers marks. Each helper logs the call before anything else,
 * so a held or refused request still shows in the log. A held call suspends on a deferred that is
 * also kept in a public list, and the matching answer method takes it from there and resolves it.
 * The hold flags are read as a call starts, so they must be set before the action that triggers
 * it.
 */
#pragma once

// The wordbook repository of the home tests with scripted word-learning
// calls: tab strips answer `tabs`, detail pages answer the page stored for
// the asked id (one word of that id when none is stored), and every detail
// call can be held until the test answers it. The mark calls succeed unless
// told to fail, and can be held too (answered in order by `answerMark`).

#include "tests/features/wordbook/word_kit/scripted_word_book_repository.h"

#include <map>
#include <set>

namespace movra::features::wordbook::fake {

class ScriptedLearningRepository : public ScriptedWordBookRepository
{
public:
    // Keeps the id beside the deferred so that a test can answer details out of order, for example
    // 14 before 13.
    struct HeldDetail
    {
        qint64 wordId = 0;
        // Shared with the suspended coroutine, so removing the list entry does not destroy what
        // the coroutine is waiting on.
        std::shared_ptr<movra::test::Deferred<bool>> answer;
    };

    std::vector<WordTabBean> tabs;
    std::map<qint64, BookWordDetailBean> pages;
    // Consulted before the hold. For a held call the value given to answerDetail replaces this
    // verdict, so an id listed here still succeeds when it is answered with true.
    std::set<qint64> failingIds;   // refused with an empty message
    // Consulted after the hold, so it applies to held calls too, provided they were answered with
    // success.
    std::set<qint64> malformedIds; // a reply of the wrong JSON kind
    bool holdDetails = false;
    std::vector<HeldDetail> heldDetails;
    std::vector<std::string> wordCalls; // path and id, in order
    // Read after a held mark is answered, so it can still be changed while the call waits.
    bool refuseMarks = false;
    bool holdMarks = false;
    std::vector<std::shared_ptr<movra::test::Deferred<bool>>> heldMarks;

    // Answers the held detail of `wordId` (the oldest one).
    void answerDetail(qint64 wordId, bool succeed = true)
    {
        for (auto it = heldDetails.begin(); it != heldDetails.end(); ++it) {
            if (it->wordId == wordId) {
                // Erasing invalidates the iterator, so the pointer is copied out first. The entry
                // goes before the resolve, so whatever the resolve sets running finds the list
                // without it.
                auto answer = it->answer;
                heldDetails.erase(it);
                answer->resolve(succeed);
                return;
            }
        }
        ADD_FAILURE() << "no held detail of " << wordId;
    }

    // Answers the oldest held mark call.
    void answerMark()
    {
        // A failed ASSERT returns from this void method, which keeps front() from running on an
        // empty list.
        ASSERT_FALSE(heldMarks.empty()) << "no held mark call";
        auto answer = heldMarks.front();
        heldMarks.erase(heldMarks.begin());
        // The value is ignored by the waiting mark call; whether it is refused depends on
        // refuseMarks.
        answer->resolve(true);
    }

    static BookUnitWordBean word(qint64 id, std::optional<qint64> topListIndex = std::nullopt)
    {
        BookUnitWordBean bean;
        bean.autoId = id;
        bean.wordName = QStringLiteral("word%1").arg(id);
        bean.topListIndex = topListIndex;
        return bean;
    }
    static std::vector<WordTabBean> tabsOf(std::initializer_list<qint64> ids)
    {
        std::vector<WordTabBean> made;
        for (const qint64 id : ids) {
            WordTabBean tab;
            tab.wordsBasicId = id;
            tab.wordName = QStringLiteral("word%1").arg(id);
            made.push_back(tab);
        }
        return made;
    }

    QCoro::Task<core::DataResponse<WordTabListBean>>
    getBookCourseWordsDetailTopListAndIndex(qint64, qint64, qint64, qint64, qint64, qint64) override
    {
        co_return listed("bookV2/getBookCourseWordsDetailTopListAndIndex");
    }
    QCoro::Task<core::DataResponse<WordTabListBean>> getBookPlanDetailTopWordListV2(qint64, qint64, qint64) override
    {
        co_return listed("userBookPlan/userBookPlanDetailTopWordListV2");
    }
    QCoro::Task<core::ListResponse<UserReviewWordTopBean>> userReviewDetailTopList(qint64, qint64) override
    {
        co_return rows("userDailyLearn/userReviewDetailTopList");
    }
    QCoro::Task<core::ListResponse<UserReviewWordTopBean>> getUserPlanReviewDetailTopList(qint64, qint64,
                                                                                          qint64) override
    {
        co_return rows("userBookPlanReview/userPlanReviewDetailTopList");
    }
    // The four detail overrides are plain functions that hand on the task of page(), so holding,
    // failing and page lookup behave the same for each source.
    QCoro::Task<core::DataResponse<BookWordDetailBean>> getBookCourseWordsDetail(qint64, qint64 wordsBasicId, qint64,
                                                                                qint64) override
    {
        return page("bookV2/getBookCourseWordsDetail", wordsBasicId);
    }
    QCoro::Task<core::DataResponse<BookWordDetailBean>> getBookPlanDetailWordList(qint64, qint64 wordsBasicId,
                                                                                 qint64) override
    {
        return page("userBookPlan/userBookPlanDetailWordList", wordsBasicId);
    }
    QCoro::Task<core::DataResponse<BookWordDetailBean>> userReviewWordDetail(qint64, std::optional<qint64>, qint64,
                                                                            qint64, qint64 wordsBasicId) override
    {
        return page("userDailyLearn/userReviewWordDetail", wordsBasicId);
    }
    QCoro::Task<core::DataResponse<BookWordDetailBean>> getUserPlanReviewWordDetail(qint64, qint64,
                                                                                   qint64 wordsBasicId,
                                                                                   qint64) override
    {
        return page("userBookPlanReview/userPlanReviewWordDetail", wordsBasicId);
    }
    QCoro::Task<core::ResponseBase> addCollectWord(qint64 id) override { return mark("addCollectWord", id); }
    QCoro::Task<core::ResponseBase> cancelCollectWord(qint64 id) override { return mark("cancelCollectWord", id); }
    QCoro::Task<core::ResponseBase> masterWordBasic(qint64 id) override { return mark("masterWordBasic", id); }
    QCoro::Task<core::ResponseBase> cancelMasterWordBasic(qint64 id) override
    {
        return mark("cancelMasterWordBasic", id);
    }

private:
    core::DataResponse<WordTabListBean> listed(const char *path)
    {
        wordCalls.push_back(path);
        WordTabListBean list;
        list.topList = tabs;
        return {{200, QStringLiteral("ok")}, list};
    }
    core::ListResponse<UserReviewWordTopBean> rows(const char *path)
    {
        wordCalls.push_back(path);
        core::ListResponse<UserReviewWordTopBean> reply{{200, QStringLiteral("ok")}, {}, {}};
        // Converts the same scripted strip to the review row type, whose fields are filled by
        // position: name first, then id.
        for (const auto &tab : tabs)
            reply.data.push_back(UserReviewWordTopBean{tab.wordName, tab.wordsBasicId});
        return reply;
    }
    // The path is taken by value because the coroutine can outlive its caller while held; a
    // reference to the caller's temporary string would dangle.
    QCoro::Task<core::DataResponse<BookWordDetailBean>> page(std::string path, qint64 wordsBasicId)
    {
        wordCalls.push_back(path + " " + std::to_string(wordsBasicId));
        bool succeed = !failingIds.contains(wordsBasicId);
        if (holdDetails) {
            auto answer = std::make_shared<movra::test::Deferred<bool>>();
            heldDetails.push_back({wordsBasicId, answer});
            succeed = co_await answer->wait();
        }
        if (!succeed)
            throw core::ResponseError(core::ResponseBase{500, {}});
        // The parsed result is discarded: the call is made for the error that an array in place of
        // an object raises.
        if (malformedIds.contains(wordsBasicId))
            BookWordDetailBean::fromJson(platform::Json::array());
        BookWordDetailBean detail;
        // The lookup comes after the hold, so a page stored while the request waits is the one
        // that is answered.
        if (const auto found = pages.find(wordsBasicId); found != pages.end()) {
            detail = found->second;
        } else {
            detail.data = std::vector<BookUnitWordBean>{word(wordsBasicId)};
            detail.wordIndex = 0;
        }
        co_return core::DataResponse<BookWordDetailBean>{{200, QStringLiteral("ok")}, detail};
    }
    QCoro::Task<core::ResponseBase> mark(std::string path, qint64 id)
    {
        wordCalls.push_back(path + " " + std::to_string(id));
        // A mark is queued without its id, so held marks can be answered just in the order they
        // were made.
        if (holdMarks) {
            auto answer = std::make_shared<movra::test::Deferred<bool>>();
            heldMarks.push_back(answer);
            co_await answer->wait();
        }
        if (refuseMarks)
            throw refusedEnvelope("操作失败");
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
};

} // namespace movra::features::wordbook::fake
