/*
 * Draws the study views in a test window and checks them as a user would meet them: what is
 * visible, how the sounding part fades, and what a tap reports. A test builds a view from QML
 * text, changes its properties, lets pending work run and looks its child items up by object name.
 * Flicker tests also move time forward with advance, so opacities can be compared with values
 * worked out from the curve. Where taps matter, the QML handlers append a label and the reported
 * value to a taps list that the test reads back.
 */
#include "tests/features/wordbook/word_learning/presentation/widgets/study/study_window.h"
#include "tests/shared/widgets/screenshot_dir.h"

#include <QPointer>

namespace movra::features::wordbook {
namespace {

// Adds nothing to the shared window; it gives these tests a suite name of their own.
class StudyViewsTest : public movra::test::StudyWindow
{
};

// Banana split into its pieces with the second one sounding, as the
// automatic study has it mid-sequence.
const QByteArray kBananaMidSequence = R"(
    WordLearningSyllableSplitStudy {
        property var taps: []
        width: 390
        word: words.banana
        audioType: "en"
        split: WordLearningStudyRules.studyContent(words.banana, 1, "en").split
        stage: 1
        playingSyllable: 1
        onSyllableTapped: function(index, address) { taps = taps.concat(["syllable " + index + " " + address]) }
        onWordTapped: function(address) { taps = taps.concat(["word " + address]) }
    })";

// Follows one view through a sequence: the second piece sounding, then the third, then the whole
// word again. The first check comes before time moves, so it sees the flicker's starting point.
TEST_F(StudyViewsTest, TheSoundingPieceFlickersAndANewPositionRestartsIt)
{
    QQuickItem *study = makeStudyView(kBananaMidSequence);
    ASSERT_NE(study, nullptr);
    ASSERT_NE(child(study, "studySyllable2"), nullptr) << "split into three pieces";
    // Colours are looked up afresh on each call, because they change as time advances.
    const auto alphas = [&] {
        return std::vector<double>{colorOf(study, "studySyllableText0").alphaF(),
                                   colorOf(study, "studySyllableText1").alphaF(),
                                   colorOf(study, "studySyllableText2").alphaF()};
    };
    EXPECT_EQ(alphas(), (std::vector<double>{1, 1, 1})) << "the flicker starts at full opacity";
    // The curve stands at 1 - 496 / 500 = 0.008 here, under the limit of 0.05. The other two
    // pieces are compared exactly, as they must not take part in the fade at all.
    advance(496);
    EXPECT_LT(alphas()[1], 0.05) << "the second piece is lit (faded out at half time)";
    EXPECT_EQ(alphas()[0], 1);
    EXPECT_EQ(alphas()[2], 1);
    movra::test::saveScreenshot(window, "study_banana_mid_sequence");

    // The next piece: the flicker starts again from the start, on that piece.
    study->setProperty("playingSyllable", 2);
    // Without a restart the third piece would take over a curve that is almost at its darkest
    // point, and the check below would not find it at full opacity.
    movra::test::processPending();
    EXPECT_EQ(alphas(), (std::vector<double>{1, 1, 1}));
    // The curve gives 0.488 at 256 ms. The second piece, left nearly invisible a moment ago, must
    // be back at exactly 1.
    advance(256);
    EXPECT_NEAR(alphas()[2], 0.5, 0.05);
    EXPECT_EQ(alphas()[1], 1);
    // This passes the one-second end of the curve. playingSyllable is still 2, so the full opacity
    // shows that the flicker runs once and does not loop while the piece is current.
    advance(2000);
    EXPECT_EQ(alphas(), (std::vector<double>{1, 1, 1}));

    // Back to the whole word.
    study->setProperty("stage", 0);
    movra::test::processPending();
    EXPECT_TRUE(child(study, "studyWordWhole")->isVisible());
    EXPECT_EQ(child(study, "studySyllable0"), nullptr);
}

TEST_F(StudyViewsTest, APieceOrTheDotAfterItReportsThatPieceOnce)
{
    QQuickItem *study = makeStudyView(kBananaMidSequence);
    ASSERT_NE(study, nullptr);
    const QVariantList pieces = study->property("parts").toList();
    ASSERT_EQ(pieces.size(), 3);
    const auto voiceOf = [&](int i) { return pieces[i].toMap().value("letterVoice").toString(); };
    // A piece with an empty voice takes no tap, so the sample must have a recording for the first
    // check to mean something.
    ASSERT_FALSE(voiceOf(0).isEmpty());

    click(child(study, "studySyllableText0"));
    EXPECT_EQ(taps(study), (QStringList{"syllable 0 " + voiceOf(0)}));
    click(child(study, "studySyllableDot1"));
    // The count grows by exactly one, so a tap on the dot is not reported a second time by the
    // piece beside it.
    EXPECT_EQ(taps(study).size(), 2);
    EXPECT_EQ(taps(study).back(), "syllable 1 " + voiceOf(1)) << "the dot plays the piece before it";
    // The last piece has a dot item too, but it is hidden; the lookup succeeds and visibility is
    // what is checked.
    EXPECT_FALSE(child(study, "studySyllableDot2")->isVisible()) << "no dot after the last piece";

    // The phonetic pill plays the split's word recording.
    click(child(study, "studyPhoneticPill"));
    EXPECT_EQ(taps(study).back(), "word " + study->property("split").toMap().value("wordVoice").toString());
}

// Separates three cases for the split's word voice: present, present but empty, and absent. Then
// it takes away a piece's recording, and at last the whole split.
TEST_F(StudyViewsTest, AbsentAndEmptyWordVoiceAndMissingSplitsAndVoices)
{
    const QVariantMap banana = movra::test::studySampleWord("banana");
    const QString wordVoice = banana.value("wordVoiceEn").toString();
    ASSERT_FALSE(wordVoice.isEmpty());
    QQuickItem *study = makeStudyView(kBananaMidSequence);
    ASSERT_NE(study, nullptr);
    // split and pieces are copies of the view's values; changing them has no effect until they are
    // written back with setProperty.
    QVariantMap split = study->property("split").toMap();
    QVariantList pieces = split.value("letterSplitDataList").toList();

    struct Row
    {
        const char *name;
        QVariant wordVoice; // of the split; invalid: absent
        bool pillTaps;
        QString played;
    };
    // A null QString still makes a valid variant, so the first row counts as present but empty.
    // The second row holds no value, and that is the one case that falls back to the word's own
    // recording.
    const Row rows[] = {
        {"an empty split voice plays nothing", QString(), false, {}},
        {"an absent split voice falls back to the word's", QVariant(), true, wordVoice},
        {"the split's own voice", QStringLiteral("https://example.test/split.mp3"), true,
         QStringLiteral("https://example.test/split.mp3")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QVariantMap changed = split;
        if (row.wordVoice.isValid())
            changed.insert("wordVoice", row.wordVoice.toString());
        else
            changed.insert("wordVoice", QVariant());
        study->setProperty("split", changed);
        // The list is emptied for each row so that a tap from the row before cannot satisfy the
        // comparison.
        study->setProperty("taps", QStringList{});
        movra::test::processPending();
        EXPECT_EQ(child(study, "studyPhonetic")->property("tapEnabled").toBool(), row.pillTaps);
        // The click is sent in the inert row as well, to show that the pill ignores it and not
        // just that its flag is off.
        click(child(study, "studyPhoneticPill"));
        EXPECT_EQ(taps(study), row.pillTaps ? QStringList{"word " + row.played} : QStringList{});
    }

    // A piece without a recording does nothing when tapped.
    QVariantMap silent = pieces[0].toMap();
    // The nested values are copies, so the change is put back level by level: the piece into the
    // list, the list into the split and the split into the view. split still has its original word
    // voice, since the rows changed a separate copy.
    silent.insert("letterVoice", QString());
    pieces[0] = silent;
    split.insert("letterSplitDataList", pieces);
    study->setProperty("split", split);
    study->setProperty("taps", QStringList{});
    movra::test::processPending();
    click(child(study, "studySyllableText0"));
    EXPECT_TRUE(taps(study).isEmpty());

    // No split: the word whole, no piece taps, the word's own phonetic.
    study->setProperty("split", QVariant());
    movra::test::processPending();
    EXPECT_TRUE(child(study, "studyWordWhole")->isVisible());
    EXPECT_EQ(child(study, "studySyllable0"), nullptr);
    EXPECT_FALSE(child(study, "studyWord")->property("syllableTapEnabled").toBool());
    EXPECT_EQ(child(study, "studyPhoneticSegment0")->property("text").toString(),
              banana.value("wordSymbolEn").toString());
}

// Sets the three inputs of the word's form directly and checks which child item draws it. This is
// the drawn counterpart of the studyWordForm rule.
TEST_F(StudyViewsTest, TheWordTakesTheFormItIsGiven)
{
    QQuickItem *word = makeStudyView(R"(
        WordLearningStudyWord {
            wordName: "banana"
            parts: WordLearningStudyRules.studyContent(words.banana, 2, "en").split.letterSplitDataList
        })");
    ASSERT_NE(word, nullptr);
    const struct
    {
        bool plain, syllableForm, withParts;
        const char *shown; // the object that draws it
    } rows[] = {
        {false, false, true, "studyPiece0"},
        {true, true, true, "studySyllable0"},
        {true, false, true, "studyWordWhole"},
        {true, true, false, "studyWordWhole"},
        {false, false, false, "studyWordWhole"},
    };
    // The parts are saved before the loop, because rows without parts overwrite the property with
    // an empty list and a later row may need them again.
    const QVariant parts = word->property("parts");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shown);
        word->setProperty("plain", row.plain);
        word->setProperty("syllableForm", row.syllableForm);
        word->setProperty("parts", row.withParts ? parts : QVariant(QVariantList{}));
        movra::test::processPending();
        QQuickItem *shown = child(word, row.shown);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        // The whole-word item exists in every row and is switched by visibility, so this also
        // catches it being drawn on top of the pieces.
        EXPECT_EQ(child(word, "studyWordWhole")->isVisible(), QByteArray(row.shown) == "studyWordWhole");
    }
    // The default size follows the bands: a 12-letter word on a phone.
    word->setProperty("wordName", QStringLiteral("dictionaries"));
    // The word falls in the band of 10 to 14 letters, which is 60 rpx on a phone. In this window
    // two rpx make one unit, hence 30.
    EXPECT_DOUBLE_EQ(word->property("shownFontSize").toDouble(), 30) << "60 rpx";
}

