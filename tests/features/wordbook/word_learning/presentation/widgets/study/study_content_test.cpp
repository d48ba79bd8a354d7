/*
 * Builds the study content and the whole-word view from QML text in a test window and checks which
 * view a word gets, when that view is kept or replaced, and what taps lead to. The tests set
 * properties on the item, call processPending, and then read the view through shownStudy. Taps are
 * collected in a QML list named taps, so one comparison covers both content and order. The last
 * test builds its own scene on an audio scope with fake players and tells a reported tap from a
 * played one by the players' log.
 */
#include "tests/features/wordbook/word_learning/presentation/widgets/study/study_window.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"

#include "features/wordbook/word_learning/data/word_learning_state.h"
#include "vanto_audio/src/scope/vanto_audio_qml.h"

#include <QPointer>
#include <QQmlComponent>

namespace movra::features::wordbook {
namespace {

class StudyContentTest : public movra::test::StudyWindow
{
protected:
    // The properties text is spliced in before the closing brace, so it must be valid QML for the
    // body of the object; an empty string adds nothing. The handlers reassign taps with concat,
    // which makes a new array instead of changing the old one in place.
    QQuickItem *makeContent(const QByteArray &properties)
    {
        return makeStudyView(R"(
            WordLearningStudyContent {
                property var taps: []
                width: 390
                audioType: "en"
                onWordTapped: function(address) { taps = taps.concat(["word " + address]) }
                onSymbolTapped: function(file) { taps = taps.concat(["symbol " + file]) }
            )" + properties + "}");
    }
};

// One content item goes through the whole table, so a row also checks the change from the row
// before it. The second half keeps that item and looks at the identity of the view instead of its
// kind.
TEST_F(StudyContentTest, TheStudyIsChosenByModeAndContentAndKeyedByTheWord)
{
    QQuickItem *content = makeContent("word: words.banana");
    ASSERT_NE(content, nullptr);
    QVariantMap plain = movra::test::studySampleWord("banana");
    // Inserting an invalid variant leaves the key in the map with no value; the word is otherwise
    // unchanged and keeps its autoId.
    for (const char *key : {"enSyllableSplitData", "syllableSplitData", "phonicsSplitData"})
        plain.insert(QString::fromLatin1(key), QVariant());
    const QString id = plain.value("autoId").toString();
    // With an empty id the expected keys would shrink to prefixes such as "learn-" and would no
    // longer prove that the word is part of the key.
    ASSERT_FALSE(id.isEmpty());
    const struct
    {
        const char *mode;
        int studyMode;
        QVariantMap word;
        const char *view;
        // The prefix names the split study when one is shown and otherwise the mode. The read row
        // with phonics chosen expects "read-" and the id, because outside the learn step the
        // chosen study has no say.
        QString key;
        bool meaningShown; // translations and symbol chips: the practice step asks for the meaning
    } rows[] = {
        {"learn", int(StudyMode::automatic), movra::test::studySampleWord("banana"), "syllableSplitStudy",
         "syllable-" + id, true},
        {"learn", int(StudyMode::phonics), movra::test::studySampleWord("banana"), "phonicsStudy", "phonics-" + id, true},
        {"learn", int(StudyMode::automatic), plain, "wholeWordStudy", "learn-" + id, true},
        // A phonics word never shows whole, even in automatic mode.
        {"learn", int(StudyMode::phonics), plain, "phonicsStudy", "phonics-" + id, true},
        {"read", int(StudyMode::phonics), movra::test::studySampleWord("banana"), "wholeWordStudy", "read-" + id, false},
        {"practice", int(StudyMode::automatic), movra::test::studySampleWord("banana"), "wholeWordStudy",
         "practice-" + id, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << " " << row.studyMode << " " << row.view);
        content->setProperty("mode", QString::fromLatin1(row.mode));
        content->setProperty("studyMode", row.studyMode);
        // The three properties change one after another, so the content passes through mixed
        // states; the checks come after the last one is set and pending work has run.
        content->setProperty("word", row.word);
        movra::test::processPending();
        EXPECT_EQ(content->property("viewKey").toString(), row.key);
        auto *shown = content->property("shownStudy").value<QQuickItem *>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->objectName(), QString::fromLatin1(row.view));
        EXPECT_EQ(shown->property("showTranslations").toBool(), row.meaningShown);
        EXPECT_EQ(shown->property("showDetails").toBool(), row.meaningShown);
    }

