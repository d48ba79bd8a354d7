#pragma once

// What the page of "/game" binds to and calls: the lobby controller,
// watched while the page lives; the player's avatar and nickname; the match
// overlay (the sliding halves, the two sides or teams and the team reveal);
// the gold badge's balance, frozen while a won battle's coin flies in; and
// the flows of a card tap, the return from a battle, the rules and the
// grade change. Every wait runs on the process clock and every step after
// one checks that the page is still there. Sounds go through the page's
// own audio session without waiting. The container is the engine's unless
// one is set.

#include "features/game/presentation/word_game_lobby_state.h"

#include "shared/widgets/qml_async_value.h"

#include "core/user/user_info.h"

#include "platform/async/cancel_token.h"
#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::game {

class WordGameLobbyController;

// What the views read of a state: {remainCount, goldCoin (null when
// absent), grade (null when absent), gradeName, grades ([{id, name}])}.
QVariantMap wordGameLobbyStateVariant(const WordGameLobbyState &state);
// One side of the match overlay: {avatar, name} (name empty when absent).
QVariantMap wordGamePkUserVariant(const UserPkInfoBean &user);

class WordGameLobbyPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WordGameLobbyPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The page item: its audio scope is the nearest one above it.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool hasState READ hasState NOTIFY stateChanged)
    Q_PROPERTY(int remainCount READ remainCount NOTIFY stateChanged)
    Q_PROPERTY(QString gradeName READ gradeName NOTIFY stateChanged)
    // The gold badge: the frozen balance during a fly-in, else the state's
    // goldCoin; null when absent.
    Q_PROPERTY(QVariant goldShown READ goldShown NOTIFY goldChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY userChanged)
    Q_PROPERTY(QString nickName READ nickName NOTIFY userChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY overlayChanged)
    Q_PROPERTY(bool matching READ matching NOTIFY overlayChanged)
    Q_PROPERTY(bool matched READ matched NOTIFY overlayChanged)
    Q_PROPERTY(int gameIndex READ gameIndex NOTIFY overlayChanged)
    Q_PROPERTY(QVariantMap leftUser READ leftUser NOTIFY overlayChanged)
    Q_PROPERTY(QVariantMap rightUser READ rightUser NOTIFY overlayChanged)
    Q_PROPERTY(QVariantList ownTeam READ ownTeam NOTIFY overlayChanged)
    Q_PROPERTY(QVariantList opponentTeam READ opponentTeam NOTIFY overlayChanged)
    Q_PROPERTY(int ownShown READ ownShown NOTIFY overlayChanged)
    Q_PROPERTY(int opponentShown READ opponentShown NOTIFY overlayChanged)
    // The fly-in layer is shown; `goldFlying` while the coin moves (1 s).
    Q_PROPERTY(bool showGold READ showGold NOTIFY goldChanged)
    Q_PROPERTY(bool goldFlying READ goldFlying NOTIFY goldChanged)

public:
    static constexpr int kSlideMs = 1500;
    static constexpr int kRevealMs = 2000;
    static constexpr int kStartWaitMs = 2000;
    static constexpr int kRewardDelayMs = 1400;
    static constexpr int kGoldFlightMs = 1000;
    static constexpr const char *kMatchingSound = "assets/mp3/game/matching.mp3";
    static constexpr const char *kMatchSound = "assets/mp3/game/match.mp3";
    static constexpr const char *kGoldSound = "assets/mp3/game/gold.mp3";

    explicit WordGameLobbyPage(QObject *parent = nullptr);
    ~WordGameLobbyPage() override;

    // Pushes "/game".
    static QCoro::Task<void> push(platform::Router &router);
    // The battle route of a card ("" for none).
    static QString battleRouteOf(int cardIndex);

    void setContainer(platform::Container *container);
    QQuickItem *item() const { return item_; }
    void setItem(QQuickItem *item);

    shared::QmlAsyncValue state() const { return state_; }
    bool hasState() const { return shownData() != nullptr; }
    int remainCount() const;
    QString gradeName() const;
    QVariant goldShown() const;
    QString avatarUrl() const;
    QString nickName() const;
    bool busy() const { return busy_; }
    bool matching() const { return matching_; }
    bool matched() const { return matched_; }
    int gameIndex() const { return gameIndex_; }
    QVariantMap leftUser() const;
    QVariantMap rightUser() const;
    QVariantList ownTeam() const;
    QVariantList opponentTeam() const;
    int ownShown() const { return ownShown_; }
    int opponentShown() const { return opponentShown_; }
    bool showGold() const { return showGold_; }
    bool goldFlying() const { return goldFlying_; }
    std::optional<qint64> frozenGold() const { return frozenGold_; }
    const WordGameLobbyState *shownData() const;
    WordGameLobbyController *controller() const;

    // The static host the pictures come from instead of the build's (tests
    // against a loopback stand-in); none: the build's again.
    static void setStaticHostForTests(std::optional<QString> host);
    // A picture of the static host's "pk/" folder.
    Q_INVOKABLE QString pkPicture(const QString &file) const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void tapCard(int index) { tapCardNow(index); }
    // The games badge: today's count as a toast, with a state.
    Q_INVOKABLE void tapGamesBadge();
    Q_INVOKABLE void openGoldMall();
    Q_INVOKABLE void openRanking();
    Q_INVOKABLE void openMyProps();
    // A page above was closed.
    Q_INVOKABLE void routeVisible() { routeVisibleNow(); }
    // The rules link: `open` gets the rules text when there is one to show.
    Q_INVOKABLE void loadRules(const QJSValue &open);
    // The grade dialog's confirm: `close` is called once the grade changed.
    Q_INVOKABLE void confirmGrade(const QVariant &selectedId, const QJSValue &close);

    QCoro::Task<void> tapCardNow(int index);
    QCoro::Task<void> routeVisibleNow();
    // The rules text to open, none when there is nothing to show.
    QCoro::Task<std::optional<QString>> loadRulesNow();
    // Whether the grade changed (the dialog then closes).
    QCoro::Task<bool> confirmGradeNow(std::optional<qint64> selectedId);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void itemChanged();
    void stateChanged();
    void goldChanged();
    void userChanged();
    void overlayChanged();
    // The halves start sliding in.
    void matchStarted();

private:
    platform::Container *container() const;
    std::shared_ptr<platform::Router> router() const;
    void watch();
    void readState();
    void play(const char *sound);
    void openRoute(const QString &location);
    void closeOverlay();
    QCoro::Task<void> startMatch(int index);
    QCoro::Task<void> revealTeamMembers(int pairs);
    QCoro::Task<void> refreshUserInfo();
    QCoro::Task<void> showVictoryReward();

    platform::Container *container_ = nullptr;
    QPointer<QQuickItem> item_;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<WordGameLobbyState>> subscription_;
    platform::Subscription<std::optional<core::UserInfo>> userSubscription_;
    shared::QmlAsyncValue state_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audio_;

    bool busy_ = false;
    bool matching_ = false;
    bool matched_ = false;
    int gameIndex_ = 0;
    std::optional<UserPkInfoBean> leftUser_;
    std::optional<UserPkInfoBean> rightUser_;
    std::vector<UserPkInfoBean> ownTeam_;
    std::vector<UserPkInfoBean> opponentTeam_;
    int ownShown_ = 0;
    int opponentShown_ = 0;

    bool showGold_ = false;
    bool goldFlying_ = false;
    std::optional<qint64> frozenGold_;
    platform::CancelToken rewardCancel_;
};

} // namespace movra::features::game
