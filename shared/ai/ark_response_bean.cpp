/*
 * Extracts the usable text from a model answer. requireCompletedText judges status and error
 * first, then takes the text from outputText.
 */
#include "shared/ai/ark_response_bean.h"

#include "shared/ai/service_errors.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(ArkTextBean, MOVRA_ARK_TEXT_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(ArkErrorBean, MOVRA_ARK_ERROR_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(ArkOutputBean, MOVRA_ARK_OUTPUT_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(ArkResponseBean, MOVRA_ARK_RESPONSE_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(ArkStreamEventBean, MOVRA_ARK_STREAM_EVENT_BEAN_FIELDS)

QString ArkResponseBean::outputText() const
{
    QString text;
    for (const ArkOutputBean &item : output) {
        if (item.type != u"message" || item.role != u"assistant")
            continue;
        for (const ArkTextBean &part : item.content) {
            // Parts are joined without a separator, so "Hel" and "lo" give "Hello".
            if (part.type == u"output_text" && part.text)
                text += *part.text;
        }
    }
    return text;
}

QString ArkResponseBean::requireCompletedText() const
{
    if (!error && status == u"completed") {
        // Trimming comes before the test, so an answer of white space alone counts as no text.
        const QString text = outputText().trimmed();
        if (text.isEmpty())
            throw StateError(QStringLiteral("AI 未返回文本"));
        return text;
    }
    // A "completed" status with an error also ends up here, since the error outranks the status.
    if (error && error->message && !error->message->isEmpty())
        throw StateError(*error->message);
    throw StateError(QStringLiteral("AI 回复未完成"));
}

} // namespace movra::shared
