/*
 * Covers a spelling step from typed text to stored mistake and sound. The controller, one per key,
 * holds the input and its judgement and tells listeners about changes. A wrong word goes through
 * the repository to a scripted server, whose reply decides whether the word counts as added. The
 * option is read from app storage, which must be set up before the container reads it. The audio
 * tests play the word and the answer sounds on a shared session with a fake player, where a newer
 * sound cuts the older one.
 */
#include "features/wordbook/single_word_spelling/single_word_spelling_audio_session.h"
#include "features/wordbook/single_word_spelling/single_word_spelling_controller.h"
#include "features/wordbook/single_word_spelling/single_word_spelling_option_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/response_error.h"
#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using vanto_audio::PlayResult;

// Case, surrounding blanks, full-width letters, punctuation and inner spaces do not count, so "ice
// cream" matches "ice-cream". An answer of "..." has no letters or digits left and is therefore
// matched by empty input, while "apple" is not.
TEST(SingleWordSpellingControllerTest, ConfirmJudgesOnlyLettersAndDigits)
{
    struct Row
    {
        const char *typed;
        const char *answer;
        bool right;
    };
    const Row rows[] = {
        {"Apple", "apple", true},
        {"  apple  ", "apple", true},
        {"ａｐｐｌｅ", "apple", true},
        {"aple", "apple", false},
        {"dont", "don't", true},
        {"ice cream", "ice-cream", true},
        {"icecream", "ice-cream", true},
        {"", "...", true},
        {"", "apple", false},
    };
    platform::Container container;
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.typed) + " / " + row.answer);
        // A key per row gives each row a fresh state, so no judgement carries over from the row
        // before.
        const QString key = QStringLiteral("k:%1:%2").arg(row.typed, row.answer);
        // The listener keeps the keyed state alive; without a watcher it may be released between
        // the calls below.
        auto keep = container.listen(singleWordSpellingControllerProvider(key), [](const SingleWordSpellingState &) {});
        auto &controller = container.read(singleWordSpellingControllerProvider(key).notifier());
        controller.setInputValue(QString::fromUtf8(row.typed));
        EXPECT_EQ(controller.confirm(QString::fromUtf8(row.answer), {}), row.right);
        // The state keeps the text as typed, not the reduced form used for comparing. The
        // judgement is 1 for right and 2 for wrong, and the last field is set by either.
        EXPECT_EQ(container.read(singleWordSpellingControllerProvider(key)),
                  (SingleWordSpellingState{QString::fromUtf8(row.typed), row.right ? 1 : 2, true}));
    }
}

TEST(SingleWordSpellingControllerTest, EditingClearsTheJudgementAndKeepsTheReportedMark)
{
    platform::Container container;
    const auto &provider = singleWordSpellingControllerProvider(singleWordSpellingWriteKey("detail:1:word:7:revision:1"));
    std::vector<SingleWordSpellingState> seen;
    auto keep = container.listen(provider, [&](const SingleWordSpellingState &next) { seen.push_back(next); });
    auto &controller = container.read(provider.notifier());

    controller.resumeEditing(); // not judged yet: no change
    controller.setInputValue("appl");
    EXPECT_FALSE(controller.confirm("apple", {}));
    // Confirm still returns its answer, but the state is equal to the one before, so the listener
    // is not called and seen gains no entry.
    EXPECT_FALSE(controller.confirm("apple", {})); // the same judgement again tells nobody
    controller.setInputValue("apple");
    EXPECT_TRUE(controller.confirm("apple", {}));
    controller.resumeEditing();

    // Seven calls give five entries. Changing the text or resuming puts the judgement back to -1,
    // while the last field stays true once the first confirm has set it.
    const std::vector<SingleWordSpellingState> expected{
        {"appl", -1, false}, {"appl", 2, true}, {"apple", -1, true}, {"apple", 1, true}, {"apple", -1, true}};
    EXPECT_EQ(seen, expected);
}

