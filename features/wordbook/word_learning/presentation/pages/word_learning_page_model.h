#pragma once

// The state of one open word-learning page for its views: ties the page's
// controller (word axis) to its coordinator (step axis), returns to the
// learn step when the word or its revision changes, stops the page's audio
// when the pupil moves the word cursor, and saves the pupil's progress when
// the application pauses, when a page is pushed over it and when it goes.
// The selected word reaches QML as its bean's map, the other fields of the
// controller's state as properties of the same names.
//
//   WordLearningPageModel { id: model; item: page; routeParams: page.routeParams }

#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "features/wordbook/word_learning/data/word_learning_state.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_settings_controller.h"

#include "platform/state/async_value.h"
#include "platform/state/subscription.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class WordLearningController;
class WordLearningPageCoordinator;

class WordLearningPageModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // A WordLearningParams; read once, when the model is complete.
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // The page item: the page's audio scope is the nearest one above it.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QObject *coordinator READ coordinatorObject NOTIFY coordinatorChanged)
    Q_PROPERTY(QString unitTitle READ unitTitle NOTIFY routeParamsChanged)
    Q_PROPERTY(bool singleWord READ singleWord NOTIFY routeParamsChanged)
    Q_PROPERTY(bool planBackground READ planBackground NOTIFY routeParamsChanged)
    Q_PROPERTY(qint64 bookId READ bookId NOTIFY routeParamsChanged)
    Q_PROPERTY(int wordType READ wordType NOTIFY routeParamsChanged)
    // "loading", "error" (the load failed) or "data".
    Q_PROPERTY(QString status READ status NOTIFY stateChanged)
    // asyncFailure of a failed load; empty otherwise.
    Q_PROPERTY(QVariantMap loadError READ loadError NOTIFY stateChanged)
    Q_PROPERTY(bool hasErrorMessage READ hasErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The selected word's map (BookUnitWordBean::toVariantMap), null when
    // none; made once per word, told only when the word's bean changes. QML
    // reads one script object per word, so that a binding read again gets
    // the same object and what hangs on it stays.
    Q_PROPERTY(QJSValue word READ wordValue NOTIFY wordChanged)
    // The same word for the steps of the card: told only when the bean
    // changes under the same session id. A new session id makes a new card,
    // whose steps read it as they are made.
    Q_PROPERTY(QJSValue cardWord READ wordValue NOTIFY cardWordChanged)
    Q_PROPERTY(qint64 wordId READ wordId NOTIFY stateChanged)
    Q_PROPERTY(QStringList tabLabels READ tabLabels NOTIFY stateChanged)
    Q_PROPERTY(int tabCount READ tabCount NOTIFY stateChanged)
    // Not a single word and more than one tab: tabs and navigation shown.
    Q_PROPERTY(bool multiWord READ multiWord NOTIFY stateChanged)
    Q_PROPERTY(int wordIndex READ wordIndex NOTIFY cursorChanged)
    Q_PROPERTY(bool hasPreviousWord READ hasPreviousWord NOTIFY cursorChanged)
    Q_PROPERTY(bool hasNextWord READ hasNextWord NOTIFY cursorChanged)
    Q_PROPERTY(int studyMode READ studyMode NOTIFY stateChanged)
    Q_PROPERTY(int sentencesTypeShow READ sentencesTypeShow NOTIFY stateChanged)
    Q_PROPERTY(bool isSentenceMode READ isSentenceMode NOTIFY stateChanged)
    Q_PROPERTY(bool isMastered READ isMastered NOTIFY stateChanged)
    Q_PROPERTY(bool isCollected READ isCollected NOTIFY stateChanged)
    Q_PROPERTY(bool isSwitchingWord READ isSwitchingWord NOTIFY stateChanged)
    Q_PROPERTY(qint64 contentRevision READ contentRevision NOTIFY stateChanged)
    // StudyLearnMode as int: 0 immediate, 1 afterSteps.
    Q_PROPERTY(int learnMode READ learnMode NOTIFY stateChanged)
    // The WordLearningSession id that keys the step screens.
    Q_PROPERTY(QString sessionId READ sessionId NOTIFY stateChanged)
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(bool showVideo READ showVideo NOTIFY settingsChanged)
    Q_PROPERTY(bool switchNextWord READ switchNextWord NOTIFY settingsChanged)
    Q_PROPERTY(bool syllableSplitting READ syllableSplitting NOTIFY settingsChanged)
    // WordAudioType as int: 0 British, 1 American.
    Q_PROPERTY(int audioType READ audioType NOTIFY stateChanged)

public:
    explicit WordLearningPageModel(QObject *parent = nullptr);
    ~WordLearningPageModel() override;

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QQuickItem *item() const { return item_; }
    void setItem(QQuickItem *item);

    // Starts the page over `container` (QML: the engine's page context).
    void start(platform::Container &container);

    WordLearningPageCoordinator *coordinator() const;
    WordLearningController *controller() const;
    const std::optional<WordLearningState> &shownState() const { return shown_; }
    const WordLearningParams &params() const { return params_; }

    QString unitTitle() const { return params_.unitTitle; }
    bool singleWord() const { return params_.type == WordLearningType::singleWord; }
    bool planBackground() const;
    qint64 bookId() const { return params_.bookId; }
    int wordType() const { return static_cast<int>(params_.type); }
    QString status() const;
    QVariantMap loadError() const;
    bool hasErrorMessage() const;
    QString errorMessage() const;
    QVariant word() const;
    QJSValue wordValue() const;
    qint64 wordId() const;
    QStringList tabLabels() const;
    int tabCount() const;
    bool multiWord() const;
    int wordIndex() const;
    bool hasPreviousWord() const;
    bool hasNextWord() const;
    int studyMode() const;
    int sentencesTypeShow() const;
    bool isSentenceMode() const;
    bool isMastered() const;
    bool isCollected() const;
    bool isSwitchingWord() const;
    qint64 contentRevision() const;
    int learnMode() const;
    QString sessionId() const;
    int currentStep() const;
    bool showVideo() const { return showVideo_; }
    bool switchNextWord() const { return switchNextWord_; }
    bool syllableSplitting() const { return syllableSplitting_; }
    int audioType() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void selectWord(int index);
    Q_INVOKABLE void previousWord();
    Q_INVOKABLE void nextWord();
    Q_INVOKABLE void selectStep(int index);
    Q_INVOKABLE void onStepPageChanged(int index);
    Q_INVOKABLE void toggleCollect();
    Q_INVOKABLE void toggleMaster();
    Q_INVOKABLE void toggleSentenceMode();
    Q_INVOKABLE void selectStudyMode(int mode);
    // Opens the selected word's detail page; nothing without a word.
    Q_INVOKABLE void openDetail();
    // The steps' reports (answer types of the word-learning answer table).
    Q_INVOKABLE void reportDetailAnswer(int answerType);
    Q_INVOKABLE void addErrorWord();
    Q_INVOKABLE void handleOverLeadning();
    // The write step's completion: the next word with switchNextWord on,
    // none past the last tab.
    Q_INVOKABLE void writeCompleted();
    // Starts sending the queued progress; not awaited.
    Q_INVOKABLE void flushProgress();
    // The page went away (also run by the destructor).
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void itemChanged();
    void coordinatorChanged();
    void stateChanged();
    void wordChanged();
    void cardWordChanged();
    void cursorChanged();
    void currentStepChanged();
    void settingsChanged();

private:
    QObject *coordinatorObject() const;
    void stateArrived(const platform::AsyncValue<WordLearningState> &next);
    void cursorMoved();
    void stopPageAudio();
    void applySettings(const WordLearningSettings &settings);

    platform::Container *container_ = nullptr;
    // Read once; its cursor goes with it.
    WordLearningController *controller_ = nullptr;
    QPointer<QObject> controllerCursor_;
    WordLearningParams params_;
    QPointer<QQuickItem> item_;
    QPointer<WordLearningPageCoordinator> coordinator_;
    platform::Subscription<platform::AsyncValue<WordLearningState>> stateSubscription_;
    platform::AsyncValue<WordLearningState> async_;
    std::optional<WordLearningState> shown_;
    QVariant wordMap_;
    mutable QJSValue wordValue_;
    mutable bool wordValueMade_ = false;
    QMetaObject::Connection cursorConnection_;
    QMetaObject::Connection lifecycleConnection_;
    QMetaObject::Connection stepConnection_;
    platform::Subscription<WordLearningSettings> settingsSubscription_;
    bool showVideo_ = true;
    bool switchNextWord_ = false;
    bool syllableSplitting_ = true;
    bool complete_ = false;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook

Q_DECLARE_METATYPE(movra::router::WordLearningParams)
