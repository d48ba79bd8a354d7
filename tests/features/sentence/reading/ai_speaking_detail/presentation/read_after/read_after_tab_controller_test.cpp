// The read-after tab's results: the stored text on a real preferences file
// (the three newest books, damaged texts, the word size), the controller's
// remembered results (only its own changes are saved, under the sentence's
// key), the evaluation as a result, and the badge's painter.

#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_score_badge.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_tab_controller.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_scripted_repository.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using fake::readAfterEvaluation;
using fake::readAfterSentence;
using fake::readAfterWord;

// The keys under which the texts lie in the preferences. The tests write and read them directly,
// so the stored form is checked and not just the round trip.
const QString kScoreKey = QStringLiteral("aiSceneSentenceScore");
const QString kMenuKey = QStringLiteral("aiSentenceMenuSetting");

// A result with the same 90, 80 and 70 that readAfterEvaluation() gives as texts. A score of -1
// stands for a recording without a usable score.
ReadAfterScoreData scored(int score, std::vector<shared::SentenceTextWordBean> words = {})
{
    ReadAfterScoreData data;
    data.scoreNumber = score;
    data.pronCompletion = 90;
    data.pronAccuracy = 80;
    data.pronFluency = 70;
    data.wordList = std::move(words);
    return data;
}

// Gives each test a preferences file of its own in a temporary directory. The storage is static,
// so it is reset in the destructor body, before the directory member is removed.
class ReadAfterStoreTest : public ::testing::Test
{
protected:
    ReadAfterStoreTest() { core::AppStorage::init(std::make_shared<platform::PreferencesStore>(path())); }
    ~ReadAfterStoreTest() override { core::AppStorage::resetForTests(); }

    QString path() const { return dir.filePath(QStringLiteral("p.json")); }
    std::optional<QString> stored() const { return core::AppStorage::getString(kScoreKey); }
    // Sorted keys, for tests where the order of the books does not matter. An absent text gives an
    // empty list.
    QStringList storedBooks() const
    {
        return QJsonDocument::fromJson(stored().value_or(QString()).toUtf8()).object().keys();
    }
    // The keys in stored order (QJsonObject sorts them).
    QStringList storedOrder() const
    {
        QStringList keys;
        const platform::Json books = platform::Json::parse(stored().value_or(QStringLiteral("{}")).toStdString());
        for (const auto &[key, value] : books.items())
            keys << QString::fromStdString(key);
        return keys;
    }

    QTemporaryDir dir;
};

// The order of the keys is the age of the books. Saving 1, 2, 3, 4 pushes out 1; saving 2 again
// moves it to the end, giving 3, 4, 2, so the next to go would be 3.
TEST_F(ReadAfterStoreTest, TheThreeBooksSavedLastStayNewestLast)
{
    const ReadAfterScoreMap one{{11, scored(88)}};
    for (qint64 book : {1, 2, 3, 4})
        EXPECT_TRUE(ReadAfterScoreStore::save(book, one));
    EXPECT_EQ(storedOrder(), (QStringList{"2", "3", "4"}));
    EXPECT_TRUE(ReadAfterScoreStore::save(2, one));
    EXPECT_EQ(storedOrder(), (QStringList{"3", "4", "2"}));

    ReadAfterScoreMap unevaluated{{12, ReadAfterScoreData{}}};
    // A recording path alone is not a result. save() returns false, and the refused book must not
    // push out one of the three stored ones.
    unevaluated[12].myVoiceUrl = QStringLiteral("/tmp/take.wav");
    EXPECT_FALSE(ReadAfterScoreStore::save(5, unevaluated)) << "a book without a score is not written";
    EXPECT_FALSE(ReadAfterScoreStore::save(6, {}));
    EXPECT_EQ(storedOrder(), (QStringList{"3", "4", "2"}));

    // Read back from the file by a new store.
    core::AppStorage::resetForTests();
    // A new store on the same path, so the order now comes from the file and not from what the
    // first store held in memory.
    core::AppStorage::init(std::make_shared<platform::PreferencesStore>(path()));
    EXPECT_EQ(storedOrder(), (QStringList{"3", "4", "2"}));
    EXPECT_EQ(ReadAfterScoreStore::restoreScore(2).at(11).scoreNumber, 88);
}

