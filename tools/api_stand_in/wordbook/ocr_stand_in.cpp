// The OCR paths of WordbookStandIn: tokens naming the stand-in's own vision
// address, photo uploads and the text conversions, the share text and the
// photo search of textbooks, and the vision service the tokens name.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

namespace {

// The unit whose words an uploaded photo "shows".
constexpr qint64 kOcrPhotoCourse = 1015;
// An upper limit: ocrUpload shows fewer words when the unit holds fewer than three.
constexpr std::size_t kOcrPhotoWords = 3;
// The sentences an uploaded textbook page "shows".
constexpr const char *kOcrPageSentences = "I like apples.\nThis is my book.";

} // namespace

// Only checks that botId is not blank and then gives a fixed answer that does not repeat it. The
// {{baseUrl}} and {{freshToken}} markers leave this method as literal text; nothing here fills
// them in.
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

// Repeats the botId it was sent, which ocrToken does not. The two answers also spell the address
// key differently, "dashcodeUrl" here and "dashscopeUrl" there, so one shared payload would not
// serve both.
AccountAnswer WordbookStandIn::dictationOcrToken(const Request &request)
{
    const std::string botId = wordbookText(request.call, "botId");
    if (botId.empty())
        return wordbookFailure(400, "缺少 botId");
    return wordbookData(Json{{"botId", botId},
                             {"dashcodeUrl", "{{baseUrl}}outside/vision/chat/completions"},
                             {"expires_at", 1893456000},
                             {"ocrClientSend", "1"},
                             {"token", "{{freshToken}}"}});
}

AccountAnswer WordbookStandIn::ocrUpload(const Request &)
{
    std::string text;
    const auto words = data_->wordsOfCourse(kOcrPhotoCourse);
    // The line break goes in front of each word but the first, so three words give two breaks and
    // no trailing one.
    for (std::size_t i = 0; i < words.size() && i < kOcrPhotoWords; ++i)
        text += (i > 0 ? "\n" : "") + words[i]->wordName;
    return wordbookData(text);
}

AccountAnswer WordbookStandIn::ocrText(const Request &request)
{
    // The words of the vision answer, one a line: its "words" list when it
    // is such a JSON object (a closing fence may follow), else every word
    // of the text.
    std::string answerText = wordbookText(request.call, "aiOcrResult");
    // The fences are cut from a copy because the fallback below has to read the answer exactly as
    // it was sent.
    std::string json = answerText;
    // Each pass cuts three backticks and searches again from the start; the loop ends because the
    // text keeps getting shorter. Only the backticks go: a language tag in front of the JSON would
    // stay and make the parse fail.
    for (std::size_t at = json.find("```"); at != std::string::npos; at = json.find("```"))
        json.erase(at, 3);
    // With exceptions turned off, broken JSON yields a discarded value. That value is no object,
    // so plain text ends up in the word-list branch without a catch.
    const Json answer = Json::parse(json, nullptr, false);
    std::vector<std::string> words;
    if (answer.is_object() && answer.contains("words") && answer["words"].is_array()) {
        for (const Json &word : answer["words"]) {
            if (word.is_string())
                words.push_back(word.get<std::string>());
        }
        // A list that is there but holds no string answers an empty object, not an empty text.
        if (words.empty())
            return wordbookData(Json::object());
    } else {
        // The same splitter that listeningPractice uses for typed words.
        words = typedWordList(answerText);
    }
    std::string text;
    // The separator depends on the text so far, not on the position: "cat" and "dog" give
    // "cat\ndog", and an empty first entry leaves no blank line at the top.
    for (const std::string &word : words)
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
    // Cuts the fences from the text itself, unlike ocrText, so the trimmed fallback below comes
    // back without them too.
    for (std::size_t at = text.find("```"); at != std::string::npos; at = text.find("```"))
        text.erase(at, 3);
    const Json answer = Json::parse(text, nullptr, false);
    // A JSON object without a "sentences" array does not count as a vision answer here; its own
    // text is returned trimmed.
    if (answer.is_object() && answer.contains("sentences") && answer["sentences"].is_array()) {
        std::string sentences;
        for (const Json &sentence : answer["sentences"]) {
            if (sentence.is_string())
                sentences += (sentences.empty() ? "" : "\n") + sentence.get<std::string>();
        }
        // This "{}" is a two-character string, whereas ocrText answers a real empty object when
        // its list is empty.
        return wordbookData(sentences.empty() ? std::string("{}") : sentences);
    }
    // For "  hi \n" first is 2 and last is 3, so two characters are kept. Text of blanks alone has
    // no first position and must skip substr, which throws on a start beyond the end.
    const auto first = text.find_first_not_of(" \n\t");
    const auto last = text.find_last_not_of(" \n\t");
    return wordbookData(first == std::string::npos ? std::string() : text.substr(first, last - first + 1));
}

AccountAnswer WordbookStandIn::shareText(const Request &request)
{
    // The book is not looked up, so the link is built for whatever id was asked.
    return wordbookData("已生成分享链接：{{baseUrl}}share/self-textbook/" + std::to_string(wordbookArg(request.call, "bookId")));
}

// Several candidates, so that the result page has books to page through.
AccountAnswer WordbookStandIn::photoSearch(const Request &)
{
    constexpr std::size_t kPhotoSearchCandidates = 3;
    Json books = Json::array();
    for (const SampleBook &book : data_->books()) {
        // Tested before the push, so the list stops at three; with fewer books of stage type 1 it
        // is simply shorter.
        if (books.size() == kPhotoSearchCandidates)
            break;
        if (book.stageType == 1)
            books.push_back(data_->bookJson(book));
    }
    return wordbookData(Json{{"bookList", std::move(books)}});
}

