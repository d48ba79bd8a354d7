// The adding-words controller on held requests behind the real repository
// and word recognition: which call a record makes with which unit, the
// words sent as typed, the counts, refusals and failures keeping the text,
// and recognised words appended, refused or arriving after the page closed.

#include "features/wordbook/my_book/presentation/providers/add_words_controller.h"

#include "tests/features/wordbook/my_book/held_self_book_api.h"

#include "features/wordbook/data/word_ocr_service.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace movra::features::wordbook::my_book {
namespace add_words_test {

using platform::Json;
// Runs the adding-words controller on an API whose calls stay open until the test answers them, so
// the state between request and reply can be checked. A test opens a controller for some route
// parameters, types words, starts a submission or a recognition, and then replies by path. Replies
// go to the oldest unanswered call on that path, and answered calls are remembered for the whole
// test. The controller lives as long as the fixture's subscription, so open() must come before
// anything else.
const QString kToUnit = QStringLiteral("userSelfBookV2/addSelfBookWords");
const QString kNewUnit = QStringLiteral("userSelfBookV2/addSelfBookUnitAndWords");
const QString kOcrToken = QStringLiteral("chat/getHuoShanOcrTempAIBotToken");
const QString kOcrUpload = QStringLiteral("userSelfBook/ocrBookPage");

// An empty unitId stands for a record without a unit, whose words go into a new one. Any other
// text, even one that is not a number, selects the call that adds to an existing unit.
router::AddWordsParams record(QString unitId, QString unitName = {})
{
    router::AddWordsParams params;
    params.bookId = 5;
    params.unitId = std::move(unitId);
    params.unitName = std::move(unitName);
    return params;
}

// The members are built in the order they are declared, and several use earlier ones: photo needs
// dir, repository needs api, and container needs repository. Keep that order when adding fields.
class AddWordsControllerTest : public ::testing::Test
{
public:
    AddWordsControllerTest()
    {
        core::AppToast::resetForTests();
        // Preferences go into the temporary directory, so no stored value passes from one test to
        // the next.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        // Recognition is given a path, so a real file with some content has to exist there. It is
        // closed when the local QFile goes out of scope, before any test body runs.
        QFile file(photo);
        file.open(QIODevice::WriteOnly);
        file.write("\x89PNG words");
    }
    ~AddWordsControllerTest() override
    {
        // The listener goes before the container it belongs to, and the container before the
        // global storage and toasts are reset, so nothing in the container outlives them.
        subscription = {};
        container.reset();
        core::AppStorage::resetForTests();
        core::AppToast::resetForTests();
    }

