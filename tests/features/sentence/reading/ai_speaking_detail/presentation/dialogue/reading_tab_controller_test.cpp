// The dialogue tab's controller over a scripted repository: the top
// pictures and the nearest one, the stored menu setting (read and merged),
// a reply that lands after a rebuild, a failed load, the daily task.

#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_controller.h"

#include "tests/features/sentence/presentation/scripted_textbook_repository.h"
#include "tests/features/sentence/reading/ai_speaking_detail/presentation/dialogue/scripted_scene_repository.h"

#include "features/sentence/data/stores/sentence_setting_storage.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using fake::sceneSentence;

TEST(SceneTopImagesTest, PicturesAndTheNearestOne)
{
    // A picture is paired with the index of its sentence. Sentence 0 gets an entry in each filled
    // case: its own picture, else the default, else an empty address. Later sentences appear only
    // if they have a picture, and a null address counts as having none.
    const QString a = QStringLiteral("https://cdn.example/a.png");
    const QString b = QStringLiteral("https://cdn.example/b.png");
    const QString cover = QStringLiteral("https://cdn.example/cover.png");
    const struct
    {
        const char *name;
        std::vector<SceneBookSentenceItemBean> sentences;
        QString defaultPicture;
        std::vector<TopImageBean> pictures;
    } cases[] = {
        {"first without a picture, no default",
         {sceneSentence("Hi"), sceneSentence("Yes")},
         QString(),
         {{0, QString()}}},
        {"first without a picture takes the default",
         {sceneSentence("Hi"), sceneSentence("Yes", b)},
         cover,
         {{0, cover}, {1, b}}},
        {"sentences 0 and 3 with pictures, no default added",
         {sceneSentence("Hi", a), sceneSentence("Yes"), sceneSentence("No", QString()), sceneSentence("Ok", b)},
         cover,
         {{0, a}, {3, b}}},
        {"no sentences", {}, cover, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buildTopImages(c.sentences, c.defaultPicture), c.pictures);
    }

    // The search only looks back: sentence 2 gives position 0 although the picture of sentence 3
    // is closer, and 5 gives position 1 although 6 is closer. Of the two entries for sentence 3
    // the first wins. Past the last picture the last one stays, and a sentence before the first
    // gives -1.
    const std::vector<TopImageBean> pictures{{0, a}, {3, b}, {3, cover}, {6, a}};
    const std::pair<int, int> nearest[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 3}, {40, 3}, {-1, -1}};
    for (const auto &[sentence, position] : nearest) {
        SCOPED_TRACE(sentence);
        EXPECT_EQ(findNearestImageIndex(pictures, sentence), position);
    }
    EXPECT_EQ(findNearestImageIndex({}, 0), -1);
}

