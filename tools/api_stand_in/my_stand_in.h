#pragma once

// The my tab's menu and the feedback paths of the stand-in
// ("user/userMenu", "feedback/..."), answered from tables in the code.
// Called by WordbookStandIn under its lock.
//
// - menu: one entry of every menuType: customer service (2, with the QR
//   picture "static/image/kf_qr.png"), rating (3), web pages on the
//   stand-in's own address (4, 5 and 7), the tutor (6), the feedback entry
//   and an entry of an unknown type; the web pages and the feedback need a
//   login;
// - feedback, per token: three entries at the start, the newest first,
//   with status 0 (waiting), 1 (being handled) and 2 (done), attachments
//   and threads with operator replies (roleId 2); a new entry goes on top
//   with status 0 and the next id; a follow-up joins the entry's thread as
//   the pupil's (roleId 1); an unknown id answers 500 "反馈不存在".

#include "tools/api_stand_in/account_stand_in.h"

#include <map>
#include <string>
#include <vector>

namespace movra::tools {

class MyStandIn
{
public:
    static bool handles(const std::string &path);
    AccountAnswer answer(const AccountCall &call);
    void reset();

private:
    struct Message
    {
        std::string content;
        std::string createTime;
        qint64 roleId = 1;
    };
    struct Entry
    {
        qint64 id = 0;
        std::string content;
        std::string contentFileNew;
        std::string createTime;
        qint64 feedbackType = 0;
        qint64 status = 0;
        std::vector<Message> thread;
    };
    struct Feedback
    {
        std::vector<Entry> entries; // newest first
        qint64 nextId = 0;
    };

    Feedback &feedbackOf(const std::string &token);

    std::map<std::string, Feedback> feedback_; // by token
};

} // namespace movra::tools
