/*
 * Turns a battle's outcome and level record into the pictures and texts of the result, and opens
 * the dialog that shows them. PkResultValues::of flattens the record, PkResultDialog::show hands
 * the values to the QML overlay as properties, and PkResultModel derives its pictures and texts
 * from the same five values. The model reads goodsStatus once, in componentComplete, to start the
 * prop phase, so the status must be set before then.
 */
#include "features/game/presentation/pk_result.h"

#include "features/game/data/game_providers.h"

#include "core/theme/app_theme.h"
#include "platform/state/container.h"
#include "shared/widgets/app_dialogs.h"

#include <QUrl>
#include <QVariantMap>

#include <algorithm>

namespace movra::features::game {

namespace {

QString gamePicture(const QString &name)
{
    return QStringLiteral("assets/image/game/") + name;
}

} // namespace

PkResultLevelLine pkResultLevelLine(bool win, int goodsStatus, bool propShowing)
{
    // The prop's line comes first, whatever the battle's outcome; a status other than 2 counts as
    // the freeze here.
    if (propShowing)
        return goodsStatus == 2 ? PkResultLevelLine{QStringLiteral("升级加速卡生效"), true}
                                : PkResultLevelLine{QStringLiteral("段位冻结卡生效"), false};
    // A win with the boost moves two levels, so goodsStatus 2 gives +2 and other values give +1.
    if (win)
        return {QStringLiteral("段位等级 +") + QString::number(goodsStatus == 2 ? 2 : 1), true};
    // Reached on a loss only: the freeze keeps the stars, while a boost (2) does not soften a loss
    // and falls through to -1.
    if (goodsStatus == 1)
        return {QStringLiteral("保留星级"), false};
    return {QStringLiteral("段位等级 -1"), false};
}

QString pkResultSign(int rank)
{
    static const char *const signs[] = {"sign1", "sign1-1", "sign2", "sign2-1", "sign3", "sign3-1", "sign3-2"};
    // Clamping before the subtraction keeps the index within 0 to 6: rank 9 becomes 7, index 6,
    // sign3-2.png; rank 0 becomes 1, index 0, sign1.png.
    return gamePicture(QString::fromLatin1(signs[std::clamp(rank, 1, 7) - 1]) + QStringLiteral(".png"));
}

QString pkResultStars(int rank, int star)
{
    const int r = std::clamp(rank, 1, 7);
    // Rank 7 and above have no star picture, so the star count is not looked at there.
    if (star < 1 || r > 6)
        return {};
    // Two ranks share a tier: rank 3 gives (3 + 1) / 2 = 2 with at most 4 stars, so star 6 there
    // ends as sign2_4.png.
    const int tier = (r + 1) / 2; // 1–2, 3–4, 5–6
    const int most = tier + 2;    // 3, 4, 5 stars
    return gamePicture(QStringLiteral("sign%1_%2.png").arg(tier).arg(std::clamp(star, 1, most)));
}

QString pkResultBadge(int rankNum)
{
    const int n = std::clamp(rankNum, 1, 5);
    // The first badge's file carries no number, so 1 needs its own case.
    return gamePicture(n == 1 ? QStringLiteral("num.png") : QStringLiteral("num%1.png").arg(n));
}

PkResultValues PkResultValues::of(bool win, const std::optional<SysDictionaryBean> &level)
{
    PkResultValues values;
    values.win = win;
    // Without a record the outcome is still kept and the other fields stay at their member
    // defaults.
    if (!level)
        return values;
    values.star = int(level->star.value_or(0));
    values.rank = int(level->rank.value_or(1));
    values.rankNum = int(level->rankNum.value_or(1));
    values.goodsStatus = int(level->goodsStatus.value_or(0));
    return values;
}

QCoro::Task<void> PkResultDialog::show(QQuickItem *opener, PkResultValues values,
                                       std::function<QCoro::Task<void>()> closeAction)
{
    shared::DialogOptions options;
    options.barrierDismissible = false;
    options.canPop = false;
    // The barrier is the overlay colour itself (the same in both skins).
    options.barrierOpacity = core::AppTheme::of(core::AppSkin::light, false).colors.mask.alphaF();
    options.opener = opener;
    // The keys must match the property names of the overlay, which is found by URL and not checked
    // when this compiles.
    const QVariantMap properties{{QStringLiteral("win"), values.win},
                                 {QStringLiteral("star"), values.star},
                                 {QStringLiteral("rank"), values.rank},
                                 {QStringLiteral("rankNum"), values.rankNum},
                                 {QStringLiteral("goodsStatus"), values.goodsStatus}};
    const auto closed = co_await shared::AppDialogs::show(
        QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Game/qml/PkResultOverlay.qml")), properties, options);
    // The action runs only when the dialog reports a close; an empty closeAction is allowed and
    // skipped.
    if (closed && closeAction)
        co_await closeAction();
}

std::function<QCoro::Task<void>()> PkResultDialog::closeBattle(platform::Container &container, bool won,
                                                               std::function<void()> leave)
{
    // The container is captured by reference, so it must outlive the returned function. The reward
    // is marked before leaving, so that the lobby finds the mark when it becomes visible again.
    return [&container, won, leave = std::move(leave)]() -> QCoro::Task<void> {
        if (won)
            container.read(pkVictoryRewardProvider.notifier()).mark();
        if (leave)
            leave();
        co_return;
    };
}

PkResultModel::PkResultModel(QObject *parent) : QObject(parent) {}

PkResultModel::~PkResultModel()
{
    // The timer's callback captures this, so it must not fire after the model is gone.
    stopTimer();
}

void PkResultModel::setWin(bool win)
{
    if (values_.win == win)
        return;
    values_.win = win;
    emit changed();
}

// The field is a reference into values_, and an unchanged value emits nothing. The one changed
// signal covers the derived pictures and texts too.
void PkResultModel::set(int &field, int value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void PkResultModel::setStar(int star) { set(values_.star, star); }
void PkResultModel::setRank(int rank) { set(values_.rank, rank); }
void PkResultModel::setRankNum(int rankNum) { set(values_.rankNum, rankNum); }

void PkResultModel::setGoodsStatus(int goodsStatus)
{
    set(values_.goodsStatus, goodsStatus);
}

QString PkResultModel::title() const
{
    return gamePicture(values_.win ? QStringLiteral("candy/success.png") : QStringLiteral("candy/error.png"));
}

QString PkResultModel::rays() const
{
    // During the prop phase the rays follow the card, even on a loss; afterwards only a win has
    // them.
    if (propShowing_)
        return gamePicture(values_.goodsStatus == 1 ? QStringLiteral("candy/ray1.png") : QStringLiteral("candy/ray.png"));
    return values_.win ? gamePicture(QStringLiteral("candy/ray.png")) : QString();
}

QString PkResultModel::prop() const
{
    return gamePicture(values_.goodsStatus == 1 ? QStringLiteral("prop1.png") : QStringLiteral("prop2.png"));
}

void PkResultModel::componentComplete()
{
    complete_ = true;
    // No prop took effect, so the level shows from the start. A status set later does not start
    // the prop phase.
    if (values_.goodsStatus == 0)
        return;
    propShowing_ = true;
    emit changed();
    // The clock is remembered because stopTimer has to hand the id back to the clock that issued
    // it.
    timerClock_ = &platform::Clock::instance();
    timer_ = timerClock_->startTimer(PkResultDialog::kPropShown, [this] {
        // The id is cleared first, as a timer that has fired must not be stopped again by the
        // destructor.
        timer_ = 0;
        propShowing_ = false;
        emit changed();
    });
}

void PkResultModel::stopTimer()
{
    // An id of 0 means no timer runs, in which case timerClock_ may still be null.
    if (timer_)
        platform::Clock::stopTimerOn(timerClock_, timer_);
    timer_ = 0;
}

} // namespace movra::features::game
