// The OCR paths of WordbookStandIn: tokens naming the stand-in's own vision
// address, photo uploads and the text conversions, the share text and the
// photo search of textbooks.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

namespace movra::tools {

using platform::Json;

namespace {

// The unit whose words an uploaded photo "shows".
constexpr qint64 kOcrPhotoCourse = 1015;
constexpr std::size_t kOcrPhotoWords = 3;
// The sentences an uploaded textbook page "shows".
constexpr const char *kOcrPageSentences = "I like apples.\nThis is my book.";

} // namespace

AccountAnswer WordbookStandIn::ocrToken(const Request &request)
{
    if (wordbookText(request.call, "botId").empty())
        return wordbookFailure(400, "缺少 botId");
    return wordbookData(Json{{"dashscopeUrl", "{{baseUrl}}outside/vision/chat/completions"},
                             {"modelType", "vision-lite"},
                             {"ocrClientSend", "1"},
                             {"systemContent", "请识别图片中的英文单词，每行一个。"},
                             {"token", "{{freshToken}}"}});
}

AccountAnswer WordbookStandIn::ocrUpload(const Request &)
{
    std::string text;
    const auto words = data_->wordsOfCourse(kOcrPhotoCourse);
    for (std::size_t i = 0; i < words.size() && i < kOcrPhotoWords; ++i)
        text += (i > 0 ? "\n" : "") + words[i]->wordName;
    return wordbookData(text);
}

AccountAnswer WordbookStandIn::ocrText(const Request &request)
{
    // The words of the vision answer, one a line.
    std::string text;
    for (const std::string &word : typedWordList(wordbookText(request.call, "aiOcrResult")))
        text += (text.empty() ? "" : "\n") + word;
    return wordbookData(text);
}

AccountAnswer WordbookStandIn::ocrSentenceUpload(const Request &)
{
    return wordbookData(kOcrPageSentences);
}

AccountAnswer WordbookStandIn::ocrSentenceText(const Request &request)
{
    // The vision answer {"sentences": [...]} (a closing fence may follow),
    // one a line; no sentences answer "{}". Other text comes back trimmed.
    std::string text = wordbookText(request.call, "aiOcrResult");
    for (std::size_t at = text.find("```"); at != std::string::npos; at = text.find("```"))
        text.erase(at, 3);
    const Json answer = Json::parse(text, nullptr, false);
    if (answer.is_object() && answer.contains("sentences") && answer["sentences"].is_array()) {
        std::string sentences;
        for (const Json &sentence : answer["sentences"]) {
            if (sentence.is_string())
                sentences += (sentences.empty() ? "" : "\n") + sentence.get<std::string>();
        }
        return wordbookData(sentences.empty() ? std::string("{}") : sentences);
    }
    const auto first = text.find_first_not_of(" \n\t");
    const auto last = text.find_last_not_of(" \n\t");
    return wordbookData(first == std::string::npos ? std::string() : text.substr(first, last - first + 1));
}

AccountAnswer WordbookStandIn::shareText(const Request &request)
{
    return wordbookData("已生成分享链接：{{baseUrl}}share/self-textbook/" + std::to_string(wordbookArg(request.call, "bookId")));
}

AccountAnswer WordbookStandIn::photoSearch(const Request &)
{
    Json books = Json::array();
    if (!data_->books().empty())
        books.push_back(data_->bookJson(data_->books().front()));
    return wordbookData(Json{{"bookList", std::move(books)}});
}

} // namespace movra::tools