TEST_F(StudyViewsTest, TheSoundingLetterGroupFlickersAndLosesItsOutlineInTheDarkHalf)
{
    QQuickItem *study = makeStudyView(R"(
        WordLearningPhonicsStudy {
            width: 390
            word: words.banana
            split: WordLearningStudyRules.studyContent(words.banana, 2, "en").split
            currentPlay: [0, 1]
        })");
    ASSERT_NE(study, nullptr);
    // The name holds the piece and then the group inside it, matching currentPlay [0, 1]. The
    // second item belongs to another piece and serves as the one that must not change.
    QQuickItem *lit = child(study, "studyGroup0_1");
    QQuickItem *other = child(study, "studyGroup1_0");
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(lit->property("style").toInt(), 1) << "Text.Outline";
    const struct
    {
        int at;             // ms into the flicker
        double alpha;       // of the group's colour
        double outline;     // of its outline
    } points[] = {{0, 1, 1}, {128, 0.744, 0.488}, {256, 0.488, 0}, {496, 0.008, 0}, {752, 0.504, 0.008}};
    int now = 0;
    for (const auto &point : points) {
        SCOPED_TRACE(point.at);
        // advance takes a step and not a point in time, so the difference from the last point is
        // passed: 0, 128, 128, 240 and 256 ms.
        advance(point.at - now);
        now = point.at;
        EXPECT_NEAR(lit->property("color").value<QColor>().alphaF(), point.alpha, 0.01);
        EXPECT_NEAR(lit->property("styleColor").value<QColor>().alphaF(), point.outline, 0.01);
        EXPECT_EQ(other->property("color").value<QColor>().alphaF(), 1);
        EXPECT_EQ(other->property("styleColor").value<QColor>().alphaF(), 1);
    }
}

