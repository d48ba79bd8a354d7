/*
 * Runs model checks, downloads and recognition against the host channel, with time limits and log
 * lines around them. A check or download that succeeds sets modelReady, and recognizeCandidates
 * returns nothing until that has happened, so one of them must come first. The coroutines work on
 * a shared State instead of the recogniser itself, which lets a suspended call finish after the
 * recogniser is gone. Disposal is final: it clears modelReady, and calls that resume later look at
 * the disposed flag before setting it again.
 */
#include "vanto_handwriting_keyboard/src/recognition/ml_kit_handwriting_recognition.h"

#include "platform/async/async.h"
#include "platform/async/shared_future.h"
#include "vanto_handwriting_keyboard/src/capabilities/handwriting_capabilities.h"
#include "vanto_handwriting_keyboard/src/logging/handwriting_log.h"
#include "vanto_handwriting_keyboard/src/platform/handwriting_host_channel.h"

#include <exception>

namespace movra::handwriting {

namespace {
// Monotonic time, so that a change of the system clock cannot distort the elapsed times in the
// log.
qint64 handwritingNowMs()
{
    return platform::Clock::instance().monotonicMs();
}

QString handwritingFlag(bool value)
{
    return value ? QString::fromUtf8("true") : QString::fromUtf8("false");
}

// Rethrowing is the way to reach the message inside an exception_ptr. The pointer must not be
// null; the callers pass current_exception() from within a handler.
QString handwritingErrorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString::fromUtf8("unknown error");
    }
}
// Formatted diagnostic lines; kept out of the coroutines, whose frames GCC 12
// mishandles with chains of temporaries.
void logHandwritingFlagLine(const char *format, bool flag, qint64 elapsed)
{
    HandwritingLog::write(QString::fromUtf8(format).arg(handwritingFlag(flag)).arg(elapsed));
}

void logHandwritingElapsedLine(const char *format, qint64 elapsed)
{
    HandwritingLog::write(QString::fromUtf8(format).arg(elapsed));
}
void logHandwritingDownloadStart(const QString &tag, qint64 limitSeconds)
{
    HandwritingLog::write(QString::fromUtf8("开始下载模型（%1，约 20MB，超时 %2s）").arg(tag).arg(limitSeconds));
}

void logHandwritingSkip(bool disposed, bool modelReady)
{
    HandwritingLog::write(QString::fromUtf8("跳过识别：disposed=%1, modelReady=%2")
                              .arg(handwritingFlag(disposed), handwritingFlag(modelReady)));
}

void logHandwritingResult(const std::vector<HandwritingCandidate> &candidates, qint64 elapsed)
{
    QString line = QString::fromUtf8("识别返回 %1 个候选，耗时 %2ms").arg(candidates.size()).arg(elapsed);
    // The text has been through normalizeText and holds only a-z, so it cannot contain a place
    // marker that the second arg() would replace.
    if (!candidates.empty())
        line += QString::fromUtf8("首个候选：\"%1\"（score=%2）").arg(candidates.front().text).arg(candidates.front().score);
    HandwritingLog::write(line);
}
} // namespace

// Each coroutine copies the shared_ptr into its frame before it first suspends, which keeps the
// options and the channel alive until it ends.
struct MlKitHandwritingRecognition::State
{
    HandwritingOptions options;
    std::unique_ptr<HandwritingHostChannel> channel;
    // Never true together with disposed: dispose() clears it in the same step, and both places
    // that set it check disposed first.
    bool modelReady = false;
    bool disposed = false;
    // The running download, shared by every caller until it ends.
    platform::SharedFuture<bool> download;

    // Static with the state as a by-value parameter, because a member coroutine would keep only a
    // bare this pointer across its suspension.
    static QCoro::Task<bool> runDownload(std::shared_ptr<State> state);
};

