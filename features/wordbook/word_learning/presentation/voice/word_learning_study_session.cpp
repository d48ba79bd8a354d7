/*
 * Turns a request for a word, syllable, letter or symbol into a coroutine body that plays its
 * clips, and hands that body to the task controller through run(). Bodies that show progress write
 * it through set(), which replaces state_ and emits stateChanged. The object can be destroyed or
 * the task replaced while a clip sounds, so these bodies hold a QPointer and test it after an
 * await before touching the object. A stop of the audio session comes back through the listener
 * added in the constructor. After dispose(), set() and run() do nothing.
 */
#include "features/wordbook/word_learning/presentation/voice/word_learning_study_session.h"

#include "core/logger/app_log.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"
#include "vanto_audio/src/scope/audio_assets.h"

#include <QPointer>

namespace movra::features::wordbook {

namespace {

using StudyStage = WordLearningSyllableStage;

vanto_audio::AudioRequest studyClipRequest(vanto_audio::AudioSource source)
{
    vanto_audio::AudioRequest request;
    request.source = std::move(source);
    request.purpose = vanto_audio::AudioPurpose::word;
    return request;
}

vanto_audio::AudioRequest studyAddressRequest(const QString &address)
{
    return studyClipRequest(vanto_audio::UrlAudioSource{address});
}

// Takes a clip name, which manVoice turns into an asset, whereas studyAddressRequest takes an
// address used as a URL. The two kinds of string are not interchangeable.
vanto_audio::AudioRequest studyManVoiceRequest(const QString &name)
{
    return studyClipRequest(vanto_audio::AssetAudioSource{vanto_audio::AudioAssets::manVoice(name)});
}

bool studyTextPresent(const std::optional<QString> &text) { return text && !text->isEmpty(); }

} // namespace

// The parameter is moved from first, so tasks_ has to be built from the member session_. This
// relies on session_ being declared before tasks_ in the class.
WordLearningStudySession::WordLearningStudySession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                   bool autoPlaySyllables, QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_)), autoPlaySyllables_(autoPlaySyllables)
{
    QPointer<WordLearningStudySession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->handleStopped();
    });
}

WordLearningStudySession::~WordLearningStudySession() { dispose(); }

// Edits a copy and stores it before emitting, so a slot that calls state() sees the new values.
// Once disposed, edits are dropped and no signal goes out.
void WordLearningStudySession::set(const Edit &edit)
{
    if (disposed_)
        return;
    WordLearningStudyPlaybackState next = state_;
    edit(next);
    // Develop builds log each newly sounding piece, for the program scripts.
    if (next.playingSyllable >= 0 && next.playingSyllable != state_.playingSyllable)
        core::AppLog::debug(QStringLiteral("study: piece %1 sounds").arg(next.playingSyllable));
    state_ = next;
    emit stateChanged();
}

// Leaves stage alone, so a view that shows the split word keeps showing it after the sound is cut.
void WordLearningStudySession::clearHighlight()
{
    set([](WordLearningStudyPlaybackState &s) {
        s.playingWord = false;
        s.currentPlay = {-1, -1};
        s.playingSyllable = -1;
    });
}

QCoro::Task<void> WordLearningStudySession::run(Body body)
{
    if (disposed_)
        co_return;
    auto running = tasks_->run(std::move(body));
    co_await std::move(running);
}

QCoro::Task<void> WordLearningStudySession::playLetters(LetterPosition position,
                                                        std::vector<std::optional<QString>> clips,
                                                        std::optional<QString> wordAddress)
{
    QPointer<WordLearningStudySession> self(this);
    // The captures live in the lambda object and not in the coroutine's frame, so the body must be
    // kept until its coroutine has finished.
    auto letters = [self, position = std::move(position), clips = std::move(clips),
                    wordAddress = std::move(wordAddress)](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        for (int k = 0; k < int(clips.size()); ++k) {
            // Checked again for each clip, because the await below may return after this object is
            // gone or after a newer sequence has taken over. Going on would write over the newer
            // sequence's highlight.
            if (!self || !task.isActive())
                co_return;
            const std::optional<std::array<int, 2>> pair = position ? position(k) : std::nullopt;
            self->set([&pair](WordLearningStudyPlaybackState &s) {
                if (pair)
                    s.currentPlay = *pair;
            });
            // The pair is written before this test, so a group without a clip still moves the
            // highlight but adds no waiting time.
            if (!studyTextPresent(clips[k]))
                continue;
            auto letter = studyManVoiceRequest(*clips[k]);
            co_await task.play(std::move(letter));
        }
        if (!self || !task.isActive())
            co_return;
        // Cleared before the word starts, so the last letter group is not left marked while the
        // whole word sounds.
        self->set([](WordLearningStudyPlaybackState &s) { s.currentPlay = {-1, -1}; });
        if (!studyTextPresent(wordAddress))
            co_return;
        auto word = studyAddressRequest(*wordAddress);
        co_await task.play(std::move(word));
        if (self)
            self->set([](WordLearningStudyPlaybackState &s) { s.playingWord = false; });
    };
    co_await run(std::move(letters));
}

