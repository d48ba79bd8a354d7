/*
 * Runs one scene's AI conversation. build fetches the scene, opens the chat with its prologue and
 * asks for a session; after that, typed text or a recording becomes a user message that _sendToAi
 * answers. A recording first adds an empty user message, which is filled after recognition, or
 * removed when a step fails or nothing was heard. The list can change during an await, so messages
 * are found again by id, and each change publishes an edited copy through setState. After an
 * await, mounted() is checked before the state, the session store or a toast is touched.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_controller.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_audio.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_loader.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_requests.h"

#include "shared/ai/ai_direct_client.h"
#include "shared/ai/service_errors.h"

#include "core/logger/app_log.h"
#include "core/toast/app_toast.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace movra::features::sentence::ai_speaking_detail {

namespace {

using Loader = AiPracticeTabLoader;

// Missing output, missing text and empty text all become nullopt, which leaves _sendToAi a single
// case for kNoAnswer.
std::optional<QString> replyText(const shared::AiDirectResponseBean &reply)
{
    if (!reply.output || !reply.output->text || reply.output->text->isEmpty())
        return std::nullopt;
    return reply.output->text;
}

// Translations are read from the first choice, chat answers from the output's text. A gap at any
// level gives an empty string, which toggleTranslate reports as a failure.
QString firstChoiceText(const shared::AiDirectResponseBean &reply)
{
    if (!reply.output || !reply.output->choices || reply.output->choices->empty())
        return {};
    const auto &message = reply.output->choices->front().message;
    return message ? message->content.value_or(QString()) : QString();
}

} // namespace

AiPracticeTabController::AiPracticeTabController(QString sceneId) : sceneIdText_(std::move(sceneId)) {}

AiPracticeTabController::~AiPracticeTabController() = default;

// Empty before build has made the audio helper, and then until a first download has made the
// folder.
QString AiPracticeTabController::voiceFolder() const
{
    return audio_ ? audio_->folder() : QString();
}

AiPracticeMessage AiPracticeTabController::makeMessage(shared::ChatRole role, QString content, QStringList tokens,
                                                       bool streamDone)
{
    AiPracticeMessage message;
    // Ids count up and are not reused when a message is removed, so an id kept across an await
    // cannot come to mean another message.
    message.id = nextId_++;
    message.role = role;
    message.content = std::move(content);
    message.messageList = std::move(tokens);
    message.streamDone = streamDone;
    return message;
}

QCoro::Task<AiPracticeTabState> AiPracticeTabController::build()
{
    auto self = retain();
    const auto repository = ref().read(aiSpeakingDetailRepositoryProvider);
    requests_ = std::make_shared<AiPracticeTabRequests>(repository, ref().read(shared::aiDirectClientProvider));
    // Building again replaces the helper; the previous one deletes its folder once no running
    // download holds it.
    audio_ = std::make_shared<AiPracticeTabAudio>(repository, ref().read(aiPracticeVoiceRootProvider));

    bool isNumber = false;
    // Blanks around the number are accepted, so " 42 " gives 42. An empty text, "4a" or a number
    // beyond 64 bits ends the build before a request is sent.
    sceneId_ = sceneIdText_.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        throw shared::ArgumentError(QStringLiteral("sceneId"), QStringLiteral("情景编号无效: ") + sceneIdText_);

    const auto reply = co_await repository->getSceneDetail(sceneId_);
    if (!mounted())
        co_return AiPracticeTabState{};
    const SceneDetailBean detail = reply.data;
    std::vector<AiPracticeMessage> chatList{makeMessage(shared::ChatRole::assistant,
                                                        detail.prologue.value_or(QString()),
                                                        detail.prologueList.value_or(QStringList()), true)};
    // Has to come before the opening request: if that one fails, the scene is left without a
    // session instead of with an earlier one.
    Loader::removeSession(sceneId_);
    // Awaited before the state is returned, so the conversation opens only when the session is
    // stored or the attempt given up.
    co_await _setMsgSessionId(detail, chatList);
    co_return AiPracticeTabState{.sceneDetail = detail, .chatList = std::move(chatList)};
}

QCoro::Task<void> AiPracticeTabController::_setMsgSessionId(SceneDetailBean detail,
                                                            std::vector<AiPracticeMessage> chatList)
{
    auto self = retain();
    try {
        platform::Json body = Loader::makeSendParams(chatList, sceneId_);
        platform::Json &messages = body["input"]["messages"];
        // The only message so far is the assistant's prologue. It is sent with the role user and
        // the same text; just the request body changes, so the chat still shows it as the
        // assistant's.
        if (messages.is_array() && !messages.empty())
            messages[0] = platform::Json{{"role", "user"}, {"content", messages[0].value("content", std::string())}};
        const auto requests = requests_;
        const shared::AiDirectResponseBean reply = co_await requests->sendBot(std::move(body), detail.aliAppId);
        // Only the session id of this reply is used; its text adds no message.
        const QString session = reply.output ? reply.output->sessionId.value_or(QString()) : QString();
        if (mounted() && !session.isEmpty())
            Loader::addSessionId(sceneId_, session);
    } catch (...) {
        // The conversation goes on without a stored session.
    }
}

// Edits a copy of the state and publishes it whole. change runs before this returns, so callers
// may capture their locals by reference. False means that nothing was published: the tab went,
// there is no state, or the message was removed.
bool AiPracticeTabController::changeMessage(qint64 id, const std::function<void(AiPracticeMessage &)> &change)
{
    const AiPracticeTabState *current = mounted() ? state().valueOrNull() : nullptr;
    if (!current)
        return false;
    const int index = current->indexOf(id);
    if (index < 0)
        return false;
    AiPracticeTabState next = *current;
    change(next.chatList[std::size_t(index)]);
    setState(State::data(std::move(next)));
    return true;
}

QCoro::Task<void> AiPracticeTabController::sendText(QString text)
{
    auto self = retain();
    const AiPracticeTabState *current = mounted() ? state().valueOrNull() : nullptr;
    // Text of blanks alone is ignored, but other text is not trimmed: " hi " is stored and sent
    // with its blanks.
    if (text.trimmed().isEmpty() || !current)
        co_return;
    AiPracticeTabState next = *current;
    const AiPracticeMessage typed = makeMessage(shared::ChatRole::user, text, QStringList{text}, true);
    next.chatList.push_back(typed);
    setState(State::data(std::move(next)));
    co_await _sendToAi(typed.id);
}

QCoro::Task<void> AiPracticeTabController::_sendToAi(qint64 answering)
{
    auto self = retain();
    const AiPracticeTabState *current = mounted() ? state().valueOrNull() : nullptr;
    if (!current)
        co_return;
    AiPracticeTabState next = *current;
    // This empty assistant message holds the place of the answer. It joins the list before the
    // request is built, and answering, the id of the user message, goes to makeSendParams along
    // with that list.
    AiPracticeMessage waiting = makeMessage(shared::ChatRole::assistant, {}, {}, false);
    const qint64 placeholder = waiting.id;
    next.chatList.push_back(std::move(waiting));
    // The app id and the body are taken from next before it is moved into the state.
    const std::optional<QString> appId = next.sceneDetail ? next.sceneDetail->aliAppId : std::nullopt;
    platform::Json body = Loader::makeSendParams(next.chatList, sceneId_, answering);
    setState(State::data(std::move(next)));

    // Stays empty only when the request threw. A reply that came without text is a separate case
    // and shows kNoAnswer.
    std::optional<shared::AiDirectResponseBean> reply;
    try {
        const auto requests = requests_;
        reply = co_await requests->sendBot(std::move(body), appId);
    } catch (...) {
        core::AppLog::operationFailed("AiPracticeTabController", "_sendToAi", std::current_exception());
    }
    if (!mounted())
        co_return;
    if (!reply) {
        // The placeholder becomes the error text instead of being removed, so the failure stays
        // visible in the chat after the toast is gone.
        changeMessage(placeholder, [](AiPracticeMessage &message) {
            message.content = kSendFailed;
            message.messageList.clear();
            message.streamDone = true;
        });
        core::AppToast::show(kSendFailed);
        co_return;
    }
    const std::optional<QString> text = replyText(*reply);
    if (text) {
        // replyText gave a value, so output is known to be set. A reply without text leaves the
        // stored session as it was.
        const QString session = reply->output->sessionId.value_or(QString());
        if (!session.isEmpty())
            Loader::addSessionId(sceneId_, session);
    }
    const QString shown = text.value_or(kNoAnswer);
    const QStringList tokens = Loader::splitSentence(shown);
    changeMessage(placeholder, [&](AiPracticeMessage &message) {
        message.content = shown;
        message.messageList = tokens;
        message.streamDone = true;
    });
}

std::optional<qint64> AiPracticeTabController::_appendUserPlaceholder()
{
    const AiPracticeTabState *current = mounted() ? state().valueOrNull() : nullptr;
    if (!current)
        return std::nullopt;
    AiPracticeTabState next = *current;
    // The empty content is what makes the row count as waiting in rowOf; streamDone plays no part
    // in that.
    next.chatList.push_back(makeMessage(shared::ChatRole::user, {}, {}, true));
    const qint64 id = next.chatList.back().id;
    setState(State::data(std::move(next)));
    return id;
}

void AiPracticeTabController::_removeUserPlaceholder(qint64 id)
{
    const AiPracticeTabState *current = mounted() ? state().valueOrNull() : nullptr;
    // A missing state and a message already gone both give -1, so removing twice does nothing.
    const int index = current ? current->indexOf(id) : -1;
    if (index < 0)
        return;
    AiPracticeTabState next = *current;
    next.chatList.erase(next.chatList.begin() + index);
    setState(State::data(std::move(next)));
}

void AiPracticeTabController::_handleEmptyRecognition(qint64 id)
{
    // Checked before the toast as well as in the removal, so that no message pops up for a tab
    // that has gone.
    if (!mounted() || !state().valueOrNull())
        return;
    core::AppToast::show(kTooShort);
    _removeUserPlaceholder(id);
}

void AiPracticeTabController::_handleRecognitionFailure(qint64 id)
{
    if (!mounted() || !state().valueOrNull())
        return;
    core::AppToast::show(kRecognitionFailed);
    _removeUserPlaceholder(id);
}

// Turns an exception into the failed flag, which gives callers three outcomes: failed, a result,
// or neither. voiceToText answers the last one with a second attempt.
QCoro::Task<AiPracticeTabController::Heard> AiPracticeTabController::recognise(QString path)
{
    auto self = retain();
    Heard heard;
    try {
        const auto requests = requests_;
        heard.result = co_await requests->recognizeOnce(std::move(path));
    } catch (...) {
        core::AppLog::operationFailed("AiPracticeTabController", "voiceToText", std::current_exception());
        heard.failed = true;
    }
    co_return heard;
}

QCoro::Task<void> AiPracticeTabController::voiceToText(QString path)
{
    auto self = retain();
    if (path.isEmpty())
        co_return;
    // Added before recognition starts, so the chat shows a pending bubble; the paths below fill or
    // remove it by this id.
    const std::optional<qint64> id = _appendUserPlaceholder();
    if (!id)
        co_return;
    // path is copied, not moved, because the retry needs it again.
    const Heard heard = co_await recognise(path);
    if (heard.failed) {
        _handleRecognitionFailure(*id);
        co_return;
    }
    const std::optional<AiPracticeRecognition> &result = heard.result;
    if (!result) {
        // The flag is a member and is not cleared here, so the second attempt is granted once, not
        // once per recording. After that, a missing result counts as a failure.
        if (voiceTokenRetried_) {
            _handleRecognitionFailure(*id);
            co_return;
        }
        voiceTokenRetried_ = true;
        co_await _retryVoiceToTextAfterRefreshToken(*id, path);
        co_return;
    }
    // An english result already carries its message and tokens and skips textTranslate; a plain
    // text result has to pass through it first.
    if (result->english) {
        const QString message = result->english->message.value_or(QString());
        if (message.isEmpty())
            _handleEmptyRecognition(*id);
        else
            co_await _fillUserWithVoice(*id, *result->english, message);
        co_return;
    }
    const QString text = result->text.value_or(QString());
    if (text.isEmpty())
        _handleEmptyRecognition(*id);
    else
        co_await _fillTranslateAndSend(*id, text);
}

// The second and last attempt. Either kind of result is reduced to its text and goes through
// textTranslate, so even an english result takes its tokens from the translation reply. A result
// that is missing again leaves the text empty and ends like a recording with nothing heard.
QCoro::Task<void> AiPracticeTabController::_retryVoiceToTextAfterRefreshToken(qint64 id, QString path)
{
    auto self = retain();
    const Heard heard = co_await recognise(std::move(path));
    if (heard.failed) {
        _handleRecognitionFailure(id);
        co_return;
    }
    const std::optional<AiPracticeRecognition> &result = heard.result;
    QString text;
    if (result && result->text)
        text = *result->text;
    else if (result && result->english)
        text = result->english->message.value_or(QString());
    if (text.isEmpty())
        _handleEmptyRecognition(id);
    else
        co_await _fillTranslateAndSend(id, text);
}

QCoro::Task<void> AiPracticeTabController::_fillTranslateAndSend(qint64 id, QString text)
{
    auto self = retain();
    // Still empty after an exception; the user's bubble is then removed and nothing goes to the
    // AI.
    std::optional<shared::VoiceTranslateBean> bean;
    try {
        const auto repository = ref().read(aiSpeakingDetailRepositoryProvider);
        bean = (co_await repository->textTranslate(text)).data;
    } catch (...) {
        core::AppLog::operationFailed("AiPracticeTabController", "_fillTranslateAndSend", std::current_exception());
    }
    if (!bean) {
        _handleRecognitionFailure(id);
        co_return;
    }
    const QString message = bean->message.value_or(QString());
    // An empty message falls back to the recognised text: text "good day" with message "" shows
    // "good day", while the tokens still come from the reply.
    co_await _fillUserWithVoice(id, *bean, message.isEmpty() ? text : message);
}

QCoro::Task<void> AiPracticeTabController::_fillUserWithVoice(qint64 id, shared::VoiceTranslateBean bean,
                                                              QString content)
{
    auto self = retain();
    // False when the tab or the bubble went during the awaits before this; there is then no
    // question left to send.
    const bool filled = changeMessage(id, [&](AiPracticeMessage &message) {
        message.content = content;
        message.messageList = bean.messageList.value_or(QStringList());
        message.streamDone = true;
    });
    if (filled)
        co_await _sendToAi(id);
}

QCoro::Task<void> AiPracticeTabController::toggleTranslate(int index)
{
    auto self = retain();
    const AiPracticeTabState *current = mounted() ? state().valueOrNull() : nullptr;
    if (!current || index < 0 || index >= int(current->chatList.size()))
        co_return;
    const AiPracticeMessage &message = current->chatList[std::size_t(index)];
    // The values are copied out first, because changeMessage replaces the state that message
    // refers to, and the id and text are needed after that.
    const qint64 id = message.id;
    const bool open = !message.translateShow;
    // A first tap opens and fetches, a second closes, a third opens with the stored text. After a
    // failed fetch the translation is still empty, so the next opening asks again.
    const bool fetch = open && message.translate.isEmpty();
    const QString content = message.content;
    changeMessage(id, [open](AiPracticeMessage &changed) { changed.translateShow = open; });
    if (!fetch)
        co_return;
    QString translation;
    try {
        const auto requests = requests_;
        translation = firstChoiceText(co_await requests->translate(content));
    } catch (...) {
        core::AppLog::operationFailed("AiPracticeTabController", "toggleTranslate", std::current_exception());
    }
    if (!mounted())
        co_return;
    if (translation.isEmpty()) {
        core::AppToast::show(kTranslateFailed);
        co_return;
    }
    changeMessage(id, [&](AiPracticeMessage &changed) { changed.translate = translation; });
}

void AiPracticeTabController::cacheAudioUrl(int index, QString path)
{
    const AiPracticeTabState *current = mounted() ? state().valueOrNull() : nullptr;
    if (!current || index < 0 || index >= int(current->chatList.size()))
        return;
    // audioUrl is not among the values rowOf builds, so this change alone makes the message model
    // emit no dataChanged.
    changeMessage(current->chatList[std::size_t(index)].id,
                  [&](AiPracticeMessage &message) { message.audioUrl = path; });
}

QCoro::Task<QString> AiPracticeTabController::downloadVoice(QString sentence)
{
    auto self = retain();
    // The local pointer keeps the audio object, and with it the folder its destructor deletes,
    // until the download has ended. It is null before build has run.
    const std::shared_ptr<AiPracticeTabAudio> audio = audio_;
    if (!audio)
        throw shared::StateError(QStringLiteral("音频获取失败"));
    QString path = co_await audio->downloadVoice(std::move(sentence));
    if (!mounted()) {
        // The tab went meanwhile: its folder is gone, leave nothing behind.
        const QString folder = QFileInfo(path).absolutePath();
        QFile::remove(path);
        // rmdir removes an empty folder only, so a file of another download keeps it in place.
        QDir().rmdir(folder);
        throw shared::StateError(QStringLiteral("音频获取失败"));
    }
    co_return path;
}

} // namespace movra::features::sentence::ai_speaking_detail
