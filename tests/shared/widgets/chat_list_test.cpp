/*
 * Checks how a chat list is scrolled to its end, which messages it follows, and how the chat views
 * are sized, drawn and operated. The scrolling tests run the coroutine against a scripted target
 * on a fake clock, so waiting takes no real time and the rounds can be compared exactly. The view
 * tests build QML from text in a test window and read the result through property and object
 * names. The bottom bar's fixture also puts the app storage on a temporary directory before the
 * view is built.
 */
#include "shared/widgets/ai_chat_storage.h"
#include "shared/widgets/chat_list_scroller.h"
#include "tests/shared/widgets/widget_window.h"

#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"

#include <QQmlProperty>
#include <QTemporaryDir>

namespace movra::shared {
namespace {

using namespace std::chrono_literals;

// A scroll view whose extent follows a script, one value per reading.
class ScriptedChatScrollTarget final : public ChatScrollTarget
{
public:
    bool attached = true;
    // Values handed out in order; once they run out the last one repeats, and an empty script
    // reads 0.
    std::vector<qreal> extents;
    size_t readings = 0;
    std::vector<qreal> animatedTo;
    std::vector<platform::Millis> durations;

    bool isAttached() const override { return attached; }
    qreal maxScrollExtent() const override
    {
        // The count goes up before the lookup, so the first reading takes index 0, and with two
        // extents a fifth takes min(5, 2) - 1 = 1. The overridden method is const, hence the cast;
        // the targets themselves are created non-const, which makes the write legal.
        const_cast<ScriptedChatScrollTarget *>(this)->readings++;
        return extents.empty() ? 0 : extents[std::min(readings, extents.size()) - 1];
    }
    // Records the call and completes without waiting, so animating adds no round to the count.
    QCoro::Task<void> animateTo(qreal extent, platform::Millis duration) override
    {
        animatedTo.push_back(extent);
        durations.push_back(duration);
        co_return;
    }
};

class ChatScrollToBottomTest : public ::testing::Test
{
protected:
    // Runs the routine to its end on the fake clock; answers the rounds waited.
    int runRoutine(const std::shared_ptr<ScriptedChatScrollTarget> &target, std::function<bool()> mounted)
    {
        bool done = false;
        // Sets the flag once the task has ended. The lambda captures nothing: a coroutine's
        // captures live in the closure, which may be gone when it resumes, whereas its parameters
        // are kept in the coroutine frame.
        auto watch = [](QCoro::Task<void> task, bool &flag) -> QCoro::Task<void> {
            co_await std::move(task);
            flag = true;
        };
        watch(scrollChatToBottom(target, std::move(mounted)), done);
        int rounds = 0;
        // Each pass moves the clock by one 50 ms wait. The limit of 100 lies well above the 20
        // rounds of the longest case and turns a routine that does not end into a failure rather
        // than a hang.
        while (!done && rounds < 100) {
            clock.advance(50ms);
            ++rounds;
        }
        EXPECT_TRUE(done);
        return rounds;
    }