QCoro::Task<bool> MlKitHandwritingRecognition::State::runDownload(std::shared_ptr<State> state)
{
    if (state->disposed) {
        HandwritingLog::write(QString::fromUtf8("跳过模型下载：已释放"));
        co_return false;
    }
    if (state->modelReady)
        co_return true;
    // The limit is held in milliseconds: 120000 / 1000 logs 120 seconds.
    logHandwritingDownloadStart(state->options.languageTag, kDownloadLimit.count() / 1000);
    const qint64 started = handwritingNowMs();
    bool succeeded = false;
    std::exception_ptr failure;
    try {
        succeeded = co_await platform::withTimeout(state->channel->downloadModel(state->options.languageTag),
                                                   kDownloadLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is logged with its duration and then passed on. modelReady stays false, so a
    // later call can try again.
    if (failure) {
        logHandwritingElapsedLine("模型下载失败（耗时 %1ms）", handwritingNowMs() - started);
        std::rethrow_exception(failure);
    }
    logHandwritingFlagLine("下载结束：succeeded=%1，耗时 %2ms", succeeded, handwritingNowMs() - started);
    // dispose() may have run during the download. Without this check a late success would mark a
    // released recogniser as ready; the caller still gets the host's answer.
    if (succeeded && !state->disposed)
        state->modelReady = true;
    co_return succeeded;
}

MlKitHandwritingRecognition::MlKitHandwritingRecognition(HandwritingOptions options)
    : MlKitHandwritingRecognition(std::move(options), std::make_unique<PlatformHandwritingHostChannel>())
{}

MlKitHandwritingRecognition::MlKitHandwritingRecognition(HandwritingOptions options,
                                                         std::unique_ptr<HandwritingHostChannel> channel)
    : state_(std::make_shared<State>())
{
    state_->options = std::move(options);
    state_->channel = std::move(channel);
}

MlKitHandwritingRecognition::~MlKitHandwritingRecognition() = default;

bool MlKitHandwritingRecognition::isModelReady() const
{
    return state_->modelReady;
}

QCoro::Task<bool> MlKitHandwritingRecognition::isModelDownloaded()
{
    std::shared_ptr<State> state = state_;
    if (state->disposed) {
        HandwritingLog::write(QString::fromUtf8("跳过模型检查：已释放"));
        co_return false;
    }
    // Once the model is known to be present, the host is not asked again.
    if (state->modelReady)
        co_return true;
    const qint64 started = handwritingNowMs();
    bool downloaded = false;
    std::exception_ptr failure;
    try {
        downloaded = co_await platform::withTimeout(state->channel->isModelDownloaded(state->options.languageTag),
                                                    kCheckLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logHandwritingElapsedLine("模型检查失败（耗时 %1ms）", handwritingNowMs() - started);
        std::rethrow_exception(failure);
    }
    logHandwritingFlagLine("模型检查完成：downloaded=%1，耗时 %2ms", downloaded, handwritingNowMs() - started);
    if (downloaded && !state->disposed)
        state->modelReady = true;
    co_return downloaded;
}

QCoro::Task<bool> MlKitHandwritingRecognition::downloadModel()
{
    std::shared_ptr<State> state = state_;
    // Only an unfinished download is shared. A finished one is replaced whether it succeeded or
    // failed, so a failure can be retried, while after a success runDownload returns true at once
    // through modelReady.
    if (state->download.isValid() && !state->download.isFinished()) {
        HandwritingLog::write(QString::fromUtf8("复用进行中的模型下载任务"));
    } else {
        QCoro::Task<bool> started = State::runDownload(state);
        state->download = platform::SharedFuture<bool>(std::move(started));
    }
    // A handle of its own, since a later call may replace state->download while this one is still
    // waiting.
    platform::SharedFuture<bool> running = state->download;
    co_return co_await running.get();
}

QCoro::Task<std::vector<HandwritingCandidate>> MlKitHandwritingRecognition::recognizeCandidates(
    HandwritingDrawing drawing)
{
    std::shared_ptr<State> state = state_;
    if (state->disposed || !state->modelReady) {
        logHandwritingSkip(state->disposed, state->modelReady);
        co_return {};
    }
    // Strokes with fewer than two points are dropped and the others keep their order: sizes 1, 5
    // and 2 leave 5 and 2. Moving them is fine because drawing is this coroutine's own copy.
    HandwritingDrawing kept;
    for (HandwritingStroke &stroke : drawing) {
        if (stroke.size() >= 2)
            kept.push_back(std::move(stroke));
    }
    if (kept.empty()) {
        HandwritingLog::write(QString::fromUtf8("无有效笔画（每条笔画需至少 2 个点）"));
        co_return {};
    }
    const qint64 started = handwritingNowMs();
    std::vector<HandwritingCandidate> replies;
    std::exception_ptr failure;
    try {
        replies = co_await platform::withTimeout(
            state->channel->recognize(state->options.languageTag, std::move(kept)), kRecognitionLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logHandwritingElapsedLine("识别异常（耗时 %1ms）", handwritingNowMs() - started);
        std::rethrow_exception(failure);
    }
    std::vector<HandwritingCandidate> candidates;
    for (const HandwritingCandidate &reply : replies) {
        // Candidates with no letters left are dropped, and the rest keep the host's order and
        // scores. Duplicates are not merged: "B0" and "bo" both come out as "bo".
        if (auto text = normalizeText(reply.text))
            candidates.push_back({*text, reply.score});
    }
    logHandwritingResult(candidates, handwritingNowMs() - started);
    co_return candidates;
}

QCoro::Task<void> MlKitHandwritingRecognition::dispose()
{
    std::shared_ptr<State> state = state_;
    if (state->disposed)
        co_return;
    // Both flags change before the first suspension, so a second dispose() returns at once and
    // calls still in flight see the disposal when they resume.
    state->disposed = true;
    state->modelReady = false;
    try {
        co_await state->channel->closeRecognizer(state->options.languageTag);
    } catch (...) {
        HandwritingLog::write(QString::fromUtf8("释放识别实例失败: %1").arg(handwritingErrorText(std::current_exception())));
    }
    co_return;
}

QCoro::Task<void> MlKitHandwritingRecognition::preloadModel()
{
    if (!HandwritingCapabilities::isSupported())
        co_return;
    // Has its own State, so its modelReady does not carry over to recognisers created later; they
    // run their own check. It lives in this coroutine's frame until dispose() below has finished.
    MlKitHandwritingRecognition recognition;
    try {
        if (!co_await recognition.isModelDownloaded())
            co_await recognition.downloadModel();
    } catch (...) {
        HandwritingLog::write(QString::fromUtf8("预加载手写模型失败（首次使用时重试）: %1")
                                  .arg(handwritingErrorText(std::current_exception())));
    }
    co_await recognition.dispose();
}

QCoro::Task<bool> MlKitHandwritingRecognition::deleteDownloadedModel()
{
    if (!HandwritingCapabilities::isSupported())
        co_return true;
    try {
        PlatformHandwritingHostChannel channel;
        // Awaited inside the try, so that a failure becomes false here and the channel outlives
        // the call. The tag is fixed and equals the default in HandwritingOptions; models for
        // other tags are left alone.
        co_return co_await platform::withTimeout(channel.deleteModel(QString::fromUtf8("en-US")), kDeleteLimit);
    } catch (...) {
        co_return false;
    }
}

// Works on whole code points after lower-casing and uses a digit as an index into the letter
// table. "H3l-l0" becomes "hello": 3 gives e, 0 gives o and the hyphen is dropped. Accented
// letters are dropped too, so "Café" gives "caf".
std::optional<QString> MlKitHandwritingRecognition::normalizeText(const QString &text)
{
    static constexpr char kDigitLetters[] = "olzeasbtbg";
    QString letters;
    for (const char32_t codePoint : text.toLower().toUcs4()) {
        if (codePoint >= U'a' && codePoint <= U'z')
            letters.append(QChar(char16_t(codePoint)));
        else if (codePoint >= U'0' && codePoint <= U'9')
            letters.append(QLatin1Char(kDigitLetters[codePoint - U'0']));
    }
    if (letters.isEmpty())
        return std::nullopt;
    return letters;
}

// Support is asked on each call. A supported platform gets a new recogniser every time, since each
// has its own state; the unsupported one has no state, so one instance serves all callers.
std::shared_ptr<HandwritingRecognition> createHandwritingRecognition()
{
    if (HandwritingCapabilities::isSupported())
        return std::make_shared<MlKitHandwritingRecognition>();
    static const auto unsupported = std::make_shared<UnsupportedHandwritingRecognition>();
    return unsupported;
}

} // namespace movra::handwriting
