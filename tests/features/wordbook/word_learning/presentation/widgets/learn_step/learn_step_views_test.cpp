/*
 * Builds the learn step's QML views and checks what a learner would see and touch: which clicks
 * count, whether pagers hold their page while widths change, and whether cards and buttons stand
 * where they should. A test makes a view from QML text, finds its items by objectName, changes
 * properties or clicks, and lets the event loop run where layout has to settle before it measures.
 * The window layout and the ScreenSizeAdapter are shared by the whole process, so the tests that
 * change them set 390 by 844 again at their end.
 */
#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"

#include "tests/features/wordbook/word_learning/presentation/qml_type_error_log.h"
#include "tests/features/wordbook/word_learning/presentation/shown_page.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

#include "features/wordbook/word_learning/presentation/widgets/learn_step/word_learning_learn_step_model.h"

#include <QQmlContext>

#include <cmath>

namespace movra::features::wordbook {
namespace {

// Adds the word-learning QML types and the module import to the shared window fixture, so that a
// test's text can begin with the view itself.
class LearnStepViewsTest : public movra::test::WidgetWindow
{
protected:
    void SetUp() override
    {
        // The types are registered before the base sets up its window, so they are known to the
        // engine before a test builds its first view.
        registerWordLearningQml(engine);
        WidgetWindow::SetUp();
    }