    // Dropping the old subscription and letting pending work run disposes of the previous
    // controller. Without that, a loop that opens the same parameters again would carry on with
    // the words and result of the case before.
    void open(router::AddWordsParams params)
    {
        subscription = {};
        movra::test::processPending();
        key = std::move(params);
        // The callback is empty on purpose: the subscription is there only to keep the controller
        // alive.
        subscription = container->listen(addWordsControllerProvider(key), [](const AddWordsState &) {});
    }
    AddWordsController &controller() { return container->read(addWordsControllerProvider(key).notifier()); }
    // Returns a copy, so call it again after each step to see a change.
    AddWordsState state() { return container->read(addWordsControllerProvider(key)); }
    // Runs the event loop until an unanswered call to the path turns up and gives its index, the
    // oldest first. Empty if none comes in time.
    std::optional<std::size_t> pending(const QString &path)
    {
        std::optional<std::size_t> found;
        movra::test::runUntil([&] {
            for (std::size_t i = 0; i < api->calls.size(); ++i) {
                if (api->calls[i].request.path == path && !answered.count(i)) {
                    found = i;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    void reply(const QString &path, Json data, int code = 200)
    {
        const auto index = pending(path);
        ASSERT_TRUE(index) << path.toStdString();
        // Marked before the answer goes out, so work set off by the answer cannot match the same
        // call again.
        answered.insert(*index);
        api->answer(*index, std::move(data), code);
    }
    // The body of the latest call to the path, answered or not. It throws if there is none or if
    // the body is not JSON.
    Json body(const QString &path) { return std::get<Json>(api->calls.at(api->last(path)).request.body); }
    // Starts a submission and records what it answered.
    std::shared_ptr<std::optional<bool>> submitting()
    {
        // The result is shared between the test and the coroutine and stays empty while the
        // submission runs, so "not finished" differs from "finished with false".
        auto result = std::make_shared<std::optional<bool>>();
        // The lambda captures nothing and takes parameters instead: those are copied into the
        // coroutine's frame, while captures would die with the temporary lambda at the first
        // suspension. The task starts at once, so submit() has already run up to its first wait
        // when this helper returns.
        [](AddWordsController &controller, std::shared_ptr<std::optional<bool>> into) -> QCoro::Task<void> {
            *into = co_await controller.submit();
        }(controller(), result);
        return result;
    }
    // Starts a recognition and answers the token (upload road) and then the
    // upload with `text`.
    void recognize(const QString &text)
    {
        controller().scanOcr(photo);
        reply(kOcrToken, Json{{"token", "t"}});
        reply(kOcrUpload, text.toStdString());
        // Loading ends whether or not words were found, so this wait suits both outcomes.
        ASSERT_TRUE(movra::test::runUntil([this] { return !state().ocrLoading; }));
    }
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    QTemporaryDir dir;
    QString photo = dir.filePath(QStringLiteral("words.jpg"));
    std::shared_ptr<fake::HeldSelfBookApi> api = std::make_shared<fake::HeldSelfBookApi>();
    std::shared_ptr<WordBookRepository> repository = fake::repositoryOn(api);
    // Indexes into api->calls that already have a reply. It is not cleared by open(), because the
    // api keeps its calls across the cases of a test.
    std::set<std::size_t> answered;
    // The recognition service is built on the same repository as the controller, so its token and
    // upload calls arrive at the same held api.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                      wordOcrServiceProvider.overrideWithValue(std::make_shared<WordOcrService>(
                          repository, std::make_shared<platform::HttpClient>(), shared::OutsideAddressPolicy{},
                          QStringLiteral("bot-w")))}});
    router::AddWordsParams key = record({});
    platform::Subscription<AddWordsState> subscription;
};

TEST_F(AddWordsControllerTest, ARecordSendsItsUnitOrANewUnitNameAndTheWordsAsTyped)
{
    struct Case
    {
        const char *name;
        router::AddWordsParams params;
        // Empty means the name field was not touched, which is a different case from typing blanks
        // into it.
        std::optional<QString> typedName;
        QString path;
        Json unit;
    };
    // A name of blanks only falls back to "Unit 1", even when the route brought a name, while "
    // 第二单元 " is sent with its blanks. The unit id is sent as a number: "7" becomes 7, and "x"
    // becomes 0.
    const Case cases[] = {
        {"no name: Unit 1", record({}), std::nullopt, kNewUnit, {{"unitName", "Unit 1"}}},
        {"blank name: Unit 1", record({}, QStringLiteral("起始")), QStringLiteral("   "), kNewUnit,
         {{"unitName", "Unit 1"}}},
        {"a name keeps its blanks", record({}), QStringLiteral(" 第二单元 "), kNewUnit, {{"unitName", " 第二单元 "}}},
        {"a unit", record(QStringLiteral("7"), QStringLiteral("Unit 7")), std::nullopt, kToUnit, {{"unitId", 7}}},
        {"a unit id that does not parse", record(QStringLiteral("x")), std::nullopt, kToUnit, {{"unitId", 0}}},
    };
    // Blanks at the start and empty lines at the end would be lost if the controller trimmed or
    // split the text before sending.
    const QString typed = QStringLiteral("  cat\ndog \n\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.params);
        if (c.typedName)
            controller().onUnitNameChanged(*c.typedName);
        controller().onWordsChanged(typed);
        const auto result = submitting();
        // This can be seen only because the request is still held; after the reply below it must
        // be false again.
        EXPECT_TRUE(state().submitting);
        ASSERT_TRUE(pending(c.path));
        Json expected{{"bookId", 5}, {"wordsName", typed.toStdString()}};
        // Adds the case's unit field to the two fields that all cases share. Only these expected
        // keys are compared, so another key in the body would not fail the test.
        expected.update(c.unit);
        const Json sent = body(c.path);
        for (const auto &[key, value] : expected.items())
            EXPECT_EQ(sent[key], value) << key;
        reply(c.path, Json{{"successNum", 2}});
        ASSERT_TRUE(movra::test::runUntil([&] { return result->has_value(); }));
        // The first star reaches the optional through the shared pointer, the second its value.
        EXPECT_TRUE(**result);
        EXPECT_TRUE(state().resultShow);
        EXPECT_FALSE(state().submitting);
    }
}

TEST_F(AddWordsControllerTest, TheCountsTakeTheAlreadyPresentWordsAsFailed)
{
    struct Case
    {
        const char *name;
        Json reply;
        qint64 success, have, fail;
        QString failWords;
    };
    // Failed is not found plus already present: 1 + 2 gives 3 in the first case. The failed words
    // follow the same rule, with the not-found ones first, hence "zzq,cat,dog". Missing numbers
    // count as 0 and missing lists as no words.
    const Case cases[] = {
        {"3, 2 and 1", {{"successNum", 3}, {"haveNum", 2}, {"notFindNum", 1},
                        {"haveWordsList", {"cat", "dog"}}, {"notFindWordsList", {"zzq"}}},
         3, 2, 3, QStringLiteral("zzq,cat,dog")},
        {"no lists", {{"successNum", 1}, {"haveNum", 1}}, 1, 1, 1, QString()},
        {"nothing", Json::object(), 0, 0, 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(record(QStringLiteral("7")));
        controller().onWordsChanged(QStringLiteral("cat"));
        const auto result = submitting();
        reply(kToUnit, c.reply);
        ASSERT_TRUE(movra::test::runUntil([&] { return result->has_value(); }));
        EXPECT_EQ(state().successNum, c.success);
        EXPECT_EQ(state().haveNum, c.have);
        EXPECT_EQ(state().failNum, c.fail);
        EXPECT_EQ(state().failWords, c.failWords);
        controller().resultCancel();
        EXPECT_FALSE(state().resultShow);
    }
}

TEST_F(AddWordsControllerTest, BlankWordsAndABusySubmissionSendNothing)
{
    open(record({}));
    // Only blanks, tabs and line breaks, which count as no words at all.
    controller().onWordsChanged(QStringLiteral(" \n\t\n "));
    const auto blank = submitting();
    movra::test::processPending();
    // No reply was given, so a finished submission shows that it was refused before any request.
    ASSERT_TRUE(blank->has_value());
    EXPECT_FALSE(**blank);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("请添加单词")});

