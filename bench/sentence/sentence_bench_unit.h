#pragma once

// The unit both sentence benches read: one page of numbered sentences, each
// with its voice at `voicePrefix` + id + ".mp3", in the envelopes of the
// unit listing, the page list and the page's sentences.

#include "bench/support/bench_wordbook_scope.h"

#include <QString>

namespace movra::bench {

inline QString sentenceBenchVoice(const char *voicePrefix, int id)
{
    return QString::fromLatin1(voicePrefix) + QString::number(id) + QStringLiteral(".mp3");
}

inline platform::Json sentenceBenchSentences(const char *voicePrefix, int count)
{
    platform::Json sentences = platform::Json::array();
    for (int id = 1; id <= count; ++id) {
        const std::string text = "Sentence number " + std::to_string(id) + ".";
        sentences.push_back({{"sentenceId", id},
                             {"nameEn", text},
                             {"nameCn", "第" + std::to_string(id) + "句"},
                             {"voiceUsUrl", sentenceBenchVoice(voicePrefix, id).toStdString()},
                             {"textList", platform::Json::array({{{"words", "Sentence"}}, {{"words", "number"}}})}});
    }
    return sentences;
}

inline platform::Json sentenceBenchReply(const platform::HttpRequest &request, const char *voicePrefix, int count)
{
    if (request.path.contains(QStringLiteral("getBookPageSentenceList")))
        return benchEnvelope(sentenceBenchSentences(voicePrefix, count));
    if (request.path.contains(QStringLiteral("getBookUnitPageList")))
        return benchEnvelope(platform::Json::array({{{"pageId", 11}, {"pageName", "p1"}}}));
    return benchEnvelope(platform::Json{{"unitList", platform::Json::array({{{"unitId", 3}, {"unitName", "Unit 1"}}})}});
}

} // namespace movra::bench
