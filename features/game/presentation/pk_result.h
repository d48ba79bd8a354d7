#pragma once

// The battles' result: the dialog that shows won or lost, the new season
// level and a prop card that took effect, and the rules of what it shows.

#include "features/game/data/models/game_pk_beans.h"

#include "platform/async/clock.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::platform {
class Container;
}

namespace movra::features::game {

struct PkResultLevelLine
{
    QString text;
    bool gold = false; // else grey
    bool operator==(const PkResultLevelLine &) const = default;
};

// The line under the centre piece: the prop's while it shows, else the
// level's change (goodsStatus 1 rank freeze, 2 upgrade boost).
PkResultLevelLine pkResultLevelLine(bool win, int goodsStatus, bool propShowing);
// The pictures of the level logo, as "assets/image/game/..." paths: the
// sign by rank clamped to 1…7; the stars (empty for none) for ranks 1…6
// with star ≥ 1; the badge by rankNum clamped to 1…5.
QString pkResultSign(int rank);
QString pkResultStars(int rank, int star);
QString pkResultBadge(int rankNum);

// What the result shows, from the settlement's level record: star 0, rank
// 1, rankNum 1 and goodsStatus 0 when absent.
struct PkResultValues
{
    bool win = false;
    int star = 0;
    int rank = 1;
    int rankNum = 1;
    int goodsStatus = 0;
    bool operator==(const PkResultValues &) const = default;

    static PkResultValues of(bool win, const std::optional<SysDictionaryBean> &level);
};

class PkResultDialog
{
public:
    PkResultDialog() = delete;

    static constexpr platform::Millis kPropShown{2000};

    // The modal result over the overlay colour, closed only by its button
    // (no outside tap, no back key). Completes when it closed; the button
    // closes it first and then awaits `closeAction`.
    static QCoro::Task<void> show(QQuickItem *opener, PkResultValues values, std::function<QCoro::Task<void>()> closeAction);

    // The close action of every battle: a won battle marks the victory
    // reward for the lobby in `container`, then `leave` pops the page (the
    // page's own check that it is still shown).
    static std::function<QCoro::Task<void>()> closeBattle(platform::Container &container, bool won,
                                                          std::function<void()> leave);
};

// The result view's state: the prop card for its first two seconds when a
// prop took effect (on the process clock, from its creation), then the
// level; and every picture and text the view draws.
class PkResultModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool win READ win WRITE setWin NOTIFY changed)
    Q_PROPERTY(int star READ star WRITE setStar NOTIFY changed)
    Q_PROPERTY(int rank READ rank WRITE setRank NOTIFY changed)
    Q_PROPERTY(int rankNum READ rankNum WRITE setRankNum NOTIFY changed)
    Q_PROPERTY(int goodsStatus READ goodsStatus WRITE setGoodsStatus NOTIFY changed)
    Q_PROPERTY(bool propShowing READ propShowing NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString rays READ rays NOTIFY changed)
    Q_PROPERTY(QString prop READ prop NOTIFY changed)
    Q_PROPERTY(QString levelText READ levelText NOTIFY changed)
    Q_PROPERTY(bool levelGold READ levelGold NOTIFY changed)
    Q_PROPERTY(QString sign READ sign NOTIFY changed)
    Q_PROPERTY(QString stars READ stars NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)

public:
    explicit PkResultModel(QObject *parent = nullptr);
    ~PkResultModel() override;

    bool win() const { return values_.win; }
    void setWin(bool win);
    int star() const { return values_.star; }
    void setStar(int star);
    int rank() const { return values_.rank; }
    void setRank(int rank);
    int rankNum() const { return values_.rankNum; }
    void setRankNum(int rankNum);
    int goodsStatus() const { return values_.goodsStatus; }
    void setGoodsStatus(int goodsStatus);

    bool propShowing() const { return propShowing_; }
    QString title() const;
    // The turning rays behind the centre piece; empty for none.
    QString rays() const;
    QString prop() const;
    QString levelText() const { return line().text; }
    bool levelGold() const { return line().gold; }
    QString sign() const { return pkResultSign(values_.rank); }
    QString stars() const { return pkResultStars(values_.rank, values_.star); }
    QString badge() const { return pkResultBadge(values_.rankNum); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    PkResultLevelLine line() const { return pkResultLevelLine(values_.win, values_.goodsStatus, propShowing_); }
    void set(int &field, int value);
    void stopTimer();

    PkResultValues values_;
    bool propShowing_ = false;
    bool complete_ = false;
    platform::Clock *timerClock_ = nullptr;
    platform::Clock::TimerId timer_ = 0;
};

} // namespace movra::features::game
