/*
 * Checks the readers and writers around voice evaluation on JSON and header values built in place,
 * without server or audio file. They cover three steps: taking the parameters out of the server's
 * answer, filling a template with the recording's format, and reading the score. The error types
 * are kept apart: FormatError for unusable parameters, templates or recordings, ResponseError for
 * a failing or empty envelope, and JsonTypeError for a score field of the wrong type.
 */
#include "core/network/response_error.h"
#include "shared/ai/service_errors.h"
#include "shared/evaluation/evaluation_audio_params.h"
#include "shared/evaluation/voice_evaluation_response.h"
#include "vanto_audio/src/wav/audio_file_info.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using platform::Json;
using vanto_audio::AudioContainer;
using vanto_audio::AudioFileInfo;

TEST(EvaluationAudioParams, FillsTheTemplateFromTheRecordingHeader)
{
    // Holds wrong values that must be replaced, a "keep" entry that must survive, and an "app"
    // branch that must stay untouched.
    const Json template_ = {{"start", {{"param", {{"audio", {{"audioType", "x"}, {"sampleRate", 1}, {"keep", true}}}}}}},
                            {"app", {{"id", "a"}}}};
    const AudioFileInfo wav{AudioContainer::wav, 44100, 2, 16};
    const Json filled = Json::parse(EvaluationAudioParams::fill(wav, template_).toStdString());
    // Existing entries are overwritten and missing ones added. sampleBytes is the bit depth in
    // bytes, so 16 bits give 2.
    EXPECT_EQ(filled["start"]["param"]["audio"],
              Json({{"audioType", "wav"}, {"sampleRate", 44100}, {"keep", true}, {"channel", 2}, {"sampleBytes", 2}}));
    EXPECT_EQ(filled["app"], template_["app"]);
    EXPECT_EQ(Json::parse(EvaluationAudioParams::fill(wav, Json(template_.dump())).toStdString()), filled)
        << "a template given as JSON text";

    // An mp3 has no bit depth to offer, and this must not be an error as it is for WAV.
    const AudioFileInfo mp3{AudioContainer::mp3, 16000, 1, std::nullopt};
    EXPECT_EQ(Json::parse(EvaluationAudioParams::fill(mp3, template_).toStdString())["start"]["param"]["audio"]["audioType"],
              "mp3");
}

TEST(EvaluationAudioParams, RefusesUnusableRecordingsAndTemplates)
{
    // The smallest template that works: the path start.param.audio has to exist, but the object
    // there may be empty.
    const Json good = {{"start", {{"param", {{"audio", Json::object()}}}}}};
    // Each recording case pairs a good template with one defect, and each template case a good
    // recording, so the message names the single cause. Zero channels count as missing, just like
    // an absent rate.
    const struct
    {
        const char *name;
        AudioFileInfo info;
        Json template_;
        QString message;
    } cases[] = {
        {"mp3 with no channels", {AudioContainer::mp3, 44100, 0, std::nullopt}, good, QStringLiteral("MP3 录音缺少有效音频参数")},
        {"mp3 without rate", {AudioContainer::mp3, std::nullopt, 1, std::nullopt}, good, QStringLiteral("MP3 录音缺少有效音频参数")},
        {"24-bit wav", {AudioContainer::wav, 16000, 1, 24}, good, QStringLiteral("评测需要 16 位 PCM/WAV 录音")},
        {"wav without bits", {AudioContainer::wav, 16000, 1, std::nullopt}, good, QStringLiteral("WAV 录音缺少位深信息")},
        {"wav without rate", {AudioContainer::wav, std::nullopt, 1, 16}, good, QStringLiteral("WAV 录音缺少有效音频参数")},
        {"unknown container", {}, good, QStringLiteral("录音文件无法识别，请重新录制")},
        {"template not an object", {AudioContainer::wav, 16000, 1, 16}, Json::array(), QStringLiteral("评测服务未返回有效音频参数")},
        {"template text not JSON", {AudioContainer::wav, 16000, 1, 16}, Json("{oops"), QStringLiteral("评测服务未返回有效音频参数")},
        {"audio not an object", {AudioContainer::wav, 16000, 1, 16}, Json{{"start", {{"param", {{"audio", "wav"}}}}}},
         QStringLiteral("评测服务缺少 start.param.audio 参数")},
    };
    for (const auto &c : cases) {
        try {
            EvaluationAudioParams::fill(c.info, c.template_);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const FormatError &e) {
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
    }
}

TEST(VoiceEvaluationResponse, ExtractsParametersOrFails)
{
    EXPECT_EQ(VoiceEvaluationResponse::extractParams(Json{{"code", 200}, {"data", {{"clientSend", 1}}}}),
              Json({{"clientSend", 1}}));
    // Code 0 is a success as well as 200, and the parameters may come as JSON text.
    EXPECT_EQ(VoiceEvaluationResponse::extractParams(Json{{"code", 0}, {"data", R"({"a":1})"}}), Json({{"a", 1}}));
    EXPECT_THROW(VoiceEvaluationResponse::extractParams(Json{{"code", 500}, {"msg", "no"}}), core::ResponseError);
    // The envelope itself reports no failure in these cases; what is missing is a non-empty
    // object. An empty object is refused both directly and as the text "{}", and all cases share
    // one message.
    for (const Json &bad : {Json("text"), Json{{"code", 200}}, Json{{"code", 200}, {"data", Json::object()}},
                            Json{{"code", 200}, {"data", "[1]"}}, Json{{"code", 200}, {"data", "{}"}},
                            Json{{"code", 200}, {"data", 5}}}) {
        try {
            VoiceEvaluationResponse::extractParams(bad);
            ADD_FAILURE() << bad.dump();
        } catch (const FormatError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("评测服务未返回有效参数，请稍后重试")) << bad.dump();
        }
    }
}