TEST(SceneMenuSettingTest, StoredTextGivesTheMode)
{
    // Only 2 and 3 choose a mode here; 0, 1 and 4 give none. A number is cut, so 3.7 counts as 3,
    // but a number stored as text is not accepted. An array or broken JSON also gives none.
    const std::pair<std::optional<QString>, TransShowMode> cases[] = {
        {std::nullopt, TransShowMode::none},
        {QString(), TransShowMode::none},
        {QStringLiteral(R"({"coverIndex":0})"), TransShowMode::none},
        {QStringLiteral(R"({"coverIndex":4})"), TransShowMode::none},
        {QStringLiteral(R"({"coverIndex":"2"})"), TransShowMode::none},
        {QStringLiteral(R"({"coverIndex":2})"), TransShowMode::coverCn},
        {QStringLiteral(R"({"coverIndex":3.7,"speed":1})"), TransShowMode::coverEn},
        {QStringLiteral(R"({"coverIndex":1})"), TransShowMode::none},
        {QStringLiteral("[2]"), TransShowMode::none},
        {QStringLiteral("{coverIndex"), TransShowMode::none},
    };
    for (const auto &[stored, mode] : cases) {
        SCOPED_TRACE(stored.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(transShowFromSetting(stored), mode);
    }

    // An empty result means that nothing may be written. Absent text and JSON null count as an
    // empty setting and take the new key, while a string, an array or broken JSON gives no merge.
    // QJsonObject keeps its keys sorted, which is why the merged text can be compared exactly.
    const QJsonObject cover{{QStringLiteral("coverIndex"), 3}};
    const std::pair<std::optional<QString>, std::optional<QString>> merges[] = {
        {std::nullopt, QStringLiteral(R"({"coverIndex":3})")},
        {QStringLiteral("null"), QStringLiteral(R"({"coverIndex":3})")},
        {QStringLiteral(R"({"coverIndex":1,"loopSelectId":4,"speed":3,"wordSize":20})"),
         QStringLiteral(R"({"coverIndex":3,"loopSelectId":4,"speed":3,"wordSize":20})")},
        {QStringLiteral(R"("text")"), std::nullopt},
        {QStringLiteral("[1,2]"), std::nullopt},
        {QStringLiteral("{broken"), std::nullopt},
    };
    for (const auto &[stored, merged] : merges) {
        SCOPED_TRACE(stored.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(mergedMenuSetting(stored, cover), merged);
    }
}

// Runs the real controller in a container whose two repositories are scripted. Storage is new for
// each test, so a setting exists only if the test or the controller wrote it.
class ReadingTabControllerTest : public ::testing::Test
{
protected:
    ReadingTabControllerTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    }
    ~ReadingTabControllerTest() override { core::AppStorage::resetForTests(); }

    // Starts the load if needed and waits for it. A failed load is thrown from here.
    ReadingTabState load(qint64 bookId) { return movra::test::await(container.readFuture(readingTabControllerProvider(bookId))); }
    // Fetch it again after an invalidate, as a rebuild makes a new controller.
    ReadingTabController &controller(qint64 bookId) { return container.read(readingTabControllerProvider(bookId).notifier()); }

    QTemporaryDir dir;
    std::shared_ptr<fake::ScriptedSceneRepository> scenes = std::make_shared<fake::ScriptedSceneRepository>();
    std::shared_ptr<sentence::test::ScriptedTextbookRepository> textbooks = std::make_shared<sentence::test::ScriptedTextbookRepository>();
    // Declared last, so it is built after the fakes it hands out and destroyed before them.
    platform::Container container{{.overrides = {aiSpeakingDetailRepositoryProvider.overrideWithValue(scenes),
                                                 textbookRepositoryProvider.overrideWithValue(textbooks)}}};
};

TEST_F(ReadingTabControllerTest, LoadsMergesAndSelectsTheFirstSentence)
{
    SceneBookSentenceBean book;
    book.bookTopImage = QStringLiteral("https://cdn.example/cover.png");
    SceneBookSentenceItemBean first = sceneSentence(QStringLiteral("Hello there"));
    // The two words start without times; the times come from `sentenceWordsTimeData` and are
    // merged in by the load.
    first.wordList = std::vector<shared::SentenceTextWordBean>(2);
    (*first.wordList)[0].words = QStringLiteral("Hello");
    (*first.wordList)[1].words = QStringLiteral("there");
    shared::SentenceVoiceBean hello, there;
    // The timing has "hello" where the word list has "Hello". The word must still get its times,
    // 100 to 500.
    hello.word = QStringLiteral("hello");
    hello.beginTime = 100;
    hello.endTime = 500;
    there.word = QStringLiteral("there");
    there.beginTime = 600;
    there.endTime = 1000;
    first.sentenceWordsTimeData = std::vector{hello, there};
    // The second sentence has no word list and a picture of its own, so it covers both the absent
    // list and a second top picture.
    book.sceneBookSentenceList = std::vector{first, sceneSentence(QStringLiteral("Yes"), QStringLiteral("https://cdn.example/b.png"))};
    scenes->books[7] = book;
    // Stored before the load, which reads the mode from it: 2 becomes coverCn.
    core::AppStorage::setString(QStringLiteral("aiSentenceMenuSetting"), QStringLiteral(R"({"coverIndex":2})"));

    // Kept for the whole test, so the provider has a listener between the separate reads.
    const auto sub = container.listen(readingTabControllerProvider(7), [](const auto &) {});
    const ReadingTabState state = load(7);
    ASSERT_EQ(state.sentences.size(), 2u);
    const auto &words = state.sentences[0].wordList.value();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].beginTime, 100);
    EXPECT_EQ(words[1].beginTime, 600);
    EXPECT_EQ(words[1].endTime, 1000);
    EXPECT_TRUE(state.sentences[1].wordList.has_value()) << "an absent list becomes an empty one";
    EXPECT_EQ(state.transShow, TransShowMode::coverCn);
    EXPECT_EQ(state.defaultBookTopImage, QStringLiteral("https://cdn.example/cover.png"));
    // Sentence 0 has no picture and takes the book's cover; sentence 1 keeps its own.
    EXPECT_EQ(state.topImages, (std::vector<TopImageBean>{{0, QStringLiteral("https://cdn.example/cover.png")},
                                                          {1, QStringLiteral("https://cdn.example/b.png")}}));
    // The load itself sets the length to 2 and selects sentence 0. The same object then shows the
    // change made by selectSentence.
    auto *selection = controller(7).selection();
    EXPECT_EQ(selection->length(), 2);
    EXPECT_EQ(selection->index(), 0);
    controller(7).selectSentence(1);
    EXPECT_EQ(selection->index(), 1);
}