// Checks the detail row under the word: tile sizes, the bracket, the linkage picture and the taps.
// The order matters in the second part, since a later tap must undo the mark set by an earlier
// one.
TEST_F(StudyViewsTest, CakesTilesBracketAndLinkageTile)
{
    QQuickItem *study = makeStudyView(R"(
        WordLearningPhonicsStudy {
            property var taps: []
            width: 390
            word: words.cake
            split: WordLearningStudyRules.studyContent(words.cake, 2, "en").split
            showTranslations: true
            showDetails: true
            currentPlay: [0, 2]
            onLetterTapped: function(file) { taps = taps.concat(["letter " + file]) }
            onWordTapped: function(address) { taps = taps.concat(["word " + address]) }
            onLinkageTapped: taps = taps.concat(["linkage"])
        })");
    ASSERT_NE(study, nullptr);
    QQuickItem *detail = child(study, "phonicsDetail");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->isVisible());
    // The tiles come from the exercise data and not from the split that draws the word, so the
    // expected letter files are read from there.
    const QVariantList groups = movra::test::studySampleWord("cake")
                                    .value("exercisePhonicsSplitData").toMap().value("letterSplitDataList").toList();
    ASSERT_EQ(groups.size(), 4);

    // At least the phone minimum of 80 rpx; the one bracket joins "a" and "e".
    std::vector<QQuickItem *> tiles;
    for (int i = 0; i < 4; ++i) {
        tiles.push_back(find(detail, QStringLiteral("phonicsTile%1").arg(i)));
        ASSERT_NE(tiles.back(), nullptr);
        // 80 rpx make 40 units at this window's scale of two to one.
        EXPECT_GE(tiles.back()->width(), 40);
    }
    EXPECT_EQ(child(detail, "phonicsBracket1"), nullptr);
    QQuickItem *bracket = child(detail, "phonicsBracket0");
    ASSERT_NE(bracket, nullptr);
    // Brackets run from centre to centre of the tiles they join, here the second and the fourth.
    const double from = tiles[1]->x() + tiles[1]->width() / 2;
    const double to = tiles[3]->x() + tiles[3]->width() / 2;
    // The bracket reaches half a unit past the centre at either end, so its width is the distance
    // between the centres plus 1.
    EXPECT_NEAR(bracket->x() + 0.5, from, 0.01);
    EXPECT_NEAR(bracket->x() + bracket->width() - 0.5, to, 0.01);
    EXPECT_FALSE(bracket->isEnabled()) << "brackets take no touch";
    QQuickItem *picture = child(detail, "phonicsLinkagePicture");
    // The picture may load after the view is built. Status 1 is Image.Ready, and the frame count
    // is not read before that.
    ASSERT_TRUE(movra::test::runUntil([&] { return picture->property("status").toInt() == 1; }));
    EXPECT_GT(picture->property("frameCount").toInt(), 1) << "the linkage picture is animated";
    movra::test::saveScreenshot(window, "study_cake_phonics");

    // A tile marks itself and plays its letter; the word's highlight stays.
    click(tiles[1]);
    EXPECT_EQ(taps(study), (QStringList{"letter " + groups[1].toMap().value("letterSymbolFile").toString()}));
    EXPECT_EQ(study->property("selectedTile").toInt(), 1);
    EXPECT_EQ(tiles[1]->property("selected").toBool(), true);
    // The highlight in the word follows currentPlay, which the test set to [0, 2]. A tap on tile 1
    // must leave it there, because the mark on the tile is kept separately in selectedTile.
    const QVariantList position = child(study, "studyWord")->property("playingPosition").toList();
    ASSERT_EQ(position.size(), 2);
    EXPECT_EQ(position[0].toInt(), 0);
    EXPECT_EQ(position[1].toInt(), 2);
    // The phonetic line clears the mark and plays the word.
    click(child(study, "studyPhoneticPill"));
    // -1 means that no tile is marked.
    EXPECT_EQ(study->property("selectedTile").toInt(), -1);
    EXPECT_EQ(taps(study).back(), "word " + study->property("split").toMap().value("wordVoice").toString());
    click(child(detail, "phonicsLinkageTile"));
    EXPECT_EQ(taps(study).back(), "linkage");
    // Three clicks have given three entries: letter, word and linkage.
    EXPECT_EQ(taps(study).size(), 3);

    // Larger text makes wider tiles.
    const double narrow = tiles[1]->width();
    // The tiles are resized in place, so the pointer taken before the change can still be asked
    // for its new width.
    detail->setProperty("textScale", 3);
    movra::test::processPending();
    EXPECT_GT(tiles[1]->width(), narrow);
}

