// The choice practice's page object over a scripted server, its sounds on
// the engine's fake player: the first word sounded on arrival except in
// kind 2, the answer flows with their sounds and the taps they keep out, a
// right answer whose sound is cut off or fails moving on silently, and a
// page closed during the ding doing nothing more.

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_page.h"

#include "tests/features/wordbook/vocabulary_choice_practice/choice_practice_api.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"

#include "platform/router/route_uri.h"
#include "tests/support/await_task.h"

namespace movra::features::wordbook::vocabulary_choice_practice {
namespace {

const QString kAnswerDing = QStringLiteral("assets/mp3/ding.mp3");
const QString kAnswerFailure = QStringLiteral("assets/mp3/failure.mp3");
// The British voices: nothing stored chooses them.
const QString kApple = test::choiceVoiceOf("apple", "uk");
// The second word's clip, heard after a move in kind 3 and expected to stay silent in kind 2 and
// after a cut-off answer.
const QString kPear = test::choiceVoiceOf("pear", "uk");

class ChoicePracticePageTest : public test::ChoicePracticeFixtureOf<wordbook::test::SessionAudioFixture>
{
protected:
    // The page was given a raw pointer to the container, which the base destructor resets. The
    // page therefore has to go first, and this body runs before the base's.
    ~ChoicePracticePageTest() override { page.reset(); }

    // The page of kind `exerciseType`, once its words are shown.
    VocabularyChoicePracticePage &show(qint64 exerciseType)
    {
        // The kind goes into the shared params before they are turned into a location, so page and
        // fixture speak of the same practice.
        params.exerciseType = exerciseType;
        page = std::make_unique<VocabularyChoicePracticePage>();
        page->setContainer(container.get());
        page->setAudioSession(session);
        QVariantMap query;
        // Params are written to a location and parsed back, so the page gets its query in the form
        // a real route would give it.
        const auto parameters =
            platform::RouteUri::parse(params.toLocation(router::VocabularyChoicePracticeParams::path())).queryParameters();
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            query.insert(it.key(), it.value());
        page->setQuery(query);
        // Called last, once the container, the session and the query are all set, since the wait
        // that follows depends on the load having begun.
        page->componentComplete();
        // shownState() can still be null right after completion, so it is tested before loading is
        // read.
        EXPECT_TRUE(movra::test::runUntil([&] { return page->shownState() && !page->shownState()->loading; }));
        return *page;
    }
    std::vector<int> marks() const { return page->shownState()->optionResults; }
    qint64 index() const { return page->shownState()->currentIndex; }
    // Taps every option but the right one; true when none changed a mark.
    bool tapsIgnored(int right)
    {
        // Read before the taps and compared after pending events have run, so a mark set late
        // counts too. With marks 0, 1, 0, 0 an accepted tap on options 0, 2 or 3 would turn a 0
        // into a 2. An option already marked wrong would prove nothing.
        const auto before = marks();
        for (int i = 0; i < static_cast<int>(before.size()); ++i) {
            if (i != right)
                page->selectOption(i);
        }
        movra::test::processPending();
        return marks() == before;
    }

