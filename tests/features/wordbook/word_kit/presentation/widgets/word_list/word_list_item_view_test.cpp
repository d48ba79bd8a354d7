/*
 * Builds word list rows from QML text in a test window, drives them with taps and property writes,
 * and checks what is visible, logged or drawn. Row tests combine wordListRow(), which writes one
 * row's source, with host(), which puts rows into a scene whose log records actions and play calls
 * in order. Checks then look items up by object name, mostly through shown(), which sees only what
 * the user could see. The later tests leave rows behind: one follows a session through nested
 * items, two answer the dialogs for marking and removing words, and one lets rows read a provider
 * from the engine's container.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_list/master_toggle.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/remove_word_confirm.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/word_kit/presentation/voice/word_learning_audio_scope.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "core/theme/app_colors.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "shared/widgets/app_dialogs.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"
#include "tests/support/quick_scene.h"
#include "tests/vanto_audio/audio_test_watch.h"

#include <QImage>
#include <QQmlProperty>
#include <QRegularExpression>

#include <cmath>
#include <string>

namespace movra::features::wordbook {
namespace {

using vanto_audio::test::see;
using vanto_audio::test::Seen;

// The row inside a stand-in list scope: `playback` records plays and holds
// the playing url and group like the list's playback session.
const QByteArray kWordListRowHost = R"(
import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
Item {
    id: host
    width: 390; height: 844
    property var log: []
    function note(what) { log = log.concat([what]) }
    property QtObject playback: QtObject {
        property string url: ""
        property int index: -1
        function play(url, splits) { host.note("play " + url + " " + splits.length) }
    }
    WordListPlaybackScope.session: playback
    Column {
        width: parent.width
        %1
    }
}
)";

// Caller properties are spliced in at the end as raw QML, so several need semicolons between them.
// They must not set word, letterSplits or meanings again, since QML rejects a property assigned
// twice in one object. The two letter groups here are what make a logged play end in "2".
QByteArray wordListRow(const QByteArray &name, const QByteArray &properties)
{
    return "WordListItem { objectName: \"" + name + "\"; width: parent.width; word: \"apple\"; "
           "letterSplits: [{wordsLetter: \"ap\", letterVoice: \"ap.mp3\", wordsSymbolColor: \"#ff0000\"}, "
           "{wordsLetter: \"ple\", letterVoice: \"ple.mp3\"}]; meanings: [\"n. 苹果\"]; "
           + properties + " }\n";
}

// Each test gets its rows as an owned root item, so a table-driven test can drop one scene and
// build the next within the same window and engine.
class WordListItemViewTest : public movra::test::WidgetWindow
{
protected:
    // The kit's types have to be registered on the engine before host() compiles a source that
    // imports them.
    void SetUp() override
    {
        WidgetWindow::SetUp();
        registerWordKitQml(engine);
    }
    // Puts the rows' source in place of %1 in the host and creates it. The caller owns the
    // returned root. On a QML error the failure is recorded and null returned, so callers assert
    // on the result before using it.
    QQuickItem *host(const QByteArray &rows)
    {
        QQmlComponent component(&engine);
        component.setData(QString::fromUtf8(kWordListRowHost).arg(QString::fromUtf8(rows)).toUtf8(), QUrl());
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // The two parents do different work: the QObject parent ties the item's lifetime to the
        // window, the visual parent puts it in the scene so it is drawn and receives clicks.
        // Deleting the root earlier is fine, as Qt then detaches it from both.
        item->setParent(window.contentItem());
        item->setParentItem(window.contentItem());
        movra::test::processPending();
        return item;
    }
    // A snapshot of the notes in call order. note() replaces the array instead of extending it, so
    // read it again after every wait.
    static QStringList logOf(QQuickItem *root) { return root->property("log").toStringList(); }
    // The first visible item of that name under `root`.
    static QQuickItem *shown(QQuickItem *root, const QString &name)
    {
        // isVisible() already takes the ancestors into account, so a hidden item ends the search
        // for its whole subtree. A null root gives null, which lets a failed lookup be passed
        // straight in.
        if (!root || !root->isVisible())
            return nullptr;
        if (root->objectName() == name)
            return root;
        // Depth first in child order. A match is returned before its own children are looked at.
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = shown(child, name))
                return found;
        return nullptr;
    }
};

// Each case taps one control and compares the whole log, so it proves both that the right action
// ran and that the row's own tap did not run with it.
TEST_F(WordListItemViewTest, AControlTakesTheTapOnlyWhenItsActionExistsElseTheRowTapPlaysTheWord)
{
    // Every control has its action here. masterStatus 1 is the marked state, whose tile calls
    // masterAction directly on the tap.
    const QByteArray all = "coverIndex: 1; expanded: true; showCheckBox: true; masterStatus: 1; collectStatus: 0; "
                           "wordVoice: \"https://cdn.example/apple.mp3\"; "
                           "tapAction: () => host.note(\"tap\"); revealAction: () => host.note(\"reveal\"); "
                           "checkAction: () => host.note(\"check\"); deleteAction: () => host.note(\"delete\"); "
                           "collectAction: () => host.note(\"collect\"); masterAction: () => host.note(\"master\")";
    // The same visible controls and voice, but with only tapAction left. A tap on any of them is
    // then expected to fall through to the row.
    const QByteArray bare = "coverIndex: 1; expanded: true; showCheckBox: true; masterStatus: 1; collectStatus: 0; "
                            "wordVoice: \"https://cdn.example/apple.mp3\"; tapAction: () => host.note(\"tap\")";
    // Without wordVoice the row tap still reports itself, but no play call may follow.
    const QByteArray noVoice = "tapAction: () => host.note(\"tap\")";
    // The order matters: tapAction is noted first, then the play call with the url and the number
    // of letter groups, which is 2 for "ap" and "ple".
    const QStringList rowTap{"tap", "play https://cdn.example/apple.mp3 2"};
    const struct
    {
        const char *name;
        QByteArray properties;
        const char *target;
        QStringList expected;
    } cases[] = {
        {"check box with its action", all, "wordListCheckBox", {"check"}},
        {"cover with its action", all, "wordListCover", {"reveal"}},
        {"collect tile", all, "wordListTile_collect", {"collect"}},
        {"delete tile", all, "wordListTile_delete", {"delete"}},
        {"un-marking master tile runs at once", all, "wordListTile_master", {"master"}},
        {"the word area", all, "wordListWordArea", rowTap},
        {"check box without its action", bare, "wordListCheckBox", rowTap},
        {"cover without its action", bare, "wordListCover", rowTap},
        {"master tile without its action", bare, "wordListTile_master", rowTap},
        {"a row without a voice does not play", noVoice, "wordListMeaningArea", {"tap"}},
    };
    // A new scene for each case starts with an empty log, so notes from one tap can't count for
    // the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QQuickItem> root(host(wordListRow("row", c.properties)));
        ASSERT_NE(root, nullptr);
        // Looking the target up through shown() also proves that the control is visible even when
        // its action is absent.
        QQuickItem *target = shown(root.get(), QString::fromLatin1(c.target));
        ASSERT_NE(target, nullptr);
        click(target);
        // Waiting for the expected count alone would let a surplus note slip by. For the check box
        // it stops at one entry, "check"; the events processed afterwards give a wrongly added
        // "tap" time to arrive before the exact comparison.
        ASSERT_TRUE(movra::test::runUntil([&] { return logOf(root.get()).size() >= c.expected.size(); }));
        movra::test::processPending();
        EXPECT_EQ(logOf(root.get()), c.expected);
    }
}

// The tiles don't share one rule. Master appears for status 0 without any action, collect appears
// with status 1 and an action, and delete depends on its action alone.
TEST_F(WordListItemViewTest, AbsentActionsHideTheirTiles)
{
    const struct
    {
        const char *name;
        QByteArray properties;
        QStringList tiles;
    } cases[] = {
        {"nothing to show", "masterStatus: -1; collectStatus: -1", {}},
        {"master without action still shows", "masterStatus: 0; collectStatus: 1", {"master"}},
        {"collect needs its action", "masterStatus: -1; collectStatus: 1; collectAction: () => 0", {"collect"}},
        {"delete needs its action", "deleteAction: () => 0", {"delete"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QQuickItem> root(host(wordListRow("row", "expanded: true; " + c.properties)));
        ASSERT_NE(root, nullptr);
        // The area holding the tiles must itself be visible, otherwise an empty tile list would
        // pass for the wrong reason.
        ASSERT_NE(shown(root.get(), QStringLiteral("wordListExpandedArea")), nullptr);
        QStringList tiles;
        // The fixed key order makes the collected list comparable with the expected one, whatever
        // order the tiles have on screen.
        for (const char *key : {"master", "collect", "delete"})
            if (shown(root.get(), QStringLiteral("wordListTile_") + QLatin1String(key)))
                tiles << QString::fromLatin1(key);
        EXPECT_EQ(tiles, c.tiles);
    }
}

// Only covers 1 and 2 hide something, and revealing undoes either of them. Cover 3 stands for a
// value with no part to hide and must behave like 0.
TEST_F(WordListItemViewTest, CoverOneHidesTheMeaningsTwoTheWordOthersNothing)
{
    const struct
    {
        int cover;
        bool revealed;
        bool wordShown;
        bool meaningsShown;
    } cases[] = {
        {0, false, true, true},  {1, false, true, false}, {1, true, true, true},
        {2, false, false, true}, {2, true, true, true},   {3, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "cover " << c.cover << (c.revealed ? " revealed" : ""));
        std::unique_ptr<QQuickItem> root(host(wordListRow(
            "row", "coverIndex: " + QByteArray::number(c.cover) + "; revealed: " + (c.revealed ? "true" : "false"))));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(shown(root.get(), QStringLiteral("wordListWordText")) != nullptr, c.wordShown);
        EXPECT_EQ(shown(root.get(), QStringLiteral("wordListMeanings")) != nullptr, c.meaningsShown);
        // Counts the hidden parts to decide whether a cover is due. Cover 1 unrevealed hides only
        // the meanings, giving 0 + 1 = 1, so a cover must be visible; once revealed the sum is 0
        // and none may be. The check is for presence, not for the number of covers.
        const int covers = (c.wordShown ? 0 : 1) + (c.meaningsShown ? 0 : 1);
        EXPECT_EQ(shown(root.get(), QStringLiteral("wordListCover")) != nullptr, covers > 0);
    }
}

// Rows find out that they are playing by comparing the session's url with their own voice. The
// test writes to the host's playback object directly, so no audio is involved.
TEST_F(WordListItemViewTest, OnlyTheRowWhoseVoicePlaysBlinksItsGroup)
{
    std::unique_ptr<QQuickItem> root(
        host(wordListRow("first", "wordVoice: \"https://cdn.example/a.mp3\"")
             + wordListRow("second", "wordVoice: \"https://cdn.example/b.mp3\"")
             + wordListRow("silent", "")));
    ASSERT_NE(root, nullptr);
    // The row's word is the kit's coloured word, handed the playing group.
    auto wordOf = [&](const char *row) {
        // All rows use the same object names inside, so the row has to be found first and the word
        // searched for below it.
        return find(find(root.get(), QString::fromLatin1(row)), QStringLiteral("wordListWordText"));
    };
    // blinkIndex is the letter group the row hands to its word, with -1 for no group.
    auto blinkOf = [&](const char *row) { return wordOf(row)->property("blinkIndex").toInt(); };
    auto opacityOf = [&](const char *row) { return wordOf(row)->property("blinkOpacity").toReal(); };
    auto *playback = root->property("playback").value<QObject *>();

    // A group of the playing word fades that row's piece, and only there.
    playback->setProperty("url", QStringLiteral("https://cdn.example/a.mp3"));
    // Group 0 of the first row is now playing.
    playback->setProperty("index", 0);
    // The fade runs over time, so the test waits for the opacity to leave 1. The other two rows
    // must still be at exactly 1 at that moment.
    ASSERT_TRUE(movra::test::runUntil([&] { return opacityOf("first") < 1; }));
    EXPECT_EQ(opacityOf("second"), 1);
    EXPECT_EQ(opacityOf("silent"), 1);

    // Expected group for each row. With a.mp3 at index 1 only the first row gets 1; at index -1
    // the whole word plays and no group blinks; c.mp3 belongs to no row, so its index 1 must reach
    // none of them.
    const struct
    {
        const char *url;
        int index;
        int first, second, silent;
    } cases[] = {
        {"", -1, -1, -1, -1},
        {"https://cdn.example/a.mp3", 1, 1, -1, -1},
        {"https://cdn.example/a.mp3", -1, -1, -1, -1},
        {"https://cdn.example/b.mp3", 0, -1, 0, -1},
        {"https://cdn.example/c.mp3", 1, -1, -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.url << " " << c.index);
        playback->setProperty("url", QString::fromLatin1(c.url));
        // The results are read with no event loop run in between, so both property changes have to
        // reach the rows through their bindings at once.
        playback->setProperty("index", c.index);
        EXPECT_EQ(blinkOf("first"), c.first);
        EXPECT_EQ(blinkOf("second"), c.second);
        EXPECT_EQ(blinkOf("silent"), c.silent);
    }

}

// Symbols of the letter groups take precedence over the row's phonetic; the phonetic is used whole
// only when there are no groups.
TEST_F(WordListItemViewTest, TheExpandedRowShowsThePhoneticLineOfItsGroups)
{
    // The line's text carries markup, which is stripped so that only the readable characters are
    // compared. The argument is taken by value because remove() edits the string in place.
    auto plain = [](QString styled) { return styled.remove(QRegularExpression(QStringLiteral("<[^>]*>"))); };
    // Each group's symbol is preceded by a space, so "æp" and "l" give "/ æp l/", while a whole
    // phonetic sits directly between the slashes.
    const struct
    {
        const char *name;
        QByteArray properties;
        QString line;
    } cases[] = {
        {"groups with symbols", "letterSplits: [{wordsLetter: \"ap\", letterSymbol: \"æp\"}, "
                                "{wordsLetter: \"ple\", letterSymbol: \"l\"}]; phonetic: \"ˈæpl\"",
         QStringLiteral("/ æp l/")},
        {"no groups: the whole phonetic", "letterSplits: []; phonetic: \"ˈæpl\"", QStringLiteral("/ˈæpl/")},
        {"nothing to show", "letterSplits: []", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The row is written out here because wordListRow() already sets letterSplits, which these
        // cases need to set themselves.
        std::unique_ptr<QQuickItem> root(host(
            "WordListItem { objectName: \"row\"; width: parent.width; word: \"apple\"; expanded: true; "
            + c.properties + " }"));
        ASSERT_NE(root, nullptr);
        QQuickItem *line = shown(root.get(), QStringLiteral("wordListPhonetic"));
        // The line item is expected to be visible even in the case where its text is empty.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(plain(line->property("text").toString()), c.line);
    }
}

TEST_F(WordListItemViewTest, SelectionBordersAndMinimumHeights)
{
    // The third row takes the work list style and replaces just its minHeight, leaving the other
    // style values as they were.
    std::unique_ptr<QQuickItem> root(host(
        wordListRow("plain", "showRightLine: true") + wordListRow("picked", "selected: true; showRightLine: true")
        + wordListRow("fixed", "expanded: true; style: Object.assign(WordListItemStyles.workList(Sizing.units, "
                               "false, false), {minHeight: 50})")));
    ASSERT_NE(root, nullptr);
    // Both rows ask for the right line. The selected one must drop it, so selection wins over
    // showRightLine.
    EXPECT_NE(shown(find(root.get(), QStringLiteral("plain")), QStringLiteral("wordListRightLine")), nullptr);
    EXPECT_EQ(shown(find(root.get(), QStringLiteral("picked")), QStringLiteral("wordListRightLine")), nullptr);
    QQuickItem *fixed = find(root.get(), QStringLiteral("fixed"));
    // One minHeight from the style has to reach both the row's body and its main part, also when
    // the row is expanded.
    EXPECT_DOUBLE_EQ(fixed->property("bodyMinHeight").toDouble(), 50);
    EXPECT_DOUBLE_EQ(fixed->property("mainMinHeight").toDouble(), 50);
}

// Row heights follow the window size, so a thin line may land between device pixels. The test
// reads the rendered picture because item properties would not show a line that was lost in
// drawing.
TEST_F(WordListItemViewTest, EveryRowDrawsItsBottomLineAtEverySize)
{
    // Several stacked rows are used because each one's bottom edge depends on the heights of those
    // above it, which tries different pixel positions in one picture.
    QByteArray rows;
    for (int i = 0; i < 6; ++i)
        rows += wordListRow("row" + QByteArray::number(i), {});
    std::unique_ptr<QQuickItem> root(host(rows));
    ASSERT_NE(root, nullptr);
    const QColor line = core::AppColors::light().wordListLine;
    for (const auto &size : movra::test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        // The layout must be updated first, since the design size given to the adapter is looked
        // up from the current layout.
        core::syncWindowLayout(size.size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size.size);
        // The root was created with a fixed 390 by 844 and does not follow the window, so it is
        // resized along with the window and its content item.
        window.resize(size.size);
        window.contentItem()->setSize(size.size);
        root->setSize(size.size);
        // A window resize may take effect later than the call, and a picture taken before that
        // would still have the previous size.
        ASSERT_TRUE(movra::test::runUntil([&] { return window.size() == size.size; }));
        movra::test::processPending();
        const QImage picture = window.grabWindow();
        // The picture is in device pixels while item geometry is in logical ones; this ratio
        // converts between them.
        const qreal ratio = picture.devicePixelRatio();
        for (int i = 0; i < 6; ++i) {
            QQuickItem *row = find(root.get(), QStringLiteral("row%1").arg(i));
            ASSERT_NE(row, nullptr);
            // The row's rectangle in scene coordinates, still in logical pixels.
            const QRectF shown = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            // The device pixel rows of the row's last logical pixel.
            const int x = static_cast<int>(std::lround(4 * ratio));
            // One matching pixel row is enough. With a bottom of 100.4 and ratio 2, y runs from
            // floor(198.8) = 198 up to but not including ceil(200.8) = 201, so rows 198 to 200 are
            // tried. The colour must match exactly, and a row ending well below the picture is
            // never found drawn, so all six have to fit.
            bool drawn = false;
            for (int y = static_cast<int>(std::floor((shown.bottom() - 1) * ratio));
                 y < static_cast<int>(std::ceil(shown.bottom() * ratio)) && y < picture.height(); ++y)
                drawn = drawn || picture.pixelColor(x, y).rgb() == line.rgb();
            EXPECT_TRUE(drawn) << "row " << i << " ending at " << shown.bottom();
        }
        movra::test::saveScreenshot(window, (std::string("word_list_rows_") + size.name).c_str());
    }
    // The layout and the size adapter are shared state that outlives this test, so they are put
    // back to the host's usual size for whatever runs next.
    const QSize usual(390, 844);
    core::syncWindowLayout(usual);
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), usual);
}

// The word-study scope: `of` follows another session, `read` keeps the first.
const QByteArray kWordStudyScopeHost = R"(
import QtQuick
import Movra.Features.Wordbook.WordKit
Item {
    id: page
    property QtObject first: QtObject { objectName: "first" }
    property QtObject second: QtObject { objectName: "second" }
    property QtObject current: first
    WordLearningAudioScope.session: current
    Item {
        Item {
            objectName: "step"
            property var followed: WordLearningAudioScope.scopeSession
            property int changes: 0
            property var atStart: null
            onFollowedChanged: changes = changes + 1
            Component.onCompleted: atStart = WordLearningAudioScope.read()
        }
    }
    Item { objectName: "outside" }
}
)";

// The reading item sits two levels below the page, so the session has to be found through its
// ancestors. The binding must follow the page's session, whereas the value read once at completion
// must not.
TEST_F(WordListItemViewTest, WordStudyScopeFollowsOnlyANewSessionAndReadKeepsTheFirst)
{
    QQmlComponent component(&engine);
    component.setData(kWordStudyScopeHost, QUrl());
    std::unique_ptr<QObject> page(component.create());
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    auto *pageItem = qobject_cast<QQuickItem *>(page.get());
    QQuickItem *step = find(pageItem, QStringLiteral("step"));
    auto *first = page->property("first").value<QObject *>();
    auto *second = page->property("second").value<QObject *>();
    ASSERT_EQ(step->property("followed").value<QObject *>(), first);
    // Setting up the binding may already count as a change, so later counts are compared with this
    // starting value and not with zero.
    const int changesAtStart = step->property("changes").toInt();

    // Assigning the session that is already current must not notify the followers.
    page->setProperty("current", QVariant::fromValue<QObject *>(first));
    EXPECT_EQ(step->property("changes").toInt(), changesAtStart);
    // A different session gives exactly one notification. The C++ lookup through of() has to agree
    // with the QML binding afterwards.
    page->setProperty("current", QVariant::fromValue<QObject *>(second));
    EXPECT_EQ(step->property("followed").value<QObject *>(), second);
    EXPECT_EQ(step->property("changes").toInt(), changesAtStart + 1);
    EXPECT_EQ(step->property("atStart").value<QObject *>(), first);
    EXPECT_EQ(WordLearningAudioScope::of(step)->scopeSession(), second);

    // Outside every scope: a programming error.
    QQuickItem outside;
    // This item has no parent, so the search for a scope runs out. Both lookups must throw instead
    // of returning null.
    EXPECT_THROW(WordLearningAudioScope::of(&outside), std::logic_error);
    EXPECT_THROW(WordLearningAudioScope::read(&outside), std::logic_error);
}

// The result has three outcomes: true or false is the tick's state on confirm, and an empty
// optional means the dialog was left without an answer. "Confirm unticked" and "cancel" must
// therefore stay distinct.
TEST_F(WordListItemViewTest, TheMasterDialogAnswersTheTickOnConfirmAndNoneOtherwise)
{
    const struct
    {
        const char *name;
        int tickTaps;
        const char *button; // nullptr: a tap outside
        std::optional<bool> expected;
    } cases[] = {
        {"confirm unticked", 0, "capsuleConfirmConfirm", false},
        {"confirm ticked", 1, "capsuleConfirmConfirm", true},
        {"ticked twice is unticked", 2, "capsuleConfirmConfirm", false},
        {"cancel", 1, "capsuleConfirmCancel", std::nullopt},
        {"outside", 1, nullptr, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The outer value is filled in once the dialog has finished, and the optional inside it is
        // the answer itself. That is why it is read only after done is set.
        Seen<std::optional<bool>> answer;
        see(ConfirmMasterDialog::show(), answer);
        ASSERT_TRUE(movra::test::runUntil([&] { return find("confirmMasterTickRow") != nullptr; }));
        // Each tap flips the tick, so two taps bring it back to unticked.
        for (int i = 0; i < c.tickTaps; ++i)
            click("confirmMasterTickRow");
        if (c.button)
            click(c.button);
        else
            clickAt({5, 5});
        ASSERT_TRUE(movra::test::runUntil([&] { return answer.done; }));
        EXPECT_EQ(*answer.value, c.expected);
        // The dialog must be gone before the next case, or that case's first wait would find the
        // old tick row and tap on it.
        ASSERT_TRUE(movra::test::runUntil([&] { return find("confirmMasterTickRow") == nullptr; }));
    }
}

// Here cancelling and tapping outside mean the same, so a plain bool is enough and both give
// false.
TEST_F(WordListItemViewTest, TheRemoveDialogIsTrueOnlyForItsConfirmButton)
{
    const struct
    {
        const char *name;
        const char *button; // nullptr: a tap outside
        bool expected;
    } cases[] = {
        {"confirm", "confirmPopupConfirm", true},
        {"cancel", "confirmPopupCancel", false},
        {"outside", nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Seen<bool> answer;
        see(RemoveWordConfirmDialog::show(300, 17), answer);
        ASSERT_TRUE(movra::test::runUntil([&] { return find("confirmPopupDialog") != nullptr; }));
        EXPECT_EQ(find("confirmPopupTitle")->property("text").toString(), QStringLiteral("删除单词"));
        EXPECT_EQ(find("confirmPopupMessage")->property("text").toString(), QStringLiteral("确定要删除该单词吗？"));
        if (c.button)
            click(c.button);
        else
            clickAt({5, 5});
        // The answer and the removal of the dialog are awaited separately; without the second wait
        // the next case could pick up this dialog's buttons.
        ASSERT_TRUE(movra::test::runUntil([&] { return answer.done; }));
        EXPECT_EQ(*answer.value, c.expected);
        ASSERT_TRUE(movra::test::runUntil([&] { return find("confirmPopupDialog") == nullptr; }));
    }
}

// The row is given no audio type of its own. The expected "us" comes from the overridden provider,
// although the voice file is named gb.mp3.
TEST_F(WordListItemViewTest, RowsTakeTheAudioTypeFromTheContainerOfTheEnginesViews)
{
    platform::Container container(platform::ContainerOptions{
        .overrides = {wordAudioTypeControllerProvider.overrideWithValue(WordAudioType::us)}});
    // The container is attached before the row is created, so the row can already find it while it
    // is being set up.
    platform::EngineContainer::attach(engine, container);
    QQuickItem *root = host(wordListRow("row", "wordVoice: \"gb.mp3\""));
    ASSERT_NE(root, nullptr);
    QQuickItem *row = shown(root, QStringLiteral("row"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->property("audioType").toString(), "us");
    // The window's content item would keep the row alive past the end of this test, whereas the
    // container is a local. Deleting the row here makes sure it goes first.
    delete root;
}

} // namespace
} // namespace movra::features::wordbook
