/*
 * Plays and pages word lists in a window on top of a working audio runtime, and checks the order
 * of sounds, their end when the list goes away, and the room below the last row. The fixture
 * builds the runtime first, then showHello() or showPaged() creates a scene that receives it as a
 * property. Two logs tell the story of a tap: played holds each source the players were asked for,
 * and states holds each step the list's session announced. The scene has to be destroyed before
 * the window and the runtime it uses.
 */
#include "features/wordbook/word_kit/presentation/voice/word_list_playback_session.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "tests/shared/widgets/widget_window.h"
#include "tests/support/await_task.h"
#include "tests/vanto_audio/stand_in_audio.h"

#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"
#include "vanto_audio/src/scope/vanto_audio_qml.h"

#include <QFileInfo>

namespace movra::features::wordbook {
namespace {

// A word list in a window whose audio scope runs real libmpv players with
// the null output, the real disk cache and the stand-in's word sounds.
const QByteArray kWordListMpvScene = R"(
import QtQuick
import Movra.VantoAudio
import Movra.Features.Wordbook.WordKit
AudioScopeHost {
    id: scope
    width: 390; height: 844
    property var rows: []
    WordListView {
        objectName: "list"
        anchors.fill: parent
        model: ListModel { id: words }
        delegate: WordListItem {
            objectName: "row_" + index
            word: model.word
            wordVoice: model.voice
            letterSplits: scope.rows[index].splits
        }
        Component.onCompleted: {
            for (const row of scope.rows)
                words.append({ word: row.word, voice: row.voice })
        }
    }
}
)";

// A word list over a list model the test fills, with the paging
// properties bound to the host's.
const QByteArray kPagedWordListScene = R"(
import QtQuick
import Movra.VantoAudio
import Movra.Features.Wordbook.WordKit
AudioScopeHost {
    id: scope
    width: 390; height: 844
    property alias words: words
    property bool more: true
    property bool paged: true
    property int loads: 0
    function addWords(count) {
        for (let i = 0; i < count; ++i)
            words.append({ word: "word" })
    }
    WordListView {
        objectName: "list"
        anchors.fill: parent
        model: ListModel { id: words }
        emptyText: "还没有单词"
        hasMore: scope.more
        bottomPadding: 20
        footerExtent: 100
        loadMoreAction: scope.paged ? function() { scope.loads++ } : null
        delegate: WordListItem { objectName: "row_" + index; word: model.word }
    }
}
)";