    // The guard refers to the clock, so the clock is declared first: it is built before the guard
    // and destroyed after it.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
};

TEST_F(ChatScrollToBottomTest, WaitsForTheExtentToSettleThenAnimates)
{
    struct Case
    {
        const char *name;
        std::vector<qreal> extents;
        int rounds;
        qreal target;
    };
    // In the second case the extent moves by 300, 300 and 0.4, so the fourth round is the first
    // with a step under 0.5.
    const std::vector<Case> cases = {
        {"settled at once", {800, 800}, 2, 800},
        {"grows, then settles within 0.5", {100, 400, 700, 700.4}, 4, 700.4},
        // Keeps growing by 0.5 or more: animates after the 20th round to
        // whatever extent it then has.
        {"never settles", [] {
             // Index 20 holds 20 * 0.5 = 10, the expected target, and is the 21st reading: one
             // more than the 20 rounds. With 25 entries the script does not run out and repeat,
             // which would look like settling.
             std::vector<qreal> grow;
             for (int i = 0; i < 25; ++i)
                 grow.push_back(i * 0.5);
             return grow;
         }(),
         20, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto target = std::make_shared<ScriptedChatScrollTarget>();
        target->extents = c.extents;
        EXPECT_EQ(runRoutine(target, [] { return true; }), c.rounds);
        ASSERT_EQ(target->animatedTo.size(), 1u);
        EXPECT_DOUBLE_EQ(target->animatedTo.front(), c.target);
        EXPECT_EQ(target->durations.front(), 200ms);
    }
}

TEST_F(ChatScrollToBottomTest, AGonePageOrANeverAttachedListDoesNotScroll)
{
    auto detached = std::make_shared<ScriptedChatScrollTarget>();
    detached->attached = false;
    // Without an attached list the routine gives up after 20 rounds, one second on the fake clock,
    // and does not ask for the extent.
    EXPECT_EQ(runRoutine(detached, [] { return true; }), 20);
    EXPECT_TRUE(detached->animatedTo.empty());
    EXPECT_EQ(detached->readings, 0u);

    auto gone = std::make_shared<ScriptedChatScrollTarget>();
    gone->extents = {100, 200, 300};
    int asked = 0;
    // The second question answers false, which ends the routine in round 2; the extents grow by
    // 100 each time, so settling cannot be the cause.
    EXPECT_EQ(runRoutine(gone, [&] { return ++asked < 2; }), 2);
    EXPECT_TRUE(gone->animatedTo.empty());
}

TEST(ChatFollowRuleTest, OnlyAFinishedUserOrAssistantMessageIsFollowed)
{
    struct Case
    {
        const char *role;
        bool streamDone;
        bool follow;
    };
    const Case cases[] = {
        {"user", true, true},        {"assistant", true, true}, {"assistant", false, false},
        {"system", true, false},     {"user", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.role) + (c.streamDone ? " done" : " streaming"));
        EXPECT_EQ(shouldFollowChatMessage(QString::fromLatin1(c.role), c.streamDone), c.follow);
        ChatListScroller scroller; // never attached: a follow starts rounds that do nothing
        // The list opens with a finished user message, which would be followed by itself. The
        // cases expecting false therefore show that the last message decides.
        const QVariantList messages = {QVariantMap{{"role", "user"}, {"streamDone", true}},
                                       QVariantMap{{"role", c.role}, {"streamDone", c.streamDone}}};
        EXPECT_EQ(scroller.follow(messages), c.follow);
    }
    ChatListScroller scroller;
    EXPECT_FALSE(scroller.follow(QVariantList{}));
}

} // namespace
} // namespace movra::shared

namespace movra::test {
namespace {

class ChatViewsTest : public WidgetWindow
{
protected:
    static QVariant read(QObject *object, const char *name)
    {
        return QQmlProperty::read(object, QString::fromLatin1(name));
    }
};

TEST_F(ChatViewsTest, BubbleWidthsAndFills)
{
    // 390 wide, phone layout: rpx 60 + calcWidth 100 (rpx 100) + rpx 15 = 87.5.
    struct Case
    {
        const char *qml;
        double maxWidth;
        QColor fill;
    };
    // The limits come to 390 - 87.5 = 302.5, and to 242.5 with an avatar, which takes its own 50
    // and a further 10. The last case shows that a given colour overrides the one chosen by
    // isUser.
    const std::vector<Case> cases = {
        {"ChatBubbleShell { width: 390; isUser: true; Text { text: 'hi' } }", 390 - 87.5, QColor(0xFF, 0xEE, 0xDE)},
        {"ChatBubbleShell { width: 390; isUser: false; Text { text: 'hi' } }", 390 - 87.5, QColor(Qt::white)},
        {"ChatBubbleShell { width: 390; isUser: false; avatar: Component { Rectangle { width: 50; height: 50 } }"
         "  Text { text: 'hi' } }",
         390 - 87.5 - 50 - 10, QColor(Qt::white)},
        {"ChatBubbleShell { width: 390; isUser: true; color: 'red'; Text { text: 'hi' } }", 390 - 87.5,
         QColor(Qt::red)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qml);
        std::unique_ptr<QQuickItem> shell(makeFromText(QByteArray("import Movra.Core.Theme\n") + c.qml));
        ASSERT_NE(shell, nullptr);
        EXPECT_DOUBLE_EQ(read(shell.get(), "maxBubbleWidth").toReal(), c.maxWidth);
        EXPECT_EQ(read(shell.get(), "fillColor").value<QColor>(), c.fill);
    }
    std::unique_ptr<QQuickItem> gradient(makeFromText(
        "import Movra.Core.Theme\nChatBubbleShell { width: 390; isUser: true; color: 'red';"
        " gradient: Theme.gradients.brandGradient; Text { text: 'hi' } }"));
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(read(gradient.get(), "fillColor").value<QColor>().alpha(), 0) << "a gradient paints no colour";
    EXPECT_TRUE(read(find(gradient.get(), QStringLiteral("chatBubble")), "hasGradient").toBool());
}

TEST_F(ChatViewsTest, ABubbleNeverGetsANegativeWidth)
{
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), QSize(60, 844));
    window.resize(60, 844);
    processPending();
    std::unique_ptr<QQuickItem> shell(makeFromText("ChatBubbleShell { width: 60; Text { text: 'hello' } }"));
    ASSERT_NE(shell, nullptr);
    // The limit stops at 0 instead of going below it, and the bubble shrinks to that even though
    // it holds text.
    EXPECT_EQ(read(shell.get(), "maxBubbleWidth").toReal(), 0);
    EXPECT_EQ(find(shell.get(), QStringLiteral("chatBubble"))->width(), 0);
}