TEST(VoiceEvaluationResponse, ParsesScoreAnswers)
{
    // A score object without an envelope is accepted and treated as a success with code 200 and an
    // empty message.
    const auto bare = VoiceEvaluationResponse::parseScore(Json{{"score", "75"}, {"pronFluency", "70"}});
    EXPECT_EQ(bare.code, 200);
    EXPECT_EQ(bare.msg, QString());
    EXPECT_EQ(bare.data.score, QStringLiteral("75"));

    // Here the whole answer is JSON text, with the envelope inside it.
    const auto text = VoiceEvaluationResponse::parseScore(Json(R"({"code":0,"data":{"score":"60"}})"));
    EXPECT_EQ(text.data.score, QStringLiteral("60"));

    try {
        VoiceEvaluationResponse::parseScore(Json{{"code", 500}, {"msg", "服务繁忙"}});
        ADD_FAILURE() << "a failing envelope was accepted";
    } catch (const core::ResponseError &e) {
        EXPECT_EQ(e.msg(), QStringLiteral("服务繁忙"));
    }
    EXPECT_THROW(VoiceEvaluationResponse::parseScore(Json(3)), core::ResponseError) << "no data";
}

TEST(VoiceEvaluationBean, ReadsAndWritesTheServerForm)
{
    // The fractions are cut off, not rounded: 1.9 is read as 1 and 87.6 as 87.
    const Json json = {{"score", "80"},
                       {"textScoreList",
                        {{{"words", "cat"},
                          {"underLine", 1.9},
                          {"phoneList", {{{"phone", "k"}, {"phoneScore", 87.6}, {"ipaId", "3"}}}}}}}};
    const VoiceEvaluationBean bean = VoiceEvaluationBean::fromJson(json);
    // Must be a fatal check, since the next line dereferences the optional list.
    ASSERT_TRUE(bean.textScoreList);
    const VoiceEvaluationWordBean &word = bean.textScoreList->at(0);
    EXPECT_EQ(word.underLine, 1);
    EXPECT_EQ(word.phoneList->at(0).phoneScore, 87);
    EXPECT_FALSE(word.phoneList->at(0).phoneSymbol);

    // Unset fields are written as null rather than left out. Comparing the dumped text fixes the
    // set of keys and their order as well.
    EXPECT_EQ(VoiceEvaluationBean{}.toJson().dump(),
              R"({"pronAccuracy":null,"pronCompletion":null,"pronFluency":null,"score":null,"textScoreList":null})");
    EXPECT_EQ(VoiceEvaluationWordBean{}.toJson().dump(),
              R"({"phoneList":null,"underLine":null,"wordScore":null,"words":null,"wordsBackgroundColor":null,"wordsColor":null})");
    // The nulls written for unset fields must read back as unset, or the two beans would differ.
    EXPECT_EQ(VoiceEvaluationBean::fromJson(bean.toJson()), bean);

    // These scores are strings in the server's form, and a number is refused rather than
    // converted, unlike phoneScore, which is numeric.
    EXPECT_THROW(VoiceEvaluationBean::fromJson(Json{{"score", 80}}), platform::JsonTypeError);
    EXPECT_THROW(VoiceEvaluationWordBean::fromJson(Json{{"wordScore", 5}}), platform::JsonTypeError);
}

} // namespace
} // namespace movra::shared
