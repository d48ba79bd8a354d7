/*
 * Scrolls a chat list to its end once its extent stops changing. follow() looks at the last
 * message and calls scrollToBottom(), which starts a coroutine and does not wait for it. The
 * coroutine polls the target's extent between short sleeps, then animates to a fresh reading of
 * it. It shares ownership of the target and can outlive the ChatListScroller, so after each sleep
 * it asks a callback whether to go on.
 */
#include "shared/widgets/chat_list_scroller.h"

#include "platform/async/async.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <qcoro/qcorosignal.h>

#include <cmath>

namespace movra::shared {

namespace {

constexpr platform::Millis kChatSettleRound{50};
constexpr int kChatSettleRounds = 20;
constexpr platform::Millis kChatScrollDuration{200};

// A Flickable (or ListView) seen through its properties.
class FlickableChatScrollTarget final : public ChatScrollTarget
{
public:
    explicit FlickableChatScrollTarget(QPointer<QQuickItem> flickable) : flickable_(std::move(flickable)) {}

    bool isAttached() const override { return !flickable_.isNull(); }

    qreal maxScrollExtent() const override
    {
        if (!flickable_)
            return 0;
        const auto real = [this](const char *name) { return flickable_->property(name).toReal(); };
        // Counted from originY, which a ListView can move away from 0. With originY 0,
        // contentHeight 1000, bottomMargin 20 and height 600 the end is 420; with contentHeight
        // 300 the sum is -280 and originY wins, so short content stays at its top.
        return std::max<qreal>(real("originY"), real("originY") + real("contentHeight") + real("bottomMargin") -
                                                    flickable_->height());
    }

    QCoro::Task<void> animateTo(qreal extent, platform::Millis duration) override
    {
        QPointer<QQuickItem> flickable = flickable_;
        if (!flickable)
            co_return;
        QPointer<QPropertyAnimation> animation = new QPropertyAnimation(flickable, "contentY", flickable);
        animation->setDuration(int(duration.count()));
        animation->setEndValue(extent);
        QEasingCurve easeOut(QEasingCurve::BezierSpline);
        easeOut.addCubicBezierSegment({0, 0}, {0.58, 1}, {1, 1});
        animation->setEasingCurve(easeOut);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        // A run of 200 ms ends in a later pass of the event loop, so finished is not emitted
        // before this wait begins.
        co_await qCoro(animation.data(), &QAbstractAnimation::finished);
    }

private:
    QPointer<QQuickItem> flickable_;
};

} // namespace

QCoro::Task<void> scrollChatToBottom(std::shared_ptr<ChatScrollTarget> target, std::function<bool()> isMounted)
{
    std::optional<qreal> previous;
    for (int round = 0; round < kChatSettleRounds; ++round) {
        co_await platform::sleep(kChatSettleRound);
        if (!isMounted())
            co_return;
        if (!target->isAttached())
            continue;
        const qreal extent = target->maxScrollExtent();
        // The first attached round only records an extent, so settling takes at least two. Extents
        // of 400, 460 and 460.2 end the loop in the third round, after about 150 ms.
        if (previous && std::abs(extent - *previous) < 0.5)
            break;
        previous = extent;
    }
    // Also reached when all rounds pass without settling.
    if (target->isAttached())
        co_await target->animateTo(target->maxScrollExtent(), kChatScrollDuration);
}

bool shouldFollowChatMessage(const QString &role, bool streamDone)
{
    return streamDone && (role == QLatin1String("user") || role == QLatin1String("assistant"));
}

ChatListScroller::ChatListScroller(QObject *parent) : QObject(parent) {}

ChatListScroller::~ChatListScroller() = default;

void ChatListScroller::setFlickable(QQuickItem *flickable)
{
    if (flickable == flickable_)
        return;
    flickable_ = flickable;
    // A wait already running keeps the old target through its own shared pointer.
    target_ = std::make_shared<FlickableChatScrollTarget>(flickable_);
    emit flickableChanged();
}

bool ChatListScroller::follow(const QVariant &messages)
{
    const QVariantList list = messages.toList();
    if (list.isEmpty())
        return false;
    const QVariantMap last = list.constLast().toMap();
    if (!shouldFollowChatMessage(last.value(QStringLiteral("role")).toString(),
                                 last.value(QStringLiteral("streamDone")).toBool()))
        return false;
    scrollToBottom();
    return true;
}

void ChatListScroller::scrollToBottom()
{
    auto target = target_ ? target_ : std::make_shared<FlickableChatScrollTarget>(nullptr);
    // This object may be destroyed while the coroutine sleeps; the guarded pointer then reads null
    // and the wait ends.
    QPointer<ChatListScroller> self(this);
    scrollChatToBottom(std::move(target), [self] { return !self.isNull(); });
}

} // namespace movra::shared

#include "moc_chat_list_scroller.cpp"
