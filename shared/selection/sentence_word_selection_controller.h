#pragma once

// The highlighted page, sentence and word of a sentence player. Listeners
// hear only real changes. While audio plays, syncPositionFrame moves the
// word to the one being spoken; small backward jitter of the position
// (300 ms or less) never moves it back, a seek further back does.

#include "shared/selection/sentence_word_cursor.h"
#include "vanto_audio/src/audio/word_highlight_matcher.h"

#include <QObject>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace movra::shared {

class SentenceWordSelectionController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int sentence READ sentence NOTIFY changed)
    Q_PROPERTY(int word READ word NOTIFY changed)
    Q_PROPERTY(int sentenceCount READ sentenceCount NOTIFY changed)

public:
    // A backward step of more than this is a seek.
    static constexpr double kBackJitterMs = 300;

    explicit SentenceWordSelectionController(QObject *parent = nullptr);

    const SentenceWordCursor &cursor() const { return cursor_; }
    int page() const { return cursor_.page; }
    int sentence() const { return cursor_.sentence; }
    int word() const { return cursor_.word; }
    int sentenceCount() const { return sentenceCount_; }
    bool isPositionSyncSuspended() const { return suspended_; }

    Q_INVOKABLE void selectPage(int p) { apply(cursor_.selectPage(p)); }
    Q_INVOKABLE void selectSentence(int s) { apply(cursor_.selectSentence(s)); }
    Q_INVOKABLE void setSentence(int s) { apply(cursor_.setSentence(s)); }
    Q_INVOKABLE void selectWord(int w) { apply(cursor_.selectWord(w)); }
    Q_INVOKABLE void setSentenceCount(int n);
    void suspendPositionSync() { suspended_ = true; }
    void resumePositionSync() { suspended_ = false; }

    // True when the highlighted word changed in this call.
    template<typename Item>
    bool syncPositionFrame(const std::function<std::optional<double>(const Item &)> &beginOf,
                           const std::function<std::optional<double>(const Item &)> &endOf, int sentenceIndex,
                           double positionMs, const std::vector<Item> &items, bool skipMissingTime = true,
                           bool switchSentenceOnFrame = false)
    {
        if (!acceptsFrameFor(sentenceIndex, switchSentenceOnFrame))
            return false;
        const int index = vanto_audio::findHighlightWordIndex(items, positionMs, beginOf, endOf, skipMissingTime);
        return applyFrameWord(index, positionMs);
    }

signals:
    void changed();

private:
    void apply(const SentenceWordCursor &next);
    bool acceptsFrameFor(int sentenceIndex, bool switchSentenceOnFrame);
    bool applyFrameWord(int index, double positionMs);

    SentenceWordCursor cursor_;
    int sentenceCount_ = 0;
    double lastSyncedMs_ = -std::numeric_limits<double>::infinity();
    bool suspended_ = false;
};

// For the state holders of playback sessions: each owns one controller,
// made with the session.
class SentenceWordSelectionHost
{
public:
    SentenceWordSelectionController &selection() { return selection_; }
    const SentenceWordSelectionController &selection() const { return selection_; }
    void resumePositionSyncSafe() { selection_.resumePositionSync(); }

private:
    SentenceWordSelectionController selection_;
};

} // namespace movra::shared