TEST_F(ReadingTabControllerTest, ChangingTheModeMergesIntoTheStoredSetting)
{
    scenes->books[7].sceneBookSentenceList = std::vector{sceneSentence(QStringLiteral("Hi"))};
    const QString key = QStringLiteral("aiSentenceMenuSetting");
    // `speed` and `loopSelectId` are also written by the dialogue player under this same key, so
    // replacing the whole text would lose its settings. There is no `coverIndex` yet, so the
    // change has to add it.
    core::AppStorage::setString(key, QStringLiteral(R"({"speed":3,"loopSelectId":4,"wordSize":18})"));
    const auto sub = container.listen(readingTabControllerProvider(7), [](const auto &) {});
    load(7);

    controller(7).changeTransShow(TransShowMode::coverEn);
    EXPECT_EQ(container.read(readingTabControllerProvider(7)).value().transShow, TransShowMode::coverEn);
    const QJsonObject stored = QJsonDocument::fromJson(core::AppStorage::getString(key)->toUtf8()).object();
    EXPECT_EQ(stored, (QJsonObject{{"coverIndex", 3}, {"speed", 3}, {"loopSelectId", 4}, {"wordSize", 18}}));

    // A JSON string cannot take a key, so the merge gives nothing and the stored text stays as it
    // is.
    core::AppStorage::setString(key, QStringLiteral(R"("text")"));
    controller(7).changeTransShow(TransShowMode::coverCn);
    EXPECT_EQ(container.read(readingTabControllerProvider(7)).value().transShow, TransShowMode::coverCn)
        << "the shown mode changes though nothing is stored";
    EXPECT_EQ(core::AppStorage::getString(key), QStringLiteral(R"("text")"));
}

TEST_F(ReadingTabControllerTest, AReplyAfterARebuildGivesTheEmptyStateAndAFailureAnError)
{
    scenes->books[7].sceneBookSentenceList = std::vector{sceneSentence(QStringLiteral("Hi")), sceneSentence(QStringLiteral("Yo"))};
    // Replies for book 7 wait until release(7), so both requests can be open at once.
    scenes->held = {7};
    const auto sub = container.listen(readingTabControllerProvider(7), [](const auto &) {});
    ReadingTabController &first = controller(7);
    // Makes a second controller while the first still waits for its reply.
    container.invalidate(readingTabControllerProvider(7));
    // Both requests must be out before the release, or the first reply would not land after the
    // rebuild.
    ASSERT_TRUE(movra::test::runUntil([&] { return scenes->calls.size() == 2; }, 10'000));
    scenes->release(7);
    const ReadingTabState state = load(7);
    // Two sentences here, and a selection of length 2 below, show that the reply to the replaced
    // controller did not overwrite the new state.
    EXPECT_EQ(state.sentences.size(), 2u) << "the rebuild's own reply";
    EXPECT_NE(&first, &controller(7));
    EXPECT_EQ(controller(7).selection()->length(), 2);

    // Only book 8 fails. The error comes out of the awaited load, while its controller can still
    // be reached and has an empty selection.
    scenes->failing = {8};
    const auto failed = container.listen(readingTabControllerProvider(8), [](const auto &) {});
    EXPECT_THROW(load(8), core::ResponseError);
    EXPECT_EQ(controller(8).selection()->length(), 0);
    // The load gave no state to change, so the call must also leave storage without the key.
    controller(8).changeTransShow(TransShowMode::coverEn);
    EXPECT_FALSE(core::AppStorage::getString(QStringLiteral("aiSentenceMenuSetting")).has_value())
        << "without data nothing is stored";
}

TEST_F(ReadingTabControllerTest, AnEmptyBookAndTheDailyTask)
{
    // A book with no sentence list gives an empty list and no pictures, not an error.
    scenes->books[7] = SceneBookSentenceBean{};
    const auto sub = container.listen(readingTabControllerProvider(7), [](const auto &) {});
    const ReadingTabState state = load(7);
    EXPECT_TRUE(state.sentences.empty());
    EXPECT_TRUE(state.topImages.empty());
    EXPECT_EQ(controller(7).selection()->length(), 0);
    // With no sentences the index is still 0, so a caller has to check the length before using it.
    EXPECT_EQ(controller(7).selection()->index(), 0);

    movra::test::await(controller(7).completeSceneSpokenTask());
    // The second call meets a failing repository. The controller must swallow that error, and the
    // two log entries show that the request was really made both times.
    textbooks->taskFails = true;
    EXPECT_NO_THROW(movra::test::await(controller(7).completeSceneSpokenTask()));
    EXPECT_EQ(textbooks->calls, (QStringList{"task 305", "task 305"}));
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