// Covers a tile index with no matching entry in the exercise data, and then a word that has no
// such data at all.
TEST_F(StudyViewsTest, ATileBeyondTheExerciseDataIsMarkedAndPlaysNothing)
{
    QQuickItem *study = makeStudyView(R"(
        WordLearningPhonicsStudy {
            property var taps: []
            width: 390
            word: words.cake
            showDetails: true
            onLetterTapped: function(file) { taps = taps.concat(["letter " + file]) }
        })");
    ASSERT_NE(study, nullptr);
    // There is no eighth tile to click, so the view's function is called by name. QML functions
    // called from C++ take their arguments as QVariant, hence the Q_ARG type.
    QMetaObject::invokeMethod(study, "playTile", Q_ARG(QVariant, 7));
    EXPECT_EQ(study->property("selectedTile").toInt(), 7);
    // The signal is still sent, with an empty file name, so a handler has to cope with an empty
    // string.
    EXPECT_EQ(taps(study), (QStringList{"letter "}));

    // Without exercise data there is no detail row.
    QVariantMap cake = movra::test::studySampleWord("cake");
    cake.insert("exercisePhonicsSplitData", QVariant());
    study->setProperty("word", cake);
    movra::test::processPending();
    EXPECT_FALSE(child(study, "phonicsDetail")->isVisible());
    // Hiding alone could leave a gap in the layout; the implicit height has to drop to 0 as well.
    EXPECT_EQ(child(study, "phonicsDetail")->implicitHeight(), 0);
}

