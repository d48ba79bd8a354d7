// The sentence editor's controller on held requests: the first load, page
// switches (late replies, failures), the keys that delete, move and update
// send, what a success changes and a refusal leaves, and changes that go
// out one after another without landing on another tab.

#include "features/wordbook/my_book/presentation/providers/sentence_content_editor_controller.h"

#include "tests/features/wordbook/my_book/held_textbook_api.h"

#include "core/network/response_error.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::my_book {
namespace sentence_editor_test {

using platform::Json;
// Tests answer and count held requests by these paths. The first two load the page tabs and one
// page's sentences; the other three carry the changes.
const QString kPages = QStringLiteral("selfTextBook/getBookUnitPageList");
const QString kSentences = QStringLiteral("selfTextBook/getBookPageSentenceList");
const QString kDelete = QStringLiteral("userSelfTextBook/deleteSentenceByIdOrder");
const QString kMove = QStringLiteral("userSelfTextBook/topSelfTextBookPageSentence");
const QString kUpdate = QStringLiteral("userSelfTextBook/updateSelfTextBookPageSentence");

// The middle page has no pageId on purpose: it can be shown as a tab, but there is nothing to ask
// the server for.
Json editorPages() { return Json::array({{{"pageId", 51}, {"pageName", "p1"}}, {{"pageName", "p2"}}, {{"pageId", 53}, {"pageName", "p3"}}}); }

Json fiveSentences()
{
    // The showOrder values cover three cases: equal to the position for A. to C., different from
    // it for D. (7 at index 3), and missing for E. A request's showOrder then tells which of the
    // two was sent.
    return Json::array({fake::sentenceJson("A.", "甲", 0), fake::sentenceJson("B.", "乙", 1),
                        fake::sentenceJson("C.", "丙", 2), fake::sentenceJson("D.", "丁", 7),
                        fake::sentenceJson("E.", "戊")});
}

// Requests are held by api and answered through replies, while the controller under test works
// with a real repository on the same api. A test opens the page, answers the loads one by one and
// reads the state in between.
class SentenceEditorControllerTest : public ::testing::Test
{
public:
    SentenceEditorControllerTest() { core::AppToast::resetForTests(); }
    ~SentenceEditorControllerTest() override
    {
        // The listener is dropped and its clean-up run while the container still exists. The
        // container goes next, and the toast queue is emptied last, so messages raised during the
        // clean-up do not reach the next test.
        subscription = {};
        movra::test::processPending();
        container.reset();
        core::AppToast::resetForTests();
    }

    // Only starts the load and answers nothing. The key set here is what controller() and value()
    // look up, so neither is of use before this call.
    void open()
    {
        router::SentenceContentEditorParams params;
        params.unitId = 34;
        params.bookId = 12;
        params.bookName = QStringLiteral("Unit 1");
        key = params;
        subscription = container->listen(sentenceContentEditorControllerProvider(key),
                                         [](const platform::AsyncValue<SentenceContentEditorState> &) {});
    }
    // Opened on the three pages, the first with five sentences.
    void openLoaded()
    {
        open();
        // The order of the two replies is fixed: the sentences can only be asked for once the page
        // list has given the first pageId.
        ASSERT_TRUE(replies.reply(kPages, editorPages()));
        ASSERT_TRUE(replies.reply(kSentences, fiveSentences()));
        ASSERT_TRUE(value());
    }
    SentenceContentEditorController &controller()
    {
        return container->read(sentenceContentEditorControllerProvider(key).notifier());
    }
    // Reads the current state into shown and returns null on an error or when there is no value
    // yet. Every call overwrites shown, so call it again after each step instead of keeping the
    // pointer.
    const SentenceContentEditorState *value()
    {
        shown = container->read(sentenceContentEditorControllerProvider(key));
        return shown.hasError() ? nullptr : shown.valueOrNull();
    }
    // Needs a loaded state, as the pointer from value() is used unchecked. A sentence without
    // English text appears as an empty string.
    QStringList english()
    {
        QStringList texts;
        for (const auto &sentence : value()->sentenceList)
            texts << sentence.nameEn.value_or(QString());
        return texts;
    }
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    std::shared_ptr<fake::HeldSelfBookApi> api = std::make_shared<fake::HeldSelfBookApi>();
    fake::HeldReplies replies{api};
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {sentence::textbookRepositoryProvider.overrideWithValue(
            std::make_shared<sentence::TextbookRepository>(fake::heldClientOn(api)))}});
    router::SentenceContentEditorParams key;
    platform::Subscription<platform::AsyncValue<SentenceContentEditorState>> subscription;
    platform::AsyncValue<SentenceContentEditorState> shown = platform::AsyncValue<SentenceContentEditorState>::loading();
};