    std::unique_ptr<VocabularyChoicePracticePage> page;
};

TEST_F(ChoicePracticePageTest, TheFirstWordSoundsOnArrivalExceptInKindTwo)
{
    // show() replaces the page on each pass, and the other kind in params makes it load its own
    // words.
    for (const qint64 kind : {3, 4, 5}) {
        SCOPED_TRACE(kind);
        show(kind);
        EXPECT_TRUE(startsNext(kApple));
        EXPECT_TRUE(page->playingWord());
        player()->finish();
        movra::test::processPending();
        EXPECT_FALSE(page->playingWord());
        // Queued for the next show(), including the one for kind 2 after the loop.
        api.api->replies = {test::twoChoiceWords()};
    }
    show(2);
    EXPECT_TRUE(nothingMorePlays());
    EXPECT_EQ(page->title(), QStringLiteral("中文选词"));
    // The speaker sounds it on demand.
    page->playWord();
    EXPECT_TRUE(playsThrough(kApple));
}

TEST_F(ChoicePracticePageTest, KindTwoPlaysTheDingThenTheWordAndMovesOnSilently)
{
    show(2);
    page->selectOption(1);
    ASSERT_TRUE(startsNext(kAnswerDing));
    EXPECT_TRUE(page->answering());
    // Tried once during the ding and again during the word, as the page must stay closed to taps
    // across both sounds.
    EXPECT_TRUE(tapsIgnored(1));
    player()->finish();
    ASSERT_TRUE(startsNext(kApple));
    EXPECT_TRUE(tapsIgnored(1));
    // In this kind the index moves only when the word has ended, so it is still 0 while apple
    // sounds.
    EXPECT_EQ(index(), 0);
    player()->finish();
    ASSERT_TRUE(movra::test::runUntil([&] { return index() == 1 && !page->answering(); }));
    EXPECT_TRUE(nothingMorePlays()) << "the next meaning comes silently";
    // position() counts from one: index 1 is shown as 2.
    EXPECT_EQ(page->position(), 2);
}

TEST_F(ChoicePracticePageTest, KindThreeKeepsTapsOutUntilTheNextWordHasSounded)
{
    show(3);
    // The arrival sound is played to its end first, so that the ding is the next load to be
    // checked.
    ASSERT_TRUE(playsThrough(kApple));
    page->selectOption(1);
    ASSERT_TRUE(startsNext(kAnswerDing));
    EXPECT_TRUE(tapsIgnored(1));
    player()->finish();
    ASSERT_TRUE(startsNext(kPear));
    // Unlike kind 2, the move comes straight after the ding, and the clip now sounding already
    // belongs to the new word.
    EXPECT_EQ(index(), 1);
    EXPECT_TRUE(page->answering());
    // The marks are now pear's, whose right option is 0, hence the other argument.
    EXPECT_TRUE(tapsIgnored(0)) << "also during the next word's sound";
    player()->finish();
    ASSERT_TRUE(movra::test::runUntil([&] { return !page->answering(); }));

    // The last word: the ding and then nothing; the practice stays.
    page->selectOption(0);
    ASSERT_TRUE(playsThrough(kAnswerDing));
    // With no next word to sound, the end of the ding alone has to reopen the page to taps.
    ASSERT_TRUE(movra::test::runUntil([&] { return !page->answering(); }));
    EXPECT_TRUE(nothingMorePlays());
    EXPECT_EQ(index(), 1);
    EXPECT_EQ(page->position(), 2);
    EXPECT_EQ(page->total(), 2);
}

TEST_F(ChoicePracticePageTest, AWrongTapPlaysTheFailureClipAndTheNextTapComesAtOnce)
{
    show(4);
    ASSERT_TRUE(playsThrough(kApple));
    page->selectOption(0);
    ASSERT_TRUE(startsNext(kAnswerFailure));
    // A wrong answer does not set answering, which is why each of the taps below is taken while
    // the previous failure clip is still sounding.
    EXPECT_FALSE(page->answering());
    page->selectOption(0);
    ASSERT_TRUE(startsNext(kAnswerFailure)) << "the same wrong option again, during the clip";
    page->selectOption(2);
    ASSERT_TRUE(startsNext(kAnswerFailure));
    // The repeated tap on option 0 played the clip again but left its mark at 2, so the marks show
    // two wrong options after three taps.
    EXPECT_EQ(marks(), (std::vector<int>{2, 0, 2, 0}));
    page->selectOption(1);
    ASSERT_TRUE(startsNext(kAnswerDing));
    EXPECT_EQ(marks(), (std::vector<int>{2, 1, 2, 0}));
}

TEST_F(ChoicePracticePageTest, ARightAnswerWhoseSoundIsCutOffMovesOnSilently)
{
    // Each cut runs later, inside the loop, and reaches the page through `this`, so it acts on the
    // page of its own row and not on one from an earlier row.
    const struct
    {
        const char *name;
        qint64 kind;
        // Ends the ding (or the word after it) some other way than completed.
        std::function<void()> cut;
        bool cutTheWord;
    } rows[] = {
        {"a stop during the ding", 3, [this] { movra::test::await(session->stop()); }, false},
        {"the speaker during the ding", 4, [this] { page->playWord(); }, false},
        {"a stop during the word, kind 2", 2, [this] { movra::test::await(session->stop()); }, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        api.api->replies = {test::twoChoiceWords()};
        show(row.kind);
        // Kinds 3 and 4 sound the word on arrival and kind 2 does not, so waiting for apple in
        // kind 2 would fail.
        if (row.kind != 2) {
            ASSERT_TRUE(playsThrough(kApple));
        }
        page->selectOption(1);
        ASSERT_TRUE(startsNext(kAnswerDing));
        if (row.cutTheWord) {
            // Lets the ding complete normally, so that the cut hits the word that follows it.
            player()->finish();
            ASSERT_TRUE(startsNext(kApple));
        }
        row.cut();
        ASSERT_TRUE(movra::test::runUntil([&] { return index() == 1 && !page->answering(); }));
        // Three zeros fit pear and not apple, which has four options.
        EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0}));
        movra::test::processPending();
        // Searches the log of the whole test, so pear must not have been loaded in this row or in
        // an earlier one. Loads of apple are allowed, since the speaker row makes one itself.
        EXPECT_FALSE(log->calls.join(u'\n').contains(QStringLiteral("load ") + kPear)) << "moved on without sounding";
        page.reset();
        // Marks all loads so far as accounted for, including the speaker's apple that no
        // startsNext() took up. Otherwise the next row would meet it in place of its own first
        // sound.
        heard = loads().size();
    }
}

