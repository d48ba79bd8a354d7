/*
 * Checks how JSON becomes the credential, translation and prompt beans, and how the credential is
 * written back. Absent fields stay absent, and a recognition result counts as a success only with
 * both the success status and a text that is not empty.
 */
#include "features/spoken/data/models/spoken_ai_beans.h"

#include "shared/asr/asr_beans.h"

#include <gtest/gtest.h>

namespace movra::features::spoken {
namespace {

using platform::Json;

TEST(SpokenAiBeansTest, TheCredentialReadsAnyNumberAndWritesItsNulls)
{
    // The expiry comes with a fraction, which is cut off and not rounded: 1700000031.9 becomes
    // 1700000031.
    const auto bean = ReasoningTokenBean::fromJson(Json{{"token", "t"}, {"expires_at", 1700000031.9}});
    EXPECT_EQ(bean.expires_at, 1700000031);
    EXPECT_EQ(bean.dashscopeUrl, std::nullopt);
    // Absent fields are written as explicit nulls, and the line below needs those nulls to read
    // back as absent for the round trip to be equal.
    EXPECT_EQ(bean.toJson(), (Json{{"dashscopeUrl", nullptr}, {"endModel", nullptr}, {"token", "t"},
                                   {"expires_at", 1700000031}}));
    EXPECT_EQ(ReasoningTokenBean::fromJson(bean.toJson()), bean);
}

TEST(SpokenAiBeansTest, TheRecognitionBeansKeepTheirEdges)
{
    const auto translated = shared::VoiceTranslateBean::fromJson(Json{{"message", "hi"}, {"needCheckGrammar", 1.0}});
    EXPECT_EQ(translated.needCheckGrammar, 1);
    EXPECT_EQ(translated.messageList, std::nullopt) << "an absent list stays absent, not empty";
    EXPECT_FALSE((shared::NlsAsrResult{.status = shared::NlsAsrResult::kSuccess, .result = QString()}).isSuccess());
    EXPECT_TRUE((shared::NlsAsrResult{.status = shared::NlsAsrResult::kSuccess, .result = QStringLiteral("ok")}).isSuccess());

    const auto prompts = AiFreeSystemBean::fromJson(Json{{"systemInfo", "You are Lisa."}});
    EXPECT_EQ(prompts.systemInfo, QStringLiteral("You are Lisa."));
    EXPECT_EQ(prompts.intelSystemInfo, std::nullopt);
}

} // namespace
} // namespace movra::features::spoken
