// The feedback records: the type table, the attachment list text both ways,
// the video still's address and the beans' readers and writers.

#include "features/my/data/models/feedback_beans.h"

#include "core/logger/app_log_collector.h"
#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::features::my {
namespace {

using platform::Json;
using Kind = FeedbackAttachmentKind;

// Reduces attachments to pairs of kind and path, which EXPECT_EQ can compare as whole lists, order
// included.
std::vector<std::pair<Kind, QString>> flat(const std::vector<FeedbackAttachment> &attachments)
{
    std::vector<std::pair<Kind, QString>> out;
    for (const FeedbackAttachment &a : attachments)
        out.emplace_back(a.kind, a.path);
    return out;
}

TEST(FeedbackTypeTest, DeclarationOrderValuesAndFromValue)
{
    // Collects the values in table order. The 0 of the "other" type comes last, so the table is
    // not sorted by value.
    std::vector<qint64> values;
    for (const FeedbackTypeInfo &info : feedbackTypes())
        values.push_back(info.value);
    EXPECT_EQ(values, (std::vector<qint64>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(feedbackTypeLabel(FeedbackType::interaction), QStringLiteral("设计/交互"));
    EXPECT_EQ(feedbackTypeValue(FeedbackType::other), 0);
    // An absent value, a negative one and one beyond the table all fall back to "other", just as 0
    // does.
    const struct
    {
        std::optional<qint64> value;
        FeedbackType type;
    } cases[] = {{0, FeedbackType::other},  {9, FeedbackType::other}, {std::nullopt, FeedbackType::other},
                 {3, FeedbackType::word},   {1, FeedbackType::login}, {-1, FeedbackType::other},
                 {5, FeedbackType::interaction}};
    // The -99 merely stands for an absent value in the failure message, and no case uses it as a
    // real one.
    for (const auto &c : cases)
        EXPECT_EQ(feedbackTypeFromValue(c.value), c.type) << c.value.value_or(-99);
}

TEST(FeedbackAttachmentTest, EncodeList)
{
    // No attachments encode to empty text, not to "[]".
    EXPECT_EQ(FeedbackAttachment::encodeList({}), QString());
    const std::vector<FeedbackAttachment> two{{Kind::image, QStringLiteral("a/1.jpg")},
                                              {Kind::video, QStringLiteral("https://oss.cn/视频/2.mp4")}};
    // The exact text fixes the format: image is written as "img", type comes before path, and
    // slashes and Chinese characters stay unescaped.
    EXPECT_EQ(FeedbackAttachment::encodeList(two),
              QStringLiteral(R"([{"type":"img","path":"a/1.jpg"},{"type":"video","path":"https://oss.cn/视频/2.mp4"}])"));
    EXPECT_EQ(two[1].toJson().dump(), R"({"type":"video","path":"https://oss.cn/视频/2.mp4"})");
    // Round trip, quotes and backslashes included.
    const std::vector<FeedbackAttachment> odd{{Kind::video, QStringLiteral("v/\"1\".mp4")},
                                              {Kind::image, QStringLiteral("a\\b ?x=1&y=2")},
                                              {Kind::image, QStringLiteral("7")}};
    // The path "7" must come back as text, and the quotes and the backslash must survive being
    // escaped and read again.
    EXPECT_EQ(flat(FeedbackAttachment::decodeList(FeedbackAttachment::encodeList(odd))), flat(odd));
}

// Blank text and valid JSON of another shape give an empty list silently, while text that does not
// parse also gives an empty list but is logged. Within a list, bad entries are dropped one by one.
// In "mixed", the number 1, the empty path and the null path go, the video stays, and {"path":7}
// becomes an image with path "7". In "kinds", only the exact text "video" makes a video, so
// "VIDEO", 1 and a missing type become images.
TEST(FeedbackAttachmentTest, DecodeListNeverFails)
{
    const struct
    {
        const char *name;
        QString text;
        std::vector<std::pair<Kind, QString>> attachments;
        bool logged;
    } cases[] = {
        {"empty", QString(), {}, false},
        {"blanks", QStringLiteral(" \n\t "), {}, false},
        {"object", QStringLiteral(R"({"type":"img","path":"a"})"), {}, false},
        {"empty array", QStringLiteral("[]"), {}, false},
        {"null", QStringLiteral("null"), {}, false},
        {"no JSON", QStringLiteral("[{type:img}"), {}, true},
        {"mixed",
         QStringLiteral(R"([1,{"type":"img","path":""},{"type":"img","path":null},)"
                        R"({"type":"video","path":"v/1.mp4"},{"path":7}])"),
         {{Kind::video, QStringLiteral("v/1.mp4")}, {Kind::image, QStringLiteral("7")}}, false},
        {"kinds",
         QStringLiteral(R"( [{"type":"VIDEO","path":"a"},{"type":1,"path":"b"},{"path":"c"},{"type":"video","path":"d"}] )"),
         {{Kind::image, QStringLiteral("a")}, {Kind::image, QStringLiteral("b")}, {Kind::image, QStringLiteral("c")},
          {Kind::video, QStringLiteral("d")}},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that a message logged by an earlier case cannot count
        // for this one.
        core::ScopedAppLogCapture log;
        EXPECT_EQ(flat(FeedbackAttachment::decodeList(c.text)), c.attachments);
        // The emptiness check must come first, because last() may not be called on an empty list.
        const bool logged = !log.messages().isEmpty()
                            && log.messages().last().startsWith(QStringLiteral("FeedbackAttachment.decodeList 解析失败: "));
        EXPECT_EQ(logged, c.logged);
    }
}

// The snapshot parameter joins with "?" on a plain path and with "&" when a query is already
// there. An address that already carries x-oss-process is returned unchanged, even if it asks for
// something else. Images and empty paths have no still.
TEST(FeedbackAttachmentTest, VideoThumbnailUrl)
{
    const struct
    {
        Kind kind;
        const char *path;
        std::optional<QString> url;
    } cases[] = {
        {Kind::video, "v/1.mp4", QStringLiteral("v/1.mp4?x-oss-process=video/snapshot,t_0,f_jpg,w_240,m_fast,ar_auto")},
        {Kind::video, "v/1.mp4?a=1",
         QStringLiteral("v/1.mp4?a=1&x-oss-process=video/snapshot,t_0,f_jpg,w_240,m_fast,ar_auto")},
        {Kind::video, "v/1.mp4?x-oss-process=image/resize", QStringLiteral("v/1.mp4?x-oss-process=image/resize")},
        {Kind::image, "a/1.jpg", std::nullopt},
        {Kind::video, "", std::nullopt},
    };
    // The argument 240 is the width that appears as w_240 in the expected addresses.
    for (const auto &c : cases)
        EXPECT_EQ((FeedbackAttachment{c.kind, QString::fromUtf8(c.path)}.videoThumbnailUrl(240)), c.url) << c.path;
}

TEST(FeedbackBeansTest, ReadAndWrite)
{
    // An empty object is valid input: missing texts read as empty and missing numbers stay unset.
    // Writing the bean back gives every key, with null for the unset numbers.
    const auto entry = UserFeedbackBean::fromJson(Json::object());
    EXPECT_EQ(entry.content, QString());
    EXPECT_FALSE(entry.feedbackType);
    EXPECT_TRUE(entry.attachments().empty());
    EXPECT_EQ(entry.toJson().dump(),
              R"({"content":"","contentFileNew":"","createTime":"","feedbackType":null,"status":null,"userFeedbackId":null})");

    const auto read = UserFeedbackBean::fromJson(Json{{"content", "卡住了"},
                                                      {"contentFileNew", R"([{"type":"video","path":"v/1.mp4"}])"},
                                                      {"feedbackType", 2.7},
                                                      {"status", nullptr},
                                                      {"userFeedbackId", 31}});
    // A fractional number is cut, not rounded: 2.7 reads as 2.
    EXPECT_EQ(read.feedbackType, 2);
    EXPECT_EQ(read.userFeedbackId, 31);
    // The attachments come from the JSON text in contentFileNew, which the bean decodes itself.
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(read.attachments().size(), 1u);
    EXPECT_EQ(read.attachments()[0].kind, Kind::video);

    // The second record is an empty object and still counts as a record, with its texts empty.
    const auto detail = FeedbackDetailBean::fromJson(
        Json{{"userFeedback", {{"content", "x"}}},
             {"recordList", Json::array({Json{{"content", "已修复"}, {"roleId", 2}}, Json::object()})}});
    ASSERT_TRUE(detail.userFeedback);
    EXPECT_EQ(detail.userFeedback->content, QStringLiteral("x"));
    ASSERT_EQ(detail.recordList.size(), 2u);
    EXPECT_EQ(detail.recordList[0].roleId, 2);
    EXPECT_EQ(detail.recordList[1].imgUrl, QString());
    const auto none = FeedbackDetailBean::fromJson(Json{{"userFeedback", nullptr}, {"recordList", nullptr}});
    EXPECT_FALSE(none.userFeedback);
    EXPECT_TRUE(none.recordList.empty());
    // The two nulls part ways when written: the absent feedback stays null, while the absent list
    // becomes an empty array.
    EXPECT_EQ(none.toJson().dump(), R"({"userFeedback":null,"recordList":[]})");
    EXPECT_EQ(FeedbackRecordBean::fromJson(Json::object()).toJson().dump(),
              R"({"content":"","createTime":"","imgUrl":"","roleId":null})");

    // Missing or null fields are accepted, but a value of the wrong type throws: a number where
    // text belongs, or text where a number belongs, even "1".
    const Json wrong[] = {
        Json{{"content", 5}},
        Json{{"status", "1"}},
    };
    for (const Json &bad : wrong)
        EXPECT_THROW(UserFeedbackBean::fromJson(bad), platform::JsonTypeError) << bad.dump();
    // The same strictness holds for nested values. One element that is not an object makes the
    // whole detail fail, unlike the attachment list, which skips such elements.
    const Json wrongDetail[] = {
        Json{{"userFeedback", "x"}},
        Json{{"recordList", Json::object()}},
        Json{{"recordList", Json::array({1})}},
    };
    for (const Json &bad : wrongDetail)
        EXPECT_THROW(FeedbackDetailBean::fromJson(bad), platform::JsonTypeError) << bad.dump();
}

} // namespace
} // namespace movra::features::my
