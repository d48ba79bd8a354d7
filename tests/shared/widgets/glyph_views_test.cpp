/*
 * Loads the small speech and play widgets from QML text and checks them from outside, by reading
 * and writing their properties by name and looking up child items by object name. The cases cover
 * when a glyph animates, the slow icon's bob over time, the play button's defaults and disabled
 * look, and the record button's sizes, captions, taps and rings. Reduce-motion is one shared
 * setting, so the fixture turns it off again after each test. Animation time is real except in the
 * bob test, which installs a driver that moves only by hand.
 */
#include "shared/widgets/accessibility_hints.h"
#include "tests/shared/widgets/widget_window.h"

#include <QAnimationDriver>
#include <QQmlProperty>

namespace movra::test {
namespace {

// Moves every animation of the thread by the given time, and only then.
class SteppedAnimationDriver : public QAnimationDriver
{
public:
    qint64 elapsed() const override { return now; }
    void step(qint64 ms)
    {
        // The time has to move before advance(), because advance() makes the running animations
        // ask elapsed() for the current time. In the other order each step would show the position
        // of the step before.
        now += ms;
        advance();
    }
    qint64 now = 0;
};

class GlyphViewsTest : public WidgetWindow
{
protected:
    void TearDown() override
    {
        // The hints object is shared by the tests of this process. A failed ASSERT returns from a
        // test before its own reset, so the setting is put back here as well.
        shared::AccessibilityHints::instance().setReduceMotion(false);
        WidgetWindow::TearDown();
    }
    static QVariant read(QObject *object, const char *name) { return QQmlProperty::read(object, QString::fromLatin1(name)); }
    static void write(QObject *object, const char *name, const QVariant &value)
    {
        QQmlProperty::write(object, QString::fromLatin1(name), value);
    }
};

TEST_F(GlyphViewsTest, EachGlyphAnimatesOnlyWhilePlayingAndMotionIsAllowed)
{
    struct Case
    {
        const char *qml;
        const char *picture; // the painted item, or null for the slow icon
    };
    const std::vector<Case> cases = {
        {"PronunciationGlyphView { size: 46 }", "pronunciationGlyphPicture"},
        {"SoundPlayIcon { width: 35; height: 30 }", "soundPlayPicture"},
        {"ChatPlayGlyph { size: 24 }", "chatPlayPicture"},
        {"SlowPlayIcon { width: 35; height: 30 }", nullptr},
    };
    auto &hints = shared::AccessibilityHints::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qml);
        std::unique_ptr<QQuickItem> view(makeFromText(c.qml));
        ASSERT_NE(view, nullptr);
        QQuickItem *picture = c.picture ? find(view.get(), QString::fromLatin1(c.picture)) : nullptr;
        // The lambda reads the properties afresh at each call. A negative progress marks a picture
        // at rest, while 0 already counts as playing. The slow icon has no picture, so for it the
        // animating flag alone decides.
        const auto still = [&] {
            return !read(view.get(), "animating").toBool() && (!picture || read(picture, "progress").toReal() < 0);
        };
        EXPECT_TRUE(still());

        write(view.get(), "isPlaying", true);
        EXPECT_TRUE(read(view.get(), "animating").toBool());
        if (picture) {
            EXPECT_GE(read(picture, "progress").toReal(), 0);
        }

        // isPlaying stays true through both changes of the setting. The glyph therefore has to
        // follow the setting itself, not just look at it when playback starts.
        hints.setReduceMotion(true);
        EXPECT_TRUE(still()) << "reduce-motion stops a playing glyph at once";
        hints.setReduceMotion(false);
        EXPECT_TRUE(read(view.get(), "animating").toBool()) << "and allowing motion again starts it";

        write(view.get(), "isPlaying", false);
        EXPECT_TRUE(still());

        // Here the setting comes before isPlaying, the reverse of the order above, so that a start
        // under reduce-motion is covered too.
        hints.setReduceMotion(true);
        write(view.get(), "isPlaying", true);
        EXPECT_TRUE(still()) << "a glyph that starts playing under reduce-motion stays still";
        // The next case begins by expecting a still glyph and then a moving one, so it needs
        // motion allowed again.
        hints.setReduceMotion(false);
    }
}