TEST(SingleWordSpellingControllerTest, EachSessionKeyHasItsOwnStateReleasedWhenNobodyWatches)
{
    EXPECT_EQ(singleWordSpellingWriteKey("detail:1:word:7:revision:2"), "word-learning-write:detail:1:word:7:revision:2");
    platform::Container container;
    const auto &first = singleWordSpellingControllerProvider(singleWordSpellingWriteKey("a"));
    const auto &second = singleWordSpellingControllerProvider(singleWordSpellingWriteKey("b"));
    {
        // Both listeners end with this block, which leaves the two keys unwatched.
        auto keepFirst = container.listen(first, [](const SingleWordSpellingState &) {});
        auto keepSecond = container.listen(second, [](const SingleWordSpellingState &) {});
        container.read(first.notifier()).setInputValue("cat");
        EXPECT_EQ(container.read(first).inputValue, "cat");
        // Text set under the first key must not show under the second.
        EXPECT_EQ(container.read(second).inputValue, "");
    }
    // Lets queued work run while nobody listens, so the release has happened before the first key
    // is watched again.
    movra::test::processPending();
    auto again = container.listen(first, [](const SingleWordSpellingState &) {});
    // "cat" is gone: the key got a new default state and not the old one.
    EXPECT_EQ(container.read(first), SingleWordSpellingState{});
}

// A repository whose wrong-word request answers a scripted envelope without
// judging it.
class EnvelopeWordBookRepository final : public WordBookRepository
{
public:
    using WordBookRepository::WordBookRepository;
    // Filled in by the test before the request; it is returned whatever ids are asked for.
    core::ResponseBase envelope;
    QCoro::Task<core::ResponseBase> addUserWrongWord(std::vector<qint64>) override { co_return envelope; }
};

// Gives each test its own preferences file in a temporary folder and resets the global storage
// afterwards, so a stored option cannot leak into the next test.
class SingleWordSpellingOptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath("prefs.json")));
    }
    void TearDown() override { core::AppStorage::resetForTests(); }

    QTemporaryDir dir;
    movra::test::ScriptedClient scripted;
};

TEST_F(SingleWordSpellingOptionTest, TheOptionIsOnUnlessStoredOff)
{
    {
        // With an empty preferences file the option reads as on. The block ends this container,
        // and the new one below reads the stored value afresh.
        platform::Container container;
        EXPECT_TRUE(container.read(singleWordSpellingOptionProvider).addToWrongBook);
    }
    core::AppStorage::setBool("spellExerciseOption.addToWrongBook", false);
    platform::Container container;
    EXPECT_FALSE(container.read(singleWordSpellingOptionProvider).addToWrongBook);
}