// Of the two results only sentence 7 is written, as 8 has the score -1. The recording path is left
// out, since it belongs to the running tab and not to the stored score.
TEST_F(ReadAfterStoreTest, TheSentenceObjectKeepsItsKeyOrderAndNoPath)
{
    ReadAfterScoreMap results{{7, scored(91, {readAfterWord(QStringLiteral("Hi"), QStringLiteral("#FF5032"))})},
                              {8, scored(-1)}};
    results[7].myVoiceUrl = QStringLiteral("/tmp/take.wav");
    ASSERT_TRUE(ReadAfterScoreStore::save(42, results));
    const QString text = stored().value();
    // Compares the text itself, so renaming or reordering a key fails here even if a round trip
    // would still work. Unset word fields are written as null.
    EXPECT_EQ(text,
              QStringLiteral(R"({"42":{"7":{"scoreNumber":91,"pronFluency":70,"pronAccuracy":80,"pronCompletion":90,)"
                             R"("wordList":[{"phoneList":null,"underLine":null,"wordScore":null,"words":"Hi",)"
                             R"("wordsBackgroundColor":null,"wordsColor":"#FF5032"}]}}})"));

    const ReadAfterScoreMap back = ReadAfterScoreStore::restoreScore(42);
    ASSERT_EQ(back.size(), 1u);
    ReadAfterScoreData expected = results[7];
    // The path is not stored, so it is cleared before comparing; everything else must come back
    // equal.
    expected.myVoiceUrl.reset();
    EXPECT_EQ(back.at(7), expected);
}

// Damage is judged piece by piece: a bad entry is dropped and its sound neighbours stay. In the
// last row only sentence 4 survives, its 87.6 is cut to 87, not rounded to 88, and of its three
// words only the one with a text remains.
TEST_F(ReadAfterStoreTest, DamagedTextsAreSkippedOnRestoreAndReplacedOnSave)
{
    const struct
    {
        const char *name;
        const char *text;
        ReadAfterScoreMap restored;
    } cases[] = {
        {"no JSON", "{broken", {}},
        {"not an object", "[1,2]", {}},
        {"the book is no object", R"({"5":[1]})", {}},
        {"other book only", R"({"6":{"1":{"scoreNumber":50}}})", {}},
        {"keys that are no integers and nulls skipped, numbers cut",
         R"({"5":{"x":{"scoreNumber":1},"2":null,"3":"text","4":{"scoreNumber":87.6,"pronFluency":"9",)"
         R"("wordList":[1,{"words":"Hi","wordsColor":"#8DE275"},{"words":5}]}}})",
         {{4, [] {
               // The `pronFluency` of this row is the text "9", which is not taken as a number, so
               // the field keeps its default.
               ReadAfterScoreData d;
               d.scoreNumber = 87;
               d.wordList = {readAfterWord(QStringLiteral("Hi"), QStringLiteral("#8DE275"))};
               return d;
           }()}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppStorage::setString(kScoreKey, QString::fromUtf8(c.text));
        EXPECT_EQ(ReadAfterScoreStore::restoreScore(5), c.restored);
    }

    // A text that is no JSON object cannot be added to, so save() starts a new one that holds just
    // this book.
    for (const char *damaged : {"{broken", "[1,2]", "\"text\""}) {
        SCOPED_TRACE(damaged);
        core::AppStorage::setString(kScoreKey, QString::fromUtf8(damaged));
        EXPECT_TRUE(ReadAfterScoreStore::save(5, {{1, scored(70)}}));
        EXPECT_EQ(storedOrder(), QStringList{"5"});
    }
}

// A positive number is cut to an integer, so 24.9 gives 24. Zero, a negative number, a number
// written as text, a missing key, an array or broken JSON all fall back to 20.
TEST(ReadAfterWordSizeTest, TheMenuSettingsWordSize)
{
    const std::pair<std::optional<QString>, int> cases[] = {
        {std::nullopt, 20},
        {QString(), 20},
        {QStringLiteral(R"({"wordSize":24.9})"), 24},
        {QStringLiteral(R"({"wordSize":30,"speed":2})"), 30},
        {QStringLiteral(R"({"wordSize":0})"), 20},
        {QStringLiteral(R"({"wordSize":-4})"), 20},
        {QStringLiteral(R"({"wordSize":"24"})"), 20},
        {QStringLiteral(R"({"speed":2})"), 20},
        {QStringLiteral("[24]"), 20},
        {QStringLiteral("{wordSize"), 20},
    };
    for (const auto &[text, size] : cases) {
        SCOPED_TRACE(text.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(ReadAfterScoreStore::wordSizeFrom(text), size);
    }
}

// The service sends its scores as texts. One that is not an integer becomes -1, both "great" and
// "7.5", and does not fall back to the previous result. The words are different: an empty list
// keeps the earlier ones, so the sentence does not lose its colours.
TEST(ReadAfterResultTest, TheEvaluationAsAResult)
{
    const std::vector<shared::SentenceTextWordBean> earlier{readAfterWord(QStringLiteral("Hi"), QStringLiteral("#FF5032"))};
    ReadAfterScoreData previous = scored(40, earlier);

    // The previous result had score 40 and another colour. The score still becomes -1, while the
    // new word list replaces the old one.
    const ReadAfterScoreData notANumber =
        readAfterResultOf(readAfterEvaluation(QStringLiteral("great"), {{QStringLiteral("Hi"), QStringLiteral("#8DE275")}}),
                          QStringLiteral("/tmp/b.wav"), previous);
    EXPECT_EQ(notANumber.scoreNumber, -1);
    EXPECT_EQ(notANumber.pronCompletion, 90);
    EXPECT_EQ(notANumber.myVoiceUrl, QStringLiteral("/tmp/b.wav"));
    EXPECT_EQ(notANumber.wordList, std::vector{readAfterWord(QStringLiteral("Hi"), QStringLiteral("#8DE275"))});

    shared::VoiceEvaluationBean noWords = readAfterEvaluation(QStringLiteral("77"));
    const ReadAfterScoreData kept = readAfterResultOf(noWords, QStringLiteral("/tmp/c.wav"), previous);
    EXPECT_EQ(kept.scoreNumber, 77);
    EXPECT_EQ(kept.wordList, earlier) << "an empty list keeps the colours";
    // Now the list is absent instead of empty, and the previous result passed in has no words
    // either, so nothing can be carried over.
    noWords.textScoreList.reset();
    noWords.pronFluency = QStringLiteral("7.5");
    const ReadAfterScoreData absent = readAfterResultOf(noWords, QStringLiteral("/tmp/c.wav"), {});
    EXPECT_TRUE(absent.wordList.empty());
    EXPECT_EQ(absent.pronFluency, -1);
}

// Derives from the store fixture so that the storage is ready before the container and outlives
// it. A controller that saves when the container is destroyed still finds a storage to write to.
class ReadAfterControllerTest : public ReadAfterStoreTest
{
protected:
    ReadAfterControllerTest()
    {
        // The second sentence has no `autoId`, so its results go under its position, 1, while
        // those of the first go under 701.
        repository->books[7].sceneBookSentenceList =
            std::vector{readAfterSentence(701, QStringLiteral("Good morning")), readAfterSentence(std::nullopt, QStringLiteral("Thank you"))};
    }
    ReadAfterTabState load(qint64 bookId)
    {
        return movra::test::await(container.readFuture(readAfterTabControllerProvider(bookId)));
    }
    ReadAfterTabController &controller(qint64 bookId)
    {
        return container.read(readAfterTabControllerProvider(bookId).notifier());
    }

    std::shared_ptr<fake::ReadAfterRepository> repository = std::make_shared<fake::ReadAfterRepository>();
    platform::Container container{{.overrides = {aiSpeakingDetailRepositoryProvider.overrideWithValue(repository)}}};
};

// The stored text is changed behind the controller's back while the tab is open. Had the rebuild
// or the disposal written the results it once loaded, book 7 would appear in the text again.
TEST_F(ReadAfterControllerTest, OpeningAndLeavingWritesNothing)
{
    core::AppStorage::setString(kScoreKey, QStringLiteral(R"({"7":{"701":{"scoreNumber":66}}})"));
    core::AppStorage::setString(kMenuKey, QStringLiteral(R"({"wordSize":26})"));
    {
        // The subscription lives as long as this block; its end is what stands for leaving the
        // tab.
        const auto sub = container.listen(readAfterTabControllerProvider(7), [](const auto &) {});
        const ReadAfterTabState state = load(7);
        EXPECT_EQ(state.sentences.size(), 2u);
        EXPECT_EQ(state.wordSize, 26);
        EXPECT_EQ(state.scoreMap.at(701).scoreNumber, 66);
        EXPECT_EQ(state.activeWordIndex, -1);
        EXPECT_EQ(controller(7).selection()->length(), 2);
        EXPECT_EQ(controller(7).selection()->index(), 0);
        core::AppStorage::setString(kScoreKey, QStringLiteral(R"({"9":{"1":{"scoreNumber":50}}})"));
        container.invalidate(readAfterTabControllerProvider(7));
        load(7);
    }
    // The provider is let go through the event loop, so the check has to wait until pending work
    // has run.
    movra::test::processPending();
    EXPECT_EQ(stored(), QStringLiteral(R"({"9":{"1":{"scoreNumber":50}}})")) << "no rebuild or disposal wrote";
}

// One result is scored under position 1, the other has the score -1 under 701. Both are in the
// state, but only the first reaches the file, and not before the subscription ends.
TEST_F(ReadAfterControllerTest, ResultsAreKeptUnderTheSentenceKeyAndSavedWhenTheTabGoes)
{
    {
        const auto sub = container.listen(readAfterTabControllerProvider(7), [](const auto &) {});
        load(7);
        ReadAfterTabController &owner = controller(7);
        owner.rememberRecording(1, QString());
        EXPECT_TRUE(container.read(readAfterTabControllerProvider(7)).value().scoreMap.empty())
            << "an empty path changes nothing";
        owner.rememberRecording(1, QStringLiteral("/tmp/a.wav"));
        owner.saveEvaluation(1, QStringLiteral("/tmp/a.wav"),
                             readAfterEvaluation(QStringLiteral("85"), {{QStringLiteral("Thank"), QStringLiteral("#8DE275")}}));
        // "x" is no number, so this evaluation is remembered with -1. It shows that such a result
        // stays visible in the tab yet is left out when saving.
        owner.saveEvaluation(701, QStringLiteral("/tmp/b.wav"), readAfterEvaluation(QStringLiteral("x")));
        owner.showWord(1);
        EXPECT_EQ(container.read(readAfterTabControllerProvider(7)).value().activeWordIndex, 1);
        owner.clearActiveWord();
        const ReadAfterTabState state = container.read(readAfterTabControllerProvider(7)).value();
        EXPECT_EQ(state.activeWordIndex, -1);
        EXPECT_EQ(state.scoreMap.at(1).scoreNumber, 85) << "a sentence without autoId by its position";
        EXPECT_EQ(state.scoreMap.at(1).myVoiceUrl, QStringLiteral("/tmp/a.wav"));
        EXPECT_EQ(state.scoreMap.at(701).scoreNumber, -1);
        EXPECT_FALSE(stored().has_value()) << "saved only when the tab goes";
    }
    movra::test::processPending();
    EXPECT_EQ(storedBooks(), QStringList{"7"});
    const ReadAfterScoreMap back = ReadAfterScoreStore::restoreScore(7);
    ASSERT_EQ(back.size(), 1u) << "only the scored sentence";
    EXPECT_EQ(back.at(1).scoreNumber, 85);
    EXPECT_EQ(back.at(1).wordList, std::vector{readAfterWord(QStringLiteral("Thank"), QStringLiteral("#8DE275"))});
    EXPECT_FALSE(back.at(1).myVoiceUrl);
}

// Each controller must add its book to the text as stored at that moment. If it wrote back what it
// had read on opening, the book closed last would wipe out the other.
TEST_F(ReadAfterControllerTest, TwoBooksClosedInTurnKeepEachOther)
{
    // The same sentences under a second book, so 701 is a valid key in both and the book id alone
    // keeps the results apart.
    repository->books[8] = repository->books[7];
    for (qint64 book : {7, 8}) {
        const auto sub = container.listen(readAfterTabControllerProvider(book), [](const auto &) {});
        load(book);
        controller(book).saveEvaluation(701, QStringLiteral("/tmp/a.wav"), readAfterEvaluation(QStringLiteral("60")));
    }
    movra::test::processPending();
    EXPECT_EQ(storedOrder(), (QStringList{"7", "8"}));
}

// The bounds belong to the lower band: 60 is still low and 61 medium, 80 still medium and 81 high.
TEST(ReadAfterScoreBadgeTest, TheBandsColourTheUpperRightTriangle)
{
    const std::pair<int, QColor> cases[] = {
        {60, kScoreLow}, {61, kScoreMedium}, {80, kScoreMedium}, {81, kScoreHigh}, {100, kScoreHigh}, {0, kScoreLow}};
    for (const auto &[score, colour] : cases) {
        SCOPED_TRACE(score);
        // A clear 50 by 50 image. The probes at (45, 5) and (5, 45) lie well away from the
        // diagonal, so a softened edge cannot change the result.
        QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintScoreTriangle(painter, image.size(), readAfterScoreColor(score));
        // The painter must be finished before the image is read.
        painter.end();
        EXPECT_EQ(image.pixelColor(45, 5), colour) << "the upper-right half";
        EXPECT_EQ(image.pixelColor(5, 45).alpha(), 0) << "the lower-left half stays clear";
    }

    // 70 and 75 share the medium band and so the colour, and 90 is high. Three calls thus give two
    // repaints: the first colour and the change of band.
    ReadAfterScoreTriangle triangle;
    triangle.setColor(readAfterScoreColor(70));
    triangle.setColor(readAfterScoreColor(75));
    triangle.setColor(readAfterScoreColor(90));
    EXPECT_EQ(triangle.repaints(), 2) << "a score in the same band asks for no paint";
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