TEST_F(GlyphViewsTest, TheSlowIconBobsBySixPercentOfItsHeight)
{
    // The animations step only when the test says.
    SteppedAnimationDriver driver;
    // The driver has to be in place before the view exists: the icon is made with isPlaying true,
    // and its animation should run on the stepped time from the start.
    driver.install();
    std::unique_ptr<QQuickItem> view(makeFromText("SlowPlayIcon { width: 50; height: 100; isPlaying: true }"));
    ASSERT_NE(view, nullptr);
    QQuickItem *glyph = find(view.get(), QStringLiteral("slowPlayGlyph"));
    ASSERT_NE(glyph, nullptr);
    processPending();
    // A quarter of the 900 ms period apart: up, level, down, level.
    const double expected[] = {-6, 0, 6, 0};
    // With a height of 100, six percent is 6 px, and a negative y is above the resting place. Four
    // steps of 225 ms make one full period, read at 225, 450, 675 and 900 ms.
    for (const double y : expected) {
        driver.step(225);
        EXPECT_NEAR(glyph->y(), y, 0.01) << "at " << driver.now << " ms";
    }
    // No step follows the stop, so the icon must return to its resting place at once and not on
    // the next tick of the animation.
    write(view.get(), "isPlaying", false);
    EXPECT_EQ(glyph->y(), 0);
    // Later tests need the default driver back, or their animations would wait for steps that
    // nobody makes.
    driver.uninstall();
}

TEST_F(GlyphViewsTest, ThePlayButtonsDefaultsAndItsDisabledLook)
{
    // The extra taps property counts the tap signals inside the QML text, so the test can read the
    // count like any other property.
    std::unique_ptr<QQuickItem> button(makeFromText(
        "PronunciationPlayButton { property int taps: 0; icon: PronunciationIcons.mineNeutral; onTap: taps++ }"));
    ASSERT_NE(button, nullptr);
    QQuickItem *glyph = find(button.get(), QStringLiteral("pronunciationGlyph"));
    QQuickItem *caption = find(button.get(), QStringLiteral("pronunciationCaption"));
    ASSERT_TRUE(glyph && caption);
    // rpx 75 and rpx 15 at half a pixel each.
    EXPECT_DOUBLE_EQ(read(button.get(), "iconSize").toReal(), 37.5);
    EXPECT_DOUBLE_EQ(read(button.get(), "labelGap").toReal(), 7.5);
    EXPECT_DOUBLE_EQ(glyph->width(), 37.5);
    EXPECT_EQ(read(glyph, "glyph").toString(), QStringLiteral("mine"));
    EXPECT_EQ(read(glyph, "style").toString(), QStringLiteral("neutral"));
    EXPECT_EQ(read(caption, "text").toString(), QStringLiteral("我的发音"));
    EXPECT_EQ(read(caption, "color").value<QColor>(), QColor(0x66, 0x66, 0x66));
    // The dimming sits on the glyph's parent item, while the caption shows the disabled state by a
    // lighter grey of its own.
    EXPECT_DOUBLE_EQ(glyph->parentItem()->opacity(), 1);

    click(button.get());
    EXPECT_EQ(read(button.get(), "taps").toInt(), 1);

    button->setEnabled(false);
    processPending();
    EXPECT_DOUBLE_EQ(glyph->parentItem()->opacity(), 0.4);
    EXPECT_EQ(read(caption, "color").value<QColor>(), QColor(0x99, 0x99, 0x99));
    // The count must stay at 1 from the earlier click, which proved that the same click does reach
    // the enabled button.
    click(button.get());
    EXPECT_EQ(read(button.get(), "taps").toInt(), 1) << "a disabled button takes no taps";
}

TEST_F(GlyphViewsTest, TheChatGlyphIsFortyFiveFortyEighthsAsHighAsItIsWide)
{
    std::unique_ptr<QQuickItem> glyph(makeFromText("ChatPlayGlyph { size: 48 }"));
    ASSERT_NE(glyph, nullptr);
    EXPECT_DOUBLE_EQ(glyph->width(), 48);
    // A width of 48 gives 48 * 45 / 48 = 45. The tolerance leaves room for floating-point rounding
    // in that product.
    EXPECT_NEAR(glyph->height(), 45, 1e-9);
}

