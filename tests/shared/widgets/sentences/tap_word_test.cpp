/*
 * Checks that word taps are held back by a time gate and that an accepted tap reaches the lookup
 * handler found through a container. The gate is first driven alone on a fake clock, then through
 * TapWord items clicked in a test window. The fixture installs a container whose handler appends
 * the word to a list, so the tests count lookups instead of opening anything. Lookups arrive
 * asynchronously, so events have to run before that list is read.
 */
#include "sentence_views_fixture.h"

#include "shared/widgets/sentences/tap_word_gate.h"
#include "shared/widgets/sentences/word_tap_handler.h"

#include "platform/async/clock.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"

namespace movra::shared {
namespace {

TEST(TapWordGateTest, IgnoresTapsWithin300MsOfTheLastAcceptedOne)
{
    struct Case
    {
        const char *name;
        std::vector<qint64> tapsAt;
        std::vector<bool> accepted;
    };
    // Times count from the start of the case. In the last one 450 is accepted because it is 450
    // past the tap at 0, and 600 is refused because it is only 150 past 450, though 400 past the
    // ignored tap at 200.
    const std::vector<Case> cases{
        {"299 apart: the second is ignored", {0, 299}, {true, false}},
        {"300 apart: both count", {0, 300}, {true, true}},
        {"an ignored tap does not move the mark", {0, 299, 300}, {true, false, true}},
        {"after an ignored tap the gap counts from the accepted one", {0, 200, 450, 600}, {true, false, true, false}},
    };
    for (const Case &c : cases) {
        platform::FakeClock clock;
        platform::ScopedClock scoped(clock);
        TapWordGate gate;
        qint64 now = 0;
        for (size_t i = 0; i < c.tapsAt.size(); ++i) {
            // The clock moves by steps while the case holds absolute times, so taps at 0, 299 and
            // 300 advance it by 0, 299 and 1.
            clock.advance(platform::Millis(c.tapsAt[i] - now));
            now = c.tapsAt[i];
            EXPECT_EQ(gate.accept(), c.accepted[i]) << c.name << ", tap " << i;
        }
    }
}

class TapWordTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        WidgetWindow::SetUp();
        scope = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordTapHandlerProvider.overrideWithValue(
                WordTapHandler::of([this](QObject *, QString word) -> QCoro::Task<void> {
                    lookups << word;
                    co_return;
                }))}});
        WordTapScope::setContainer(scope.get());
    }
    void TearDown() override
    {
        // The scope holds a raw pointer to a container this fixture owns, so it is cleared before
        // the member is destroyed.
        WordTapScope::setContainer(nullptr);
        WidgetWindow::TearDown();
    }

    QStringList lookups;
    std::unique_ptr<platform::Container> scope;
};

TEST_F(TapWordTest, TwoQuickTapsOpenOneLookupAndALaterTapAnother)
{
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    std::unique_ptr<QQuickItem> word(makeFromText(
        "TapWord { objectName: 'w'; word: 'apple'; width: 80; height: 30 }"));
    click("w");
    clock.advance(platform::Millis(299));
    click("w");
    EXPECT_TRUE(test::runUntil([&] { return lookups.size() == 1; }));
    // This brings the clock to 300 since the first tap. The refused tap at 299 must not have
    // restarted the wait.
    clock.advance(platform::Millis(1));
    click("w");
    EXPECT_TRUE(test::runUntil([&] { return lookups.size() == 2; }));
    EXPECT_EQ(lookups, (QStringList{"apple", "apple"}));
}

TEST_F(TapWordTest, ATapActionReplacesTheLookup)
{
    std::unique_ptr<QQuickItem> word(makeFromText(
        "TapWord { objectName: 'w'; property int taps: 0; word: 'pear'; width: 80; height: 30;"
        " tapAction: function() { taps += 1 } }"));
    click("w");
    test::processPending();
    EXPECT_EQ(word->property("taps").toInt(), 1);
    EXPECT_TRUE(lookups.isEmpty());
}

TEST_F(TapWordTest, ALookupWaitsForBeforeLookupAndSkipsAViewGoneMeanwhile)
{
    // The promise's resolve function is stored in a property, so the test decides when the
    // preparation ends.
    const QByteArray qml = "TapWord { objectName: '%1'; word: '%1'; width: 80; height: 30; x: %2;"
                           " property var release: null;"
                           " beforeLookup: function() { return new Promise(function(resolve) { release = resolve }) } }";
    // The hidden view goes first because the list is shared by both rounds: a "kept" entry would
    // break the checks for an empty list.
    for (const bool hidden : {true, false}) {
        const QString name = hidden ? QStringLiteral("gone") : QStringLiteral("kept");
        std::unique_ptr<QQuickItem> word(
            makeFromText(QString::fromUtf8(qml).arg(name).arg(hidden ? 0 : 100).toUtf8()));
        click(word.get());
        ASSERT_TRUE(test::runUntil([&] { return word->property("release").value<QJSValue>().isCallable(); }));
        test::processPending();
        EXPECT_TRUE(lookups.isEmpty()) << "no lookup before the preparation ends";
        if (hidden)
            word->setVisible(false);
        word->property("release").value<QJSValue>().call();
        if (hidden) {
            // A lookup that must not happen gives no condition to wait for, so events run twice to
            // let a wrong one show up.
            test::processPending();
            test::processPending();
            EXPECT_TRUE(lookups.isEmpty());
        } else {
            EXPECT_TRUE(test::runUntil([&] { return lookups == QStringList{"kept"}; }));
        }
    }
}

TEST_F(TapWordTest, WithoutTheRootOverrideATapDoesNothing)
{
    platform::Container plain;
    WordTapScope::setContainer(&plain);
    std::unique_ptr<QQuickItem> word(makeFromText("TapWord { objectName: 'w'; word: 'fig'; width: 80; height: 30 }"));
    click("w");
    test::processPending();
    EXPECT_TRUE(lookups.isEmpty());
    // The local container dies with this function, so it is detached here. Without a container the
    // current handler can still be called, even with a null view.
    WordTapScope::setContainer(nullptr);
    EXPECT_NO_THROW(test::await(WordTapScope::currentHandler()(nullptr, QStringLiteral("fig"))));
}

} // namespace
} // namespace movra::shared