TEST_F(ChoicePracticePageTest, AFailedDingMovesOnSilently)
{
    log->failingSources << kAnswerDing;
    show(2);
    page->selectOption(1);
    ASSERT_TRUE(movra::test::runUntil([&] { return index() == 1 && !page->answering(); }));
    // Compares the complete list of loads: after the failed ding apple is skipped as well, though
    // kind 2 normally sounds it before moving on.
    EXPECT_EQ(loads(), QStringList{kAnswerDing});
}

TEST_F(ChoicePracticePageTest, APageClosedDuringTheDingDoesNothingMore)
{
    show(3);
    ASSERT_TRUE(playsThrough(kApple));
    page->selectOption(1);
    ASSERT_TRUE(startsNext(kAnswerDing));
    // Destroys the page while its answer is still waiting for the ding. Pending events are then
    // run, so that any leftover step would get its chance to sound pear.
    page.reset();
    movra::test::processPending();
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(ChoicePracticePageTest, TapsWithoutWordsDoNothing)
{
    params.selectType = router::FastSelectType::scene;
    show(3);
    // The position stays at 1 even though the total is 0, so the two can't be assumed to be in
    // order when there are no words.
    EXPECT_EQ(page->position(), 1);
    EXPECT_EQ(page->total(), 0);
    EXPECT_TRUE(page->options().isEmpty());
    EXPECT_FALSE(page->word().value(QStringLiteral("present")).toBool());
    page->selectOption(0);
    page->playWord();
    EXPECT_TRUE(nothingMorePlays());
    // An ignored tap must not leave the page in the answering state, as no sound would follow to
    // end it.
    EXPECT_FALSE(page->answering());
}

TEST(ChoicePracticeRowsTest, TheCardsShowNamesInKindTwoAndMeaningsOtherwise)
{
    VocabularyChoicePracticeState state;
    state.list = {UserBookWordsStudyItemBean::fromJson(test::choiceWordJson(1, "apple", {"pear", "apple", "plum"}, 1))};
    // Deliberately shorter than the three options: the first card reads its mark of 2 and the
    // others fall back to 0 instead of reading past the end.
    state.optionResults = {2};
    state.exerciseType = 2;
    const QVariantList names = VocabularyChoicePracticePage::optionRowsOf(state);
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("pear"));
    EXPECT_EQ(names[0].toMap().value(QStringLiteral("mark")).toInt(), 2);
    EXPECT_EQ(names[2].toMap().value(QStringLiteral("mark")).toInt(), 0) << "no mark past optionResults";
    // Any kind but 2 takes the meanings, even one without a title such as 7. The two entries of
    // the option's "chinese" list are joined with a space.
    state.exerciseType = 7;
    EXPECT_EQ(VocabularyChoicePracticePage::optionRowsOf(state)[1].toMap().value(QStringLiteral("text")).toString(),
              QStringLiteral("n. apple义 第二义"));
    EXPECT_EQ(VocabularyChoicePracticePage::titleOf(7), QString());
    EXPECT_EQ(VocabularyChoicePracticePage::titleOf(3), QStringLiteral("听音选义"));
    EXPECT_EQ(VocabularyChoicePracticePage::titleOf(4), QStringLiteral("英文选义"));
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_choice_practice
