/*
 * Connects the lobby's QML page to its controller, the user data, the router and the sounds. watch
 * subscribes to the state and the user, and both callbacks turn changes into signals; without an
 * active subscription controller() returns null and the page counts as loading. Matching, the
 * victory reward, the rules and the grade change run as coroutines that hold the page in a
 * QPointer and test it after awaits before touching members. busy_ lets one match run at a time,
 * and matching_ also keeps the team reveal going.
 */
#include "features/game/presentation/word_game_lobby_page.h"

#include "features/game/presentation/word_game_lobby_controller.h"

#include "features/game/data/game_providers.h"
#include "features/game/data/pk_utils.h"

#include "core/config/app_config.h"
#include "core/logger/log_failure_report.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"
#include "core/user/user_notifier.h"
#include "platform/async/async.h"
#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QJSEngine>

#include <algorithm>
#include <utility>

namespace movra::features::game {

namespace {

// A JavaScript number for the views (a qint64 would reach them as no number).
QVariant optionalNumber(const std::optional<qint64> &value)
{
    // An absent value becomes an invalid QVariant, which QML sees as undefined and not as 0.
    return value ? QVariant(static_cast<double>(*value)) : QVariant();
}

QVariantList wordGamePkUsers(const std::vector<UserPkInfoBean> &users)
{
    QVariantList list;
    for (const UserPkInfoBean &user : users)
        list.append(wordGamePkUserVariant(user));
    return list;
}

// One override for the whole process, empty until setStaticHostForTests fills it; pkPicture passes
// it on with each address.
std::optional<QString> &lobbyStaticHost()
{
    static std::optional<QString> host;
    return host;
}

} // namespace

QVariantMap wordGameLobbyStateVariant(const WordGameLobbyState &state)
{
    QVariantList grades;
    for (const PkGradeResultBean &grade : state.gradeList) {
        grades.append(QVariantMap{{QStringLiteral("id"), optionalNumber(grade.id)},
                                  {QStringLiteral("name"), grade.name.value_or(QString())}});
    }
    // A state without a level record still gives a full map, with goldCoin and grade undefined.
    const std::optional<qint64> grade = state.userInfo ? state.userInfo->grade : std::nullopt;
    return {{QStringLiteral("remainCount"), state.remainCount},
            {QStringLiteral("goldCoin"), optionalNumber(state.userInfo ? state.userInfo->goldCoin : std::nullopt)},
            {QStringLiteral("grade"), optionalNumber(grade)},
            {QStringLiteral("gradeName"), state.gradeNameOf(grade)},
            {QStringLiteral("grades"), grades}};
}

QVariantMap wordGamePkUserVariant(const UserPkInfoBean &user)
{
    return {{QStringLiteral("avatar"), resolvePkAvatar(user.userImg)},
            {QStringLiteral("name"), user.userName.value_or(QString())}};
}

WordGameLobbyPage::WordGameLobbyPage(QObject *parent)
    : QObject(parent), audio_(std::make_unique<vanto_audio::AudioSessionHost>())
{
}

WordGameLobbyPage::~WordGameLobbyPage()
{
    // Ends the pauses of a running reward first. The subscriptions go next, since their callbacks
    // capture this.
    rewardCancel_.cancel();
    subscription_ = {};
    userSubscription_ = {};
    if (audio_)
        audio_->dispose();
}

QCoro::Task<void> WordGameLobbyPage::push(platform::Router &router)
{
    auto pushing = router::navigate(router, router::NavMode::push, QStringLiteral("/game"));
    co_await std::move(pushing);
}

QString WordGameLobbyPage::battleRouteOf(int cardIndex)
{
    switch (cardIndex) {
    case 0:
        return QStringLiteral("/game/candy");
    case 1:
        return QStringLiteral("/game/ear");
    case 2:
        return QStringLiteral("/game/quick");
    // An unknown card has no route and gives an empty string; card 3 never gets here, as
    // tapCardNow turns it away.
    default:
        return {};
    }
}

void WordGameLobbyPage::setContainer(platform::Container *container)
{
    container_ = container;
    // Subscribes at once, even before the component is complete; componentComplete then finds an
    // active subscription and leaves it.
    watch();
}

void WordGameLobbyPage::setItem(QQuickItem *item)
{
    if (item_ == item)
        return;
    item_ = item;
    audio_->setItem(item);
    emit itemChanged();
}

platform::Container *WordGameLobbyPage::container() const
{
    // A container set by hand wins over the one belonging to the QML engine.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

std::shared_ptr<platform::Router> WordGameLobbyPage::router() const
{
    platform::Container *scope = container();
    return scope ? scope->read(router::appRouterProvider) : nullptr;
}

WordGameLobbyController *WordGameLobbyPage::controller() const
{
    platform::Container *scope = container();
    // The provider is autoDispose, so the controller is handed out only while this page's own
    // subscription keeps it alive.
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(wordGameLobbyControllerProvider.notifier());
}

void WordGameLobbyPage::componentComplete()
{
    complete_ = true;
    if (!subscription_.isActive())
        watch();
}

void WordGameLobbyPage::watch()
{
    // The old subscriptions are dropped first, so that none to a former container remains when
    // there is no new one.
    subscription_ = {};
    userSubscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(wordGameLobbyControllerProvider,
                                      [this](const platform::AsyncValue<WordGameLobbyState> &) { readState(); });
        userSubscription_ =
            scope->listen(core::userProvider, [this](const std::optional<core::UserInfo> &) { emit userChanged(); });
    }
    // Read once by hand, so the views get a state even without a container and before the first
    // change arrives.
    readState();
    emit userChanged();
}

const WordGameLobbyState *WordGameLobbyPage::shownData() const
{
    // Callers use this pointer before they await anything and copy out what they need later,
    // because the state behind it can be replaced.
    return subscription_.isActive() ? subscription_.read().valueOrNull() : nullptr;
}

void WordGameLobbyPage::readState()
{
    // No subscription is shown as loading, not as an error or as empty data.
    state_ = subscription_.isActive()
        ? shared::QmlAsyncValue::from(subscription_.read(), wordGameLobbyStateVariant)
        : shared::QmlAsyncValue::from(platform::AsyncValue<WordGameLobbyState>::loading(), wordGameLobbyStateVariant);
    emit stateChanged();
    // The shown gold comes from the same state, so its signal goes out with it.
    emit goldChanged();
}

int WordGameLobbyPage::remainCount() const
{
    const WordGameLobbyState *data = shownData();
    return data ? static_cast<int>(data->remainCount) : 0;
}

QString WordGameLobbyPage::gradeName() const
{
    const WordGameLobbyState *data = shownData();
    if (!data || !data->userInfo)
        return {};
    return data->gradeNameOf(data->userInfo->grade);
}

QVariant WordGameLobbyPage::goldShown() const
{
    // During the victory reward the old balance hides the new one: with 120 frozen and 150 already
    // loaded, 120 stays until the coins have landed. If no balance was known at the start, nothing
    // is frozen and the live value shows.
    if (frozenGold_)
        return optionalNumber(frozenGold_);
    const WordGameLobbyState *data = shownData();
    return optionalNumber(data && data->userInfo ? data->userInfo->goldCoin : std::nullopt);
}

QString WordGameLobbyPage::avatarUrl() const
{
    platform::Container *scope = container();
    const std::optional<core::UserInfo> user =
        scope && userSubscription_.isActive() ? userSubscription_.read() : std::nullopt;
    return resolvePkAvatar(user ? user->avatarUrl : std::nullopt);
}

QString WordGameLobbyPage::nickName() const
{
    const std::optional<core::UserInfo> user = userSubscription_.isActive() ? userSubscription_.read() : std::nullopt;
    const QString name = user ? user->nickName.value_or(QString()) : QString();
    // An empty nickname is treated like a missing one.
    return name.isEmpty() ? QStringLiteral("Movra用户") : name;
}

QVariantMap WordGameLobbyPage::leftUser() const
{
    return leftUser_ ? wordGamePkUserVariant(*leftUser_) : QVariantMap{};
}

QVariantMap WordGameLobbyPage::rightUser() const
{
    return rightUser_ ? wordGamePkUserVariant(*rightUser_) : QVariantMap{};
}

QVariantList WordGameLobbyPage::ownTeam() const
{
    return wordGamePkUsers(ownTeam_);
}

QVariantList WordGameLobbyPage::opponentTeam() const
{
    return wordGamePkUsers(opponentTeam_);
}

void WordGameLobbyPage::setStaticHostForTests(std::optional<QString> host)
{
    lobbyStaticHost() = std::move(host);
}

QString WordGameLobbyPage::pkPicture(const QString &file) const
{
    return core::staticResourceUrl(QStringLiteral("pk/") + file, lobbyStaticHost());
}

void WordGameLobbyPage::retry()
{
    // Invalidating makes the provider build again, which repeats the whole first load.
    if (platform::Container *scope = container(); scope && subscription_.isActive())
        scope->invalidate(wordGameLobbyControllerProvider);
}

void WordGameLobbyPage::tapGamesBadge()
{
    // Without loaded data there is no count to tell, so the tap does nothing.
    if (const WordGameLobbyState *data = shownData())
        core::AppToast::show(QStringLiteral("今日还剩%1次挑战机会！").arg(data->remainCount));
}

void WordGameLobbyPage::openRoute(const QString &location)
{
    const std::shared_ptr<platform::Router> shown = router();
    if (!shown)
        return;
    // The task holds the router by shared pointer and does not capture the page, so the navigation
    // can go on after the page is gone.
    platform::runAndReport([shown, location]() -> QCoro::Task<void> {
        auto opening = router::navigate(*shown, router::NavMode::push, location);
        co_await std::move(opening);
    }, core::logFailureAs(QStringLiteral("打开页面失败")));
}

void WordGameLobbyPage::openGoldMall()
{
    openRoute(QStringLiteral("/store/gold-coin-mall"));
}

void WordGameLobbyPage::openRanking()
{
    openRoute(QStringLiteral("/game/ranking"));
}

void WordGameLobbyPage::openMyProps()
{
    openRoute(QStringLiteral("/game/my-prop"));
}

void WordGameLobbyPage::play(const char *sound)
{
    if (audio_->isDisposed())
        return;
    std::shared_ptr<vanto_audio::AudioSession> session;
    // A sound is an extra: when no session can be had the method returns quietly, so that a match
    // or reward goes on without it.
    try {
        session = audio_->audioSession();
    } catch (const std::exception &) {
        return;
    }
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{QString::fromLatin1(sound)};
    request.purpose = vanto_audio::AudioPurpose::feedback;
    request.speed = 1.0;
    request.loop = false;
    // Not awaited, so the caller's timing does not depend on playback; the captured session stays
    // alive for the request, and a failure goes to the log, not to a toast.
    platform::runAndReport([session, request = std::move(request)]() { return session->playRequest(request); },
                           core::logFailureAs(QStringLiteral("PK 音效失败")));
}

void WordGameLobbyPage::closeOverlay()
{
    // Clearing matching_ also stops revealTeamMembers at its next step.
    matching_ = false;
    matched_ = false;
    emit overlayChanged();
}

QCoro::Task<void> WordGameLobbyPage::tapCardNow(int index)
{
    // A second tap while a match is being prepared is ignored.
    if (busy_)
        co_return;
    // Turned away before busy_ is set, so there is nothing to undo.
    if (index == 3) {
        core::AppToast::show(QStringLiteral("正在开发中"));
        co_return;
    }
    QPointer<WordGameLobbyPage> self(this);
    busy_ = true;
    emit overlayChanged();
    std::exception_ptr failure;
    try {
        auto matching = startMatch(index);
        co_await std::move(matching);
    } catch (...) {
        // Kept until the page has been tested, since the cleanup below must run after both success
        // and failure.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        core::toastUnlessNotified(failure);
    // Cleared before closeOverlay, whose overlayChanged then announces both changes.
    busy_ = false;
    closeOverlay();
}

// Runs the match in order: count, slide, request, reveal, staging, pause, battle page. Early
// returns need not restore busy_ or the overlay, because tapCardNow does so however this ends.
QCoro::Task<void> WordGameLobbyPage::startMatch(int index)
{
    QPointer<WordGameLobbyPage> self(this);
    WordGameLobbyController *lobby = controller();
    if (!lobby)
        co_return;
    // Holds the controller over the await, as it could otherwise be disposed while the count is
    // loading.
    const auto keep = lobby->retain();
    auto counting = lobby->getRemainCount();
    const qint64 count = co_await std::move(counting);
    if (!self)
        co_return;
    // The fresh count from the server decides, not the shown one, which may be out of date. The
    // overlay has not been opened yet.
    if (count <= 0) {
        core::AppToast::show(QStringLiteral("今日游戏次数已用完，明天再来吧！"));
        co_return;
    }
    matching_ = true;
    gameIndex_ = index;
    emit overlayChanged();
    emit matchStarted();
    play(kMatchingSound);
    // The request waits for the slide, so a quick answer cannot switch the overlay to the matched
    // view in the middle of it.
    auto sliding = platform::sleep(platform::Millis(kSlideMs));
    co_await std::move(sliding);
    if (!self)
        co_return;
    // The controller may have been rebuilt meanwhile: ask the current one.
    lobby = controller();
    if (!lobby)
        co_return;
    // This may be another controller than the one held above, so it needs its own hold.
    const auto keepNow = lobby->retain();
    auto asking = lobby->match(index);
    std::optional<UserPkRecordResultBean> result = co_await std::move(asking);
    if (!self)
        co_return;
    // match returns nothing only when the lobby has no state, for instance while it is loading
    // again.
    if (!result) {
        closeOverlay();
        core::AppToast::show(QStringLiteral("匹配失败，请重试！"));
        co_return;
    }
    // Starts the reveal from zero, or the members counted in an earlier team match would show at
    // once.
    ownShown_ = 0;
    opponentShown_ = 0;
    int pairs = 0;
    // Card 2 is the team battle: the first member of each team also stands as its left or right
    // user. Three own members against two opponents give pairs = 3, so the longer team is revealed
    // in full.
    if (index == 2) {
        opponentTeam_ = result->opponentList.value_or(std::vector<UserPkInfoBean>{});
        ownTeam_ = result->teamInfoList.value_or(std::vector<UserPkInfoBean>{});
        leftUser_ = ownTeam_.empty() ? std::nullopt : std::optional(ownTeam_.front());
        rightUser_ = opponentTeam_.empty() ? std::nullopt : std::optional(opponentTeam_.front());
        pairs = static_cast<int>(std::max(ownTeam_.size(), opponentTeam_.size()));
    } else {
        // The teams of an earlier card 2 match must not remain beside a single opponent.
        ownTeam_.clear();
        opponentTeam_.clear();
        leftUser_ = result->selfInfo;
        rightUser_ = result->opponentInfo;
    }
    matched_ = true;
    emit overlayChanged();
    // Runs beside this method. matching_ is still true here, which the reveal needs to go on.
    if (index == 2)
        platform::runAndReport(revealTeamMembers(pairs));
    play(kMatchSound);
    WordGameLobbyController *current = controller();
    // Tested after the matched view is already up; without words the overlay closes, which also
    // ends the reveal.
    if (!current || !current->canStartGame(index, *result)) {
        closeOverlay();
        core::AppToast::show(QStringLiteral("未匹配到对手，请重试！"));
        co_return;
    }
    // Staged before the route opens, so the battle finds its match and level there.
    current->stageMatchResult(*result);
    // A team match waits one step per pair and one more: 3 pairs give 4 times kStartWaitMs, which
    // leaves time for the reveal.
    const int waitMs = index == 2 ? kStartWaitMs * (pairs + 1) : kStartWaitMs;
    auto waiting = platform::sleep(platform::Millis(waitMs));
    co_await std::move(waiting);
    if (!self)
        co_return;
    // Only starts the navigation and returns, so tapCardNow closes the overlay without waiting for
    // the battle to end.
    openRoute(battleRouteOf(index));
}

QCoro::Task<void> WordGameLobbyPage::revealTeamMembers(int pairs)
{
    QPointer<WordGameLobbyPage> self(this);
    for (int i = 0; i < pairs; ++i) {
        // The page is tested before its members are read; a closed overlay ends the reveal between
        // two pairs.
        if (!self || !matching_)
            co_return;
        // The shorter team stops at its own size: 3 against 2 counts up as 1 and 1, 2 and 2, then
        // 3 and 2.
        if (i < static_cast<int>(ownTeam_.size()))
            ownShown_ = i + 1;
        if (i < static_cast<int>(opponentTeam_.size()))
            opponentShown_ = i + 1;
        emit overlayChanged();
        // No pause follows the last pair.
        if (i + 1 < pairs) {
            auto waiting = platform::sleep(platform::Millis(kRevealMs));
            co_await std::move(waiting);
        }
    }
}

QCoro::Task<void> WordGameLobbyPage::routeVisibleNow()
{
    platform::Container *scope = container();
    if (!scope)
        co_return;
    // The mark comes from a won battle's close action. showVictoryReward refreshes the user info
    // itself, so this branch returns without a second refresh.
    if (scope->read(pkVictoryRewardProvider) && scope->read(pkVictoryRewardProvider.notifier()).consume()) {
        auto reward = showVictoryReward();
        co_await std::move(reward);
        co_return;
    }
    auto refreshing = refreshUserInfo();
    co_await std::move(refreshing);
}

QCoro::Task<void> WordGameLobbyPage::refreshUserInfo()
{
    QPointer<WordGameLobbyPage> self(this);
    const WordGameLobbyState *data = shownData();
    WordGameLobbyController *lobby = controller();
    // Until a level record is shown there is nothing to refresh, and the first load brings the
    // data anyway.
    if (!data || !data->userInfo || !lobby)
        co_return;
    const auto keep = lobby->retain();
    try {
        auto refreshing = lobby->refreshUserInfo();
        co_await std::move(refreshing);
    } catch (...) {
        // The failure ends here and does not reach the callers; showVictoryReward relies on this
        // when it awaits the refresh late.
        if (self)
            core::toastUnlessNotified(std::current_exception());
    }
}

QCoro::Task<void> WordGameLobbyPage::showVictoryReward()
{
    QPointer<WordGameLobbyPage> self(this);
    // Ends an earlier reward still running. The new token belongs to this run, and the local copy
    // keeps it apart from the token of a later run.
    rewardCancel_.cancel();
    rewardCancel_ = platform::CancelToken();
    const platform::CancelToken token = rewardCancel_;
    const WordGameLobbyState *data = shownData();
    // Must be taken before the refresh starts, which may replace the balance with the new one.
    frozenGold_ = data && data->userInfo ? data->userInfo->goldCoin : std::nullopt;
    showGold_ = true;
    goldFlying_ = false;
    emit goldChanged();
    // Started now and awaited after the animation, so loading and coins run side by side and the
    // new balance is normally there when the freeze ends.
    auto refreshing = refreshUserInfo();
    bool cancelled = false;
    try {
        auto delay = platform::sleep(platform::Millis(kRewardDelayMs), token);
        co_await std::move(delay);
        // The page can vanish during the pause, in which case neither sound nor flight may start.
        if (!self)
            cancelled = true;
        if (!cancelled) {
            play(kGoldSound);
            goldFlying_ = true;
            emit goldChanged();
            auto flight = platform::sleep(platform::Millis(kGoldFlightMs), token);
            co_await std::move(flight);
        }
    } catch (const platform::CancelledError &) {
        cancelled = true;
    }
    // Awaited on the cancelled path too, so this method does not end before its own refresh.
    co_await std::move(refreshing);
    // A cancelled run leaves the flags alone, since a newer run may have set them for itself.
    if (cancelled || !self || token.isCancelled())
        co_return;
    showGold_ = false;
    goldFlying_ = false;
    // Once the freeze is lifted, goldShown returns the live balance, and the signal below makes
    // the views read it.
    frozenGold_.reset();
    emit goldChanged();
}

QCoro::Task<std::optional<QString>> WordGameLobbyPage::loadRulesNow()
{
    QPointer<WordGameLobbyPage> self(this);
    WordGameLobbyController *lobby = controller();
    if (!lobby)
        co_return std::nullopt;
    const auto keep = lobby->retain();
    std::optional<QString> text;
    try {
        auto loading = lobby->loadRule();
        text = co_await std::move(loading);
    } catch (...) {
        if (self)
            core::toastUnlessNotified(std::current_exception());
        co_return std::nullopt;
    }
    // A vanished page and missing or empty text all count as no rules, so the caller has one case
    // to test.
    if (!self || !text || text->isEmpty())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<bool> WordGameLobbyPage::confirmGradeNow(std::optional<qint64> selectedId)
{
    QPointer<WordGameLobbyPage> self(this);
    const WordGameLobbyState *data = shownData();
    const std::optional<qint64> current = data && data->userInfo ? data->userInfo->grade : std::nullopt;
    // Confirming without a choice asks for the shown grade again. With neither there is nothing to
    // request and the answer is false.
    const std::optional<qint64> chosen = selectedId ? selectedId : current;
    WordGameLobbyController *lobby = controller();
    if (!chosen || !lobby)
        co_return false;
    const auto keep = lobby->retain();
    try {
        auto changing = lobby->changeGrade(*chosen);
        co_await std::move(changing);
    } catch (...) {
        if (self)
            core::toastUnlessNotified(std::current_exception());
        co_return false;
    }
    // True means the request succeeded and the page still exists. A change overtaken by a newer
    // one also ends as true, because changeGrade returns normally for it.
    co_return static_cast<bool>(self);
}

void WordGameLobbyPage::loadRules(const QJSValue &open)
{
    QPointer<WordGameLobbyPage> self(this);
    platform::runAndReport([this, self, open]() -> QCoro::Task<void> {
        auto loading = loadRulesNow();
        const std::optional<QString> text = co_await std::move(loading);
        // The page is tested before the callback, which is skipped when there is no text to open.
        if (self && text && open.isCallable())
            QJSValue(open).call({QJSValue(*text)});
    });
}

void WordGameLobbyPage::confirmGrade(const QVariant &selectedId, const QJSValue &close)
{
    QPointer<WordGameLobbyPage> self(this);
    bool ok = false;
    const qint64 id = selectedId.toLongLong(&ok);
    // An undefined, null or non-numeric choice becomes none, so confirmGradeNow falls back to the
    // shown grade; without the ok test, text would pass as grade 0.
    const std::optional<qint64> selected = selectedId.isValid() && !selectedId.isNull() && ok
        ? std::optional(id) : std::nullopt;
    platform::runAndReport([this, self, selected, close]() -> QCoro::Task<void> {
        auto changing = confirmGradeNow(selected);
        const bool changed = co_await std::move(changing);
        // After a failed change the callback is not called, so the picker is not told to close and
        // the user can try again.
        if (self && changed && close.isCallable())
            QJSValue(close).call();
    });
}

} // namespace movra::features::game

#include "moc_word_game_lobby_page.cpp"