    // The same key keeps the view; another word makes a fresh one.
    content->setProperty("mode", QStringLiteral("learn"));
    content->setProperty("studyMode", int(StudyMode::syllable));
    content->setProperty("word", movra::test::studySampleWord("banana"));
    movra::test::processPending();
    // QPointer turns null when the item is destroyed, so the test can see the old view go without
    // holding a dangling pointer.
    QPointer<QQuickItem> first = content->property("shownStudy").value<QQuickItem *>();
    content->setProperty("playingSyllable", 1);
    // An equal word in a new map has the same autoId and so the same key; the view must stay and
    // take the position set just before.
    content->setProperty("word", movra::test::studySampleWord("banana"));
    movra::test::processPending();
    EXPECT_EQ(content->property("shownStudy").value<QQuickItem *>(), first.data());
    EXPECT_EQ(first->property("playingSyllable").toInt(), 1);
    QVariantMap other = movra::test::studySampleWord("banana");
    // Just the id differs, so a new view can come from the key alone: the study is still the
    // syllable one.
    other.insert("autoId", id.toLongLong() + 1000);
    content->setProperty("word", other);
    movra::test::processPending();
    // Deletion may come later than processPending, hence the wait. The shown view is then read
    // again, as first is null by now.
    ASSERT_TRUE(movra::test::runUntil([&] { return first.isNull(); })) << "the old view is dropped";
    EXPECT_EQ(content->property("shownStudy").value<QQuickItem *>()->objectName(), "syllableSplitStudy");
}

// Neither mode nor studyMode is set, so the defaults must lead to the whole word with its
// translations once the split data is gone.
TEST_F(StudyContentTest, TheWholeWordStudyInTheLearnStepShowsItsPartsAndReportsTaps)
{
    QVariantMap word = movra::test::studySampleWord("banana");
    for (const char *key : {"enSyllableSplitData", "syllableSplitData", "phonicsSplitData"})
        word.insert(QString::fromLatin1(key), QVariant());
    QQuickItem *content = makeContent("");
    ASSERT_NE(content, nullptr);
    content->setProperty("word", word);
    movra::test::processPending();
    auto *study = content->property("shownStudy").value<QQuickItem *>();
    ASSERT_EQ(study->objectName(), "wholeWordStudy");
    EXPECT_TRUE(study->property("aiButton").toBool()) << "translations shown and the word has one";
    EXPECT_TRUE(child(study, "studyTranslations")->isVisible());
    click(child(study, "studyPhoneticPill"));
    click(child(study, "studySymbolChip1"));
    // Chip 1 stands for the second entry of the British list, since audioType is "en".
    const QString symbolFile =
        word.value("enIpaDataList").toList().at(1).toMap().value("symbolFile").toString();
    EXPECT_EQ(taps(content), (QStringList{"word " + word.value("wordVoiceEn").toString(), "symbol " + symbolFile}));

    // Without recordings the pill takes no tap; without translations no AI button.
    word.insert("wordVoiceEn", QVariant());
    // Both accents are cleared so that neither recording can serve the pill.
    word.insert("wordVoiceUs", QVariant());
    word.insert("wordBookTranslateList", QStringList{});
    // The changed word keeps its autoId and therefore its key, so the study pointer taken earlier
    // still points at the shown view.
    content->setProperty("word", word);
    movra::test::processPending();
    EXPECT_FALSE(child(study, "studyPhonetic")->property("tapEnabled").toBool());
    EXPECT_FALSE(study->property("aiButton").toBool());
}

// The read step gives no session: the view plays through its own, on the
// audio scope around it.
const QByteArray kOwnSessionScene = R"(
import QtQuick
import Movra.VantoAudio
import Movra.Features.Wordbook.WordLearning
AudioScopeHost {
    width: 390; height: 844
    property var taps: []
    property alias given: study.sessionGiven
    WordLearningWholeWordStudy {
        id: study
        objectName: "study"
        width: 390
        word: words.banana
        audioType: "en"
        showDetails: true
        onSymbolTapped: function(file) { parent.taps = parent.taps.concat([file]) }
    }
}
)";

// The same tap is made in two scenes. With sessionGiven true the view must report it and load
// nothing itself; with false it must load the clip through its own session and report nothing.
TEST_F(StudyContentTest, TheWholeWordStudyOwnsASequencerOnlyWhenGivenNone)
{
    // The scene imports the audio module, so its types are registered on the engine before the
    // component is loaded.
    vanto_audio::registerVantoAudioQml(engine);
    auto log = std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    // The runtime is made outside the loop so that it outlives both scenes, which receive it as a
    // plain QObject pointer.
    auto runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<test::PassThroughWordCache>(), log,
                                                            players);
    for (const bool given : {true, false}) {
        SCOPED_TRACE(given ? "given a session" : "given none");
        // Both passes share one log, so it is emptied before the scene is made.
        log->calls.clear();
        QQmlComponent component(&engine);
        component.setData(kOwnSessionScene, QUrl());
        // Initial properties are set before creation completes, so the view knows from the start
        // whether it has a session. A failed creation leaves scene null, and the component then
        // holds the error text.
        std::unique_ptr<QQuickItem> scene(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{"runtime", QVariant::fromValue<QObject *>(runtime.get())}, {"given", given}})));
        ASSERT_NE(scene, nullptr) << component.errorString().toStdString();
        // The parent item puts the scene into the window, where it can be clicked; ownership stays
        // with the unique_ptr.
        scene->setParentItem(window.contentItem());
        movra::test::processPending();
        QQuickItem *study = child(scene.get(), "study");
        ASSERT_TRUE(movra::test::runUntil([&] { return child(study, "studySymbolChip0") != nullptr; }));
        click(child(study, "studySymbolChip0"));
        const QString symbolFile = study->property("symbols").toList().at(0).toMap().value("symbolFile").toString();
        if (given) {
            EXPECT_EQ(scene->property("taps").toStringList(), QStringList{symbolFile});
            EXPECT_TRUE(log->calls.filter("load ").isEmpty());
        } else {
            EXPECT_TRUE(scene->property("taps").toStringList().isEmpty());
            // The load may reach the player some time after the click, so the test waits for it
            // before reading the first entry.
            ASSERT_TRUE(movra::test::runUntil([&] { return !log->calls.filter("load ").isEmpty(); }));
            EXPECT_TRUE(log->calls.filter("load ").front().contains(test::manVoiceClip(symbolFile)))
                << log->calls.join(", ").toStdString();
        }
    }
}

} // namespace
} // namespace movra::features::wordbook