    controller().onWordsChanged(QStringLiteral("cat"));
    const auto first = submitting();
    // Started while the first is still held, so it must come back false without a second request.
    const auto second = submitting();
    movra::test::processPending();
    ASSERT_TRUE(second->has_value());
    EXPECT_FALSE(**second);
    EXPECT_EQ(api->count(kNewUnit), 1u);
    // The first submission has to finish before teardown, as its coroutine still refers to the
    // controller. An empty object is enough for that.
    reply(kNewUnit, Json::object());
    ASSERT_TRUE(movra::test::runUntil([&] { return first->has_value(); }));
}

TEST_F(AddWordsControllerTest, FailuresToastAndKeepWhatWasTyped)
{
    struct Case
    {
        const char *name;
        Json data;
        int code;
        QString toast;
    };
    // Only the first case comes with a reason to show. A null or a plain string under code 200 is
    // no usable result, so both give the general message.
    const Case cases[] = {
        {"refused with a reason", nullptr, 500, QStringLiteral("失败了")},
        {"a success without data", nullptr, 200, QStringLiteral("提交失败")},
        {"a reply of the wrong kind", "many", 200, QStringLiteral("提交失败")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole toast list is compared below, so one left by the previous case would break the
        // match.
        core::AppToast::resetForTests();
        open(record({}));
        controller().onUnitNameChanged(QStringLiteral("新单元"));
        controller().onWordsChanged(QStringLiteral("cat\ndog"));
        const auto result = submitting();
        reply(kNewUnit, c.data, c.code);
        ASSERT_TRUE(movra::test::runUntil([&] { return result->has_value(); }));
        EXPECT_FALSE(**result);
        EXPECT_FALSE(state().submitting);
        EXPECT_FALSE(state().resultShow);
        EXPECT_EQ(state().words, QStringLiteral("cat\ndog"));
        EXPECT_EQ(state().unitName, QStringLiteral("新单元"));
        EXPECT_EQ(toasts(), QStringList{c.toast});
    }
}

TEST_F(AddWordsControllerTest, RecognisedWordsFollowExactlyOneLineBreak)
{
    struct Case
    {
        QString typed;
        QString recognised;
        QString words;
    };
    // The break is added whenever something was typed, whatever it ends with: "apple\n" plus
    // "pear" leaves an empty line between them. A single blank also counts as typed, and blanks
    // around the recognised text are kept.
    const Case cases[] = {
        {QString(), QStringLiteral("pear\ncat"), QStringLiteral("pear\ncat")},
        {QStringLiteral("apple"), QStringLiteral("pear"), QStringLiteral("apple\npear")},
        {QStringLiteral("apple\n"), QStringLiteral("pear"), QStringLiteral("apple\n\npear")},
        {QStringLiteral(" "), QStringLiteral(" pear "), QStringLiteral(" \n pear ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + "|" + c.recognised.toStdString());
        open(record({}));
        controller().onWordsChanged(c.typed);
        recognize(c.recognised);
        EXPECT_EQ(state().words, c.words);
        EXPECT_TRUE(toasts().isEmpty());
    }
}

TEST_F(AddWordsControllerTest, NothingRecognisedLeavesTheWords)
{
    // Two forms of an empty result: the text "{}" and text made up only of blanks.
    for (const QString &recognised : {QStringLiteral("{}"), QStringLiteral(" \n ")}) {
        SCOPED_TRACE(recognised.toStdString());
        core::AppToast::resetForTests();
        open(record({}));
        controller().onWordsChanged(QStringLiteral("apple"));
        recognize(recognised);
        EXPECT_EQ(state().words, QStringLiteral("apple"));
        EXPECT_EQ(toasts(), QStringList{QStringLiteral("未识别到单词，请重新上传")});
    }
}

TEST_F(AddWordsControllerTest, ARecognitionEndingAfterThePageClosedChangesNothing)
{
    open(record({}));
    controller().scanOcr(photo);
    EXPECT_TRUE(state().ocrLoading);
    // Loading is already on, so this call must not ask for another token.
    controller().scanOcr(photo);
    reply(kOcrToken, Json{{"token", "t"}});
    // The upload must be under way before the page closes, or there would be no late answer to
    // test.
    ASSERT_TRUE(pending(kOcrUpload));
    movra::test::processPending();
    EXPECT_EQ(api->count(kOcrToken), 1u) << "a second recognition while one runs is ignored";
    // Closes the page: with its last listener gone, the controller is disposed of while the upload
    // is still open.
    subscription = {};
    movra::test::processPending();
    // Nothing recognised would toast, were the controller still there.
    reply(kOcrUpload, "{}");
    // Gives the late answer time to run its course; without this the check below would pass before
    // anything could have happened.
    movra::test::processPending();
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace add_words_test
} // namespace movra::features::wordbook::my_book
