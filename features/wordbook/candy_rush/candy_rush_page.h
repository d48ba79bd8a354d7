#pragma once

// What the page of "/wordbook/candy-rush" binds to and calls: the game's
// controller for the route's parameters, watched while the page lives; the
// progress, clock and mode; both columns of cards as list models; and the
// taps, whose sound is started on the page's audio session without waiting.
// The container is the engine's container unless one is set.

#include "features/wordbook/candy_rush/candy_rush_cards_model.h"
#include "features/wordbook/candy_rush/candy_rush_state.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::wordbook::candy_rush {

class CandyRushAudioSession;
class CandyRushController;

class CandyRushPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CandyRushPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The route's query (texts); read once, when the model is complete.
    Q_PROPERTY(QVariantMap query READ query WRITE setQuery NOTIFY queryChanged)
    // The page item: its audio scope is the nearest one above it.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    // The value is { errorMessage, complete, empty }.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(int matchedCount READ matchedCount NOTIFY progressChanged)
    Q_PROPERTY(int wordsNum READ wordsNum NOTIFY progressChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeChanged)
    Q_PROPERTY(int showCurrentIndex READ showCurrentIndex NOTIFY modeChanged)
    Q_PROPERTY(movra::features::wordbook::candy_rush::CandyRushCardsModel *englishCards READ englishCards CONSTANT)
    Q_PROPERTY(movra::features::wordbook::candy_rush::CandyRushCardsModel *chineseCards READ chineseCards CONSTANT)

public:
    static constexpr const char *kPath = "/wordbook/candy-rush";

    explicit CandyRushPage(QObject *parent = nullptr);
    ~CandyRushPage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::CandyRushParams &params);

    void setContainer(platform::Container *container);

    QVariantMap query() const { return query_; }
    void setQuery(const QVariantMap &query);
    QQuickItem *item() const { return item_; }
    void setItem(QQuickItem *item);

    shared::QmlAsyncValue state() const { return state_; }
    int matchedCount() const;
    int wordsNum() const;
    QString timeText() const;
    int showCurrentIndex() const;
    CandyRushCardsModel *englishCards() { return &english_; }
    CandyRushCardsModel *chineseCards() { return &chinese_; }
    const std::optional<CandyRushState> &shownState() const { return shown_; }
    CandyRushController *controller() const;

    Q_INVOKABLE void tapEnglish(int index);
    Q_INVOKABLE void tapChinese(int index);
    Q_INVOKABLE void changeSection(int index);
    Q_INVOKABLE void retry();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void queryChanged();
    void itemChanged();
    void stateChanged();
    void progressChanged();
    void timeChanged();
    void modeChanged();

private:
    platform::Container *container() const;
    void watch();
    void readState();
    void play(std::optional<CandyRushAudioEffect> effect);

    platform::Container *container_ = nullptr;
    QVariantMap query_;
    std::optional<router::CandyRushParams> params_;
    QPointer<QQuickItem> item_;
    platform::Subscription<platform::AsyncValue<CandyRushState>> subscription_;
    shared::QmlAsyncValue state_;
    std::optional<CandyRushState> shown_;
    CandyRushCardsModel english_;
    CandyRushCardsModel chinese_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audio_;
    std::shared_ptr<CandyRushAudioSession> sounds_;
};

} // namespace movra::features::wordbook::candy_rush
