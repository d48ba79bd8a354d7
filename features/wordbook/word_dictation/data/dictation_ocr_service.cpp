/*
 * Runs one photo check from token to reply text. The fresh token picks the route: either the photo
 * and word names go to the vision bot and its reply is reduced to the verdict JSON, or the photo
 * is uploaded and the server's text is passed on unchecked. The result's flag records which route
 * ran. The steps are awaited strictly in turn, and an error from any of them reaches the caller.
 */
#include "features/wordbook/word_dictation/data/dictation_ocr_service.h"

#include "features/wordbook/data/models/dictation_ocr_token_bean.h"
#include "features/wordbook/data/ocr_vision_road.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api/api_providers.h"
#include "platform/json/json.h"

namespace movra::features::wordbook::word_dictation {

namespace {

const QString kDictationOcrUnreadable = QStringLiteral("无法直接访问");
const QString kDictationOcrFailed = QString::fromUtf8(DictationOcrException::kFailed);
const QString kDictationOcrFence = QStringLiteral("```");

// The text between the first code fence's opening line and the next fence
// (or the end); the whole text when there is no fence.
QString dictationOcrInsideFence(const QString &reply)
{
    // Traced on a reply that opens with ```json and a line break: start moves from 3 past the tag
    // to 7 and stops at the break, which the caller trims away.
    const qsizetype open = reply.indexOf(kDictationOcrFence);
    if (open < 0)
        return reply;
    qsizetype start = open + kDictationOcrFence.size();
    // The tag ("json", "JSON", none) and the rest of its line.
    while (start < reply.size() && (reply[start].isLetterOrNumber() || reply[start] == QLatin1Char('_')
                                    || reply[start] == QLatin1Char('-') || reply[start] == QLatin1Char('+')))
        ++start;
    // Stops at the line break or at the first visible character, so JSON that begins on the
    // fence's own line is kept whole.
    while (start < reply.size() && reply[start] != QLatin1Char('\n') && reply[start].isSpace())
        ++start;
    const qsizetype close = reply.indexOf(kDictationOcrFence, start);
    // A length of -1 takes everything to the end, so a reply whose closing fence is absent still
    // yields its text.
    return reply.mid(start, close < 0 ? -1 : close - start);
}

} // namespace

DictationOcrService::DictationOcrService(std::shared_ptr<WordBookRepository> repository,
                                         std::shared_ptr<platform::HttpClient> aiClient,
                                         shared::OutsideAddressPolicy addressPolicy)
    : repository_(std::move(repository))
    , aiClient_(std::move(aiClient))
    , addressPolicy_(addressPolicy)
{
}

// The arguments are taken by value because the coroutine still needs them after its first
// suspension, when a caller's temporaries may be gone.
QCoro::Task<DictationOcrResult> DictationOcrService::recognize(QString imagePath, QStringList wordNames)
{
    // A fresh token for every check.
    const auto token = co_await repository_->getHuoShanOcrTempAIBotTokenDictation();
    if (token.data.clientSends()) {
        auto asking = recognizeByVision(std::move(imagePath), std::move(wordNames), token.data);
        QString text = co_await std::move(asking);
        co_return DictationOcrResult{true, std::move(text)};
    }
    // On this route the word names are not used; only the photo is sent.
    const auto uploaded = co_await repository_->ocrBookPage(std::move(imagePath));
    co_return DictationOcrResult{false, uploaded.data};
}

QCoro::Task<QString> DictationOcrService::recognizeByVision(QString imagePath, QStringList wordNames,
                                                           DictationOcrTokenBean token)
{
    // Lives in the coroutine's frame, so it is still there while the request it started is
    // awaited.
    const OcrVisionRoad road(aiClient_);
    QUrl address = token.visionAddress(addressPolicy_);
    QString bearer = token.token.value_or(QString());
    auto asking = road.ask(std::move(address), std::move(bearer), std::move(imagePath),
                           WordBookRepository::dictationBotId(), std::move(wordNames));
    const platform::Json answer = co_await std::move(asking);
    co_return verdictsOf(OcrVisionRoad::messageContent(answer));
}

QString DictationOcrService::verdictsOf(const QString &reply)
{
    QString unmarked = reply;
    unmarked.remove(QStringLiteral("```json"));
    // Tested before any parsing, so a reply containing this phrase fails with the bot's own words
    // even if it also holds valid JSON. Only the opening ```json marks are taken out of that
    // message.
    if (unmarked.contains(kDictationOcrUnreadable))
        throw DictationOcrException(unmarked);

    // Works on the untouched reply, since the opening fence is needed to find where the verdicts
    // start.
    const QString verdicts = dictationOcrInsideFence(reply).trimmed();
    const QByteArray bytes = verdicts.toUtf8();
    // With exceptions switched off, bad JSON gives a discarded value, which is not an object and
    // so fails the next check.
    const platform::Json value = platform::Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!value.is_object())
        throw DictationOcrException(kDictationOcrFailed);
    const auto details = value.find("details");
    if (details == value.end() || !details->is_array() || details->empty())
        throw DictationOcrException(kDictationOcrFailed);
    return verdicts;
}

// The address policy is left to the constructor's default, the one of the build.
const platform::Provider<std::shared_ptr<DictationOcrService>> dictationOcrServiceProvider{
    [](platform::Ref &ref) {
        return std::make_shared<DictationOcrService>(ref.watch(wordBookRepositoryProvider),
                                                     ref.watch(core::aiHttpClientProvider));
    },
    {.name = "dictationOcrServiceProvider"}};

} // namespace movra::features::wordbook::word_dictation