TEST_F(SentenceEditorControllerTest, TheFirstLoadAsksForSentencesOnlyOfAFirstPageWithAnId)
{
    struct Case
    {
        const char *name;
        Json pages;
        bool asksSentences;
    };
    // In the second case a later page does have an id, 9. It is not used in place of the first
    // page, so no sentences are requested.
    const std::vector<Case> cases = {
        {"no pages", Json::array(), false},
        {"a first page without pageId", Json::array({{{"pageName", "p1"}}, {{"pageId", 9}}}), false},
        {"a first page with pageId", editorPages(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on the same api, so the count is compared with its value before the case.
        const std::size_t before = replies.count(kSentences);
        open();
        ASSERT_TRUE(replies.reply(kPages, c.pages));
        if (c.asksSentences) {
            ASSERT_TRUE(replies.reply(kSentences, fiveSentences()));
            EXPECT_EQ(replies.body(kSentences).dump(), R"({"pageId":51,"unitId":34,"bookId":12})");
        }
        ASSERT_TRUE(value());
        EXPECT_EQ(replies.count(kSentences) - before, c.asksSentences ? 1u : 0u);
        EXPECT_EQ(value()->pageList.size(), c.pages.size());
        EXPECT_EQ(value()->currentPageIndex, 0);
        EXPECT_EQ(value()->sentenceList.size(), c.asksSentences ? 5u : 0u);
        // Closing the page lets the next case, which has the same key, start with a fresh first
        // load.
        subscription = {};
        movra::test::processPending();
    }
    EXPECT_EQ(replies.body(kPages).dump(), R"({"unitId":34,"bookId":12})");
}

TEST_F(SentenceEditorControllerTest, AFailedFirstLoadIsTheValueAndARetryLoadsAgain)
{
    open();
    ASSERT_TRUE(replies.reply(kPages, nullptr, 500));
    EXPECT_EQ(value(), nullptr);
    // value() has just refreshed shown, so this looks at the same moment. The null came from an
    // error and not from a load still running.
    EXPECT_TRUE(shown.hasError());
    // The retry starts from the page list again, not from the sentences, so both replies are
    // needed once more.
    controller().retry();
    ASSERT_TRUE(replies.reply(kPages, editorPages()));
    ASSERT_TRUE(replies.reply(kSentences, fiveSentences()));
    ASSERT_TRUE(value());
    EXPECT_EQ(english().size(), 5);
}

TEST_F(SentenceEditorControllerTest, ChangesSendTheirKeysAndChangeOnlyTheListOnSuccess)
{
    openLoaded();
    // The third sentence down: its position and type 2; it changes places with the fourth.
    controller().moveSentence(2, 2);
    ASSERT_TRUE(replies.reply(kMove, nullptr));
    EXPECT_EQ(replies.body(kMove).dump(), R"({"pageId":51,"showOrder":2,"type":2})");
    // C. and D. have changed places, and each keeps its own showOrder. The next delete at index 2
    // therefore hits D. and sends 7.
    EXPECT_EQ(english(), (QStringList{"A.", "B.", "D.", "C.", "E."}));

    // showOrder 7 (now at index 2) sends 7; no showOrder at index 4 sends 4.
    controller().deleteSentence(2);
    ASSERT_TRUE(replies.reply(kDelete, nullptr));
    EXPECT_EQ(replies.body(kDelete).dump(), R"({"bookId":12,"pageId":51,"showOrder":7,"unitId":34})");
    EXPECT_EQ(english(), (QStringList{"A.", "B.", "C.", "E."}));
    controller().updateSentence(3, QString(), QString());
    ASSERT_TRUE(replies.reply(kUpdate, nullptr));
    // E. has no showOrder, so its position is sent instead. Deleting D. moved it from index 4 to
    // 3, which gives 3.
    EXPECT_EQ(replies.body(kUpdate).dump(), R"({"nameCn":"","nameEn":"","pageId":51,"showOrder":3})");
    // Both fields emptied; everything else of the sentence kept.
    const auto &changed = value()->sentenceList.back();
    // The field is now present and empty. english() would not show the difference from a missing
    // one, so it is compared here directly.
    EXPECT_EQ(changed.nameEn, QString());
    EXPECT_EQ(changed.nameCn, QString());
    EXPECT_EQ(changed.voiceUsUrl, QStringLiteral("https://a.example/s.mp3"));
    // The position sent in place of the missing showOrder is not written back to the sentence.
    EXPECT_FALSE(changed.showOrder);
    EXPECT_EQ(value()->sentenceList[2].showOrder, 2);
    // Three changes succeeded, but there are only two messages: a successful move is silent.
    EXPECT_EQ(toasts(), (QStringList{"删除成功", "修改成功"}));
    EXPECT_EQ(value()->currentPageIndex, 0);
}

TEST_F(SentenceEditorControllerTest, ARefusedChangeToastsAndLeavesTheList)
{
    openLoaded();
    const QStringList before = english();
    controller().deleteSentence(0);
    // The three failures differ, a 500, a lost connection and a 403, yet each gives only the
    // message of its own action. Each is answered before the next change is made, because changes
    // wait for one another.
    ASSERT_TRUE(replies.reply(kDelete, nullptr, 500));
    controller().moveSentence(1, 1);
    ASSERT_TRUE(replies.fail(kMove));
    controller().updateSentence(1, QStringLiteral("新"), QStringLiteral("New."));
    ASSERT_TRUE(replies.reply(kUpdate, nullptr, 403));
    EXPECT_EQ(toasts(), (QStringList{"删除失败", "移动失败", "修改失败"}));
    EXPECT_EQ(english(), before);
}

TEST_F(SentenceEditorControllerTest, APageWithoutIdShowsNothingAndTakesNoChanges)
{
    openLoaded();
    controller().switchPage(1);
    // No request goes out for this page, so there is no reply to wait on, and the test waits for
    // the loading flag instead.
    ASSERT_TRUE(movra::test::runUntil([&] { return value() && !value()->loadingSentences; }));
    EXPECT_EQ(value()->currentPageIndex, 1);
    EXPECT_TRUE(value()->sentenceList.empty());
    EXPECT_FALSE(value()->sentenceError);
    EXPECT_EQ(replies.count(kSentences), 1u);
    controller().deleteSentence(0);
    controller().moveSentence(0, 2);
    controller().updateSentence(0, QString(), QString());
    // The tab already shown, and one outside the list, do nothing.
    controller().switchPage(1);
    controller().switchPage(3);
    movra::test::processPending();
    // The two calls are the page list and the first page's sentences from opening. None of the
    // three changes or the two switches added another.
    EXPECT_EQ(api->calls.size(), 2u);
}

TEST_F(SentenceEditorControllerTest, ALateSwitchReplyNeverLandsOnTheNewerTab)
{
    openLoaded();
    controller().switchPage(2);
    EXPECT_TRUE(value()->loadingSentences);
    // The old sentences stay behind the loading view.
    EXPECT_EQ(value()->sentenceList.size(), 5u);
    controller().switchPage(0);
    // Page 0's load goes after page 2's, which answers late.
    ASSERT_TRUE(replies.reply(kSentences, Json::array({fake::sentenceJson("Page three.", "三", 0)})));
    // The reply for page 2 was dropped without ending the loading state, which now belongs to the
    // load of page 0.
    EXPECT_TRUE(value()->loadingSentences);
    ASSERT_TRUE(replies.reply(kSentences, Json::array({fake::sentenceJson("Page one.", "一", 0)})));
    EXPECT_EQ(value()->currentPageIndex, 0);
    EXPECT_EQ(english(), QStringList{"Page one."});
    EXPECT_EQ(replies.body(kSentences)["pageId"], 51);
}

TEST_F(SentenceEditorControllerTest, AFailedSwitchShowsItsErrorUntilARetryLoadsThePage)
{
    openLoaded();
    controller().switchPage(2);
    ASSERT_TRUE(replies.fail(kSentences));
    // A failed switch is kept inside the state, so value() still returns one and the tabs remain.
    // The old sentences, which stay during loading, are cleared here so they cannot be taken for
    // the new page's.
    ASSERT_TRUE(value()->sentenceError);
    EXPECT_TRUE(value()->sentenceList.empty());
    EXPECT_FALSE(value()->loadingSentences);
    EXPECT_TRUE(toasts().isEmpty());
    controller().reloadPage();
    EXPECT_TRUE(value()->loadingSentences);
    ASSERT_TRUE(replies.reply(kSentences, Json::array({fake::sentenceJson("Again.", "再", 0)})));
    EXPECT_FALSE(value()->sentenceError);
    EXPECT_EQ(english(), QStringList{"Again."});
}

TEST_F(SentenceEditorControllerTest, ChangesGoOutInTurnAndASwitchDropsTheirLateReplies)
{
    openLoaded();
    controller().moveSentence(0, 2);
    // Index 4 is E. both before and after the first two sentences change places, so the waiting
    // delete means the same sentence whenever it is sent.
    controller().deleteSentence(4);
    // The second waits for the first.
    movra::test::processPending();
    EXPECT_EQ(replies.count(kDelete), 0u);
    ASSERT_TRUE(replies.reply(kMove, nullptr));
    EXPECT_EQ(english(), (QStringList{"B.", "A.", "C.", "D.", "E."}));
    ASSERT_TRUE(replies.pending(kDelete));
    // E. has no showOrder, so its index is sent.
    EXPECT_EQ(replies.body(kDelete)["showOrder"], 4);

    // A switch while the delete is on the wire: its reply leaves the new tab
    // alone, and the new tab loads after it.
    controller().switchPage(2);
    movra::test::processPending();
    // The one request counted is from opening. The new tab's load waits in line behind the delete,
    // so it cannot read the server before the change is done.
    EXPECT_EQ(replies.count(kSentences), 1u);
    ASSERT_TRUE(replies.reply(kDelete, nullptr));
    // The pupil is still told that the delete worked; only its effect on the shown list is
    // dropped.
    EXPECT_EQ(toasts(), QStringList{"删除成功"});
    ASSERT_TRUE(replies.reply(kSentences, Json::array({fake::sentenceJson("Page three.", "三", 0)})));
    EXPECT_EQ(value()->currentPageIndex, 2);
    EXPECT_EQ(english(), QStringList{"Page three."});
}

TEST_F(SentenceEditorControllerTest, ARefreshReplacesTheCurrentSentencesAndPassesItsFailureOn)
{
    openLoaded();
    // The task is kept and awaited only after the reply has been given. Awaiting it first would
    // wait for a request that nobody answers.
    auto refreshed = controller().refresh();
    ASSERT_TRUE(replies.reply(kSentences, Json::array({fake::sentenceJson("New.", "新", 9)})));
    movra::test::await(std::move(refreshed));
    EXPECT_EQ(english(), QStringList{"New."});

    auto failing = controller().refresh();
    ASSERT_TRUE(replies.reply(kSentences, nullptr, 500));
    // Unlike a refused change, a failed refresh throws to its caller, and the sentences from the
    // last good load stay.
    EXPECT_THROW(movra::test::await(std::move(failing)), core::ResponseError);
    EXPECT_EQ(english(), QStringList{"New."});
}

} // namespace sentence_editor_test
} // namespace movra::features::wordbook::my_book