QCoro::Task<void> WordLearningStudySession::playSyllables(QString wordAddress,
                                                          std::vector<std::optional<QString>> clips,
                                                          bool syllableMode)
{
    if (wordAddress.isEmpty())
        co_return;
    // Syllable mode overrides the setting. With three clips of which the second is empty, the
    // order is word, syllable 0, syllable 2, word. Without auto-play only the first word sounds.
    const bool autoPlay = syllableMode || autoPlaySyllables_;
    QPointer<WordLearningStudySession> self(this);
    auto syllables = [self, wordAddress, clips = std::move(clips), syllableMode,
                      autoPlay](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        if (!self)
            co_return;
        // Without clips there is no split to show, so even syllable mode begins at the wholeWord
        // stage.
        const bool split = syllableMode && !clips.empty();
        self->set([split](WordLearningStudyPlaybackState &s) {
            s.stage = split ? StudyStage::syllables : StudyStage::wholeWord;
            s.playingSyllable = -1;
            s.playingWord = true;
        });
        auto first = studyAddressRequest(wordAddress);
        co_await task.play(std::move(first));
        if (!self)
            co_return;
        self->set([](WordLearningStudyPlaybackState &s) { s.playingWord = false; });
        if (!autoPlay || clips.empty())
            co_return;
        if (clips.size() == 1) {
            // A one-piece word is shown split, not spelt out.
            self->set([](WordLearningStudyPlaybackState &s) { s.stage = StudyStage::syllables; });
            co_return;
        }
        for (int i = 0; i < int(clips.size()); ++i) {
            if (!self || !task.isActive())
                co_return;
            // Tested before the state is written, unlike in playLetters, so a syllable without a
            // recording is never marked. The index i still counts it, which keeps playingSyllable
            // in step with the pieces.
            if (!studyTextPresent(clips[i]))
                continue;
            self->set([i](WordLearningStudyPlaybackState &s) {
                s.playingWord = false;
                s.playingSyllable = i;
                s.stage = StudyStage::syllables;
            });
            auto clip = studyAddressRequest(*clips[i]);
            co_await task.play(std::move(clip));
        }
        if (!self || !task.isActive())
            co_return;
        self->set([](WordLearningStudyPlaybackState &s) {
            s.stage = StudyStage::endingWholeWord;
            s.playingSyllable = -1;
            s.playingWord = true;
        });
        auto last = studyAddressRequest(wordAddress);
        co_await task.play(std::move(last));
        if (self)
            self->set([](WordLearningStudyPlaybackState &s) { s.playingWord = false; });
    };
    co_await run(std::move(syllables));
}

// An empty address returns before run(), so a sequence already playing goes on undisturbed.
// Otherwise the old marks are cleared and the word is marked before the task starts; stage is
// kept.
QCoro::Task<void> WordLearningStudySession::playWord(QString address)
{
    if (disposed_ || address.isEmpty())
        co_return;
    set([](WordLearningStudyPlaybackState &s) {
        s.playingWord = true;
        s.currentPlay = {-1, -1};
        s.playingSyllable = -1;
    });
    QPointer<WordLearningStudySession> self(this);
    auto word = [self, address](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        auto request = studyAddressRequest(address);
        co_await task.play(std::move(request));
        if (self)
            self->set([](WordLearningStudyPlaybackState &s) { s.playingWord = false; });
    };
    co_await run(std::move(word));
}

// index is only stored for the highlight and is not checked against the address or a piece count,
// so the caller must pass a matching pair. The stage moves to syllables and stays there when the
// clip ends.
QCoro::Task<void> WordLearningStudySession::playSyllable(std::optional<QString> address, int index)
{
    if (disposed_ || !studyTextPresent(address))
        co_return;
    QPointer<WordLearningStudySession> self(this);
    auto syllable = [self, address = *address, index](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        if (!self)
            co_return;
        self->set([index](WordLearningStudyPlaybackState &s) {
            s.stage = StudyStage::syllables;
            s.playingSyllable = index;
            s.playingWord = false;
        });
        auto request = studyAddressRequest(address);
        co_await task.play(std::move(request));
        if (self)
            self->set([](WordLearningStudyPlaybackState &s) { s.playingSyllable = -1; });
    };
    co_await run(std::move(syllable));
}

QCoro::Task<void> WordLearningStudySession::playIpa(QString symbolFile)
{
    if (disposed_ || symbolFile.isEmpty())
        co_return;
    // The symbol has no mark of its own, and the marks of the sequence it replaces must not stay
    // on.
    clearHighlight();
    auto ipa = [symbolFile](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        auto request = studyManVoiceRequest(symbolFile);
        co_await task.play(std::move(request));
    };
    co_await run(std::move(ipa));
}

// Writes no playback state, neither before nor after the clip, so its body needs no pointer back
// to this object.
QCoro::Task<void> WordLearningStudySession::playSingleLetter(std::optional<QString> letterSymbolFile)
{
    if (disposed_ || !studyTextPresent(letterSymbolFile))
        co_return;
    auto letter = [name = *letterSymbolFile](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        auto request = studyManVoiceRequest(name);
        co_await task.play(std::move(request));
    };
    co_await run(std::move(letter));
}

void WordLearningStudySession::setAutoPlaySyllables(bool value)
{
    if (!disposed_)
        autoPlaySyllables_ = value;
}

QCoro::Task<void> WordLearningStudySession::interrupt()
{
    if (disposed_)
        co_return;
    // The sequence is cancelled before the session is stopped, so a body that wakes from its clip
    // finds its task inactive and does not start the next one.
    tasks_->cancel();
    clearHighlight();
    // The local copy keeps the audio session alive across the await, even if this object is
    // destroyed meanwhile. No member is used after that point.
    auto session = session_;
    co_await session->stop();
}

// Runs when the audio session reports a stop, so it only drops the sequence and the marks and does
// not call stop() again.
void WordLearningStudySession::handleStopped()
{
    if (disposed_)
        return;
    tasks_->cancel();
    clearHighlight();
}

// May be called more than once: the owner can call it early and the destructor calls it again. The
// stop listener goes first, then the controller.
void WordLearningStudySession::dispose()
{
    if (disposed_)
        return;
    // Set before the teardown, because during the destructor a QPointer to this object is not yet
    // null. A body that resumes then still reaches set(), and this flag makes it return without
    // emitting.
    disposed_ = true;
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    tasks_->dispose();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_study_session.cpp"
