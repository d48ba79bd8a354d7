#pragma once

// What the page of "/wordbook/spell-exercise" binds to and calls. It watches
// the exercise's controller for the route's parameters, owns the typed
// answer's keyboard session and the page's sounds, and turns taps, keys and
// the controller's cues into operations and sound. Moving to another word
// or mode plays that word's intro; new wrong words and collect results are
// toasted. The container is the engine's container unless one is
// set; the sounds come from the audio scope above the page's item.

#include "features/wordbook/spell_exercise/spell_exercise_controller.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <tuple>

namespace movra::core {
class KeyboardInputSession;
class KeyboardModeController;
} // namespace movra::core

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::wordbook::spell_exercise {

class SpellExerciseAudioSession;

// The phonetic line of a tile list: per tile { text, colorText }, the text
// its shown symbol when not empty, else its symbol.
QVariantList spellContentPhoneticSegments(const std::vector<SpellLetterTile> &tiles);

class SpellExercisePage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SpellExercisePageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::SpellExerciseParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // "loading", "error", "empty" or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The shown state's fields for the views (see view()).
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    // The settings: the state's, the defaults without data.
    Q_PROPERTY(QVariantMap form READ form NOTIFY stateChanged)
    Q_PROPERTY(bool playingWord READ playingWord NOTIFY playingWordChanged)
    // Letter mode with the system keyboard and a word: index ":" word id.
    Q_PROPERTY(QString focusKey READ focusKey NOTIFY keyboardChanged)
    Q_PROPERTY(bool systemKeyboard READ systemKeyboard NOTIFY keyboardChanged)
    // The in-app keys are asked for: letter mode, in use and shown.
    Q_PROPERTY(bool customKeyboardShow READ customKeyboardShow NOTIFY keyboardChanged)
    Q_PROPERTY(bool drawerOpen READ drawerOpen WRITE setDrawerOpen NOTIFY drawerOpenChanged)
    Q_PROPERTY(QObject *keyboardSession READ keyboardSessionObject NOTIFY keyboardChanged)
    Q_PROPERTY(QObject *modeController READ modeControllerObject NOTIFY keyboardChanged)

public:
    static constexpr const char *kCollected = "已收藏";
    static constexpr const char *kUncollected = "取消收藏";
    static constexpr const char *kWrongWordAdded = "已加入错词本";

    explicit SpellExercisePage(QObject *parent = nullptr);
    ~SpellExercisePage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::SpellExerciseParams &params);

    // Before the component completes (tests); else the engine's context.
    void setContainer(platform::Container *container) { container_ = container; }
    void setParams(const router::SpellExerciseParams &params) { params_ = params; }

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString body() const;
    QString errorMessage() const;
    QVariantMap view() const { return view_; }
    QVariantMap form() const;
    bool playingWord() const;
    QString focusKey() const;
    bool systemKeyboard() const;
    bool customKeyboardShow() const;
    bool drawerOpen() const { return drawerOpen_; }
    void setDrawerOpen(bool open);

    SpellExerciseController *controller() const;
    std::optional<SpellExerciseState> shownState() const;
    core::KeyboardInputSession *keyboardSession() const { return keyboard_.get(); }
    // Made at the first sound, when the page's item stands in its scope.
    SpellExerciseAudioSession *sounds();

    Q_INVOKABLE void tapOption(int index);
    Q_INVOKABLE void tapBox(int index);
    // Text changed through the system keyboard.
    Q_INVOKABLE void systemInput(const QString &text);
    // A key of the in-app keyboard ("" deletes).
    Q_INVOKABLE void customInput(const QString &key);
    Q_INVOKABLE void confirmInput();
    Q_INVOKABLE void focusLetterInput();
    Q_INVOKABLE void switchKeyboard();
    Q_INVOKABLE void playCurrentWord();
    Q_INVOKABLE void changeSubsection(int index);
    Q_INVOKABLE void selectWord(int index);
    Q_INVOKABLE void collect();
    QCoro::Task<void> collectNow();
    Q_INVOKABLE void showSettings();
    // A settings sheet's change: the shown form with `key` set to `value`.
    Q_INVOKABLE void setFormValue(const QString &key, const QVariant &value);
    Q_INVOKABLE void next();
    Q_INVOKABLE void retry();
    // Once: the sounds, the keyboard session, then the page's audio host.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void playingWordChanged();
    void keyboardChanged();
    void drawerOpenChanged();

private:
    using Identity = std::tuple<int, int, qint64>;
    using WrongWords = std::pair<bool, std::vector<qint64>>;

    platform::Container *container() const;
    QObject *keyboardSessionObject() const;
    QObject *modeControllerObject() const;
    QQuickItem *pageItem() const;
    void start();
    void stateArrived(const platform::AsyncValue<SpellExerciseState> &value);
    void handleAudioCue(SpellExerciseController::Cue cue);
    void playIntro();
    SpellExerciseAudioSession *ensureSounds();
    WordAudioType audioType() const;
    static std::optional<Identity> identityOf(const std::optional<SpellExerciseState> &state);
    static std::optional<WrongWords> wrongWordsOf(const std::optional<SpellExerciseState> &state);

    platform::Container *container_ = nullptr;
    router::SpellExerciseParams params_;
    platform::Subscription<platform::AsyncValue<SpellExerciseState>> subscription_;
    platform::AsyncValue<SpellExerciseState> state_ = platform::AsyncValue<SpellExerciseState>::loading();
    QVariantMap view_;
    QString inputValue_;
    std::optional<WrongWords> wrongWords_;
    std::optional<Identity> identity_;
    std::shared_ptr<core::KeyboardModeController> mode_;
    std::unique_ptr<core::KeyboardInputSession> keyboard_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<SpellExerciseAudioSession> sounds_;
    // Intros played so far: the drawer's same-word replay plays one only
    // when the listener did not.
    int intros_ = 0;
    bool drawerOpen_ = false;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::spell_exercise
