#pragma once

// Reads the dictation words aloud on the page's audio session. An automatic
// run plays the current word `times` passes 2 s apart, waits the interval and
// goes on word by word, closing with the end prompt and the completion
// callback; a manual step plays one word once. One run at a time: a new run,
// a stop or any stop of the session ends the running one, which then
// publishes nothing more. Every publication is a new state and notifies.
//
//   WordDictationPlaybackSession playback(session, tabIndex, [&] { controller.showCompleteDialog(); });
//   playback.configure(state.form, state.initialIndex, state.list);  // on every controller state
//   playback.start();                                                // not awaited
//   playback.dispose();                                              // before the session goes

#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/word_dictation/data/dictation_form.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_request.h"
#include "vanto_audio/src/audio/audio_task.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::vanto_audio {
class AudioSession;
class AudioTask;
class AudioTaskController;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::word_dictation {

// In tab order.
enum class DictationSound { english = 0, chinese = 1, bilingual = 2 };

// Any phase but idle is playing.
enum class DictationPlaybackPhase { idle, starting, english, syllable, chinese };

// Immutable; compared by identity.
struct WordDictationPlaybackState
{
    using Ptr = std::shared_ptr<const WordDictationPlaybackState>;

    int currentIndex = 0;
    DictationSound sound = DictationSound::english;
    int currentPass = 1;
    DictationPlaybackPhase phase = DictationPlaybackPhase::idle;
    int syllableIndex = -1;
    bool showSyllable = false;
    std::optional<UserBookWordsStudyItemBean> currentWord;

    bool playing() const { return phase != DictationPlaybackPhase::idle; }
};

class WordDictationPlaybackSession : public QObject
{
    Q_OBJECT

public:
    static constexpr platform::Millis kPassPause{2000};
    static constexpr platform::Millis kSilentSyllable{300};

    // `soundIndex` is clamped to 0..2. The prompts come from
    // `staticResourceBaseUrl` (the build's static host when not given); an
    // empty or refused host plays no prompts.
    WordDictationPlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session, int soundIndex,
                                 std::function<void()> onComplete,
                                 std::optional<QString> staticResourceBaseUrl = std::nullopt,
                                 QObject *parent = nullptr);
    ~WordDictationPlaybackSession() override;

    const WordDictationPlaybackState::Ptr &state() const { return state_; }
    bool isDisposed() const { return disposed_; }
    WordAudioType audioType() const { return audioType_; }
    // Applies to the next word played.
    void setAudioType(WordAudioType type) { audioType_ = type; }
    // The prompt addresses in use ("" for none).
    const QString &startPromptUrl() const { return startPrompt_; }
    const QString &endPromptUrl() const { return endPrompt_; }

    void configure(const DictationForm &form, int initialIndex, std::vector<UserBookWordsStudyItemBean> list);
    void clearItems();
    // An automatic run at the current word; replay at the first.
    QCoro::Task<void> start();
    QCoro::Task<void> replay();
    // Ends any run; completes when the audio session has stopped.
    QCoro::Task<void> stop();
    // A manual step to the neighbour word; next on the last word stops and
    // calls the completion callback.
    QCoro::Task<void> next();
    QCoro::Task<void> previous();
    // Moves to the word; a run that was playing goes on from there.
    QCoro::Task<void> selectIndex(int index);
    // Chooses the sound (tab 0..2) and stops.
    QCoro::Task<void> changeSound(int index);
    // Once: ends everything and publishes nothing more.
    void dispose();

signals:
    void stateChanged();

private:
    struct Change
    {
        std::optional<int> currentIndex;
        std::optional<int> currentPass;
        std::optional<DictationPlaybackPhase> phase;
        std::optional<bool> showSyllable;
        std::optional<DictationSound> sound;
        std::optional<int> syllableIndex;
    };
    using Self = QPointer<WordDictationPlaybackSession>;

    QCoro::Task<void> startAutomatic(int position);
    QCoro::Task<void> startManual(int position);
    QCoro::Task<vanto_audio::AudioTask> prepare(int position);
    QCoro::Task<bool> playOnePass(vanto_audio::AudioTask task, bool withSyllables);
    QCoro::Task<bool> playEnglish(UserBookWordsStudyItemBean word, vanto_audio::AudioTask task);
    QCoro::Task<bool> playChinese(UserBookWordsStudyItemBean word, vanto_audio::AudioTask task);
    QCoro::Task<bool> playUrl(QString url, vanto_audio::AudioPurpose purpose, DictationPlaybackPhase phase,
                              vanto_audio::AudioTask task);
    QCoro::Task<bool> wait(platform::Millis duration, vanto_audio::AudioTask task);
    void publish(const Change &change);
    int safeIndex(int index) const;
    static bool isCurrent(const Self &self, const vanto_audio::AudioTask &task);
    void resetIfCurrent(const vanto_audio::AudioTask &task);
    bool sameQueue(const std::vector<UserBookWordsStudyItemBean> &list) const;
    void onAudioStopped();

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::function<void()> onComplete_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    quint64 stopListener_ = 0;
    WordDictationPlaybackState::Ptr state_;
    std::vector<UserBookWordsStudyItemBean> list_;
    DictationForm form_;
    WordAudioType audioType_ = WordAudioType::en;
    QString startPrompt_;
    QString endPrompt_;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::word_dictation