class WordListMpvTest : public movra::test::WidgetWindow
{
protected:
    // Both QML modules are registered before a scene that imports them is compiled. The runtime
    // also has to exist by then, because the scenes take it as an initial property.
    void SetUp() override
    {
        WidgetWindow::SetUp();
        registerWordKitQml(engine);
        vanto_audio::registerVantoAudioQml(engine);
        vanto_audio::AudioRuntime::Options options;
        options.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
            std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
        options.cache = cache;
        options.allowLoopbackHttp = true;
        // Every player the runtime asks for is made here, so they all write to the same played
        // log. The lambdas capture the fixture, which must therefore outlive the runtime's use of
        // them.
        options.playerFactory = [this] {
            vanto_audio::AudioPlayerService::Options playerOptions;
            // With the null output, mpv decodes and keeps time as usual but needs no sound device.
            playerOptions.player = std::make_unique<vanto_audio::MpvMediaPlayer>(
                std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
            // Records the source as the player was asked for it, which is a file path when the
            // sound comes from the cache and a url when it doesn't.
            playerOptions.onRequest = [this](const vanto_audio::AudioRequest &request) {
                played << vanto_audio::sourceText(request.source);
            };
            return vanto_audio::AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = vanto_audio::AudioRuntime::create(std::move(options));
    }
    void TearDown() override
    {
        // The scene's items live in the window and use the runtime, so they go before the base
        // class takes its part down.
        scene.reset();
        WidgetWindow::TearDown();
    }

    // Shows one row, "hello", with the groups "hel" and "lo", each with its own sound, and starts
    // recording the session's states.
    void showHello()
    {
        const QVariantList splits{
            QVariantMap{{"wordsLetter", "hel"}, {"letterVoice", standIn.url("letters_hel.mp3")}},
            QVariantMap{{"wordsLetter", "lo"}, {"letterVoice", standIn.url("letters_lo.mp3")}},
        };
        const QVariantList rows{QVariantMap{{"word", "hello"}, {"voice", standIn.url("word_hello.mp3")},
                                            {"splits", splits}}};
        QQmlComponent component(&engine);
        component.setData(kWordListMpvScene, QUrl());
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        // The properties have to be set during creation. The scene fills its model from rows in
        // Component.onCompleted, so rows assigned afterwards would leave the list empty.
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{"runtime", QVariant::fromValue<QObject *>(runtime.get())}, {"rows", rows}}));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        item->setParent(window.contentItem());
        item->setParentItem(window.contentItem());
        scene.reset(item);
        ASSERT_TRUE(movra::test::runUntil([&] { return find("row_0") != nullptr; }));
        // This pointer comes from the list and must not be used once the scene has been reset.
        playback = find("list")->property("playback").value<WordListPlaybackSession *>();
        ASSERT_NE(playback, nullptr);
        // Each change becomes "file#index", for example "word_hello.mp3#0" for the first group.
        // The connection is made before any tap, so the log begins with the first step of
        // playback.
        QObject::connect(playback, &WordListPlaybackSession::stateChanged, playback, [this] {
            states << QStringLiteral("%1#%2").arg(QFileInfo(playback->urlText()).fileName()).arg(playback->index());
        });
    }

    // Starts with no words at all, which is why it waits for no row; tests add rows with
    // addWords().
    void showPaged()
    {
        QQmlComponent component(&engine);
        component.setData(kPagedWordListScene, QUrl());
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        auto *item = qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{"runtime", QVariant::fromValue<QObject *>(runtime.get())}}));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        item->setParent(window.contentItem());
        item->setParentItem(window.contentItem());
        scene.reset(item);
        movra::test::processPending();
    }
    void addWords(int count)
    {
        // An untyped parameter of a QML function is a QVariant to the meta-object system, so the
        // count has to be passed as one for the call to be found.
        EXPECT_TRUE(QMetaObject::invokeMethod(scene.get(), "addWords", Q_ARG(QVariant, count)));
        movra::test::processPending();
    }
    // The room the list leaves below its last row, or -1 without a list.
    double footerRoom() const
    {
        // Without words the list view does not exist, and -1 keeps that apart from a footer of
        // height 0.
        QQuickItem *list = find("wordListListView");
        auto *footer = list ? list->property("footerItem").value<QQuickItem *>() : nullptr;
        return footer ? footer->height() : -1;
    }

    QStringList playedNames() const
    {
        QStringList names;
        // Sources inside the temporary folder are cache files, so they are reported under one
        // label instead of a name that the cache chose. Others keep just their file name.
        for (const QString &source : played)
            names << (source.startsWith(folder.path()) ? QStringLiteral("cached") : QFileInfo(source).fileName());
        return names;
    }

    // Members are destroyed in reverse order, so the scene goes before the runtime, and the
    // runtime before the log its players write to and the folder its cache uses.
    QTemporaryDir folder;
    std::shared_ptr<vanto_audio::AudioCacheService> cache =
        std::make_shared<vanto_audio::AudioCacheService>(nullptr, folder.path());
    vanto_audio::test::StandInAudio standIn;
    QStringList played;
    QStringList states;
    vanto_audio::AudioRuntime::Ptr runtime;
    std::unique_ptr<QQuickItem> scene;
    WordListPlaybackSession *playback = nullptr;
};