    // The returned item may be destroyed early: several tests delete it themselves or hand it to a
    // unique_ptr, since its teardown is part of the test or has to come before the next pass.
    QQuickItem *makeView(const QByteArray &qml)
    {
        return makeFromText("import Movra.Features.Wordbook.WordLearning\n" + qml);
    }
};

// The view just reports a tap, and the test plays the owner by flipping isSentenceMode itself. The
// count goes 0, 1, 1, 2: a tap on the current tab adds nothing, before and after the flip.
TEST_F(LearnStepViewsTest, OnlyTheTabThatIsNotCurrentReacts)
{
    QQuickItem *selector = makeView(R"(
        WordLearningModeSelector {
            property int toggles: 0
            width: 300; height: 60
            isSentenceMode: true
            onToggled: toggles += 1
        })");
    ASSERT_NE(selector, nullptr);
    click(find(selector, QStringLiteral("sentenceTab")));
    EXPECT_EQ(selector->property("toggles").toInt(), 0);
    click(find(selector, QStringLiteral("sceneTab")));
    EXPECT_EQ(selector->property("toggles").toInt(), 1);
    // The scene is current now: its own tab is quiet, the other opens sentences.
    selector->setProperty("isSentenceMode", false);
    click(find(selector, QStringLiteral("sceneTab")));
    EXPECT_EQ(selector->property("toggles").toInt(), 1);
    click(find(selector, QStringLiteral("sentenceTab")));
    EXPECT_EQ(selector->property("toggles").toInt(), 2);
}

// Runs once per mode, because page 0 alone would hide a mistake: its offset is 0 at any width,
// while the scene page's offset must grow and shrink with the pager.
TEST_F(LearnStepViewsTest, TheModePagerKeepsItsPageWhenTheWindowIsResized)
{
    for (const bool sentenceMode : {true, false}) {
        // Declared before the pager, so that the pager, which binds to it, is destroyed first at
        // the end of each pass.
        WordLearningLearnStepModel model;
        model.setSentenceMode(sentenceMode);
        // Set before the view is made, because the text's `model: stepModel` looks the name up as
        // the view is created.
        engine.rootContext()->setContextProperty(QStringLiteral("stepModel"), &model);
        std::unique_ptr<QQuickItem> modes(makeView("LearnStepModePager { model: stepModel; width: 0 }"));
        ASSERT_NE(modes, nullptr);
        QQuickItem *pager = find(modes.get(), QStringLiteral("modePager"));
        ASSERT_NE(pager, nullptr);
        const int page = sentenceMode ? 0 : 1;
        // Made before the layout gives it a width, as on a page that opens
        // while the window is resized: the layout passes through a negative
        // width first.
        modes->setWidth(-21.6);
        // Lets the pager react to the negative width now. Without this turn the first real width
        // could replace it before the layout had seen it.
        QCoreApplication::processEvents();
        for (const qreal width : {338.4, 1280.0, 400.0, 800.0}) {
            modes->setWidth(width);
            // The pages' origin moves when they are resized.
            const auto shown = [&] {
                // The distance from the start of the first page, which stays right when the origin
                // moves. For the scene page it should be 400 in a pager 400 wide and 800 in one
                // 800 wide.
                return pager->property("contentX").toReal() - pager->property("originX").toReal();
            };
            // Polled, because the pager may settle some turns after the resize. Half a pixel is
            // allowed since widths such as 338.4 are not whole.
            EXPECT_TRUE(movra::test::runUntil([&] { return std::abs(shown() - page * pager->width()) < 0.5; }))
                << (sentenceMode ? "sentences" : "scene") << " at width " << width << ": " << shown();
            // The model must agree with the screen: a resize that it took for a swipe would change
            // its page.
            EXPECT_EQ(model.property("modePage").toInt(), page);
        }
    }
}

// The current pill is not quiet here, unlike the mode tabs: tapping it again asks for a replay.
// Nothing writes studyMode back, so phonics stays current for both of its clicks and the record
// reads 2, 2, 1.
TEST_F(LearnStepViewsTest, TheStudyTypeToggleCallsAlsoForTheCurrentMode)
{
    // `concat` builds a new array that is assigned to the property, so the C++ side reads the
    // complete list of calls in order.
    QQuickItem *toggle = makeView(R"(
        WordLearningStudyTypeToggle {
            property var chosen: []
            width: 390
            syllableAvailable: true; phonicsAvailable: true; studyMode: 2
            onSelected: (mode) => chosen = chosen.concat([mode])
        })");
    ASSERT_NE(toggle, nullptr);
    QQuickItem *phonics = find(toggle, QStringLiteral("studyType2"));
    // The pill has no width until the toggle is laid out, and a click needs a real area to land
    // on.
    ASSERT_TRUE(movra::test::runUntil([&] { return phonics->width() > 0; }));
    click(phonics);
    click(phonics);
    click(find(toggle, QStringLiteral("studyType1")));
    EXPECT_EQ(toggle->property("chosen").toList(), (QVariantList{2, 2, 1}));

    // Only phonics: one pill, centred.
    toggle->setProperty("syllableAvailable", false);
    EXPECT_FALSE(find(toggle, QStringLiteral("studyType1"))->isVisible());
    // The pill's middle in the toggle's own coordinates: 195 is expected in a toggle 390 wide. It
    // is worked out anew at each poll, because the remaining pill moves only when the row is laid
    // out again.
    const auto centreX = [&] {
        QQuickItem *only = find(toggle, QStringLiteral("studyType2"));
        return only->mapToItem(toggle, QPointF(only->width() / 2, 0)).x();
    };
    EXPECT_TRUE(movra::test::runUntil([&] { return std::abs(centreX() - toggle->width() / 2) < 1.0; }))
        << centreX();
    // Neither: an empty box.
    toggle->setProperty("phonicsAvailable", false);
    // Read without waiting, so the height has to follow the property at once.
    EXPECT_EQ(toggle->height(), 0);
}

// Another word moves the pager back to its first page on a later turn; a
// pager torn down before then trips over nothing.
TEST_F(LearnStepViewsTest, ASentencePagerGoneBeforeItsDelayedMoveRaisesNoTypeError)
{
    // Listens before the pager exists, so errors raised while it is built are caught too.
    movra::test::QmlTypeErrorLog typeErrors(engine);
    QQuickItem *pager = makeView(R"(
        WordLearningSentencePager {
            width: 390; height: 600
            sentences: [{ text: "I like cats.", textCh: "我喜欢猫。" }, { text: "A cat.", textCh: "一只猫。" }]
            learnedWord: "cat"; wordId: 1
        })");
    ASSERT_NE(pager, nullptr);
    // Lets the work of the first load finish, so that what is still waiting below comes from the
    // change of word.
    movra::test::processPending();
    // The order is the point of the test: the new id asks for the delayed move, the pager is
    // deleted before the event loop turns, and the next processPending() gives that move its
    // chance to run.
    pager->setProperty("wordId", 2);
    delete pager;
    movra::test::processPending();
    EXPECT_EQ(typeErrors.text(), "");
}

// The pager starts at width 0 and is then driven through negative, wide and narrow widths. Its
// first page must stay in view, so the expected offset is 0 at each of the real widths.
TEST_F(LearnStepViewsTest, TheSentencePagerKeepsItsPageWhenItIsResized)
{
    std::unique_ptr<QQuickItem> pager(makeView(R"(
        WordLearningSentencePager {
            width: 0; height: 300
            sentences: [{ text: "Can I have an orange?", textCh: "我能要一个橙子吗？" },
                        { text: "Sure.", textCh: "当然。" }]
            learnedWord: "orange"; wordId: 5044
        })"));
    ASSERT_NE(pager, nullptr);
    QQuickItem *pages = find(pager.get(), QStringLiteral("sentencePages"));
    ASSERT_NE(pages, nullptr);
    // The widths a tablet-landscape card passes through while it is laid
    // out: negative ones first.
    for (const qreal width : {-16.0, -13.08, -88.35, -42.27}) {
        pager->setWidth(width);
        // One turn per width, so that each negative value reaches the layout and is not skipped
        // for the last one.
        QCoreApplication::processEvents();
    }
    for (const qreal width : {1237.7, 1212.1, 444.1, 395.5, 800.0}) {
        pager->setWidth(width);
        const auto shown = [&] {
            return pages->property("contentX").toReal() - pages->property("originX").toReal();
        };
        EXPECT_TRUE(movra::test::runUntil([&] { return std::abs(shown()) < 0.5; }))
            << "at width " << width << ": " << shown();
        // Checked apart from the offset: the view could stand in the right place while the pager
        // reports another page.
        EXPECT_EQ(pager->property("pageIndex").toInt(), 0) << "at width " << width;
    }
}

// The header starts without a word and must hide the button. Once a word is set, the button's
// bottom edge has to lie in the lowest quarter of the header or below it, with its right edge
// inside.
TEST_F(LearnStepViewsTest, TheAiButtonHangsBelowTheHeaderOnlyWithAWord)
{
    QQuickItem *header = makeView(R"(
        WordLearningStudyHeader {
            width: 390
            Rectangle { width: 390; height: 200 }
        })");
    ASSERT_NE(header, nullptr);
    QQuickItem *button = find(header, QStringLiteral("aiStudyButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    header->setProperty("word", QStringLiteral("banana"));
    EXPECT_TRUE(button->isVisible());
    EXPECT_GT(button->y() + button->height(), header->height() - header->height() / 4)
        << "its top is 100 rpx above the bottom: it hangs below that point";
    EXPECT_LT(button->x() + button->width(), header->width());
}

using test::shownPage;

// The learn step can build its pagers before the card is laid out: their
// pages start narrower than nothing (the card's margins), then widen.
TEST_F(LearnStepViewsTest, PagersMadeBeforeTheyHaveAWidthShowTheirPage)
{
    // A row gives the view's text, the objectName of the list inside it and the page that list
    // must show. Both pages of the mode pager are covered, since the second one needs a real
    // offset.
    const struct
    {
        const char *name;
        const char *view;
        const char *list;
        int page;
        // Rows that leave this out use the portrait phone size; the last one asks for tablet
        // landscape.
        QSize window = {390, 844};
    } cases[] = {
        {"the mode pager in sentence mode", "LearnStepModePager { model: stepModel; word: parent.word }", "modePager", 0},
        {"the mode pager in scene mode",
         "LearnStepModePager { model: stepModel; word: parent.word; Component.onCompleted: stepModel.isSentenceMode = false }",
         "modePager", 1},
        {"the sentence pager", "WordLearningSentencePager { width: parent.width; height: 300; sentences: parent.word.bookWordsSentencesDataList }",
         "sentencePages", 0},
        {"the sentence pager in tablet landscape",
         "LearnStepSentenceCard { word: parent.word }", "sentencePages", 0, {1280, 720}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Done before the view is built, and in this order: the design size on the next line is
        // derived from the layout that this call has just set.
        core::syncWindowLayout(c.window);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), c.window);
        // The tested view is spliced in as a child of this item, so `parent.word` and
        // `parent.width` resolve to it. Its width of -21.6 plays the card that is narrower than
        // its margins before layout.
        QQuickItem *root = makeView(QByteArray(R"(
            Item {
                readonly property var word: ({ wordName: "banana", autoId: 1, wordVideoCover: "",
                    bookWordsSentencesDataList: [{ text: "Do you like bananas?" }, { text: "Yes, I do." }] })
                width: -21.6; height: 400
                WordLearningLearnStepModel {
                    id: stepModel
                    isSentenceMode: true
                    sentencesTypeShow: 3
                    showVideo: true
                }
                )") + c.view + "\n}");
        ASSERT_NE(root, nullptr);
        QQuickItem *list = find(root, QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        // The pager has to settle at the negative width first; widening it straight away would
        // skip the state under test.
        movra::test::processPending();
        // Wider and then narrower again, so the page must hold in both directions and not just on
        // the first real width.
        for (const qreal width : {400.0, 760.0, 400.0}) {
            SCOPED_TRACE(width);
            root->setWidth(width);
            EXPECT_TRUE(movra::test::runUntil([&] { return shownPage(list) == c.page; }, 2000))
                << "shows page " << shownPage(list);
        }
        // Removed before the next case switches the window layout, so an old view does not react
        // to a layout it was not built for.
        delete root;
    }
    // Puts the shared layout back for the tests that follow, since it outlives this fixture.
    core::syncWindowLayout({390, 844});
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), {390, 844});
}
// The row ends in a different button depending on followRead, so it is measured from the left edge
// of the first button to the right edge of the last. In a pager 380 wide the middle of that span
// must be at 190, give or take 1.
TEST_F(LearnStepViewsTest, TheSentencePagesAudioRowStandsCentred)
{
    for (const bool followRead : {true, false}) {
        SCOPED_TRACE(followRead);
        QQuickItem *pager = makeView(QByteArray(R"(
            WordLearningSentencePager {
                width: 380; height: 170
                learnedWord: "banana"
                sentences: [{ text: "Do you like bananas?", textCh: "你喜欢香蕉吗？" }]
                followRead: )") + (followRead ? "true" : "false") + "\n}");
        ASSERT_NE(pager, nullptr);
        QQuickItem *normal = find(pager, QStringLiteral("normalPlay"));
        // The second button looked up is the one that closes the row in this mode.
        QQuickItem *last = find(pager, followRead ? QStringLiteral("followRead") : QStringLiteral("slowPlay"));
        ASSERT_TRUE(normal && last);
        // Before layout the buttons have no width and both edges would be meaningless.
        ASSERT_TRUE(movra::test::runUntil([&] { return normal->width() > 0; }));
        movra::test::processPending();
        const qreal left = normal->mapToItem(pager, QPointF(0, 0)).x();
        const qreal right = last->mapToItem(pager, QPointF(last->width(), 0)).x();
        EXPECT_NEAR((left + right) / 2, pager->width() / 2, 1) << left << " .. " << right;
        delete pager;
    }
}

// Whether `item` is drawn whole inside `frame` (both in scene coordinates),
// with a size of its own.
bool learnStepDrawnInside(QQuickItem *item, QQuickItem *frame)
{
    // An absent, hidden or empty item counts as not drawn. Without this, a rectangle of no size
    // could pass as lying inside the frame.
    if (!item || !frame || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    // Both rectangles are taken to the scene, so the item and the frame need not share a parent.
    const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF bounds = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
    // Half a pixel of slack on each side absorbs rounding: in a frame that ends at 390, an item
    // ending at 390.4 passes and one at 390.6 does not.
    return bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown);
}

// Walks the visual tree depth first, the item itself included, and appends each match. The list is
// not cleared here, so a caller that searches again must empty it first.
void learnStepAllItems(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name)
        found << item;
    for (QQuickItem *child : item->childItems())
        learnStepAllItems(child, name, found);
}

// A word searched from the home: its sentence comes word by word (textList),
// one word coloured and underlined, without phonetics; without and with a
// scene cover above the card.
TEST_F(LearnStepViewsTest, TheExampleCardShowsTheEnglishAndTheChineseLineWholeAtEverySize)
{
    // Combined with the three window sizes below, this gives six passes. The shot suffix keeps the
    // pictures with a cover from overwriting those without, as in
    // learn_step_sentence_card_400x800_cover.
    const struct
    {
        const char *cover;
        // 2 sentences only, 4 the scene and the sentences.
        const char *showType;
        const char *shot;
    } covers[] = {{"", "2", ""}, {"https://img.example/apple-scene.png", "4", "_cover"}};
    const struct
    {
        QSize window;
        const char *shot;
    } sizes[] = {{{400, 800}, "learn_step_sentence_card_400x800"},
                 {{800, 1280}, "learn_step_sentence_card_800x1280"},
                 {{1280, 720}, "learn_step_sentence_card_1280x720"}};
    for (const auto &cover : covers)
    for (const auto &at : sizes) {
        const QByteArray shot = QByteArray(at.shot) + cover.shot;
        SCOPED_TRACE(shot.constData());
        // Layout and adapter come before the view, so that it is built for this size and not
        // resized into it from the previous one.
        core::syncWindowLayout(at.window);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), at.window);
        window.resize(at.window);
        // Set by hand as well, because this item is the frame the card is measured against and it
        // should not wait for the window's resize event.
        window.contentItem()->setSize(at.window);
        std::unique_ptr<QQuickItem> step(makeView(R"(
            WordLearningLearnStep {
                sentencesTypeShow: )" + QByteArray(cover.showType) + R"(
                isSentenceMode: true
                word: ({ wordName: "apple", autoId: 42, wordVoiceUs: "", wordVideoCover: ")" + QByteArray(cover.cover) + R"(",
                         wordBookTranslateList: ["n. 苹果"],
                         bookWordsSentencesDataList: [{
                             text: "I like apples.", textCh: "我喜欢苹果。", textVoiceEn: "",
                             textList: [{ words: "I", wordsColor: "#333333", underLine: 0, phoneList: null },
                                        { words: "like", wordsColor: "#333333", underLine: 0, phoneList: null },
                                        { words: "apples.", wordsColor: "#F9843A", underLine: 1, phoneList: null }] }] })
            })"));
        ASSERT_NE(step, nullptr);
        // The QML text gives the step no size, so it is stretched over the window here.
        step->setSize(at.window);
        QQuickItem *pager = find(step.get(), QStringLiteral("sentencePager"));
        ASSERT_NE(pager, nullptr);
        QQuickItem *pages = find(pager, QStringLiteral("sentencePages"));
        ASSERT_NE(pages, nullptr);
        // The card stands whole in the window, and both lines whole in it.
        QQuickItem *card = pager->parentItem()->parentItem();
        QList<QQuickItem *> words;
        QQuickItem *translation = nullptr;
        // Searches afresh at each poll, because the word items can appear between polls, and
        // clears the list so that earlier finds do not pile up. It fills `words` and `translation`
        // by reference for the checks below.
        const auto laidOut = [&] {
            words.clear();
            learnStepAllItems(pages, QStringLiteral("sentenceWord"), words);
            translation = find(pages, QStringLiteral("sentenceTranslation"));
            return words.size() == 3 && translation && translation->width() > 0;
        };
        ASSERT_TRUE(movra::test::runUntil(laidOut));
        movra::test::processPending();
        EXPECT_TRUE(learnStepDrawnInside(card, window.contentItem())) << "the card is cut off";
        QStringList texts;
        for (QQuickItem *word : words) {
            QQuickItem *text = find(word, QStringLiteral("sentenceWordText"));
            ASSERT_NE(text, nullptr);
            texts << text->property("text").toString();
            // Measured against the visible page area and not the card, because text that runs out
            // of the pages is cut even when the card itself fits.
            EXPECT_TRUE(learnStepDrawnInside(text, pages)) << "a word is not shown whole";
        }
        // Also proves the order, and that the full stop stays part of its word.
        EXPECT_EQ(texts, (QStringList{"I", "like", "apples."}));
        EXPECT_TRUE(learnStepDrawnInside(translation, pages)) << "the translation is not shown whole";
        EXPECT_EQ(translation->property("text").toString(), QStringLiteral("我喜欢苹果。"));
        // One line: the three words side by side, once the line is laid out
        // (the positioner places them when it is next polished).
        if (words.size() == 3) {
            // Same height within a pixel, and the first word left of the third. A sentence that
            // wrapped would put the third word on a lower line.
            const auto oneLine = [&] {
                return std::abs(words[0]->mapToScene({}).y() - words[2]->mapToScene({}).y()) < 1.0
                       && words[0]->mapToScene({}).x() < words[2]->mapToScene({}).x();
            };
            // The result is not used: the two expectations below repeat the condition, so a
            // timeout tells which half failed and with what values.
            movra::test::runUntil(oneLine);
            EXPECT_LT(std::abs(words[0]->mapToScene({}).y() - words[2]->mapToScene({}).y()), 1.0);
            EXPECT_LT(words[0]->mapToScene({}).x(), words[2]->mapToScene({}).x());
        }
        movra::test::saveScreenshot(window, shot.constData());
    }
    // This test also resized the real window, so the window and its content item are put back
    // together with the layout.
    core::syncWindowLayout({390, 844});
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), {390, 844});
    window.resize({390, 844});
    window.contentItem()->setSize({390, 844});
}

// Tablet landscape: the scene on the media card (here a stand-in view 400
// high that can shrink to its `maxHeight`) gets the room the sentence card
// leaves, so that the card stands whole in a card too short for both.
TEST_F(LearnStepViewsTest, TheLandscapeMediaCardGivesTheSceneTheRoomTheSentenceCardLeaves)
{
    // Hides the fixture's window of the same name, which keeps its size here. Just the layout and
    // the adapter go to tablet landscape, and the view gets its own size in the QML text.
    const QSize window{1280, 720};
    core::syncWindowLayout(window);
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), window);
    // At 480 the scene's 400 and the card do not fit together, so the scene must shrink; at 900
    // there is room for both.
    for (const qreal height : {480.0, 900.0}) {
        SCOPED_TRACE(height);
        std::unique_ptr<QQuickItem> layout(makeView(QByteArray(R"(
            WordLearningLearnLandscapeLayout {
                width: 1280; height: )") + QByteArray::number(height) + R"(
                media: [scene, sentences]
                Component {
                    id: scene
                    Item {
                        objectName: "shrinkingScene"
                        property real maxHeight: Infinity
                        width: parent ? parent.width : 0
                        implicitHeight: Math.min(400, maxHeight)
                    }
                }
                Component {
                    id: sentences
                    LearnStepSentenceCard {
                        word: ({ wordName: "apple", autoId: 42,
                                 bookWordsSentencesDataList: [{ text: "I like apples.", textCh: "我喜欢苹果。" }] })
                    }
                }
            })"));
        ASSERT_NE(layout, nullptr);
        QQuickItem *media = find(layout.get(), QStringLiteral("landscapeMediaCard"));
        QQuickItem *scene = find(layout.get(), QStringLiteral("shrinkingScene"));
        QQuickItem *pager = find(layout.get(), QStringLiteral("sentencePager"));
        ASSERT_TRUE(media && scene && pager);
        // Two parents up from the pager, as in the test above.
        QQuickItem *card = pager->parentItem()->parentItem();
        // Laid out again once the scene has its room: the card under it.
        ASSERT_TRUE(movra::test::runUntil(
            [&] { return card->mapToItem(scene, QPointF(0, 0)).y() >= scene->height(); }, 2000));
        movra::test::processPending();
        const qreal cardBottom = card->mapToItem(media, QPointF(0, card->height())).y();
        if (height < 500) {
            // Both are needed: the scene gave up some height, and what it gave up was enough for
            // the card.
            EXPECT_LT(scene->height(), 400.0);
            EXPECT_TRUE(learnStepDrawnInside(card, media)) << "the card ends at " << cardBottom;
        } else {
            EXPECT_DOUBLE_EQ(scene->height(), 400.0) << "a scene that fits keeps its height";
        }
        // Checked at both heights, because the card's box could fit while the buttons at its foot
        // run out of it.
        EXPECT_TRUE(learnStepDrawnInside(find(pager, QStringLiteral("normalPlay")), media)) << "the audio row is cut off";
    }
    // Restores the shared layout; the window itself was not touched.
    core::syncWindowLayout({390, 844});
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), {390, 844});
}

} // namespace
} // namespace movra::features::wordbook
