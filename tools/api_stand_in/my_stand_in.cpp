/*
 * Serves the user menu, which is the same for all callers, and a feedback list per token that
 * calls can extend. The first feedback call of a token seeds its list with sample entries; later
 * calls read that list, put new entries at its front or append replies to an entry's thread.
 * Nothing is stored outside memory, and reset() brings the samples back. answer() treats a path it
 * does not name as the detail call, so handles() must accept the path first.
 */
#include "tools/api_stand_in/my_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

namespace {

using platform::Json;

const char *const kMyStandInPaths[] = {
    "user/userMenu",
    "feedback/loadUserFeedBackList",
    "feedback/loadUserFeedBackDetail",
    "feedback/addFeedBackNew",
    "feedback/addFeedBackRecord",
};

const char *const kMyStandInOperatorAvatar = "{{baseUrl}}static/image/cover_101.png";
const char *const kMyStandInPupilAvatar = "{{baseUrl}}static/image/cover_102.png";
// New entries and replies all get this fixed time, which keeps answers repeatable. It is later
// than the sample dates, so putting new entries in front keeps the list newest first.
const char *const kMyStandInNow = "2026-03-02 10:00:00";

// url, rightTip and qr may be null and are then sent as JSON null. name and icon are needed for
// each entry.
Json myStandInMenuEntry(const char *name, Json type, const char *url, qint64 needLogin, const char *icon,
               const char *rightTip = nullptr, const char *qr = nullptr)
{
    return Json{{"iconUrl", std::string("{{baseUrl}}static/image/") + icon},
                {"menuName", name},
                {"menuType", std::move(type)},
                {"menuUrl", url ? Json(url) : Json(nullptr)},
                {"needLogin", needLogin},
                {"noWxKfQrcode", qr ? Json(qr) : Json(nullptr)},
                {"rightTip", rightTip ? Json(rightTip) : Json(nullptr)}};
}

Json myStandInMenu()
{
    // The entries cover different menu types, with and without a URL, login, tip or QR picture.
    // The URL of the help entry has a space at both ends and a fragment, and is sent just so.
    return Json::array({
        myStandInMenuEntry("学习报告", 4, "{{baseUrl}}outside/files/service.html?page=report", 1, "red.png", "本周"),
        myStandInMenuEntry("活动中心", 5, "{{baseUrl}}outside/files/service.html?page=activity", 1, "wide.png"),
        myStandInMenuEntry("帮助中心", 7, " {{baseUrl}}outside/files/service.html?page=help#top ", 0, "photo.jpg"),
        myStandInMenuEntry("意见反馈", 4, nullptr, 1, "cover_103.png"),
        myStandInMenuEntry("联系客服", 2, "https://work.weixin.qq.com/kfid/kf_stand_in", 0, "cover_104.png", nullptr,
                  "{{baseUrl}}static/image/kf_qr.png"),
        myStandInMenuEntry("添加助教", 6, nullptr, 1, "cover_105.png", "一对一答疑"),
        myStandInMenuEntry("给我们评分", 3, nullptr, 1, "cover_106.png"),
        myStandInMenuEntry("敬请期待", 99, nullptr, 0, "cover_107.png"),
    });
}

// A missing key and a value that is not a string both give an empty text; numbers are not
// converted.
std::string myStandInText(const AccountCall &call, const char *key)
{
    const auto found = call.body.find(key);
    return found != call.body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

bool MyStandIn::handles(const std::string &path)
{
    return std::find(std::begin(kMyStandInPaths), std::end(kMyStandInPaths), path) != std::end(kMyStandInPaths);
}

// The samples return with the next feedback call of each token, and ids given to added entries are
// used again.
void MyStandIn::reset()
{
    feedback_.clear();
}

MyStandIn::Feedback &MyStandIn::feedbackOf(const std::string &token)
{
    auto found = feedback_.find(token);
    if (found != feedback_.end())
        return found->second;
    Feedback made;
    // Newest first, with threads of no, one and three messages. The attachments are JSON text
    // within a string, and the first entry has an empty string instead of a list.
    made.entries = {
        {3, "单词发音有时播放不出来", "", "2026-03-01 20:15:00", 3, 0, {}},
        {2, "切换账号后头像没有更新",
         R"([{"type":"img","path":"{{baseUrl}}static/image/photo.jpg"},{"type":"video","path":"{{baseUrl}}static/video/landscape.mp4"}])",
         "2026-02-27 18:40:12", 2, 1,
         {{"我们正在排查，请更新到最新版本后再试试。", "2026-02-28 09:02:00", 2}}},
        {1, "登录时验证码收不到", R"([{"type":"img","path":"{{baseUrl}}static/image/wide.png"}])", "2026-02-20 07:30:45",
         1, 2,
         {{"已为您处理，请重新获取验证码。", "2026-02-20 10:11:00", 2},
          {"好的，已经可以了，谢谢！", "2026-02-20 12:00:00", 1},
          {"不客气，祝学习愉快！", "2026-02-20 12:05:00", 2}}},
    };
    // Must stay above the highest sample id, or a new entry would share its id with a sample and
    // the lookup would find the wrong one.
    made.nextId = 4;
    return feedback_.emplace(token, std::move(made)).first->second;
}

AccountAnswer MyStandIn::answer(const AccountCall &call)
{
    const std::string &path = call.path;
    if (path == "user/userMenu")
        return wordbookData(myStandInMenu());
    // Fetched after the menu branch, so a menu call does not create a feedback list.
    Feedback &feedback = feedbackOf(call.token);
    // Shared by the list and the detail call. The thread is left out here; only the detail call
    // sends it, as recordList.
    const auto entryJson = [](const Entry &entry) {
        return Json{{"content", entry.content},
                    {"contentFileNew", entry.contentFileNew},
                    {"createTime", entry.createTime},
                    {"feedbackType", entry.feedbackType},
                    {"status", entry.status},
                    {"userFeedbackId", entry.id}};
    };
    if (path == "feedback/loadUserFeedBackList") {
        Json list = Json::array();
        for (const Entry &entry : feedback.entries)
            list.push_back(entryJson(entry));
        return wordbookData(std::move(list));
    }
    if (path == "feedback/addFeedBackNew") {
        Entry entry;
        // The new id is not sent back, since the answer carries null data. A client learns it by
        // loading the list again.
        entry.id = feedback.nextId++;
        entry.content = myStandInText(call, "content");
        entry.contentFileNew = myStandInText(call, "contentFileNew");
        entry.createTime = kMyStandInNow;
        entry.feedbackType = wordbookArg(call, "feedbackType", 0);
        feedback.entries.insert(feedback.entries.begin(), std::move(entry));
        return wordbookData(nullptr);
    }
    // A call without an id looks for -1, which no entry has because ids start at 1, and so ends in
    // the failure below. Reply and detail calls both rely on this lookup.
    const qint64 id = wordbookArg(call, "userFeedbackId", -1);
    const auto entry = std::find_if(feedback.entries.begin(), feedback.entries.end(),
                                    [id](const Entry &e) { return e.id == id; });
    if (entry == feedback.entries.end())
        return wordbookFailure(500, "反馈不存在");
    if (path == "feedback/addFeedBackRecord") {
        // Replies from the app are stored with role 1, which gets the pupil's picture below; role
        // 2 gets the operator's. Appending keeps the thread oldest first, the order in which the
        // detail call sends it.
        entry->thread.push_back({myStandInText(call, "content"), kMyStandInNow, 1});
        return wordbookData(nullptr);
    }
    Json records = Json::array();
    for (const Message &message : entry->thread)
        records.push_back(Json{{"content", message.content},
                               {"createTime", message.createTime},
                               {"imgUrl", message.roleId == 2 ? kMyStandInOperatorAvatar : kMyStandInPupilAvatar},
                               {"roleId", message.roleId}});
    return wordbookData(Json{{"userFeedback", entryJson(*entry)}, {"recordList", std::move(records)}});
}

} // namespace movra::tools
