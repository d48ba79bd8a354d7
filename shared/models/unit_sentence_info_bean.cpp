/*
 * Defines the sentence beans. Three of them take hash and text straight from their JSON form. The
 * word and the sentence bean also carry members outside the field list, so their functions are
 * written by hand over fullForm(), which adds those members to the JSON first. That enlarged form
 * serves only hashing and debug text; toJson() stays without them.
 */
#include "shared/models/unit_sentence_info_bean.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(SentencePhoneBean, MOVRA_SENTENCE_PHONE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(SentencePhoneBean)

MOVRA_BEAN_DEFINE(SentenceVoiceBean, MOVRA_SENTENCE_VOICE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(SentenceVoiceBean)

MOVRA_BEAN_DEFINE(UnitSentenceGrammarInfoBean, MOVRA_UNIT_SENTENCE_GRAMMAR_INFO_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UnitSentenceGrammarInfoBean)

MOVRA_BEAN_DEFINE(UnitSentenceInfoBean, MOVRA_UNIT_SENTENCE_INFO_BEAN_FIELDS)

MOVRA_BEAN_DEFINE(SentenceTextWordBean, MOVRA_SENTENCE_TEXT_WORD_BEAN_FIELDS)

namespace {

// The JSON fields and the merged ones together.
platform::Json fullForm(const SentenceTextWordBean &bean)
{
    // toJson() covers only the field list, so a new plain member of the struct has to be added
    // below by hand, or it is missing from hash and text.
    platform::Json json = bean.toJson();
    json["beginTime"] = platform::toJsonValue(bean.beginTime);
    json["endTime"] = platform::toJsonValue(bean.endTime);
    json["grammarBackgroundColor"] = platform::toJsonValue(bean.grammarBackgroundColor);
    return json;
}

// Words nested in textList and wordList come in through toJson(), without their merged times and
// colour. Sentences that differ only there share a hash, which equality then has to tell apart.
platform::Json fullForm(const UnitSentenceInfoBean &bean)
{
    platform::Json json = bean.toJson();
    json["score"] = platform::toJsonValue(bean.score);
    json["rate"] = platform::toJsonValue(bean.rate);
    json["pronFluency"] = platform::toJsonValue(bean.pronFluency);
    json["pronAccuracy"] = platform::toJsonValue(bean.pronAccuracy);
    json["pronCompletion"] = platform::toJsonValue(bean.pronCompletion);
    json["myAudio"] = platform::toJsonValue(bean.myAudio);
    return json;
}

template<typename Bean>
QDebug describeTo(QDebug debug, const Bean &bean)
{
    // Restores the stream's quoting afterwards, so noquote() does not leak into what the caller
    // prints next.
    QDebugStateSaver saver(debug);
    debug.noquote() << toText(bean);
    return debug;
}

} // namespace

// Two words with equal JSON but different begin times feed different text to the hash.
size_t qHash(const SentenceTextWordBean &bean, size_t seed)
{
    return bean_text::hashJson(fullForm(bean), seed);
}

QString toText(const SentenceTextWordBean &bean)
{
    return bean_text::describe("SentenceTextWordBean", fullForm(bean));
}

QDebug operator<<(QDebug debug, const SentenceTextWordBean &bean)
{
    return describeTo(std::move(debug), bean);
}

size_t qHash(const UnitSentenceInfoBean &bean, size_t seed)
{
    return bean_text::hashJson(fullForm(bean), seed);
}

QString toText(const UnitSentenceInfoBean &bean)
{
    return bean_text::describe("UnitSentenceInfoBean", fullForm(bean));
}

QDebug operator<<(QDebug debug, const UnitSentenceInfoBean &bean)
{
    return describeTo(std::move(debug), bean);
}

} // namespace movra::shared