// Checks the same sequence from two sides: the steps the session announces and the sources the
// players receive.
TEST_F(WordListMpvTest, ATapPlaysTheWordItsGroupsAndTheWordAgainInOrder)
{
    ASSERT_NO_FATAL_FAILURE(showHello());
    click("row_0");
    ASSERT_TRUE(movra::test::runUntil([&] { return states.size() >= 5; }, 30'000)) << states.join(' ').toStdString();
    // Index -1 with a url is the whole word and 0 and 1 are its groups. The last entry, with
    // neither url nor group, marks the end.
    EXPECT_EQ(states, (QStringList{"word_hello.mp3#-1", "word_hello.mp3#0", "word_hello.mp3#1",
                                   "word_hello.mp3#-1", "#-1"}));
    // The word comes through the cache (downloaded once), the groups straight.
    EXPECT_EQ(playedNames(), (QStringList{"cached", "letters_hel.mp3", "letters_lo.mp3", "cached"}));
    // The word is played twice, at the start and at the end, yet fetched only once.
    EXPECT_EQ(standIn.requestsFor("word_hello.mp3"), 1);
}

TEST_F(WordListMpvTest, LeavingTheListStopsItsSound)
{
    ASSERT_NO_FATAL_FAILURE(showHello());
    click("row_0");
    // Leaves while the first group is playing, when the second group and the repeated word are
    // still to come.
    ASSERT_TRUE(movra::test::runUntil([&] { return playback->index() == 0; }, 30'000));
    // The guarded pointer turns null if the session is deleted along with the scene. Being deleted
    // and being disposed are both accepted below.
    QPointer<vanto_audio::AudioSession> session(runtime->activeSession());
    ASSERT_NE(session, nullptr);
    // Marks where the log stood, so that only requests made after leaving are compared.
    const qsizetype playedBefore = played.size();
    scene.reset();
    EXPECT_TRUE(!session || session->isDisposed());
    EXPECT_EQ(runtime->activeSession() == session.data() && session, false);
    // A sequence that went on would ask for its next clip once its own was
    // cut, and that happens before another clip on the same runtime can
    // play to its end: after such a probe, the probe is all that was asked.
    const int probeOwner = 0;
    vanto_audio::AudioRequest probe;
    probe.source = vanto_audio::UrlAudioSource{standIn.url("letters_lo.mp3")};
    probe.purpose = vanto_audio::AudioPurpose::instruction;
    // The address of probeOwner serves as the key of a separate session, and the same key disposes
    // it at the end.
    EXPECT_EQ(movra::test::await(runtime->session(&probeOwner)->playRequestAndWait(probe)),
              vanto_audio::PlayResult::completed);
    // The probe plays the very sound that was next in the cut sequence, so a sequence that went on
    // would show up as a second entry.
    EXPECT_EQ(playedNames().mid(playedBefore), QStringList{"letters_lo.mp3"});
    runtime->disposeSession(&probeOwner);
}

// The empty text and the list replace each other as the model gains and loses its rows, and this
// is checked in both directions.
TEST_F(WordListMpvTest, AnEmptyListShowsItsEmptyTextAndRowsBringTheListWithItsFooterRoom)
{
    ASSERT_NO_FATAL_FAILURE(showPaged());
    ASSERT_TRUE(movra::test::runUntil([&] { return find("refreshEmptyState") != nullptr; }));
    EXPECT_EQ(find("refreshEmptyState")->property("message").toString(), QStringLiteral("还没有单词"));
    EXPECT_EQ(find("wordListListView"), nullptr);
    EXPECT_FALSE(find("refreshFooter")->isVisible()) << "an empty list offers no load-more";

    addWords(30);
    ASSERT_TRUE(movra::test::runUntil([&] { return find("row_0") != nullptr; }));
    EXPECT_EQ(find("refreshEmptyState"), nullptr);
    EXPECT_TRUE(find("refreshFooter")->isVisible());

    struct Case
    {
        const char *name;
        bool paged;
        bool more;
        double room;
    };
    // Footer extent 100 less the indicator's 50, and the bottom padding.
    const std::vector<Case> cases{
        {"more pages to load", true, true, 70},
        {"no more pages", true, false, 20},
        {"no load-more at all", false, true, 20},
    };
    // The cases change properties on the same living scene, so the footer has to react to each
    // switch and not just start out right.
    for (const Case &c : cases) {
        scene->setProperty("paged", c.paged);
        scene->setProperty("more", c.more);
        // With more pages to load the room is 100 - 50 + 20 = 70. In the other two cases only the
        // bottom padding of 20 is left.
        EXPECT_TRUE(movra::test::runUntil([&] { return footerRoom() == c.room; })) << c.name << ": " << footerRoom();
        // The footer's visibility depends on having a load action, not on hasMore, so it stays
        // visible on the last page.
        EXPECT_EQ(find("refreshFooter")->isVisible(), c.paged) << c.name;
    }

    QMetaObject::invokeMethod(scene->property("words").value<QObject *>(), "clear");
    EXPECT_TRUE(movra::test::runUntil([&] { return find("refreshEmptyState") != nullptr; }))
        << "a list emptied again shows its empty text";
}

} // namespace
} // namespace movra::features::wordbook