namespace {

using VisionJson = nlohmann::ordered_json;

// Checks the body from the outside in, and the order matters: indexing a const JSON value by a
// missing key is undefined, so each level is proved before the next is read. Only the first part
// of the first message is looked at. A body that failed to parse is no object and is refused at
// the first test.
bool visionBodyHoldsAPhoto(const VisionJson &body)
{
    if (!body.is_object() || !body.contains("model") || !body["model"].is_string() || !body.contains("messages")
        || !body["messages"].is_array() || body["messages"].empty())
        return false;
    const VisionJson &message = body["messages"][0];
    if (!message.is_object() || message.value("role", std::string()) != "user" || !message.contains("content")
        || !message["content"].is_array() || message["content"].empty())
        return false;
    const VisionJson &part = message["content"][0];
    if (!part.is_object() || part.value("type", std::string()) != "image_url" || !part.contains("image_url")
        || !part["image_url"].is_object())
        return false;
    // rfind from position 0 tests the prefix only. The photo has to be inline image data; an http
    // address is refused.
    return part["image_url"].value("url", std::string()).rfind("data:image/", 0) == 0;
}

// The text of the words message of a dictation check ("" when none).
std::string visionCheckedWords(const VisionJson &body)
{
    // Relies on visionBodyHoldsAPhoto having passed, since it reads "messages" as an array without
    // checking. The words sit in the first part of the second message; any other shape counts as
    // no words.
    if (body["messages"].size() < 2 || !body["messages"][1].is_object())
        return {};
    // value() returns a copy, and binding it to a const reference keeps that copy alive until the
    // function ends.
    const VisionJson &content = body["messages"][1].value("content", VisionJson::array());
    if (!content.is_array() || content.empty() || !content[0].is_object())
        return {};
    return content[0].value("text", std::string());
}

// The run-together words split into known ones, the longest match first;
// letters that start no known word are passed over.
std::vector<std::string> visionSplitWords(const std::string &joined, std::vector<std::string> known)
{
    // Longest first makes find_if return the longest match: with "pea" and "pear" known, "pearpea"
    // splits into "pear" and "pea". Words of equal length that match at one place are identical,
    // so their order does not matter. The list came in by value, so the caller's order is
    // untouched.
    std::sort(known.begin(), known.end(), [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
    std::vector<std::string> words;
    for (std::size_t at = 0; at < joined.size();) {
        const auto match = std::find_if(known.begin(), known.end(), [&](const std::string &word) {
            // An empty known word would match everywhere and move the position by 0, so the loop
            // would never end. The comparison is case-sensitive.
            return !word.empty() && joined.compare(at, word.size(), word) == 0;
        });
        if (match == known.end()) {
            ++at;
            continue;
        }
        words.push_back(*match);
        at += match->size();
    }
    return words;
}

// Wraps the content in the chat-completion shape with a single choice. The ordered JSON type keeps
// the keys in the order written here.
VisionJson visionChatAnswer(const std::string &content)
{
    return {{"id", "stand-in-vision"},
            {"object", "chat.completion"},
            {"choices", VisionJson::array({{{"index", 0},
                                            {"message", {{"role", "assistant"}, {"content", content}}},
                                            {"finish_reason", "stop"}}})}};
}

} // namespace

// The checks run in a fixed order: the token (401), then the body (400), and only then the
// scripted answer, so a script cannot hide a malformed request. Without a script, the number of
// messages decides between a dictation check and a plain photo reading.
VisionAnswer answerVision(const std::string &authorization, const std::string &body,
                          const std::optional<nlohmann::ordered_json> &scripted,
                          const std::vector<std::string> &knownWords)
{
    // "Bearer " is seven characters long, so a header of exactly that size carries no token.
    if (authorization.rfind("Bearer ", 0) != 0 || authorization.size() == 7)
        return {401, {{"error", {{"code", "AuthenticationError"}, {"message", "bearer token missing"}}}}};
    const VisionJson request = VisionJson::parse(body, nullptr, false);
    if (!visionBodyHoldsAPhoto(request))
        return {400, {{"error", {{"code", "InvalidParameter"}, {"message", "a model and a photo are required"}}}}};
    if (scripted)
        return {200, *scripted};
    // A second message marks a dictation check; it holds the words to compare with the photo.
    if (request["messages"].size() > 1) {
        VisionJson details = VisionJson::array();
        // The size is read before the push, so the words get status 1, 1, 0, 1, 1, 0 and so on:
        // every third one differs, and a check of three or more words shows both results.
        for (const std::string &word : visionSplitWords(visionCheckedWords(request), knownWords))
            details.push_back({{"standardWord", word}, {"status", details.size() % 3 == 2 ? 0 : 1}});
        return {200, visionChatAnswer("```json\n" + VisionJson{{"details", std::move(details)}}.dump() + "\n```")};
    }
    // One answer carries both keys, so the same photo can feed ocrSentenceText, which reads
    // "sentences", and ocrText, which reads "words".
    const std::string content = "```json\n{\"sentences\": [\"I like apples.\", \"This is my book.\"], "
                                "\"words\": [\"apple\", \"banana\", \"pear\"]}\n```";
    return {200, visionChatAnswer(content)};
}

} // namespace movra::tools