TEST_F(GlyphViewsTest, RecordButtonSidesKeepOneFootprintInEveryState)
{
    struct Case
    {
        const char *name;
        const char *properties;
        double stopIcon, indicator, footprint;
    };
    // In each row the footprint is the largest of the icon, the stop icon and the biggest ring.
    // Where rings are given without a stop icon size, the expected stop icon is 0.6 of the biggest
    // ring: 150 gives 90 and 50 gives 30. Without rings it falls back to the icon size, 100.
    const std::vector<Case> cases = {
        {"three rings", "iconSize: 100; rings: [{ size: 150, opacity: 0.15 }, { size: 110, opacity: 0.5 }, { size: 70, opacity: 1 }]",
         90, 150, 150},
        {"no rings", "iconSize: 100; rings: []", 100, 100, 100},
        {"no rings, explicit stop icon", "iconSize: 60; stopIconSize: 80; rings: []", 80, 80, 80},
        {"explicit stop icon larger than the rings",
         "iconSize: 50; stopIconSize: 120; rings: [{ size: 100, opacity: 0.5 }]", 120, 120, 120},
        {"small rings", "iconSize: 50; rings: [{ size: 50, opacity: 0.2 }, { size: 45, opacity: 0.5 }]", 30, 50, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QQuickItem> button(
            makeFromText(QByteArray("RecordButton { ") + c.properties + " }"));
        ASSERT_NE(button, nullptr);
        EXPECT_DOUBLE_EQ(read(button.get(), "recordingIconSide").toReal(), c.stopIcon);
        EXPECT_DOUBLE_EQ(read(button.get(), "recordingIndicatorSide").toReal(), c.indicator);
        QQuickItem *area = find(button.get(), QStringLiteral("recordIconArea"));
        QQuickItem *caption = find(button.get(), QStringLiteral("recordCaption"));
        ASSERT_TRUE(area && caption);
        // The area must keep its size through the states, or the layout around the button would
        // jump when a recording starts or ends.
        for (const char *state : {"idle", "preparing", "recording", "identifying"}) {
            SCOPED_TRACE(state);
            write(button.get(), "recordState", QString::fromLatin1(state));
            processPending();
            EXPECT_DOUBLE_EQ(area->width(), c.footprint);
            EXPECT_DOUBLE_EQ(area->height(), c.footprint);
        }
        // The loop ends in the identifying state, so the button goes back to recording before its
        // stop icon is looked up.
        write(button.get(), "recordState", QStringLiteral("recording"));
        processPending();
        QQuickItem *stop = find(button.get(), QStringLiteral("recordStopIcon"));
        ASSERT_NE(stop, nullptr);
        EXPECT_DOUBLE_EQ(stop->width(), c.stopIcon);
    }
}

TEST_F(GlyphViewsTest, RecordButtonCaptionsTapsAndBreathingRings)
{
    std::unique_ptr<QQuickItem> button(makeFromText(
        "RecordButton { property int taps: 0; iconSize: 50; identifyingLabel: \"点击录音\"; breathingScale: -0.1;"
        " rings: [{ size: 75, opacity: 0.2 }, { size: 55, color: \"red\" }]; onTap: taps++ }"));
    ASSERT_NE(button, nullptr);
    struct Case
    {
        const char *state;
        const char *caption;
        // The count runs on over the rows, since they share one button: idle and recording each
        // add a tap, preparing and identifying add none.
        int tapsAfter;
    };
    const std::vector<Case> cases = {
        {"idle", "点击录音", 1},
        {"preparing", "准备中", 1},
        {"recording", "点击停止", 2},
        {"identifying", "点击录音", 2},
    };
    QQuickItem *caption = find(button.get(), QStringLiteral("recordCaption"));
    ASSERT_NE(caption, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        write(button.get(), "recordState", QString::fromLatin1(c.state));
        processPending();
        EXPECT_EQ(read(caption, "text").toString(), QString::fromUtf8(c.caption));
        click(button.get());
        EXPECT_EQ(read(button.get(), "taps").toInt(), c.tapsAfter);
    }
    write(button.get(), "recordState", QStringLiteral("recording"));
    processPending();
    std::vector<QQuickItem *> rings;
    // Both rings carry the same object name, so the tree is walked to gather them all. Children
    // are visited in order, which puts the 75 px ring at index 0 and the red 55 px ring at index
    // 1.
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("breathingRing"))
            rings.push_back(item);
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(button.get());
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(read(rings[1], "color").value<QColor>(), QColor(Qt::red));
    // The ring's opacity is expected in the alpha of its colour, not in the opacity of the item.
    QColor faint = read(rings[0], "color").value<QColor>();
    EXPECT_NEAR(faint.alphaF(), 0.2, 0.01);
    // A negative scale shrinks the rings: never above their size.
    for (QQuickItem *ring : rings) {
        // The scale of -0.1 allows a range from 1 down to 0.9. The rings may be at any point of
        // their breathing here, so the test checks the bounds and not one value.
        EXPECT_LE(ring->scale(), 1.0);
        EXPECT_GE(ring->scale(), 0.9 - 1e-9);
    }
    write(button.get(), "recordState", QStringLiteral("idle"));
    processPending();
    EXPECT_EQ(find(button.get(), QStringLiteral("recordStopIcon")), nullptr) << "the indicator goes with the state";
}

} // namespace
} // namespace movra::test
