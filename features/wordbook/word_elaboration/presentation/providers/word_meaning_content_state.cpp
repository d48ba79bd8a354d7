/*
 * Drives a word's meaning card: it maps the bean to a value for the views, plays its voices and
 * toggles its collect mark. The collect state lives in a provider that the constructor listens to,
 * while sound needs attach first, which creates the audio session and plays the preferred voice.
 * Every play goes through one coroutine that sets the playing mark and clears it only if no later
 * play has started. After dispose, plays and toggles do nothing, and coroutines still waiting
 * leave the playing mark alone.
 */
#include "word_meaning_content_state.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "core/logger/app_log.h"
#include "core/logger/log_failure_report.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QVariantList>

namespace movra::features::wordbook::word_elaboration {

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

// card_ and key_ are built from the members word_ and bean_, as the parameters have been moved
// from by then; those two must therefore be declared before them. Only a collect status of exactly
// 1 counts as collected, and a missing one does not.
WordMeaningContentState::WordMeaningContentState(platform::Container &container, QString word,
                                                 BookUnitSentenceWordsMeanBean bean, QObject *parent)
    : QObject(parent)
    , container_(container)
    , word_(std::move(word))
    , bean_(std::move(bean))
    , card_(cardOf(word_, bean_))
    , key_{.wordId = bean_.wordsBasicId.value_or(0), .initiallyCollected = bean_.collectStatus.value_or(0) == 1}
{
    collection_ = container_.listen(wordMeaningCollectionProvider(key_),
                                    [this](const WordMeaningCollectState &) { emit collectChanged(); });
}

WordMeaningContentState::~WordMeaningContentState()
{
    dispose();
}

QVariantMap WordMeaningContentState::cardOf(const QString &word, const BookUnitSentenceWordsMeanBean &bean)
{
    QVariantList meanings;
    for (const WordMeaningsBean &entry : bean.wordMeaningsList.value_or(std::vector<WordMeaningsBean>{})) {
        meanings.append(QVariantMap{{QStringLiteral("pos"), textOf(entry.wordPos)},
                                    {QStringLiteral("meaning"), textOf(entry.wordMeaning)}});
    }
    const WordSentencesBean sentence = bean.sentencesData.value_or(WordSentencesBean{});
    // hasSentence depends on the sentence having a voice address, not on its text, so a sentence
    // without audio gives false. The title falls back to the passed word only when the bean has no
    // name at all; an empty name is kept.
    return {{QStringLiteral("title"), bean.wordName.value_or(word)},
            {QStringLiteral("symbolEn"), textOf(bean.wordSymbolEn)},
            {QStringLiteral("symbolUs"), textOf(bean.wordSymbolUs)},
            {QStringLiteral("meanings"), meanings},
            {QStringLiteral("hasSentence"), bean.sentencesData.has_value() && !textOf(sentence.sentencesVoiceUs).isEmpty()},
            {QStringLiteral("sentence"), textOf(sentence.wordSentence)},
            {QStringLiteral("sentenceMeaning"), textOf(sentence.sentenceMeaning)},
            {QStringLiteral("studyWordId"), bean.wordsBasicId.value_or(0)}};
}

QString WordMeaningContentState::soundName(Sound sound)
{
    // Sound::none has no name and ends in the empty string below.
    switch (sound) {
    case Sound::british:
        return QStringLiteral("british");
    case Sound::american:
        return QStringLiteral("american");
    case Sound::sentence:
        return QStringLiteral("sentence");
    case Sound::none:
        break;
    }
    return QString();
}

const WordMeaningCollectState *WordMeaningContentState::collectState() const
{
    // dispose closes the subscription, so it is read only while active; callers get null instead
    // and choose their own fallback.
    if (disposed_ || !collection_.isActive())
        return nullptr;
    return &collection_.read();
}

bool WordMeaningContentState::collected() const
{
    const WordMeaningCollectState *state = collectState();
    // Without a live state, the flag the bean came with is shown.
    return state ? state->collected : key_.initiallyCollected;
}

bool WordMeaningContentState::saving() const
{
    const WordMeaningCollectState *state = collectState();
    return state && state->saving;
}

void WordMeaningContentState::attach(QQuickItem *item)
{
    // audio_ stays set once created, so a second call is ignored and the automatic play below
    // happens at most once.
    if (disposed_ || audio_ || !item)
        return;
    audio_ = std::make_unique<vanto_audio::AudioSessionHost>(item);
    session_ = audio_->audioSession();
    const QString voice =
        selectVoice(container_.read(wordAudioTypeControllerProvider), bean_.wordVoiceEn, bean_.wordVoiceUs);
    if (voice.isEmpty())
        return;
    // When both addresses are equal, the American mark is the one shown.
    const Sound sound = voice == textOf(bean_.wordVoiceUs) ? Sound::american : Sound::british;
    platform::runAndReport(play(sound, voice), core::logFailureAs(QStringLiteral("WordMeaningContent.play 失败")));
}

void WordMeaningContentState::playBritish()
{
    platform::runAndReport(play(Sound::british, textOf(bean_.wordVoiceEn)),
                           core::logFailureAs(QStringLiteral("WordMeaningContent.play 失败")));
}

void WordMeaningContentState::playAmerican()
{
    platform::runAndReport(play(Sound::american, textOf(bean_.wordVoiceUs)),
                           core::logFailureAs(QStringLiteral("WordMeaningContent.play 失败")));
}

void WordMeaningContentState::playSentence()
{
    const QString voice = textOf(bean_.sentencesData.value_or(WordSentencesBean{}).sentencesVoiceUs);
    platform::runAndReport(play(Sound::sentence, voice),
                           core::logFailureAs(QStringLiteral("WordMeaningContent.play 失败")));
}

QCoro::Task<void> WordMeaningContentState::play(Sound sound, QString url)
{
    // Returns before the counter and the mark are touched, so a missing address leaves the mark of
    // a running play as it is.
    if (url.isEmpty() || disposed_ || !session_)
        co_return;
    const QPointer<WordMeaningContentState> self(this);
    const int mine = ++plays_;
    setPlaying(sound);
    // A copy in the coroutine frame keeps the session alive if dispose resets session_ during the
    // wait.
    const auto session = session_;
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{url};
    request.purpose = sound == Sound::sentence ? vanto_audio::AudioPurpose::sentence : vanto_audio::AudioPurpose::word;
    request.speed = 1.0;
    request.loop = false;
    try {
        auto playing = session->playRequestAndWait(std::move(request));
        co_await std::move(playing);
    } catch (...) {
        // Ends like a failed playback: the mark goes below.
        core::AppLog::error(QStringLiteral("WordMeaningContent.play 失败"), std::current_exception());
    }
    // If play 1 is still waiting when play 2 starts, plays_ is 2 and play 1 must not clear the
    // mark that now belongs to play 2. The QPointer is tested first, as the object may be gone
    // after the await.
    if (self && !self->disposed_ && self->plays_ == mine)
        self->setPlaying(Sound::none);
}

void WordMeaningContentState::toggleCollect()
{
    platform::runAndReport(runToggle(), core::logFailureAs(QStringLiteral("WordMeaningContent.toggleCollect 失败")));
}

QCoro::Task<void> WordMeaningContentState::runToggle()
{
    if (disposed_ || !collection_.isActive())
        co_return;
    const QPointer<WordMeaningContentState> self(this);
    // Fetched while the subscription is active, because the provider is disposed once nothing
    // watches it.
    WordMeaningCollection &collection = container_.read(wordMeaningCollectionProvider(key_).notifier());
    std::optional<bool> result;
    try {
        auto toggling = collection.toggle();
        result = co_await std::move(toggling);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // A mounted notifier has already put the old mark back before throwing, so the failure
        // only needs to be shown, and not for a card that is disposed.
        if (self && !self->disposed_)
            core::toastUnlessNotified(failure);
        co_return;
    }
    // An empty result means the toggle was ignored or its notifier was disposed, so there is
    // nothing to confirm.
    if (!self || self->disposed_ || !result)
        co_return;
    core::AppToast::show(*result ? QStringLiteral("已收藏") : QStringLiteral("取消收藏"));
}

void WordMeaningContentState::setPlaying(Sound sound)
{
    // Playing the same voice again while it is marked emits nothing.
    if (playing_ == sound)
        return;
    playing_ = sound;
    emit playingChanged();
}

void WordMeaningContentState::dispose()
{
    // Lets the destructor call this again after an explicit dispose.
    if (disposed_)
        return;
    // Set before the stop below, so that a play which ends because of it does not touch the mark.
    disposed_ = true;
    // The session is stopped while it is still held and before its host is disposed.
    if (session_)
        platform::runAndReport(session_->stop(), core::logFailureAs(QStringLiteral("WordMeaningContent.stop 失败")));
    session_.reset();
    if (audio_)
        audio_->dispose();
    collection_.close();
}

} // namespace movra::features::wordbook::word_elaboration
