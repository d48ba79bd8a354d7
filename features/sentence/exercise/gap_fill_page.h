#pragma once

// What "/sentence/gap-filling-short" binds to and calls: the controller of
// the route's record, one card map per sentence, the playback session on the
// page's own audio session, and the flows behind the chips, the words, the
// swipes and the bottom bar. Each change of the current sentence plays it;
// the first plays once the sentences are there.
//
//   GapFillPageModel { routeParams: page.routeParams }

#include "features/sentence/exercise/gap_filling_controller.h"
#include "features/sentence/exercise/sentence_exercise_playback_session.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace movra::platform {
class Container;
}

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
} // namespace movra::vanto_audio

namespace movra::features::sentence::exercise {

struct GapFillPageHooks
{
    // The word's meaning card, until it closes; the current WordTapScope
    // handler when unset.
    std::function<QCoro::Task<void>(const QString &word)> lookUp;
    // The page's audio session; the page's AudioSessionHost when unset.
    std::function<std::shared_ptr<vanto_audio::AudioSession>()> audioSession;
};

// The card of one sentence: {chinese, options, words: [{lead, core, trail,
// color ("" for the text colour), blank, tappable, text}]}.
QVariantMap gapFillCard(const shared::UnitSentenceInfoBean &sentence);

class SentenceGapFillPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GapFillPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // {isEmpty, count}
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int cursorIndex READ cursorIndex NOTIFY stateChanged)
    Q_PROPERTY(int selectWordIndex READ selectWordIndex NOTIFY stateChanged)
    Q_PROPERTY(bool sentenceCnShow READ sentenceCnShow NOTIFY stateChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playbackChanged)
    Q_PROPERTY(double speed READ speed NOTIFY playbackChanged)

public:
    static constexpr platform::Millis kMoveOnDelay{1500};

    explicit SentenceGapFillPage(QObject *parent = nullptr);
    ~SentenceGapFillPage() override;

    void setContainer(platform::Container *container);
    void setHooks(GapFillPageHooks hooks);
    void setParams(const router::GapFillingDictionShortParams &params);
    QVariant routeParams() const { return QVariant::fromValue(params_); }
    void setRouteParams(const QVariant &params);

    shared::QmlAsyncValue state() const { return state_; }
    QVariantList cards() const { return cards_; }
    int currentIndex() const { return currentIndex_; }
    int cursorIndex() const;
    int selectWordIndex() const;
    bool sentenceCnShow() const;
    bool playing() const { return playback_ && playback_->playing(); }
    double speed() const { return playback_ ? playback_->speed() : 1.0; }
    GapFillingDictionShortController *controller() const;
    SentenceExercisePlaybackSession *playback() const { return playback_.get(); }
    const GapFillingDictionShortState *shown() const;

    QCoro::Task<void> wordTapFlow(int sentenceIndex, int wordIndex);

    Q_INVOKABLE void retry();
    // The pager came to rest on `index`.
    Q_INVOKABLE void swipeTo(int index);
    Q_INVOKABLE void tapOption(const QString &text, int index);
    Q_INVOKABLE void tapWord(int sentenceIndex, int wordIndex) { wordTapFlow(sentenceIndex, wordIndex); }
    Q_INVOKABLE void toggleSentenceCnShow();
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void changeSpeed(double speed);
    // Once: the selection listener, the playback session, then the page's
    // audio session.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void currentIndexChanged();
    void playbackChanged();

private:
    platform::Container *container() const;
    QQuickItem *pageItem() const { return qobject_cast<QQuickItem *>(parent()); }
    void watch();
    void readState();
    // Listens to the current controller's cursor (a rebuilt one too).
    void bindSelection();
    void followSelection();
    QString currentUrl() const;

    platform::Container *container_ = nullptr;
    GapFillPageHooks hooks_;
    router::GapFillingDictionShortParams params_;
    bool complete_ = false;
    bool disposed_ = false;
    bool played_ = false;
    platform::Subscription<platform::AsyncValue<GapFillingDictionShortState>> subscription_;
    QPointer<shared::SingleLevelSelectionController> selection_;
    QMetaObject::Connection selectionListener_;
    shared::QmlAsyncValue state_;
    QVariantList cards_;
    std::vector<shared::UnitSentenceInfoBean> cardSentences_;
    int currentIndex_ = 0;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<SentenceExercisePlaybackSession> playback_;
};

} // namespace movra::features::sentence::exercise