TEST_F(SingleWordSpellingOptionTest, AddingAWrongWordAnswersWhetherTheServerTookIt)
{
    struct Row
    {
        const char *name;
        platform::Json reply;
        bool taken;
    };
    // Codes 200 and 0 both count as taken, with or without data. A refusing code and a reply that
    // is not an object both give false rather than an exception out of addToWrongWord.
    const Row rows[] = {
        {"taken", {{"code", 200}, {"msg", "ok"}, {"data", nullptr}}, true},
        {"taken with code 0", {{"code", 0}, {"msg", ""}}, true},
        {"refused", {{"code", 500}, {"msg", "单词不存在"}}, false},
        {"not an object", platform::Json::array(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A client per row starts with no requests, which lets the check below expect exactly one.
        movra::test::ScriptedClient client;
        client.api->replies.push_back(row.reply);
        platform::Container container(
            {.overrides = {wordBookRepositoryProvider.overrideWithValue(std::make_shared<WordBookRepository>(client.client))}});
        const auto &provider = singleWordSpellingControllerProvider(QStringLiteral("wrong"));
        auto keep = container.listen(provider, [](const SingleWordSpellingState &) {});
        EXPECT_EQ(movra::test::await(container.read(provider.notifier()).addToWrongWord(42)), row.taken);
        ASSERT_EQ(client.api->requests.size(), 1u);
        EXPECT_EQ(client.last().url().path(), "/userWrongWord/addUserWrongWord");
        ASSERT_NE(client.last().jsonBody(), nullptr);
        // The single id is sent as a list with one element.
        EXPECT_EQ(*client.last().jsonBody(), (platform::Json{{"wordsBasicIdList", {42}}}));
    }
}

// The repository here hands a refusing envelope back without throwing, so the option controller
// has to judge the code itself. It throws with the server's code and message, and addToWrongWord
// turns the same refusal into false.
TEST_F(SingleWordSpellingOptionTest, ARefusingEnvelopeFailsTheSubmissionEvenWhenTheRepositoryPassesItOn)
{
    auto repository = std::make_shared<EnvelopeWordBookRepository>(scripted.client);
    repository->envelope.code = 401;
    repository->envelope.msg = QStringLiteral("请先登录");
    platform::Container container({.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    auto &option = container.read(singleWordSpellingOptionProvider.notifier());
    try {
        movra::test::await(option.submitWrongWord(5));
        // Reached only if nothing was thrown; without it the test would pass silently.
        ADD_FAILURE() << "a refused word passed";
    } catch (const core::ResponseError &error) {
        EXPECT_EQ(error.code(), 401);
        EXPECT_EQ(error.msg(), "请先登录");
    }
    const auto &provider = singleWordSpellingControllerProvider(QStringLiteral("refused"));
    auto keep = container.listen(provider, [](const SingleWordSpellingState &) {});
    EXPECT_FALSE(movra::test::await(container.read(provider.notifier()).addToWrongWord(5)));
}

class SingleWordSpellingAudioSessionTest : public test::SessionAudioFixture
{
protected:
    SingleWordSpellingAudioSessionTest()
    {
        // Built in the constructor body, after the fixture base has been constructed and its
        // session can be used.
        audio = std::make_unique<SingleWordSpellingAudioSession>(session);
        QObject::connect(audio.get(), &SingleWordSpellingAudioSession::playingChanged,
                         [this](bool playing) { flags.push_back(playing); });
    }

    const QString word = QStringLiteral("https://cdn.example/apple.mp3");
    std::unique_ptr<SingleWordSpellingAudioSession> audio;
    // Each value playingChanged sent, in order, so a missing or doubled change shows up.
    std::vector<bool> flags;
};

TEST_F(SingleWordSpellingAudioSessionTest, TheWordIsMarkedPlayingUntilItEndsOrTheSessionStops)
{
    struct Row
    {
        const char *name;
        bool stopSession;
    };
    for (const Row &row : {Row{"played to its end", false}, Row{"session stopped", true}}) {
        SCOPED_TRACE(row.name);
        flags.clear();
        audio->playWord(word);
        // The mark is set by the call itself, before the player has started the clip.
        EXPECT_TRUE(audio->playing());
        ASSERT_TRUE(startsNext(word));
        if (row.stopSession)
            movra::test::await(session->stop());
        else
            player()->finish();
        // The mark falls only once the ended play has been processed, so the test runs the event
        // loop until then.
        ASSERT_TRUE(movra::test::runUntil([&] { return !audio->playing(); }));
        EXPECT_EQ(flags, std::vector<bool>({true, false}));
    }
    // With an empty address there is nothing to play, so the word is not marked.
    audio->playWord(QString());
    EXPECT_FALSE(audio->playing());
}

TEST_F(SingleWordSpellingAudioSessionTest, TheAnswerSoundsClearTheWordAndTheRightOneAnswersHowItEnded)
{
    audio->playWord(word);
    ASSERT_TRUE(startsNext(word));
    auto success = audio->playSuccess();
    // The mark is cleared as soon as the answer sound is asked for, without waiting for the word's
    // play to end.
    EXPECT_FALSE(audio->playing());
    ASSERT_TRUE(startsNext("assets/mp3/success-1.mp3"));
    player()->finish();
    EXPECT_EQ(movra::test::await(std::move(success)), PlayResult::completed);

    auto cut = audio->playSuccess();
    ASSERT_TRUE(startsNext("assets/mp3/success-1.mp3"));
    // Starts the failure sound while the success sound is unfinished, so the success play answers
    // interrupted. A caller that waits for it can thus tell a cut sound from one heard to its end.
    audio->playAsset();
    EXPECT_EQ(movra::test::await(std::move(cut)), PlayResult::interrupted);
    ASSERT_TRUE(startsNext("assets/mp3/failure-1.mp3"));
    EXPECT_FALSE(audio->playing());
}

TEST_F(SingleWordSpellingAudioSessionTest, DisposeStopsWhatTheStepPlaysAndLeavesLaterCallsSilent)
{
    audio->playWord(word);
    ASSERT_TRUE(startsNext(word));
    // Starting a clip may log stops of its own, so the test looks for an increase over this count
    // and not for a fixed number.
    const qsizetype stopsBefore = log->calls.count(QStringLiteral("stop"));
    audio->dispose();
    // The stop may reach the player only after dispose() has returned, hence the wait.
    ASSERT_TRUE(movra::test::runUntil([&] { return log->calls.count(QStringLiteral("stop")) > stopsBefore; }));
    audio->dispose();
    audio->playWord(word);
    audio->playAsset();
    EXPECT_EQ(movra::test::await(audio->playSuccess()), PlayResult::interrupted);
    EXPECT_TRUE(nothingMorePlays());
    // Only the change to true from the first play was sent: disposal emits no change to false, and
    // the later playWord does not mark the word again.
    EXPECT_EQ(flags, std::vector<bool>({true}));
}

} // namespace
} // namespace movra::features::wordbook
