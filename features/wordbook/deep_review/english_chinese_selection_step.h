#pragma once

// The word choice as its view runs it: reads each word aloud when it comes
// up, turns an answer into reports and feedback on the step's audio session
// and moves on after it. The move runs however the feedback ended (a clip
// that fails, a stop while the step is shown) unless a newer answer's
// feedback superseded it. A pass over hands its wrong words back to
// re-learning, or ends the group when there were none; an empty pass counts
// as one without wrong answers.

#include "features/wordbook/deep_review/deep_review_step_hooks.h"
#include "features/wordbook/deep_review/english_chinese_selection_controller.h"

#include "platform/async/clock.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QVariantList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::vanto_audio {
class AudioSession;
}

namespace movra::features::wordbook::deep_review::word_choice {

class EnglishChineseSelectionStep : public QObject
{
    Q_OBJECT
    // "loading", "error", "empty" or "word".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString word READ word NOTIFY stateChanged)
    Q_PROPERTY(QString letter READ letter NOTIFY stateChanged)
    // { text, mark } per option of the shown word.
    Q_PROPERTY(QVariantList options READ options NOTIFY stateChanged)
    Q_PROPERTY(int playing READ playing NOTIFY playingChanged)

public:
    static constexpr const char *kRightSound = "assets/mp3/ding.mp3";
    static constexpr const char *kWrongSound = "assets/mp3/failure.mp3";
    static constexpr platform::Millis kWrongWait{2000};

    EnglishChineseSelectionStep(platform::Container &container, EnglishChineseSelectionParams params,
                                std::shared_ptr<vanto_audio::AudioSession> session, DeepReviewStepHooks hooks,
                                QObject *parent = nullptr);
    ~EnglishChineseSelectionStep() override;

    const platform::AsyncValue<EnglishChineseSelectionState> &value() const { return value_; }
    std::optional<EnglishChineseSelectionState> shown() const;
    // 1 while the word is read aloud, else 0.
    int playing() const { return playing_; }

    QString body() const;
    QString errorMessage() const;
    QString word() const;
    QString letter() const;
    QVariantList options() const;

    // A tap on option `index` of the shown word, awaitable for tests.
    QCoro::Task<void> selectOption(int index);
    // The sound icon: the word again.
    QCoro::Task<void> readWord();
    Q_INVOKABLE void choose(int index) { selectOption(index); }
    Q_INVOKABLE void readAloud() { readWord(); }
    Q_INVOKABLE void retry();
    void dispose();

signals:
    void stateChanged();
    void playingChanged();

private:
    EnglishChineseSelectionController *controller() const;
    void arrived(const platform::AsyncValue<EnglishChineseSelectionState> &value);
    void advance();
    void handOver(const EnglishChineseSelectionState &state);
    void setPlaying(int playing);

    platform::Container &container_;
    EnglishChineseSelectionParams params_;
    std::shared_ptr<vanto_audio::AudioSession> session_;
    DeepReviewStepHooks hooks_;
    platform::Subscription<platform::AsyncValue<EnglishChineseSelectionState>> subscription_;
    platform::AsyncValue<EnglishChineseSelectionState> value_ =
        platform::AsyncValue<EnglishChineseSelectionState>::loading();
    bool hadData_ = false;
    bool handedOver_ = false;
    bool disposed_ = false;
    int playing_ = 0;
    quint64 answer_ = 0;
};

} // namespace movra::features::wordbook::deep_review::word_choice
