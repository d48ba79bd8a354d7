#pragma once

// The AI conversation tab's controller, one per scene id text (gone with its
// last watcher): loads the scene, starts a new conversation with the
// scene's AI application (the prologue sent as the pupil's first turn), and
// runs typed turns, voice turns, translations and the messages' voices.
// Turns are not queued: each reply, failure text or removal acts on the
// message it belongs to, found by its id.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_state.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::sentence::ai_speaking_detail {

class AiPracticeTabAudio;
class AiPracticeTabRequests;

class AiPracticeTabController : public platform::AsyncNotifier<AiPracticeTabState>
{
public:
    static inline const QString kNoAnswer = QStringLiteral("对不起，暂时无法回答您的问题");
    static inline const QString kSendFailed = QStringLiteral("发送失败，请重试");
    static inline const QString kTooShort = QStringLiteral("说话时间太短了");
    static inline const QString kRecognitionFailed = QStringLiteral("语音识别失败，请重试");
    static inline const QString kTranslateFailed = QStringLiteral("翻译失败，请重试");

    explicit AiPracticeTabController(QString sceneId);
    ~AiPracticeTabController() override;

    // Throws ArgumentError naming "sceneId" for a text that is not an integer.
    QCoro::Task<AiPracticeTabState> build() override;

    // The text as typed; blanks alone send nothing.
    QCoro::Task<void> sendText(QString text);
    QCoro::Task<void> voiceToText(QString path);
    QCoro::Task<void> toggleTranslate(int index);
    void cacheAudioUrl(int index, QString path);
    // The local path of the sentence's voice; throws when it cannot be had.
    QCoro::Task<QString> downloadVoice(QString sentence);

    qint64 sceneId() const { return sceneId_; }
    // The download folder of this controller's voices (empty before the first).
    QString voiceFolder() const;

private:
    QCoro::Task<void> _setMsgSessionId(SceneDetailBean detail, std::vector<AiPracticeMessage> chatList);
    // Appends the assistant placeholder answering the pupil message `answering`.
    QCoro::Task<void> _sendToAi(qint64 answering);
    // The voice placeholder's id; none without data.
    std::optional<qint64> _appendUserPlaceholder();
    void _removeUserPlaceholder(qint64 id);
    QCoro::Task<void> _fillUserWithVoice(qint64 id, shared::VoiceTranslateBean bean, QString content);
    QCoro::Task<void> _fillTranslateAndSend(qint64 id, QString text);
    void _handleEmptyRecognition(qint64 id);
    void _handleRecognitionFailure(qint64 id);
    QCoro::Task<void> _retryVoiceToTextAfterRefreshToken(qint64 id, QString path);

    // One recognition; a failure is logged and marked.
    struct Heard
    {
        bool failed = false;
        std::optional<AiPracticeRecognition> result;
    };
    QCoro::Task<Heard> recognise(QString path);

    AiPracticeMessage makeMessage(shared::ChatRole role, QString content, QStringList tokens, bool streamDone);
    // Replaces the message with `id` by `change` of it and publishes; false
    // without data or when the message is gone.
    bool changeMessage(qint64 id, const std::function<void(AiPracticeMessage &)> &change);

    QString sceneIdText_;
    qint64 sceneId_ = 0;
    qint64 nextId_ = 1;
    bool voiceTokenRetried_ = false;
    std::shared_ptr<AiPracticeTabRequests> requests_;
    std::shared_ptr<AiPracticeTabAudio> audio_;
};

inline const platform::AsyncNotifierProviderFamily<AiPracticeTabController, QString> aiPracticeTabControllerProvider{
    {.autoDispose = true, .name = "aiPracticeTabControllerProvider"}};

// Where the tab's voice folders are made; empty: the application's cache.
inline const platform::Provider<QString> aiPracticeVoiceRootProvider{[](platform::Ref &) { return QString(); },
                                                                     {.name = "aiPracticeVoiceRootProvider"}};

} // namespace movra::features::sentence::ai_speaking_detail