// One chip list goes through selection, a symbol without a video, a shorter list, an entry without
// a clip and an empty list. The steps build on each other, as the selection made by the first
// click is carried along.
TEST_F(StudyViewsTest, SymbolChipsSelectPlayAndMoveTheVideoChip)
{
    QQuickItem *chips = makeStudyView(R"(
        WordLearningSyllables {
            property var taps: []
            width: 390
            symbols: WordLearningStudyRules.symbolList(words.banana, "en")
            onSymbolTapped: function(file) { taps = taps.concat(["symbol " + file]) }
            onVideoTapped: function(video) { taps = taps.concat(["video " + video]) }
        })");
    ASSERT_NE(chips, nullptr);
    // The panel may get its height after it is created, and clicks need the chips to be laid out.
    ASSERT_TRUE(movra::test::runUntil([&] { return chips->implicitHeight() > 0; }));
    const QVariantList symbols = chips->property("symbols").toList();
    ASSERT_GE(symbols.size(), 2);
    // The text is searched for inside the video chip, so that a symbol chip's text cannot be
    // picked up instead.
    const auto videoChipText = [&] { return child(child(chips, "studyVideoChip"), "studySymbolText")->property("text").toString(); };
    const auto videoIcon = [&] { return child(chips, "studyVideoIcon")->property("source").toString(); };
    EXPECT_EQ(videoChipText(), "/" + symbols[0].toMap().value("symbol").toString() + "/");
    // Comparing just the end of the source leaves the path in front of the file name open.
    EXPECT_TRUE(videoIcon().endsWith("word-book-audio-icon.png")) << "the first symbol has a video";

    // One click does three things: it reports the clip, moves the selection and makes the video
    // chip stand for the new symbol.
    click(child(chips, "studySymbolChip1"));
    EXPECT_EQ(taps(chips), (QStringList{"symbol " + symbols[1].toMap().value("symbolFile").toString()}));
    EXPECT_EQ(chips->property("shownIndex").toInt(), 1);
    EXPECT_EQ(videoChipText(), "/" + symbols[1].toMap().value("symbol").toString() + "/");
    // The grey icon marks a symbol without a video, which is the state the next click needs.
    EXPECT_TRUE(videoIcon().endsWith("word-book-audio-icon-gray.png"));
    click(child(chips, "studyVideoChip"));
    EXPECT_EQ(taps(chips).size(), 1) << "no video: the chip is inert";

    // A shorter list keeps the selection inside it.
    chips->setProperty("symbols", QVariantList{symbols[0]});
    movra::test::processPending();
    EXPECT_EQ(chips->property("shownIndex").toInt(), 0);
    EXPECT_NE(child(chips, "studySymbolChip0"), nullptr);
    EXPECT_EQ(child(chips, "studySymbolChip1"), nullptr);

    // A chip without a clip file reports an empty one; no chips, no panel.
    chips->setProperty("symbols", QVariantList{QVariantMap{{"symbol", "x"}}});
    movra::test::processPending();
    click(child(chips, "studySymbolChip0"));
    EXPECT_EQ(taps(chips).back(), "symbol ");
    chips->setProperty("symbols", QVariantList{});
    movra::test::processPending();
    EXPECT_FALSE(chips->isVisible());
    // As with the detail row, an empty panel must give up its height and not just its visibility.
    EXPECT_EQ(chips->implicitHeight(), 0);
}

// Starts with an empty list and fills it later, so it shows both that the item takes no room and
// that it can grow again afterwards.
TEST_F(StudyViewsTest, EmptyTranslationsTakeNoRoom)
{
    QQuickItem *translations = makeStudyView(R"(
        WordLearningStudyTranslations { width: 390; translations: [] })");
    ASSERT_NE(translations, nullptr);
    EXPECT_FALSE(translations->isVisible());
    EXPECT_EQ(translations->implicitHeight(), 0);
    translations->setProperty("translations", QVariantList{"n. 香蕉", "adj. 香蕉色的"});
    // The column takes its height when the window polishes it.
    EXPECT_TRUE(movra::test::runUntil([&] { return translations->implicitHeight() > 0; }));
    // The index in the name counts from 0, so this is the second line; it shows that the text is
    // passed on unchanged.
    EXPECT_EQ(child(translations, "studyTranslation1")->property("text").toString(), QStringLiteral("adj. 香蕉色的"));
}

} // namespace
} // namespace movra::features::wordbook
