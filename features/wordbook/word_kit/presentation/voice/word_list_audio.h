#pragma once

// The word list's own audio: one session of the nearest audio scope (made
// through AudioSessionHost) and the row playback over it. Going away
// disposes the playback first (which stops the sound), then the session,
// so leaving the list silences it.
//   WordListAudio { id: listAudio }      // item: the list view
//   WordListPlaybackScope.session: listAudio.playback

#include "features/wordbook/word_kit/presentation/voice/word_list_playback_session.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::wordbook {

class WordListAudio : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(movra::features::wordbook::WordListPlaybackSession *playback READ playback NOTIFY playbackChanged)

public:
    explicit WordListAudio(QObject *parent = nullptr);
    ~WordListAudio() override;

    QQuickItem *item() const;
    void setItem(QQuickItem *item);
    WordListPlaybackSession *playback() const { return playback_.get(); }

    // The playback, then the sessions. Safe to call twice.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void itemChanged();
    void playbackChanged();

private:
    std::unique_ptr<vanto_audio::AudioSessionHost> host_;
    std::unique_ptr<WordListPlaybackSession> playback_;
};

} // namespace movra::features::wordbook
