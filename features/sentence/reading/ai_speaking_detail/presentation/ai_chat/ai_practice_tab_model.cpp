/*
 * Ties the tab's QML view to the scene's controller through one provider subscription and to a
 * playback session of its own. Each published state is copied into the rows and properties,
 * announced, and then compared with the previous list to decide whether a message should be
 * spoken. User actions go the other way, to the controller, and their results come back as new
 * states. Nothing is watched or played before componentComplete, and dispose ends both for good.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_model.h"

#include "shared/chat_audio/chat_sentence_playback_session.h"
#include "shared/utils/clipboard_copy.h"
#include "shared/widgets/dialogs/spoken_ai_tips_dialog.h"

#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QPointer>

#include <stdexcept>

namespace movra::features::sentence::ai_speaking_detail {

namespace {

// A free coroutine with its arguments by value, so the sentence and the guarded pointer live in
// its own frame and not in the lambda that started it. The throw reports a vanished model as a
// failed download.
QCoro::Task<QString> downloadThrough(QPointer<AiPracticeTabModel> model, QString sentence)
{
    AiPracticeTabController *owner = model ? model->controller() : nullptr;
    if (!owner)
        throw std::runtime_error("the conversation is gone");
    co_return co_await owner->downloadVoice(std::move(sentence));
}

// Only the message count goes into the QML state value; the messages themselves reach the view
// through the rows.
QVariant stateVariant(const AiPracticeTabState &state)
{
    return QVariantMap{{QStringLiteral("count"), qsizetype(state.chatList.size())}};
}

} // namespace

AiPracticeTabModel::AiPracticeTabModel(QObject *parent)
    : QObject(parent), rows_(std::make_unique<AiPracticeMessagesModel>())
{}

AiPracticeTabModel::~AiPracticeTabModel()
{
    dispose();
}

// A container set by setContainer wins over the one found through the QML engine.
platform::Container *AiPracticeTabModel::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void AiPracticeTabModel::setSceneId(const QString &sceneId)
{
    if (sceneId == sceneId_)
        return;
    sceneId_ = sceneId;
    emit sceneIdChanged();
    if (!complete_)
        return;
    // The old scene's voice is stopped, and the remembered list is cleared so that the new scene's
    // first data counts as an opening and is played.
    stop();
    lastList_.reset();
    watch();
}

// Setup waits until QML has assigned the initial properties, so the first subscription already
// uses the final scene id. The playback session is made before watch, because data that is already
// there is read at once and may start playing.
void AiPracticeTabModel::componentComplete()
{
    complete_ = true;
    std::shared_ptr<vanto_audio::AudioSession> session;
    if (hooks_.audioSession) {
        session = hooks_.audioSession();
    } else {
        audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(tabItem());
        session = audioHost_->audioSession();
    }
    playback_ = std::make_unique<shared::ChatSentencePlaybackSession>(std::move(session));
    connect(playback_.get(), &shared::ChatSentencePlaybackSession::stateChanged, this,
            &AiPracticeTabModel::playbackChanged);
    watch();
}

void AiPracticeTabModel::watch()
{
    // The old subscription is dropped first, so without a container, or after dispose, the model
    // is left watching nothing.
    subscription_ = {};
    if (disposed_)
        return;
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(aiPracticeTabControllerProvider(sceneId_),
                                      [this](const platform::AsyncValue<AiPracticeTabState> &) { readState(); });
        readState();
    }
}

// The controller is handed out only while the subscription is active, because the provider
// disposes itself once unwatched and a bare read would not keep it alive.
AiPracticeTabController *AiPracticeTabModel::controller() const
{
    platform::Container *scope = container();
    if (disposed_ || !scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(aiPracticeTabControllerProvider(sceneId_).notifier());
}

const AiPracticeTabState *AiPracticeTabModel::shown() const
{
    if (disposed_ || !subscription_.isActive())
        return nullptr;
    return subscription_.read().valueOrNull();
}

void AiPracticeTabModel::readState()
{
    if (disposed_ || !subscription_.isActive())
        return;
    const platform::AsyncValue<AiPracticeTabState> &value = subscription_.read();
    state_ = shared::QmlAsyncValue::from(value, stateVariant);
    const AiPracticeTabState *data = value.valueOrNull();
    // State, messages and rows are all brought up to date before stateChanged, since bindings read
    // them again on that signal.
    messages_.clear();
    if (data) {
        for (const AiPracticeMessage &message : data->chatList)
            messages_.append(QVariantMap{{QStringLiteral("role"), shared::chatRoleName(message.role)},
                                         {QStringLiteral("streamDone"), message.streamDone}});
        rows_->replace(data->chatList);
    } else {
        rows_->replace({});
    }
    emit stateChanged();
    if (!data) {
        // With no value left the remembered list is forgotten, so the next data plays the opening
        // message again.
        if (!value.hasValue())
            lastList_.reset();
        return;
    }
    playNewReply(data->chatList);
}

void AiPracticeTabModel::playNewReply(const std::vector<AiPracticeMessage> &next)
{
    // An empty list is not remembered, so the first list with messages still counts as the opening
    // one.
    if (next.empty())
        return;
    const bool first = !lastList_.has_value();
    const std::vector<AiPracticeMessage> previous = lastList_.value_or(std::vector<AiPracticeMessage>{});
    // Stored before play is called, so a list published as a result of playing is compared with
    // this one.
    lastList_ = next;
    if (first) {
        play(0);
        return;
    }
    // A reply counts as new when the same id was an empty assistant message before and is now
    // finished with text. If id 4 goes from "" to "Hello" it is played; a later translation of it
    // is not, as its earlier content is no longer empty. When several replies arrive in one list,
    // the last is played.
    int replied = -1;
    for (std::size_t i = 0; i < next.size(); ++i) {
        const AiPracticeMessage &message = next[i];
        if (message.isUser() || !message.streamDone || message.content.isEmpty())
            continue;
        for (const AiPracticeMessage &before : previous) {
            if (before.id == message.id && !before.isUser() && before.content.isEmpty())
                replied = int(i);
        }
    }
    if (replied >= 0)
        play(replied);
}

QString AiPracticeTabModel::avatar() const
{
    const AiPracticeTabState *data = shown();
    return data && data->sceneDetail ? data->sceneDetail->icon.value_or(QString()) : QString();
}

int AiPracticeTabModel::playingIndex() const
{
    return playback_ ? playback_->playingIndex() : -1;
}

bool AiPracticeTabModel::playing() const
{
    return playback_ && playback_->playing();
}

void AiPracticeTabModel::retry()
{
    if (platform::Container *scope = container(); scope && !disposed_)
        scope->invalidate(aiPracticeTabControllerProvider(sceneId_));
}

void AiPracticeTabModel::send(const QString &text)
{
    // Checked before stop, so a call without a controller leaves the current voice running. The
    // task is not awaited; its outcome shows up through the watched state.
    AiPracticeTabController *owner = controller();
    if (!owner)
        return;
    stop();
    [[maybe_unused]] auto sending = owner->sendText(text);
}

void AiPracticeTabModel::recorded(const QString &path)
{
    AiPracticeTabController *owner = controller();
    if (!owner)
        return;
    stop();
    [[maybe_unused]] auto recognising = owner->voiceToText(path);
}

void AiPracticeTabModel::toggleTranslate(int index)
{
    if (AiPracticeTabController *owner = controller())
        [[maybe_unused]] auto translating = owner->toggleTranslate(index);
}

void AiPracticeTabModel::copy(int index)
{
    const AiPracticeTabState *data = shown();
    if (!data || index < 0 || index >= int(data->chatList.size()))
        return;
    [[maybe_unused]] auto copying = shared::copyTextToClipboard(this, data->chatList[std::size_t(index)].content);
}

void AiPracticeTabModel::play(int index)
{
    const AiPracticeTabState *data = shown();
    if (!playback_ || !data || index < 0 || index >= int(data->chatList.size()))
        return;
    const AiPracticeMessage &message = data->chatList[std::size_t(index)];
    // The callbacks may run after the model is gone, so they hold a guarded pointer and look the
    // controller up again at each call.
    QPointer<AiPracticeTabModel> self(this);
    auto store = [self](int at, const QString &path) {
        if (AiPracticeTabController *owner = self ? self->controller() : nullptr)
            owner->cacheAudioUrl(at, path);
    };
    auto download = [self](QString sentence) { return downloadThrough(self, std::move(sentence)); };
    auto failed = [] { core::AppToast::show(kVoiceFailed); };
    [[maybe_unused]] auto playing = playback_->play(store, download, index, message.content, message.audioUrl, failed);
}

void AiPracticeTabModel::stop()
{
    if (playback_)
        playback_->stop();
}

void AiPracticeTabModel::showTips()
{
    if (disposed_)
        return;
    if (hooks_.showTips) {
        hooks_.showTips();
        return;
    }
    if (platform::Container *scope = container())
        [[maybe_unused]] auto showing = shared::SpokenAiTipsDialog::show(*scope);
}

void AiPracticeTabModel::toast(const QString &text)
{
    core::AppToast::show(text);
}

// Runs at most once, as the destructor calls it too. Playback is shut down before the audio host
// whose session it may be using, and while the subscription still stands.
void AiPracticeTabModel::dispose()
{
    if (disposed_)
        return;
    if (playback_)
        playback_->dispose();
    disposed_ = true;
    subscription_ = {};
    audioHost_.reset();
}

} // namespace movra::features::sentence::ai_speaking_detail

#include "moc_ai_practice_tab_model.cpp"
