#pragma once

// The feedback records: the problem type, the attachments a feedback entry
// carries as a JSON list text, one entry as the server lists it, one
// message of its thread and the detail. Texts default to "", integers are
// absent when missing or null (any number, its integer part); a value of
// the wrong kind fails the whole read.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace movra::features::my {

// In the order of the type tabs; `other` (0) stands last.
enum class FeedbackType { login, account, word, translation, interaction, other };

struct FeedbackTypeInfo
{
    FeedbackType type;
    qint64 value;
    const char *label;
};

// Every type in declaration order with its wire value and tab text.
const std::array<FeedbackTypeInfo, 6> &feedbackTypes();
qint64 feedbackTypeValue(FeedbackType type);
QString feedbackTypeLabel(FeedbackType type);
// The first type with that value; `other` for none or an unknown value.
FeedbackType feedbackTypeFromValue(std::optional<qint64> value);

// Written "img" and "video".
enum class FeedbackAttachmentKind { image, video };

// One uploaded file of an entry: its kind and public address.
struct FeedbackAttachment
{
    FeedbackAttachmentKind kind = FeedbackAttachmentKind::image;
    QString path;

    // {"type", "path"}
    platform::Json toJson() const;
    // The empty text for none, else the compact array, non-ASCII and "/"
    // as they are.
    static QString encodeList(const std::vector<FeedbackAttachment> &attachments);
    // Never fails: blanks, text that is no JSON (logged), anything but an
    // array give none; elements that are no object or lack a path are
    // skipped; a path that is a number is its text; any type but "video"
    // is a picture.
    static std::vector<FeedbackAttachment> decodeList(const QString &text);
    // The snapshot address of the first frame `width` pixels wide; none for
    // a picture or an empty path; a path already processed as it is.
    std::optional<QString> videoThumbnailUrl(int width) const;
};

#define MOVRA_USER_FEEDBACK_BEAN_FIELDS(F)                                                         \
    F(QString, content)                                                                            \
    F(QString, contentFileNew)                                                                     \
    F(QString, createTime)                                                                         \
    F(std::optional<qint64>, feedbackType)                                                         \
    F(std::optional<qint64>, status)                                                               \
    F(std::optional<qint64>, userFeedbackId)

// contentFileNew: the attachment list text.
struct UserFeedbackBean
{
    MOVRA_BEAN(UserFeedbackBean, MOVRA_USER_FEEDBACK_BEAN_FIELDS);

    std::vector<FeedbackAttachment> attachments() const { return FeedbackAttachment::decodeList(contentFileNew); }
};
MOVRA_SHARED_BEAN_EXTRAS(UserFeedbackBean);

// roleId 2: an operator's answer; imgUrl: the author's avatar.
#define MOVRA_FEEDBACK_RECORD_BEAN_FIELDS(F)                                                       \
    F(QString, content)                                                                            \
    F(QString, createTime)                                                                         \
    F(QString, imgUrl)                                                                             \
    F(std::optional<qint64>, roleId)

struct FeedbackRecordBean
{
    MOVRA_BEAN(FeedbackRecordBean, MOVRA_FEEDBACK_RECORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(FeedbackRecordBean);

#define MOVRA_FEEDBACK_DETAIL_BEAN_FIELDS(F)                                                       \
    F(std::optional<UserFeedbackBean>, userFeedback)                                               \
    F(std::vector<FeedbackRecordBean>, recordList)

struct FeedbackDetailBean
{
    MOVRA_BEAN(FeedbackDetailBean, MOVRA_FEEDBACK_DETAIL_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(FeedbackDetailBean);

} // namespace movra::features::my
