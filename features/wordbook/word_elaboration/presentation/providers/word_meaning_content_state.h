#pragma once

// The meaning card's own state (WordMeaningContent.qml): what it shows, its
// audio session, which of its sounds plays, and its collect star. The view
// hands it the item inside the card's playback scopes (attach), which plays
// the preferred voice at once; dispose() (the card closed) stops the sound,
// releases the session and lets the star's state go. Once disposed it
// plays, changes and shows nothing.

#include "word_meaning_collection.h"

#include "features/wordbook/data/models/book_unit_sentence_words_mean_bean.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::platform {
class Container;
}

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::word_elaboration {

class WordMeaningContentState : public QObject
{
    Q_OBJECT
    // cardOf(word, bean).
    Q_PROPERTY(QVariantMap card READ card CONSTANT)
    // "british", "american", "sentence" or "" (none plays).
    Q_PROPERTY(QString playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool collected READ collected NOTIFY collectChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY collectChanged)

public:
    enum class Sound { none, british, american, sentence };

    WordMeaningContentState(platform::Container &container, QString word, BookUnitSentenceWordsMeanBean bean,
                            QObject *parent = nullptr);
    ~WordMeaningContentState() override;

    // What the card shows: title (wordName, else the tapped text), symbolEn,
    // symbolUs, meanings ([{pos, meaning}], absent texts empty), hasSentence
    // (sentencesVoiceUs not empty), sentence, sentenceMeaning, studyWordId
    // (wordsBasicId, else 0).
    static QVariantMap cardOf(const QString &word, const BookUnitSentenceWordsMeanBean &bean);
    static QString soundName(Sound sound);

    QVariantMap card() const { return card_; }
    QString playing() const { return soundName(playing_); }
    Sound playingSound() const { return playing_; }
    bool collected() const;
    bool saving() const;
    bool isDisposed() const { return disposed_; }
    std::shared_ptr<vanto_audio::AudioSession> session() const { return session_; }

    // The card's session is made under `item`; then the preferred voice plays.
    Q_INVOKABLE void attach(QQuickItem *item);
    Q_INVOKABLE void playBritish();
    Q_INVOKABLE void playAmerican();
    Q_INVOKABLE void playSentence();
    Q_INVOKABLE void toggleCollect();
    Q_INVOKABLE void dispose();

    // Plays `url` as `sound` until it ends; an empty address does nothing.
    // Only the newest play clears the mark when it ends.
    QCoro::Task<void> play(Sound sound, QString url);
    // The star's tap with its toasts.
    QCoro::Task<void> runToggle();

signals:
    void playingChanged();
    void collectChanged();

private:
    const WordMeaningCollectState *collectState() const;
    void setPlaying(Sound sound);

    platform::Container &container_;
    QString word_;
    BookUnitSentenceWordsMeanBean bean_;
    QVariantMap card_;
    WordMeaningCollectionKey key_;
    platform::Subscription<WordMeaningCollectState> collection_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audio_;
    std::shared_ptr<vanto_audio::AudioSession> session_;
    Sound playing_ = Sound::none;
    int plays_ = 0;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::word_elaboration
