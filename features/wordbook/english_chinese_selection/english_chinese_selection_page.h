#pragma once

// What the page of "/wordbook/english-chinese-selection" binds to and
// calls. It watches the exercise's controller for the route's parameters,
// owns the page's sounds and runs the flows: an answer, a move, a tab or
// the settings first stop the sound; a right answer moves on after the
// ding, a wrong one plays the chosen option's word, reveals the right
// option and sounds the question again, each step only after the sound
// before it completed and while the page lives. It opens the word's meaning
// through the tap-a-word handler, sounds the word when a load ends, and
// replaces itself with the summary page on completion. The container is
// the engine's container unless one is set.

#include "features/wordbook/english_chinese_selection/english_chinese_selection_controller.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::wordbook::english_chinese_selection {

class EnglishChineseSelectionAudioSession;

// The summary's record: the source of `params`, the selfBook source's own
// book when it names one (else bookId), no know column, and the time.
router::CompleteExerciseParams completeExerciseParamsOf(const router::EnglishChineseSelectionParams &params,
                                                        const QString &times);

// Option i of the current word as shown: { text, mark } (mark 0 plain,
// 1 right, 2 wrong).
QVariantList selectionOptionViews(const EnglishChineseSelectionState &state);

class EnglishChineseSelectionPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(EnglishChineseSelectionPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::EnglishChineseSelectionParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // "loading", "error", "empty" or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    // "skeleton", "none" or "bar".
    Q_PROPERTY(QString bottomBar READ bottomBar NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The shown state's fields for the views (see the view's keys).
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    // The option's wrong, true while no state is loaded.
    Q_PROPERTY(bool optionWrong READ optionWrong NOTIFY stateChanged)
    Q_PROPERTY(bool playingWord READ playingWord NOTIFY playbackChanged)

public:
    static constexpr const char *kCollected = "已收藏";
    static constexpr const char *kUncollected = "取消收藏";

    explicit EnglishChineseSelectionPage(QObject *parent = nullptr);
    ~EnglishChineseSelectionPage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::EnglishChineseSelectionParams &params);

    // Before the component completes (tests); else the engine's context.
    void setContainer(platform::Container *container) { container_ = container; }
    void setParams(const router::EnglishChineseSelectionParams &params) { params_ = params; }

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString body() const;
    QString bottomBar() const;
    QString errorMessage() const;
    QVariantMap view() const { return view_; }
    bool optionWrong() const;
    bool playingWord() const;

    EnglishChineseSelectionController *controller() const;
    std::optional<EnglishChineseSelectionState> shownState() const;
    // Made at the first sound, when the page's item stands in its scope.
    EnglishChineseSelectionAudioSession *sounds();

    // The flows, awaitable for tests.
    QCoro::Task<void> selectOptionFlow(int index);
    QCoro::Task<void> nextFlow();
    QCoro::Task<void> playCurrentWordFlow();
    QCoro::Task<void> collectFlow();

    Q_INVOKABLE void selectOption(int index);
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void changeType(int index);
    Q_INVOKABLE void toCurrentWord(int index);
    Q_INVOKABLE void playCurrentWord();
    Q_INVOKABLE void collect();
    Q_INVOKABLE void showSettings();
    // The settings sheet's switch.
    Q_INVOKABLE void setWrongOption(bool wrong);
    Q_INVOKABLE void retry();
    // Once: the sounds, then the page's audio host.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void playbackChanged();

private:
    platform::Container *container() const;
    QQuickItem *pageItem() const;
    bool alive() const { return !disposed_; }
    void start();
    void stateArrived(const platform::AsyncValue<EnglishChineseSelectionState> &value);
    void stopSounds();
    // After a move the controller said to sound.
    void soundAfterMove(bool sound);
    QCoro::Task<void> showWordModal(QString word);
    void onComplete();
    EnglishChineseSelectionAudioSession *ensureSounds();
    WordAudioType audioType() const;

    platform::Container *container_ = nullptr;
    router::EnglishChineseSelectionParams params_;
    platform::Subscription<platform::AsyncValue<EnglishChineseSelectionState>> subscription_;
    platform::AsyncValue<EnglishChineseSelectionState> state_ =
        platform::AsyncValue<EnglishChineseSelectionState>::loading();
    QVariantMap view_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<EnglishChineseSelectionAudioSession> sounds_;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::english_chinese_selection
