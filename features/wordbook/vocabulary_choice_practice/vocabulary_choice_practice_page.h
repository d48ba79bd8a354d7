#pragma once

// What the page of "/wordbook/select-exercise" binds to and calls: the
// practice's controller for the route's parameters, watched while the page
// lives; the bar's title and position; the current word and its option
// cards; the sound phase. It runs the page's flows: the first word sounded
// when the words arrive (never in kind 2), the speaker, and the answers: a
// wrong one plays the failure clip; a right one plays the ding (in kind 2
// then the word), moves on and, in the other kinds, sounds the next word,
// with option taps ignored meanwhile. A right answer whose sound is cut off
// or fails moves on silently, so the pupil is never left on an answered
// word. Every step after a wait checks that the page is still there. The
// container is the engine's container unless one is set.

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_state.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"
#include "vanto_audio/src/audio/audio_request.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::vocabulary_choice_practice {

class VocabularyChoicePracticeAudioSession;
class VocabularyChoicePracticeController;

class VocabularyChoicePracticePage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VocabularyChoicePracticePageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The route's query (texts); read once, when the model is complete.
    Q_PROPERTY(QVariantMap query READ query WRITE setQuery NOTIFY queryChanged)
    // The page item: its audio scope is the nearest one above it.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    // The value is { empty, errorMessage, listEmpty }.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(int exerciseType READ exerciseType NOTIFY queryChanged)
    Q_PROPERTY(QString title READ title NOTIFY queryChanged)
    // 1-based; 1 and 0 before any words.
    Q_PROPERTY(int position READ position NOTIFY progressChanged)
    Q_PROPERTY(int total READ total NOTIFY progressChanged)
    // { present, name, letter, chinese } of the current word.
    Q_PROPERTY(QVariantMap word READ word NOTIFY wordChanged)
    // One { text, mark } per option of the current word.
    Q_PROPERTY(QVariantList options READ options NOTIFY optionsChanged)
    Q_PROPERTY(bool playingWord READ playingWord NOTIFY phaseChanged)
    Q_PROPERTY(bool answering READ answering NOTIFY answeringChanged)

public:
    static constexpr const char *kPath = "/wordbook/select-exercise";

    explicit VocabularyChoicePracticePage(QObject *parent = nullptr);
    ~VocabularyChoicePracticePage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::VocabularyChoicePracticeParams &params);
    // "中文选词", "听音选义", "英文选义" for kinds 2, 3 and 4; empty otherwise.
    static QString titleOf(qint64 exerciseType);
    // The card texts: the option's name in kind 2, else its meanings joined
    // by a blank; the marks, 0 where optionResults is shorter.
    static QVariantList optionRowsOf(const VocabularyChoicePracticeState &state);

    void setContainer(platform::Container *container);
    // Sounds through this session instead of one of the item's host (tests).
    void setAudioSession(std::shared_ptr<vanto_audio::AudioSession> session);

    QVariantMap query() const { return query_; }
    void setQuery(const QVariantMap &query);
    QQuickItem *item() const { return item_; }
    void setItem(QQuickItem *item);

    shared::QmlAsyncValue state() const { return state_; }
    int exerciseType() const;
    QString title() const { return titleOf(exerciseType()); }
    int position() const;
    int total() const;
    QVariantMap word() const { return word_; }
    QVariantList options() const { return options_; }
    bool playingWord() const;
    bool answering() const { return answering_; }
    const std::optional<VocabularyChoicePracticeState> &shownState() const { return shown_; }
    VocabularyChoicePracticeController *controller() const;
    VocabularyChoicePracticeAudioSession *sounds();

    Q_INVOKABLE void selectOption(int index);
    Q_INVOKABLE void playWord();
    // The retry of the error view over an empty list: the controller's refresh.
    Q_INVOKABLE void retry();
    // The retry of a failed build: the controller made and loaded again.
    Q_INVOKABLE void reload();

    // The flows, awaitable for tests.
    QCoro::Task<void> answer(int index);
    QCoro::Task<vanto_audio::PlayResult> playCurrentWord();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void queryChanged();
    void itemChanged();
    void stateChanged();
    void progressChanged();
    void wordChanged();
    void optionsChanged();
    void phaseChanged();
    void answeringChanged();

private:
    platform::Container *container() const;
    void watch();
    void readState();
    bool alive() const { return !closing_; }
    QCoro::Task<void> answerRight(std::shared_ptr<VocabularyChoicePracticeAudioSession> sounds);
    // A right answer whose sound did not end completed: the next word, silently.
    void moveOnQuietly();
    void setAnswering(bool answering);

    platform::Container *container_ = nullptr;
    QVariantMap query_;
    std::optional<router::VocabularyChoicePracticeParams> params_;
    QPointer<QQuickItem> item_;
    platform::Subscription<platform::AsyncValue<VocabularyChoicePracticeState>> subscription_;
    shared::QmlAsyncValue state_;
    std::optional<VocabularyChoicePracticeState> shown_;
    QVariantMap word_;
    QVariantList options_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audio_;
    std::shared_ptr<vanto_audio::AudioSession> givenSession_;
    std::shared_ptr<VocabularyChoicePracticeAudioSession> sounds_;
    bool answering_ = false;
    bool closing_ = false;
};

} // namespace movra::features::wordbook::vocabulary_choice_practice
