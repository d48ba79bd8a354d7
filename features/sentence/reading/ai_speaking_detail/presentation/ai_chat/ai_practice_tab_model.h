#pragma once

// What the AI conversation tab binds to and calls: the controller of its
// scene id, the messages as rows, the scene's icon, and the tab's own voice
// player (a ChatSentencePlaybackSession on the tab's audio session). The
// first data plays the opening message; afterwards a reply that replaces
// its placeholder plays by itself.
//
//   AiPracticeTabModel { sceneId: tab.sceneId }

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_messages_model.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_controller.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace movra::shared {
class ChatSentencePlaybackSession;
}

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
} // namespace movra::vanto_audio

namespace movra::features::sentence::ai_speaking_detail {

struct AiPracticeTabHooks
{
    // The player's audio session; the tab's AudioSessionHost when unset.
    std::function<std::shared_ptr<vanto_audio::AudioSession>()> audioSession;
    // The tips; SpokenAiTipsDialog when unset.
    std::function<void()> showTips;
};

class AiPracticeTabModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AiPracticeTabModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString sceneId READ sceneId WRITE setSceneId NOTIFY sceneIdChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(movra::features::sentence::ai_speaking_detail::AiPracticeMessagesModel *rows READ rows CONSTANT)
    // [{role, streamDone}] for ChatListView's following.
    Q_PROPERTY(QVariantList messages READ messages NOTIFY stateChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY stateChanged)
    Q_PROPERTY(int playingIndex READ playingIndex NOTIFY playbackChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playbackChanged)

public:
    static inline const QString kVoiceFailed = QStringLiteral("音频获取失败");

    explicit AiPracticeTabModel(QObject *parent = nullptr);
    ~AiPracticeTabModel() override;

    void setContainer(platform::Container *container) { container_ = container; }
    void setHooks(AiPracticeTabHooks hooks) { hooks_ = std::move(hooks); }

    QString sceneId() const { return sceneId_; }
    void setSceneId(const QString &sceneId);
    shared::QmlAsyncValue state() const { return state_; }
    AiPracticeMessagesModel *rows() const { return rows_.get(); }
    QVariantList messages() const { return messages_; }
    QString avatar() const;
    int playingIndex() const;
    bool playing() const;
    const AiPracticeTabState *shown() const;
    AiPracticeTabController *controller() const;
    shared::ChatSentencePlaybackSession *playback() const { return playback_.get(); }

    Q_INVOKABLE void retry();
    // Stops the voice and sends the typed text.
    Q_INVOKABLE void send(const QString &text);
    // Stops the voice and runs a voice turn on the recording.
    Q_INVOKABLE void recorded(const QString &path);
    Q_INVOKABLE void toggleTranslate(int index);
    Q_INVOKABLE void copy(int index);
    Q_INVOKABLE void play(int index);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void showTips();
    // The input bar's messages.
    Q_INVOKABLE void toast(const QString &text);
    void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void sceneIdChanged();
    void stateChanged();
    void playbackChanged();

private:
    platform::Container *container() const;
    QQuickItem *tabItem() const { return qobject_cast<QQuickItem *>(parent()); }
    void watch();
    void readState();
    // The message that the new list turned from a placeholder into a reply.
    void playNewReply(const std::vector<AiPracticeMessage> &next);

    platform::Container *container_ = nullptr;
    AiPracticeTabHooks hooks_;
    QString sceneId_;
    bool complete_ = false;
    bool disposed_ = false;
    platform::Subscription<platform::AsyncValue<AiPracticeTabState>> subscription_;
    shared::QmlAsyncValue state_;
    std::unique_ptr<AiPracticeMessagesModel> rows_;
    QVariantList messages_;
    std::optional<std::vector<AiPracticeMessage>> lastList_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<shared::ChatSentencePlaybackSession> playback_;
};

} // namespace movra::features::sentence::ai_speaking_detail
