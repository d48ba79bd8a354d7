/*
 * Answers the shop, task, check-in, outfit and profile paths from fixed sample tables plus
 * whatever callers have changed since. handles() tells whether a path belongs here; answer() then
 * finds the state of the call's token and the profile of its account, both made on first use, and
 * passes changes on to helpers. Owned and worn items, task statuses, check-ins and records are
 * kept per token, while nickname, avatar and frame are kept per account. Gold lives in
 * GameStandIn, so a purchase or reward adjusts it there and writes the matching record here. The
 * helpers check a request in full before they change anything, so a refused call costs nothing.
 */
#include "tools/api_stand_in/store_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>
#include <cmath>

namespace movra::tools {

namespace {

using platform::Json;

// Must stay in step with the branches of answer(): a path listed here without a branch ends in its
// 404, and a branch whose path is not listed is not claimed by handles().
const char *const kStorePaths[] = {
    "goods-info/claimTaskList",
    "goods-info/getIndexGoodsList",
    "goods-info/getUserGoodsIndex",
    "goods-info/getChangeDressKindList",
    "goods-info/getUserDressList",
    "goods-info/upUserDressList",
    "goods-info/finishTask",
    "goods-info/finishTaskDaily",
    "goods-info/getKindGoodsList",
    "goods-info/userPayGoods",
    "goods-info/getGoodsRules",
    "goods-info/getUserGoodsRecord",
    "goods-info/getUserGoldCoinRecord",
    "goods-info/upUserAvatar",
    "user-task/loadUserDailyData",
    "user-task/userCheckInDaily",
    "user/getGoodsAddVtData",
    "user/getUserDetail",
    "user/update",
};

// The kind ids are also the keys of a state's worn map, so at most one item of each kind is worn
// at a time.
constexpr qint64 kStoreAvatarKind = 3;
constexpr qint64 kStoreCostumeKind = 4;
constexpr qint64 kStoreBackgroundKind = 5;
constexpr qint64 kStoreFrameKind = 6;
constexpr qint64 kStorePetKind = 8;

// A kind of outfit item, as the dress-kind list and the shop's nested groups name it.
struct StoreDressKind
{
    qint64 id;
    const char *name;
};
// The order here is the order shown: getKindGoodsList numbers the groups 1 to 5 as it walks this
// table.
const StoreDressKind kStoreDressKinds[] = {
    {kStoreAvatarKind, "头像"}, {kStoreCostumeKind, "服装"}, {kStoreBackgroundKind, "背景"},
    {kStoreFrameKind, "头像框"}, {kStorePetKind, "宠物"},
};

// goodsType 1 physical, 2 virtual; sellType 0 unlimited .. 5 permanent.
struct StoreGoods
{
    // Also gives the shown order by its last two digits, and is named as a plain number in
    // kStoreStartOwned and in the index list of answer().
    qint64 goodsId;
    const char *name;
    const char *desc;
    // May be fractional, as the 5.5 of item 4701; pay() rounds it up to whole gold.
    double price;
    qint64 goodsType;
    // The code tests two values: 5 makes an owned item count as sold out, and 1 adds the
    // once-a-day remark.
    qint64 sellType;
    qint64 kindId; // the dress kind; 0 for a physical prize
    // A bare file name; storePicture() puts the address in front.
    const char *picture;
    bool soldOut; // sold out for everyone
};
// A virtual item needs a kindId from kStoreDressKinds, or 0 for the daily group; with any other
// kind getKindGoodsList would leave it out.
const StoreGoods kStoreGoods[] = {
    {4101, "星空头像", "闪亮的星空头像", 50, 2, 5, kStoreAvatarKind, "cover_101.png", false},
    {4102, "小熊头像", "可爱的小熊头像", 80, 2, 5, kStoreAvatarKind, "cover_102.png", false},
    {4201, "金色头像框", "金光闪闪的头像框", 120, 2, 5, kStoreFrameKind, "cover_103.png", false},
    {4301, "宇航员服装", "探索太空的服装", 200, 2, 5, kStoreCostumeKind, "cover_104.png", false},
    {4302, "校园服装", "清爽的校服", 60, 2, 5, kStoreCostumeKind, "cover_105.png", false},
    {4401, "森林背景", "绿色的森林", 150, 2, 5, kStoreBackgroundKind, "wide.png", false},
    {4501, "小狗宠物", "陪你学习的小狗", 300, 2, 5, kStorePetKind, "cover_106.png", false},
    {4601, "英语绘本", "实物奖品，由客服寄出", 500, 1, 3, 0, "photo.jpg", false},
    {4602, "文具套装", "实物奖品，本周已兑完", 260, 1, 2, 0, "cover_107.png", true},
    {4701, "每日幸运星", "每天可兑换一次", 5.5, 2, 1, 0, "red.png", false},
};
// Owned and worn at the start: the bear avatar and the school costume.
const qint64 kStoreStartOwned[] = {4102, 4302};

// Returns a pointer into the constant table, or null for an unknown id. Ids that come from a
// request need the null test; ids from owned or worn do not, because only ids of this table are
// ever put there.
const StoreGoods *storeGoodsOf(qint64 goodsId)
{
    const auto found = std::find_if(std::begin(kStoreGoods), std::end(kStoreGoods),
                                    [goodsId](const StoreGoods &goods) { return goods.goodsId == goodsId; });
    return found == std::end(kStoreGoods) ? nullptr : found;
}

// taskType 1 newbie, 2 daily; completeStatus 0 open, 1 claimable, 2 claimed.
struct StoreTask
{
    qint64 taskId;
    const char *name;
    const char *desc;
    // The gold that claim() pays out, once per task and token.
    qint64 coin;
    qint64 taskType;
    // The completeStatus a new token starts with; the many-claims account ignores it and starts
    // every task at 1.
    qint64 startStatus;
    // Only the many-claims account has it.
    bool extra = false;
};
// An ordinary account starts with two claimable tasks, 5001 and 6001; 5003 and 6004 would be
// claimable too but are marked extra.
const StoreTask kStoreTasks[] = {
    {5001, "完善昵称", "设置一个自己的昵称", 20, 1, 1},
    {5002, "首次PK", "完成一场单词PK", 30, 1, 0},
    {5003, "首次签到", "完成一次每日签到", 25, 1, 1, true},
    {6001, "每日学习", "今天学习10个单词", 10, 2, 1},
    {6002, "每日复习", "今天完成一次复习", 10, 2, 0},
    {6003, "每日PK", "今天完成一场PK", 15, 2, 2},
    {6004, "每日听力", "今天听完一篇课文", 12, 2, 1, true},
};
// Every task of this account starts claimable: seven bubbles.
const char *const kStoreManyClaimsAccount = "sd-2001";

// Null for an unknown id. A task found here may still be one the account does not have, so claim()
// also looks it up in the token's taskStatus.
const StoreTask *storeTaskOf(qint64 taskId)
{
    const auto found = std::find_if(std::begin(kStoreTasks), std::end(kStoreTasks),
                                    [taskId](const StoreTask &task) { return task.taskId == taskId; });
    return found == std::end(kStoreTasks) ? nullptr : found;
}

// The check-in week: the coins of each day; the first two are done and
// today is the third.
const qint64 kStoreWeekCoins[] = {5, 5, 10, 5, 5, 10, 20};
// A zero-based index that does not follow the clock: today stays the third day, worth 10 coins,
// until the constant is changed. It must stay below the number of kStoreWeekCoins.
constexpr std::size_t kStoreToday = 2;
// Midnight at UTC+8; in UTC the same moment is still Sunday, 16:00. Later days add 86400000 ms
// each.
constexpr qint64 kStoreWeekStart = 1766937600000; // a Monday, ms

// No slash follows the placeholder because the server's base URL already ends with one. The
// placeholder is stored unresolved in records and profiles, so they hold no port number.
std::string storePicture(const char *name)
{
    return "{{baseUrl}}static/image/" + std::string(name);
}

// The picture of the item worn of a kind; empty when none is.
std::string storeWornPicture(const std::map<qint64, qint64> &worn, qint64 kind)
{
    const auto it = worn.find(kind);
    return it == worn.end() ? std::string() : storePicture(storeGoodsOf(it->second)->picture);
}

// Supplies the starting nickname and role when profileOf() first makes a profile.
struct StoreKnownAccount
{
    const char *domainId;
    const char *nickName;
    qint64 userRole;
};
// The account stand-in's test accounts: the main accounts have role 1,
// the child accounts 2.
const StoreKnownAccount kStoreKnownAccounts[] = {
    {"sd-1001", "林小明", 1}, {"sd-1002", "林小红", 2}, {"sd-1003", "林小刚", 2}, {"sd-2001", "陈小雨", 1},
};
// getUserDetail answers parentalStatus 3 for this account and 1 for every other.
constexpr const char *kStoreParentalAccount = "sd-2001";

// Counts back from the 28th and wraps after 28 days, which keeps the day between 01 and 28: 0
// gives 28, 27 gives 01 and 28 gives 28 again. The zero is added by hand for days below 10.
std::string storeRecordDate(std::size_t daysAgo)
{
    const std::size_t day = 28 - daysAgo % 28;
    return "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:00";
}

// A body integer, or none when the key is missing or no integer.
std::optional<qint64> storeBodyInteger(const AccountCall &call, const char *key)
{
    // A number sent as a string counts as no integer, so the callers answer 400 for it just as for
    // a missing key.
    const auto it = call.body.find(key);
    if (it == call.body.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

} // namespace

// An exact, case-sensitive match of the whole path, without a leading slash.
bool StoreStandIn::handles(const std::string &path)
{
    return std::find(std::begin(kStorePaths), std::end(kStorePaths), path) != std::end(kStorePaths);
}

// Both maps go together, and the next call of a token builds its start state afresh. Gold and
// props are held by GameStandIn and are not touched here.
void StoreStandIn::reset()
{
    states_.clear();
    profiles_.clear();
}

// The account matters only on the token's first call, when it picks the starting tasks; later
// calls return the stored state whatever account is passed. The result is a reference, so the
// helpers change the stored state directly.
StoreStandIn::State &StoreStandIn::stateOf(const std::string &token, const std::string &account)
{
    auto [found, made] = states_.try_emplace(token);
    State &state = found->second;
    if (made) {
        // The start items go into both owned and worn, keeping the rule that whatever is worn is
        // also owned.
        for (const qint64 goodsId : kStoreStartOwned) {
            state.owned.insert(goodsId);
            state.worn[storeGoodsOf(goodsId)->kindId] = goodsId;
        }
        const bool manyClaims = account == kStoreManyClaimsAccount;
        for (const StoreTask &task : kStoreTasks) {
            if (manyClaims)
                state.taskStatus[task.taskId] = 1;
            else if (!task.extra)
                state.taskStatus[task.taskId] = task.startStatus;
        }
        // One flag per day of kStoreWeekCoins, since loadUserDailyData reads both by the same
        // index.
        state.checkedIn.assign(std::size(kStoreWeekCoins), false);
        for (std::size_t day = 0; day < kStoreToday; ++day)
            state.checkedIn[day] = true;
        // Enough rows to fill several pages, newest first. Every third row is spending: row 0
        // earns 5, row 1 earns 10 and row 2 spends 20 + 2 * 10 = 40, stored as -40.
        for (std::size_t i = 0; i < 35; ++i) {
            const bool income = i % 3 != 2;
            state.coinRecords.push_back({income ? qint64(5 + i % 4 * 5) : -qint64(20 + i % 5 * 10), storeRecordDate(i),
                                         income ? "完成学习任务" : "兑换商品"});
        }
        // Walks the ten goods round and round, so row 10 is item 4101 again. The price is rounded
        // up as in pay(), which makes the 5.5 item cost 6; unlike coin records, the amount here is
        // positive.
        for (std::size_t i = 0; i < 31; ++i) {
            const StoreGoods &goods = kStoreGoods[i % std::size(kStoreGoods)];
            state.goodsRecords.push_back({qint64(std::ceil(goods.price)), storeRecordDate(i), goods.desc,
                                          storePicture(goods.picture), goods.goodsType == 1 ? "实物" : "虚拟"});
        }
    }
    return state;
}

// The domainId is read only when the profile is made; once it exists, a different domainId changes
// neither name nor role. An id that is not in the known accounts keeps the default nickname set
// first.
StoreStandIn::Profile &StoreStandIn::profileOf(const std::string &account, const std::string &domainId)
{
    auto [found, made] = profiles_.try_emplace(account);
    Profile &profile = found->second;
    if (made) {
        profile.nickName = "林小明";
        profile.avatarUrl = "{{baseUrl}}static/image/avatar.png";
        for (const StoreKnownAccount &known : kStoreKnownAccounts) {
            if (domainId == known.domainId) {
                profile.nickName = known.nickName;
                profile.userRole = known.userRole;
            }
        }
    }
    return profile;
}

// The id must be in kStoreGoods, because the lookup result is used without a null test.
Json StoreStandIn::goodsJson(const State &state, qint64 goodsId) const
{
    const StoreGoods &goods = *storeGoodsOf(goodsId);
    const bool owned = state.owned.contains(goodsId);
    // A permanent item reads as sold out to a token that owns it, so 4302 starts with sellStatus
    // 1. pay() applies the same condition and the two should change together.
    const bool soldOut = goods.soldOut || (goods.sellType == 5 && owned);
    // Order and sales count are derived from the id to give steady sample numbers: 4101 has order
    // 1 and, as 4101 % 7 is 6, a count of 78.
    return Json{{"goodsDesc", goods.desc},
                {"goodsDetailImage", storePicture(goods.picture)},
                {"goodsId", goods.goodsId},
                {"goodsKind", goods.kindId},
                {"goodsLabel", goods.goodsType == 1 ? "实物" : "虚拟"},
                {"goodsMainImage", storePicture(goods.picture)},
                {"goodsName", goods.name},
                {"goodsOrder", goods.goodsId % 100},
                {"goodsPrice", goods.price},
                {"goodsTag", nullptr},
                {"goodsType", goods.goodsType},
                {"haveStatus", owned ? 1 : 0},
                {"roleUrl", goods.kindId == kStoreCostumeKind ? Json(storePicture("sticker.webp")) : Json(nullptr)},
                {"sellCount", goods.goodsId % 7 * 13},
                {"sellStatus", soldOut ? 1 : 0},
                {"sellType", goods.sellType},
                {"tagUrl", nullptr},
                {"userBuyRemark", goods.sellType == 1 ? Json("每日限兑1次") : Json(nullptr)}};
}

// Lists one of the two task types, in table order, with the token's own status in place of the
// start status. Tasks without a status entry are left out, so at() cannot miss.
Json StoreStandIn::tasksJson(const State &state, bool daily) const
{
    Json tasks = Json::array();
    for (const StoreTask &task : kStoreTasks) {
        if ((task.taskType == 2) != daily || !state.taskStatus.contains(task.taskId))
            continue;
        tasks.push_back(Json{{"coin", task.coin},
                             {"coinUrl", storePicture("red.png")},
                             {"completeStatus", state.taskStatus.at(task.taskId)},
                             {"operatingUrl", storePicture("wide.png")},
                             {"taskDesc", task.desc},
                             {"taskId", task.taskId},
                             {"taskName", task.name},
                             {"taskType", task.taskType},
                             {"taskUrl", storePicture("sticker.webp")},
                             {"time", kStoreWeekStart}});
    }
    return tasks;
}

// The state is looked up before the path is tested, so even a read-only call creates it. The study
// totals come from the caller and appear only in getUserDetail; the other numbers are this class's
// own.
AccountAnswer StoreStandIn::answer(const AccountCall &call, const std::string &account, GameStandIn &game,
                                   StudyTotals totals)
{
    const std::string &path = call.path;
    State &state = stateOf(call.token, account);
    // Comes before the shared profileOf() call below because it settles a missing domainId first,
    // and a profile takes its name and role from the domainId it is first made with.
    if (path == "user/getUserDetail") {
        // A token the account paths never issued reads as the main test account.
        std::string domainId = call.domainId;
        // Without a token the answer is for a guest, which is no known account and so gets the
        // default nickname.
        if (domainId.empty())
            domainId = call.token.empty() ? "sd-guest" : "sd-1001";
        const Profile &profile = profileOf(account, domainId);
        return wordbookData(Json{{"avatarFrame", profile.avatarFrame.empty() ? Json(nullptr) : Json(profile.avatarFrame)},
                                 {"avatarUrl", profile.avatarUrl},
                                 {"domainId", domainId},
                                 {"haveChild", 0},
                                 {"nickName", profile.nickName},
                                 {"parentalStatus", domainId == kStoreParentalAccount ? 3 : 1},
                                 {"studyData", Json{{"studyDayTotal", 12},
                                                    {"studyWordsTotal", totals.studyWordsTotal},
                                                    {"wordsTotal", totals.wordsTotal}}},
                                 {"userRole", profile.userRole}});
    }
    Profile &profile = profileOf(account, call.domainId);
    if (path == "user/update")
        return updateProfile(call, profile);
    if (path == "goods-info/upUserAvatar")
        return saveAvatar(call, state, profile);
    if (path == "goods-info/upUserDressList")
        return saveDress(call, state, profile);
    if (path == "goods-info/userPayGoods")
        return pay(call, state, game);
    if (path == "goods-info/finishTask" || path == "goods-info/finishTaskDaily")
        return claim(call, state, game, path == "goods-info/finishTaskDaily");
    if (path == "user-task/userCheckInDaily")
        return checkIn(call, state, game);
    if (path == "goods-info/getUserGoldCoinRecord")
        return recordPage(call, state.coinRecords, false);
    if (path == "goods-info/getUserGoodsRecord")
        return recordPage(call, state.goodsRecords, true);
    if (path == "goods-info/claimTaskList") {
        Json claimable = Json::array();
        // Newbie tasks come before daily ones. An ordinary account starts with 5001 and 6001 here,
        // sd-2001 with all seven; a claimed task drops out because its status becomes 2.
        for (bool daily : {false, true}) {
            for (Json &task : tasksJson(state, daily)) {
                if (task.at("completeStatus") == 1)
                    claimable.push_back(std::move(task));
            }
        }
        return wordbookData(std::move(claimable));
    }
    if (path == "goods-info/getUserGoodsIndex") {
        // The picture worn of a kind, else the fallback (or null).
        const auto worn = [&](qint64 kind, const char *fallback = nullptr) {
            const std::string picture = storeWornPicture(state.worn, kind);
            if (!picture.empty())
                return Json(picture);
            return fallback ? Json(storePicture(fallback)) : Json(nullptr);
        };
        return wordbookData(Json{{"dailyTaskList", tasksJson(state, true)},
                                 {"indexBackgroundPadUrl", worn(kStoreBackgroundKind, "photo.jpg")},
                                 {"indexBackgroundUrl", worn(kStoreBackgroundKind, "wide.png")},
                                 {"indexRoleUrl", worn(kStoreCostumeKind)},
                                 {"rolePetUrl", worn(kStorePetKind)},
                                 {"signStatus", state.checkedIn[kStoreToday] ? 1 : 0},
                                 {"taskList", tasksJson(state, false)}});
    }
    if (path == "goods-info/getIndexGoodsList") {
        Json goods = Json::array();
        // One avatar, one frame, one costume and one physical prize. goodsJson() needs each of
        // these ids to exist in kStoreGoods.
        for (const qint64 goodsId : {4101, 4201, 4301, 4601})
            goods.push_back(goodsJson(state, goodsId));
        return wordbookData(Json{{"goodsList", std::move(goods)}});
    }
    // Builds three top groups: outfits, nested one level deeper by kind, then daily goods and
    // physical prizes as flat lists.
    if (path == "goods-info/getKindGoodsList") {
        Json dressKinds = Json::array();
        qint64 order = 1;
        for (const StoreDressKind &kind : kStoreDressKinds) {
            Json goods = Json::array();
            for (const StoreGoods &item : kStoreGoods) {
                // Checks the type as well as the kind, so a physical prize cannot land in an
                // outfit group.
                if (item.goodsType == 2 && item.kindId == kind.id)
                    goods.push_back(goodsJson(state, item.goodsId));
            }
            dressKinds.push_back(Json{{"goodsList", std::move(goods)}, {"kindGoodsList", Json::array()},
                                      {"kindName", kind.name}, {"showOrder", order++}});
        }
        Json prizes = Json::array();
        Json daily = Json::array();
        for (const StoreGoods &item : kStoreGoods) {
            if (item.goodsType == 1)
                prizes.push_back(goodsJson(state, item.goodsId));
            else if (item.kindId == 0)
                daily.push_back(goodsJson(state, item.goodsId));
        }
        Json kinds = Json::array();
        kinds.push_back(Json{{"goodsList", Json::array()}, {"kindGoodsList", std::move(dressKinds)},
                             {"kindName", "装扮"}, {"showOrder", 1}});
        // The flat groups differ on purpose of shape: kindGoodsList is null here and an empty list
        // in the next one, so a client meets both forms.
        kinds.push_back(Json{{"goodsList", std::move(daily)}, {"kindGoodsList", nullptr},
                             {"kindName", "每日好物"}, {"showOrder", 2}});
        kinds.push_back(Json{{"goodsList", std::move(prizes)}, {"kindGoodsList", Json::array()},
                             {"kindName", "实物奖品"}, {"showOrder", 3}});
        return wordbookData(std::move(kinds));
    }
    if (path == "goods-info/getChangeDressKindList") {
        Json kinds = Json::array();
        for (const StoreDressKind &kind : kStoreDressKinds)
            kinds.push_back(Json{{"id", kind.id}, {"value", kind.name}});
        return wordbookData(std::move(kinds));
    }
    if (path == "goods-info/getUserDressList") {
        const auto kindId = storeBodyInteger(call, "kindId");
        if (!kindId)
            return wordbookFailure(400, "参数错误");
        Json items = Json::array();
        // Lists what the token owns of one kind. A kind without owned items, or an unknown one,
        // gives an empty list rather than an error.
        for (const qint64 goodsId : state.owned) {
            const StoreGoods &goods = *storeGoodsOf(goodsId);
            if (goods.kindId != *kindId)
                continue;
            const auto worn = state.worn.find(goods.kindId);
            // The autoId is made from the goods id, 94102 for 4102, so it is stable between calls
            // and unique within the list.
            items.push_back(Json{{"autoId", 90000 + goodsId},
                                 {"goodsDesc", goods.desc},
                                 {"goodsId", goodsId},
                                 {"goodsMainImage", storePicture(goods.picture)},
                                 {"goodsName", goods.name},
                                 {"useStatus", worn != state.worn.end() && worn->second == goodsId ? 1 : 0},
                                 {"virtualPadUrl", storePicture(goods.picture)},
                                 {"virtualUrl", storePicture(goods.picture)}});
        }
        return wordbookData(std::move(items));
    }
    if (path == "user-task/loadUserDailyData") {
        Json days = Json::array();
        // The third day, index 2, gets taskId 7003 and a time two days after the week start.
        for (std::size_t day = 0; day < std::size(kStoreWeekCoins); ++day) {
            days.push_back(Json{{"coin", kStoreWeekCoins[day]},
                                {"completeStatus", state.checkedIn[day] ? 1 : 0},
                                {"taskId", qint64(7001 + day)},
                                {"taskName", "第" + std::to_string(day + 1) + "天"},
                                {"time", kStoreWeekStart + qint64(day) * 86400000}});
        }
        return wordbookData(Json{{"checkName", "每日签到"}, {"data", std::move(days)}});
    }
    if (path == "goods-info/getGoodsRules") {
        return wordbookData(Json{{"richText", "<h3>兑换说明</h3>"
                                              "<p>金币可在商城兑换<b>装扮</b>和实物奖品。</p>"
                                              "<p>实物奖品请添加客服领取，虚拟商品兑换后立即到账。</p>"}});
    }
    if (path == "user/getGoodsAddVtData") {
        return wordbookData(Json{{"kfCode", storePicture("kf_qr.png")},
                                 {"minAppDto", Json{{"appId", "gh_stand_in_kf"},
                                                    {"pagePath", "pages/service/index"},
                                                    {"type", "kf"}}}});
    }
    // Reached only for a path that has no branch above.
    return wordbookFailure(404, "接口不存在");
}

// Sells both shop goods and the game's props; when an id is known to both, the shop item wins.
// Sold out is tested before gold, so a caller who fails on both counts is told the item is sold
// out.
AccountAnswer StoreStandIn::pay(const AccountCall &call, State &state, GameStandIn &game)
{
    const auto goodsId = storeBodyInteger(call, "goodsId");
    if (!goodsId)
        return wordbookFailure(400, "参数错误");
    const StoreGoods *goods = storeGoodsOf(*goodsId);
    const std::optional<double> propPrice = GameStandIn::propPrice(*goodsId);
    if (!goods && !propPrice)
        return wordbookFailure(400, "商品不存在");
    const double price = goods ? goods->price : *propPrice;
    if (goods && (goods->soldOut || (goods->sellType == 5 && state.owned.contains(*goodsId))))
        return wordbookFailure(500, "商品已售罄");
    // Gold is counted in whole coins, so a price of 5.5 takes 6. The balance is compared with this
    // rounded cost, and having exactly that much is enough.
    const qint64 cost = qint64(std::ceil(price));
    if (game.goldOf(call.token) < cost)
        return wordbookFailure(500, "金币不足");
    game.addGold(call.token, -cost);
    if (goods) {
        // Physical prizes are recorded but never owned, which keeps them out of the outfit list
        // and of the worn items.
        if (goods->goodsType == 2)
            state.owned.insert(*goodsId);
        // New rows go to the front because recordPage() reads the list as newest first, and they
        // carry day 0, the date of the newest sample row.
        state.goodsRecords.insert(state.goodsRecords.begin(),
                                  {cost, storeRecordDate(0), goods->desc, storePicture(goods->picture),
                                   goods->goodsType == 1 ? "实物" : "虚拟"});
        state.coinRecords.insert(state.coinRecords.begin(), {-cost, storeRecordDate(0), "兑换" + std::string(goods->name)});
    } else {
        // A prop is kept by the game for this token and leaves a coin record only, no goods
        // record.
        game.addProp(call.token, *goodsId);
        state.coinRecords.insert(state.coinRecords.begin(), {-cost, storeRecordDate(0), "购买PK道具"});
    }
    return wordbookData(nullptr);
}

// The path must fit the task's type: a daily task claimed through finishTask is answered as not
// existing. Only status 1 pays, and it moves to 2, so a repeated claim is refused.
AccountAnswer StoreStandIn::claim(const AccountCall &call, State &state, GameStandIn &game, bool daily)
{
    const auto taskId = storeBodyInteger(call, "taskId");
    const StoreTask *task = taskId ? storeTaskOf(*taskId) : nullptr;
    if (!task || (task->taskType == 2) != daily || !state.taskStatus.contains(task->taskId))
        return wordbookFailure(400, "任务不存在");
    // The brackets find an existing entry, because the test above has already refused tasks this
    // token does not have; without it they would add one with status 0.
    qint64 &status = state.taskStatus[task->taskId];
    if (status == 0)
        return wordbookFailure(500, "任务未完成");
    if (status == 2)
        return wordbookFailure(500, "奖励已领取");
    status = 2;
    game.addGold(call.token, task->coin);
    state.coinRecords.insert(state.coinRecords.begin(), {task->coin, storeRecordDate(0), task->name});
    return wordbookData(nullptr);
}

// Only today can be checked in, once per token; it pays 10 gold and turns signStatus to 1 in
// getUserGoodsIndex.
AccountAnswer StoreStandIn::checkIn(const AccountCall &call, State &state, GameStandIn &game)
{
    if (state.checkedIn[kStoreToday])
        return wordbookFailure(500, "今日已签到");
    state.checkedIn[kStoreToday] = true;
    game.addGold(call.token, kStoreWeekCoins[kStoreToday]);
    state.coinRecords.insert(state.coinRecords.begin(), {kStoreWeekCoins[kStoreToday], storeRecordDate(0), "每日签到"});
    return wordbookData(nullptr);
}

// Replaces the whole outfit: a kind that is not in the list is taken off, and an empty list takes
// off everything. saveAvatar() in contrast changes only the kinds it is given.
AccountAnswer StoreStandIn::saveDress(const AccountCall &call, State &state, Profile &profile)
{
    const auto list = call.body.find("dressList");
    if (list == call.body.end() || !list->is_array())
        return wordbookFailure(400, "参数错误");
    // Collected apart from the state, so an invalid item late in the list leaves the old outfit in
    // place. If a kind appears twice, the last one wins.
    std::map<qint64, qint64> worn;
    for (const Json &item : *list) {
        if (!item.is_object())
            return wordbookFailure(400, "参数错误");
        const auto goodsId = item.find("goodsId");
        const auto kindId = item.find("kindId");
        if (goodsId == item.end() || !goodsId->is_number_integer() || kindId == item.end()
            || !kindId->is_number_integer())
            return wordbookFailure(400, "参数错误");
        const StoreGoods *goods = storeGoodsOf(goodsId->get<qint64>());
        // The kind sent must match the item's real kind, which guarantees that every worn entry
        // sits under its own kind.
        if (!goods || !state.owned.contains(goods->goodsId) || goods->kindId != kindId->get<qint64>())
            return wordbookFailure(400, "未拥有该装扮");
        worn[goods->kindId] = goods->goodsId;
    }
    state.worn = std::move(worn);
    // Must follow the change of worn. The copy in the profile is what getUserDetail shows, and as
    // the profile belongs to the account, its other tokens see the new frame too.
    profile.avatarFrame = storeWornPicture(state.worn, kStoreFrameKind);
    return wordbookData(nullptr);
}

AccountAnswer StoreStandIn::saveAvatar(const AccountCall &call, State &state, Profile &profile)
{
    const auto list = call.body.find("upUserDressParams");
    if (list == call.body.end() || !list->is_array())
        return wordbookFailure(400, "参数错误");
    // An empty value means take this kind off, while a kind that is absent from the map stays as
    // it is.
    std::map<qint64, std::optional<qint64>> picks;
    for (const Json &item : *list) {
        const auto kindId = item.is_object() ? item.find("kindId") : item.end();
        if (!item.is_object() || kindId == item.end() || !kindId->is_number_integer())
            return wordbookFailure(400, "参数错误");
        const qint64 kind = kindId->get<qint64>();
        // Only avatar and frame may be changed on this path; any other kind fails the whole
        // request.
        if (kind != kStoreAvatarKind && kind != kStoreFrameKind)
            return wordbookFailure(400, "参数错误");
        const auto goodsId = item.find("goodsId");
        // A missing goodsId and a null one both ask to take the item off.
        if (goodsId == item.end() || goodsId->is_null()) {
            picks[kind] = std::nullopt;
            continue;
        }
        const StoreGoods *goods = goodsId->is_number_integer() ? storeGoodsOf(goodsId->get<qint64>()) : nullptr;
        if (!goods || !state.owned.contains(goods->goodsId) || goods->kindId != kind)
            return wordbookFailure(400, "未拥有该装扮");
        picks[kind] = goods->goodsId;
    }
    // Applied only after every item has passed, so a refused request changes nothing.
    for (const auto &[kind, goodsId] : picks) {
        if (goodsId)
            state.worn[kind] = *goodsId;
        else
            state.worn.erase(kind);
    }
    // Only the frame is carried over to the profile; avatarUrl is set by user/update.
    profile.avatarFrame = storeWornPicture(state.worn, kStoreFrameKind);
    return wordbookData(nullptr);
}

// A field that is missing or null keeps its value. Both types are checked, and an empty nickname
// is refused, before either field is written, so a bad nickname also keeps the avatar unchanged.
// An empty avatarUrl is accepted.
AccountAnswer StoreStandIn::updateProfile(const AccountCall &call, Profile &profile)
{
    const auto nickName = call.body.find("nickName");
    const auto avatarUrl = call.body.find("avatarUrl");
    const bool nickGiven = nickName != call.body.end() && !nickName->is_null();
    const bool avatarGiven = avatarUrl != call.body.end() && !avatarUrl->is_null();
    if ((nickGiven && !nickName->is_string()) || (avatarGiven && !avatarUrl->is_string()))
        return wordbookFailure(400, "参数错误");
    if (nickGiven) {
        if (nickName->get<std::string>().empty())
            return wordbookFailure(500, "昵称不能为空");
        profile.nickName = nickName->get<std::string>();
    }
    if (avatarGiven)
        profile.avatarUrl = avatarUrl->get<std::string>();
    return wordbookData(nullptr);
}

// Pages count from 1. With 35 records and a pageSize of 10, page 4 starts at index 30 and returns
// the last five rows; a page beyond the end gives an empty list, not an error.
AccountAnswer StoreStandIn::recordPage(const AccountCall &call, const std::vector<Record> &records, bool goods)
{
    const auto page = storeBodyInteger(call, "page");
    const auto pageSize = storeBodyInteger(call, "pageSize");
    if (!page || !pageSize || *page < 1 || *pageSize < 1)
        return wordbookFailure(400, "参数错误");
    Json rows = Json::array();
    const std::size_t from = std::size_t(*page - 1) * std::size_t(*pageSize);
    for (std::size_t i = from; i < records.size() && i < from + std::size_t(*pageSize); ++i) {
        const Record &record = records[i];
        Json row{{"coin", record.coin}, {"date", record.date}, {"desc", record.desc}};
        // Picture and label belong to goods records; coin rows leave the two keys out altogether.
        if (goods) {
            row["goodsMainImage"] = record.goodsMainImage;
            row["label"] = record.label;
        }
        rows.push_back(std::move(row));
    }
    // haveNext is 1 when rows remain and 2 when not, never 0. A page that ends exactly on the last
    // record has no next one: 20 records at 10 per page give 2 on page 2.
    const bool more = from + std::size_t(*pageSize) < records.size();
    return wordbookData(Json{{"data", std::move(rows)}, {"haveNext", more ? 1 : 2}});
}

} // namespace movra::tools