TEST_F(ChatViewsTest, AnActionIconWithoutAPictureShowsAStillPlayGlyph)
{
    std::unique_ptr<QQuickItem> icon(makeFromText("ChatBubbleActionIcon { asset: ''; size: 24 }"));
    ASSERT_NE(icon, nullptr);
    QQuickItem *glyph = find(icon.get(), QStringLiteral("chatActionPlayGlyph"));
    ASSERT_NE(glyph, nullptr);
    EXPECT_FALSE(read(glyph, "animating").toBool());
    QQmlProperty::write(icon.get(), QStringLiteral("isPlaying"), true);
    EXPECT_TRUE(read(glyph, "animating").toBool());
}

TEST_F(ChatViewsTest, ChatPicturesAreContainedOrCoveredByName)
{
    const struct
    {
        const char *qml;
        const char *fit;
    } cases[] = {
        {"ChatBubbleActionIcon { asset: 'assets/image/ai/audio.png'; size: 24 }", "contain"},
        {"ChatBarSlot { asset: 'assets/image/ai/audio.png'; side: 30 }", "cover"},
        {"ChatBarCapsule { width: 300; text: '按住说话' }", "cover"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qml);
        std::unique_ptr<QQuickItem> view(makeFromText(c.qml));
        ASSERT_NE(view, nullptr);
        QStringList fits;
        // Pictures are recognised by a property rather than by a class. Comparing with a list of
        // one also requires that each view holds exactly one picture.
        for (QQuickItem *item : view->findChildren<QQuickItem *>()) {
            if (item->metaObject()->indexOfProperty("resolvedWidth") >= 0) // an AppImage
                fits << read(item, "fit").toString();
        }
        EXPECT_EQ(fits, QStringList{QString::fromLatin1(c.fit)});
    }
}

} // namespace
} // namespace movra::test

namespace movra::test {
namespace {

class AiChatBottomBarViewTest : public WidgetWindow
{
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown. The store gets a file in a new temporary
        // directory, so the test starts with nothing saved.
        WidgetWindow::SetUp();
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    }
    void TearDown() override
    {
        core::AppStorage::resetForTests();
        WidgetWindow::TearDown();
    }
    // As a member it outlives TearDown, so the storage is reset before the directory is removed.
    QTemporaryDir dir;
};

TEST_F(AiChatBottomBarViewTest, SwitchesBarsAndSendsTrimmedText)
{
    std::unique_ptr<QQuickItem> bar(makeFromText(
        "AiChatBottomBar { width: 390; property var sentTexts: []; onSent: function(t) { sentTexts.push(t) } }"));
    ASSERT_NE(bar, nullptr);
    QQuickItem *voice = find(bar.get(), QStringLiteral("voiceBar"));
    QQuickItem *keyboard = find(bar.get(), QStringLiteral("keyboardBar"));
    ASSERT_TRUE(voice && keyboard);
    EXPECT_TRUE(voice->isVisible());
    EXPECT_FALSE(keyboard->isVisible());

    click(find(bar.get(), QStringLiteral("keyboardSwitch")));
    EXPECT_FALSE(voice->isVisible());
    EXPECT_TRUE(keyboard->isVisible());
    // The choice of bar is also stored, as 2 for the keyboard.
    EXPECT_EQ(shared::AiChatStorage::audioStatus(), 2);

    QQuickItem *field = find(bar.get(), QStringLiteral("chatTextField"));
    ASSERT_NE(field, nullptr);
    field->setProperty("text", QStringLiteral("  hello  "));
    click(find(bar.get(), QStringLiteral("sendButton")));
    EXPECT_EQ(bar->property("sentTexts").toStringList(), QStringList{QStringLiteral("hello")});
    EXPECT_EQ(field->property("text").toString(), QString());
}

} // namespace
} // namespace movra::test
