#pragma once

// The match game as the step view runs it: watches the group's controller
// (a new reload token watches a new one), starts the top line on the first
// data of a group, turns taps into reports and feedback on the step's
// audio session and follows the flow after a right match's sound. The flow
// runs however that sound ended (a clip that fails, a stop while the step
// is shown) unless a newer feedback superseded it. A group without boards
// ends at once; when the group after it has none either, the step shows
// that there are no words instead of asking again. A board without a pair
// to match is passed over.

#include "features/wordbook/deep_review/match_game_controller.h"
#include "features/wordbook/deep_review/deep_review_step_hooks.h"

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

namespace movra::features::wordbook::deep_review {

// The boxes of a column as the board shows them: { text, look }, look
// "matched", "right", "wrong", "selected" or "plain" (a box without id).
QVariantList matchBoxViews(const MatchGameState &state, bool english);

class MatchGameStep : public QObject
{
    Q_OBJECT
    // "loading", "error", "empty" or "board".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QVariantList englishBoxes READ englishBoxes NOTIFY stateChanged)
    Q_PROPERTY(QVariantList chineseBoxes READ chineseBoxes NOTIFY stateChanged)
    Q_PROPERTY(bool shaking READ shaking NOTIFY shakingChanged)

public:
    static constexpr const char *kRightSound = "assets/mp3/success.mp3";
    static constexpr const char *kWrongSound = "assets/mp3/failure.mp3";
    static constexpr platform::Millis kWrongWait{400};

    MatchGameStep(platform::Container &container, std::shared_ptr<vanto_audio::AudioSession> session,
                  DeepReviewStepHooks hooks, QObject *parent = nullptr);
    ~MatchGameStep() override;

    // Watches the group of these parameters.
    void setParams(const MatchGameParams &params);
    const platform::AsyncValue<MatchGameState> &value() const { return value_; }
    std::optional<MatchGameState> shown() const;
    // Two groups in a row came without boards.
    bool noWords() const { return noWords_; }
    // A wrong pair's boxes swing while its feedback lasts.
    bool shaking() const { return shaking_; }

    QString body() const;
    QString errorMessage() const;
    QVariantList englishBoxes() const;
    QVariantList chineseBoxes() const;

    // The taps on box `index` of a column, awaitable for tests.
    QCoro::Task<void> tapEnglish(int index);
    QCoro::Task<void> tapChinese(int index);
    Q_INVOKABLE void tapEnglishBox(int index) { tapEnglish(index); }
    Q_INVOKABLE void tapChineseBox(int index) { tapChinese(index); }
    Q_INVOKABLE void retry();
    // Once: stops the session; later feedback does nothing.
    void dispose();

signals:
    void stateChanged();
    void shakingChanged();

private:
    MatchGameController *controller() const;
    void arrived(const platform::AsyncValue<MatchGameState> &value);
    QCoro::Task<void> react(MatchGameTapResult result);
    QCoro::Task<void> rightFeedback();
    QCoro::Task<void> wrongFeedback();
    void follow(MatchGameFlow flow);
    // The first data of a group: its top line, an empty group's end, an empty board.
    void groupArrived();
    void passEmptyBoard();
    void setShaking(bool shaking);

    platform::Container &container_;
    std::shared_ptr<vanto_audio::AudioSession> session_;
    DeepReviewStepHooks hooks_;
    std::optional<MatchGameParams> params_;
    platform::Subscription<platform::AsyncValue<MatchGameState>> subscription_;
    platform::AsyncValue<MatchGameState> value_ = platform::AsyncValue<MatchGameState>::loading();
    bool hadData_ = false;
    bool lastGroupEmpty_ = false;
    bool noWords_ = false;
    bool shaking_ = false;
    bool disposed_ = false;
    quint64 feedback_ = 0;
};

} // namespace movra::features::wordbook::deep_review
