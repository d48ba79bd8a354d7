/*
 * Maps the feedback problem types to their wire numbers and tab texts, and turns attachment lists
 * into JSON text and back. The type lookups share one constant table, read by position from a type
 * and searched by value from a number. Decoding drops the elements it cannot use and keeps the
 * rest in order.
 */
#include "features/my/data/models/feedback_beans.h"

#include "core/logger/app_log.h"
#include "platform/json/json_parse.h"

namespace movra::features::my {

using platform::Json;

MOVRA_BEAN_DEFINE(UserFeedbackBean, MOVRA_USER_FEEDBACK_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserFeedbackBean)
MOVRA_BEAN_DEFINE(FeedbackRecordBean, MOVRA_FEEDBACK_RECORD_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(FeedbackRecordBean)
MOVRA_BEAN_DEFINE(FeedbackDetailBean, MOVRA_FEEDBACK_DETAIL_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(FeedbackDetailBean)

const std::array<FeedbackTypeInfo, 6> &feedbackTypes()
{
    // Row order must follow the enum, because feedbackTypeValue and feedbackTypeLabel use the
    // enumerator as the index: translation is row 3 and gives value 4. A new enumerator needs its
    // row at the same position.
    static const std::array<FeedbackTypeInfo, 6> types{{
        {FeedbackType::login, 1, "登录"},
        {FeedbackType::account, 2, "账户"},
        {FeedbackType::word, 3, "单词问题"},
        {FeedbackType::translation, 4, "释义相关"},
        {FeedbackType::interaction, 5, "设计/交互"},
        {FeedbackType::other, 0, "其他"},
    }};
    return types;
}

qint64 feedbackTypeValue(FeedbackType type)
{
    return feedbackTypes()[std::size_t(type)].value;
}

QString feedbackTypeLabel(FeedbackType type)
{
    return QString::fromUtf8(feedbackTypes()[std::size_t(type)].label);
}

FeedbackType feedbackTypeFromValue(std::optional<qint64> value)
{
    if (value) {
        for (const FeedbackTypeInfo &info : feedbackTypes()) {
            if (info.value == *value)
                return info.type;
        }
    }
    return FeedbackType::other;
}

Json FeedbackAttachment::toJson() const
{
    return Json{{"type", kind == FeedbackAttachmentKind::video ? "video" : "img"}, {"path", path.toStdString()}};
}

QString FeedbackAttachment::encodeList(const std::vector<FeedbackAttachment> &attachments)
{
    // No attachments give the empty text rather than "[]"; decodeList reads both as an empty list.
    if (attachments.empty())
        return {};
    Json list = Json::array();
    for (const FeedbackAttachment &attachment : attachments)
        list.push_back(attachment.toJson());
    return QString::fromStdString(list.dump());
}

std::vector<FeedbackAttachment> FeedbackAttachment::decodeList(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    Json parsed;
    try {
        parsed = platform::parseJson(trimmed.toStdString());
    } catch (const std::exception &error) {
        core::AppLog::debug(QStringLiteral("FeedbackAttachment.decodeList 解析失败: ") + QString::fromUtf8(error.what()));
        return {};
    }
    std::vector<FeedbackAttachment> attachments;
    if (!parsed.is_array())
        return attachments;
    for (const Json &element : parsed) {
        if (!element.is_object())
            continue;
        const auto found = element.find("path");
        // A null path counts as missing; without this test the dump below would turn it into the
        // text "null".
        if (found == element.end() || found->is_null())
            continue;
        const QString path = QString::fromStdString(found->is_string() ? found->get<std::string>() : found->dump());
        if (path.isEmpty())
            continue;
        const auto type = element.find("type");
        // The kind is tested before get, which throws for a value that is not a string and would
        // do so outside the try above.
        const bool video = type != element.end() && type->is_string() && type->get<std::string>() == "video";
        attachments.push_back({video ? FeedbackAttachmentKind::video : FeedbackAttachmentKind::image, path});
    }
    return attachments;
}

std::optional<QString> FeedbackAttachment::videoThumbnailUrl(int width) const
{
    if (kind != FeedbackAttachmentKind::video || path.isEmpty())
        return std::nullopt;
    // Returned unchanged, so width has no effect here and the parameter is not appended twice.
    if (path.contains(QLatin1String("x-oss-process")))
        return path;
    // A path that already has a query is extended with "&", any other starts one with "?": "a.mp4"
    // at width 200 gives "a.mp4?x-oss-process=video/snapshot,t_0,f_jpg,w_200,m_fast,ar_auto".
    return path + (path.contains(u'?') ? u'&' : u'?') + QStringLiteral("x-oss-process=video/snapshot,t_0,f_jpg,w_")
           + QString::number(width) + QStringLiteral(",m_fast,ar_auto");
}

} // namespace movra::features::my
