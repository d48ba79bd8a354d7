/*
 * Answers the word PK calls from fixed data and an in-memory state per token, so games, cards,
 * gold and levels carry over from call to call. answer() finds or creates the caller's state and
 * tests the paths from top to bottom: a match takes a game, a used card leaves an effect behind,
 * and the next save spends that effect while it moves the level. The helpers in the unnamed
 * namespace build JSON and leave the state alone. A path that no branch names ends in the save
 * code, so handles() has to accept the path first.
 */
#include "tools/api_stand_in/game_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>
#include <set>

namespace movra::tools {

namespace {

using platform::Json;

// A path added here also needs its own branch in answer(); without one it would be treated as a
// save.
const char *const kGamePaths[] = {
    "user-pk/matchUserPk",   "user-pk/saveUserPkRecord", "user-pk/loadUserPkInfo", "user-pk/getUserDayPk",
    "user-pk/getPkGrade",    "user-pk/getPkRules",       "user-pk/getWeekPkRank",  "user-pk/getMonthPkRank",
    "user-pk/loadUserPkProps", "user-pk/usePkProps",
};

struct PkGameGrade
{
    qint64 id;
    const char *name;
};
// These ids are the grades answer() accepts. Grade 1 has to stay, because calls without a grade
// fall back to it and both ranks read its level.
const PkGameGrade kPkGameGrades[] = {{1, "小学"}, {2, "初中"}, {3, "高中"}};

constexpr std::size_t kPkWords = 10;
constexpr qint64 kPkTopTier = 7;
constexpr qint64 kPkSubLevels = 3;
constexpr qint64 kPkStars = 3;

// One row of the props page. soldOut only changes the sellStatus that is sent, and countShown only
// decides whether the item carries a count; neither affects propPrice() or the use of a card.
struct PkGoods
{
    qint64 goodsId;
    const char *name;
    const char *desc;
    std::optional<double> price; // none: sent without price, bought for nothing
    bool vitality;
    bool soldOut = false;
    bool countShown = true;
};
const PkGoods kPkGoods[] = {
    {GameStandIn::kRankFreezeCard, "保段卡", "本局失败不掉星", 30, false},
    {GameStandIn::kBoostCard, "升星卡", "本局胜利多得一颗星", 45.5, false},
    {GameStandIn::kStaminaCard, "体力卡", "今日多一次PK", 20, true},
    {GameStandIn::kSoldOutCard, "复活卡", "失败后再来一局", 60, false, true},
    {GameStandIn::kFreeCard, "新手体验卡", "送给新朋友的一张卡", std::nullopt, false},
    {GameStandIn::kWeekStaminaCard, "周末体力卡", "周末多一次PK", 25, true, false, false},
};

std::string pkPicture(const char *name)
{
    return "{{baseUrl}}app/static/pk/" + std::string(name);
}

// The pictures repeat after eight: n = 0 gives cover_101, n = 7 gives cover_108 and n = 8 is back
// at cover_101. n must not be negative.
std::string pkAvatar(qint64 n)
{
    return "{{baseUrl}}static/image/cover_" + std::to_string(101 + n % 8) + ".png";
}

// Ten distinct sample words of a grade, a stretch of the list per grade.
std::vector<const SampleWord *> pkWords(const WordbookSampleData &data, qint64 grade)
{
    // Words without a meaning are skipped because the builders below take meanings.front(). The id
    // is recorded only for words that pass this test, so a later entry with the same id and a
    // meaning can still get in.
    std::vector<const SampleWord *> distinct;
    std::set<qint64> seen;
    for (const SampleWord &word : data.words()) {
        if (!word.meanings.empty() && seen.insert(word.wordsBasicId).second)
            distinct.push_back(&word);
    }
    std::vector<const SampleWord *> chosen;
    if (distinct.empty())
        return chosen;
    // Grade 1 starts at word 0, grade 2 at 10 and grade 3 at 20. The index wraps, so with 25
    // distinct words grade 3 gets words 20 to 24 and then 0 to 4. With fewer than ten distinct
    // words some repeat, but the result still has ten entries.
    const std::size_t start = std::size_t(std::max<qint64>(grade - 1, 0)) * kPkWords;
    for (std::size_t i = 0; i < kPkWords; ++i)
        chosen.push_back(distinct[(start + i) % distinct.size()]);
    return chosen;
}

std::string pkWordVoice(const SampleWord &word)
{
    return "{{baseUrl}}static/audio/word_" + WordbookSampleData::soundSlug(word.wordName) + ".mp3";
}

// Builds one four-choice question. The wrong options come from the same match, three places apart:
// with ten words, index 5 offers words 5, 8, 1 and 4, which are four different entries. The
// rotation then moves the right option from the front to place 0, 3, 2 or 1 for index % 4 of 0, 1,
// 2 or 3, so clients must go by rightFlg and not by position.
Json pkStudyWordJson(const SampleWord &word, const std::vector<const SampleWord *> &all, std::size_t index)
{
    Json options = Json::array();
    for (std::size_t k = 0; k < 4; ++k) {
        const SampleWord &option = *all[(index + k * 3) % all.size()];
        options.push_back(Json{{"chinese", Json::array({option.meanings.front()})},
                               {"name", option.wordName},
                               {"rightFlg", k == 0},
                               {"voice", pkWordVoice(option)},
                               {"voiceEn", pkWordVoice(option)}});
    }
    // The right option stands at a place of its own for each word.
    std::rotate(options.begin(), options.begin() + long(index % 4), options.end());
    return Json{{"autoId", word.wordsBasicId},
                {"chinese", Json::array({word.meanings.front()})},
                {"name", word.wordName},
                {"optionsList", std::move(options)},
                {"voice", pkWordVoice(word)},
                {"voiceEn", pkWordVoice(word)}};
}

// Matching boards of five pairs each.
Json pkCrushBoards(const std::vector<const SampleWord *> &words)
{
    // Ten words give two boards; a count that is no multiple of five would leave a shorter last
    // board.
    Json boards = Json::array();
    for (std::size_t from = 0; from < words.size(); from += 5) {
        Json ids = Json::array();
        Json names = Json::array();
        Json meanings = Json::array();
        std::string idText;
        for (std::size_t i = from; i < std::min(words.size(), from + 5); ++i) {
            const SampleWord &word = *words[i];
            ids.push_back(word.wordsBasicId);
            idText += (idText.empty() ? "" : ",") + std::to_string(word.wordsBasicId);
            names.push_back(Json{{"id", word.wordsBasicId}, {"value", word.wordName}, {"voiceEn", pkWordVoice(word)}});
            meanings.push_back(Json{{"id", word.wordsBasicId}, {"value", word.meanings.front()}, {"voiceEn", nullptr}});
        }
        // Reversing one column keeps a word from standing beside its own meaning, except in the
        // middle of a full board. The pairs are matched by id, not by place.
        std::reverse(meanings.begin(), meanings.end());
        // The count has to be read before ids is moved into the board below.
        const auto count = qint64(ids.size());
        boards.push_back(Json{{"idList", std::move(ids)}, {"ids", idText}, {"wordsCrushName", std::move(names)},
                              {"wordsNum", count}, {"wordsTranslation", std::move(meanings)}});
    }
    return boards;
}

// A recorded play: one-to-one battles answer every word, `pace` ms apart;
// a team member answers each question with the seconds left.
std::string pkRecordedPlay(const std::vector<const SampleWord *> &words, qint64 userId, qint64 pace, bool team,
                         qint64 member)
{
    // In team play the seconds left run from 2 to 8, shifted by member so that the players differ.
    // For member 0 and question 3, left is 3 % 7 + 2 = 5, so the time is 5000 ms, and 3 % 4 == 3
    // makes the answer a miss that scores 0. In a one-to-one battle the time counts from the
    // start: at a pace of 3000 the tenth word falls at 30000 ms. Team play ignores pace.
    Json records = Json::array();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const qint64 left = team ? qint64((i + std::size_t(member)) % 7) + 2 : 0;
        const bool right = !team || (i + std::size_t(member)) % 4 != 3;
        records.push_back(Json{{"time", team ? 10000 - left * 1000 : qint64(i + 1) * pace},
                               {"userId", userId},
                               {"wordBasicId", words[i]->wordsBasicId},
                               {"wrong", right},
                               {"score", team && right ? left : 0}});
    }
    // The play travels as JSON text inside the record's userPkJson, so a client has to parse it a
    // second time.
    return records.dump();
}

Json pkRecordJson(qint64 autoId, qint64 gameType, qint64 grade, qint64 userId, std::string play)
{
    return Json{{"autoId", autoId},   {"createTime", 1766900000000}, {"gameType", gameType}, {"grade", grade},
                {"markTime", 0},      {"rank", 2},                   {"seasonGradeId", 500 + grade},
                {"total", 10},        {"totalTime", 30000},          {"userId", userId},
                {"userPkJson", play}, {"winOrLose", 1},              {"wrongWordsId", ""}};
}

// n = 0 stands for the calling user, who gets an empty picture; other values choose the avatar and
// raise pkCount. The record is null for a player whose play is still to come.
Json pkParticipant(const char *name, qint64 n, Json record)
{
    return Json{{"pkCount", 12 + n}, {"pkRecord", std::move(record)}, {"userImg", n == 0 ? Json("") : Json(pkAvatar(n))},
                {"userName", name}};
}

// Row 3 is the calling user, which is why answer() sends userRank 4. The rows are not sorted by
// wins: the others have 40, 35, 30, 20 and 15, and the user stays fourth whatever ownWins is.
Json pkRankRows(qint64 userId, qint64 ownWins)
{
    const char *const names[] = {"小红", "小刚", "小雨", "小明", "小华", "小林"};
    Json rows = Json::array();
    for (qint64 i = 0; i < 6; ++i) {
        rows.push_back(Json{{"avatarFrame", i == 0 ? Json(pkPicture("frame.png")) : Json(nullptr)},
                            {"imgUrl", pkAvatar(i)},
                            {"nickName", names[i]},
                            {"rank", 6 - i / 2},
                            {"rankNum", 3 - i % 3},
                            {"star", i % 3},
                            {"userId", i == 3 ? userId : 20001 + i},
                            {"winCount", i == 3 ? ownWins : 40 - i * 5}});
    }
    return rows;
}

} // namespace

// The path must match exactly, without a leading slash or a query.
bool GameStandIn::handles(const std::string &path)
{
    return std::find(std::begin(kGamePaths), std::end(kGamePaths), path) != std::end(kGamePaths);
}

// Restarting the user ids as well gives the tokens the same ids again when they arrive in the same
// order. References from stateOf() or levelOf() are dead after this.
void GameStandIn::reset()
{
    states_.clear();
    nextUserId_ = 10001;
}

// A token seen for the first time gets the next user id and its starting cards, so reading calls
// create a state too. The reference stays valid while other tokens are added, since std::map does
// not move its elements.
GameStandIn::State &GameStandIn::stateOf(const std::string &token)
{
    auto [found, made] = states_.try_emplace(token);
    if (made) {
        found->second.userId = nextUserId_++;
        found->second.props = {{kRankFreezeCard, 1}, {kBoostCard, 1}, {kStaminaCard, 0}};
    }
    return found->second;
}

qint64 GameStandIn::goldOf(const std::string &token)
{
    return stateOf(token).goldCoin;
}

// A negative amount spends gold. No lower bound is applied here, so the balance has to be compared
// with the price beforehand.
void GameStandIn::addGold(const std::string &token, qint64 amount)
{
    stateOf(token).goldCoin += amount;
}

// A prop without a price yields 0, which differs from the empty result for an id that is not in
// the table.
std::optional<double> GameStandIn::propPrice(qint64 goodsId)
{
    for (const PkGoods &goods : kPkGoods) {
        if (goods.goodsId == goodsId)
            return goods.price.value_or(0);
    }
    return std::nullopt;
}

// Only the count goes up. The gold is taken separately through addGold(), and the card has no
// effect until usePkProps.
void GameStandIn::addProp(const std::string &token, qint64 goodsId)
{
    ++stateOf(token).props[goodsId];
}

// A level is created at tier 1, sub-level 1 without stars when a grade is first asked for, so
// callers check the grade before. The id joins user and grade: user 10001 in grade 2 gets 100012,
// which stays unique while grades have one digit.
GameStandIn::Level &GameStandIn::levelOf(State &state, qint64 grade)
{
    auto [found, made] = state.levels.try_emplace(grade);
    if (made)
        found->second.autoId = state.userId * 10 + grade;
    return found->second;
}

// The gold belongs to the token and is the same in all its grades; the other progress values are
// those of this grade. Only the save passes a goodsStatus, to report the card effect it used.
Json GameStandIn::levelJson(State &state, qint64 grade, qint64 goodsStatus)
{
    const Level &level = levelOf(state, grade);
    return Json{{"autoId", level.autoId},         {"gameCount", level.gameCount}, {"goldCoin", state.goldCoin},
                {"goodsStatus", goodsStatus},     {"grade", grade},               {"rank", level.rank},
                {"rankNum", level.rankNum},       {"season", "S1"},               {"star", level.star},
                {"updateTime", 1766900000000},    {"userId", state.userId},       {"winCount", level.winCount}};
}

AccountAnswer GameStandIn::answer(const WordbookSampleData &data, const AccountCall &call)
{
    const std::string &path = call.path;
    State &state = stateOf(call.token);
    const auto knownGrade = [](qint64 grade) {
        return std::any_of(std::begin(kPkGameGrades), std::end(kPkGameGrades), [&](const PkGameGrade &g) { return g.id == grade; });
    };
    if (path == "user-pk/getPkGrade") {
        Json grades = Json::array();
        for (const PkGameGrade &grade : kPkGameGrades)
            grades.push_back(Json{{"id", grade.id}, {"name", grade.name}});
        return wordbookData(std::move(grades));
    }
    if (path == "user-pk/getUserDayPk")
        return wordbookData(Json{{"gameCount", state.gamesLeft}});
    if (path == "user-pk/loadUserPkInfo") {
        const qint64 grade = wordbookArg(call, "grade", 1); // null: the first grade
        if (!knownGrade(grade))
            return wordbookFailure(400, "年级不存在");
        return wordbookData(levelJson(state, grade));
    }
    if (path == "user-pk/getPkRules") {
        return wordbookData(Json{{"richText", "<h3>PK规则</h3><p>每天可以参加<b>3</b>场PK。</p>"
                                              "<p>胜利得1颗星和10金币，失败或退出扣1颗星。</p>"
                                              "<p>集满3颗星升一小段，满3小段升一个段位。</p>"}});
    }
    // The week and month ranks differ only in endTime. Both show the level of grade 1, whatever
    // grade the user has been playing.
    if (path == "user-pk/getWeekPkRank" || path == "user-pk/getMonthPkRank") {
        const bool week = path == "user-pk/getWeekPkRank";
        const Level &level = levelOf(state, 1);
        return wordbookData(Json{{"endTime", week ? "本周日 24:00" : "12月31日 24:00"},
                                 {"rank", level.rank},
                                 {"rankList", pkRankRows(state.userId, level.winCount)},
                                 {"rankNum", level.rankNum},
                                 {"star", level.star},
                                 {"userRank", 4},
                                 {"userWinCount", level.winCount}});
    }
    if (path == "user-pk/loadUserPkProps") {
        Json game = Json::array();
        Json vitality = Json::array();
        Json have = Json::array();
        for (const PkGoods &goods : kPkGoods) {
            // Looking up a card the token has never had adds it with a count of 0. That is why
            // usePkProps tests the count as well as the presence of the entry.
            const qint64 count = state.props[goods.goodsId];
            Json item{{"goodsDesc", goods.desc},
                      {"goodsDetailImage", pkPicture("prop.png")},
                      {"goodsId", goods.goodsId},
                      {"goodsKind", goods.vitality ? 2 : 1},
                      {"goodsLabel", nullptr},
                      {"goodsMainImage", pkPicture("prop.png")},
                      {"goodsName", goods.name},
                      {"goodsOrder", goods.goodsId - 300},
                      {"goodsPrice", goods.price ? Json(*goods.price) : Json(nullptr)},
                      {"goodsTag", nullptr},
                      {"goodsType", 3},
                      {"haveStatus", count > 0 ? 1 : 0},
                      {"roleUrl", nullptr},
                      {"sellCount", 100},
                      {"sellStatus", goods.soldOut ? 1 : 0},
                      {"sellType", 1},
                      {"tagUrl", nullptr},
                      {"userBuyRemark", goods.vitality ? "每日限购1次" : ""}};
            // The weekend stamina card goes out without the count key. An owned one still shows
            // its count in haveProps below.
            if (goods.countShown)
                item["count"] = count;
            (goods.vitality ? vitality : game).push_back(std::move(item));
            if (count > 0) {
                have.push_back(Json{{"count", count}, {"goodsDetailImage", pkPicture("prop.png")},
                                    {"goodsId", goods.goodsId}, {"goodsMainImage", pkPicture("prop.png")},
                                    {"goodsName", goods.name}});
            }
        }
        return wordbookData(Json{{"gameCount", state.gamesLeft}, {"gameProps", std::move(game)},
                                 {"goldCoin", state.goldCoin}, {"haveProps", std::move(have)},
                                 {"vitalityProps", std::move(vitality)}});
    }
    if (path == "user-pk/usePkProps") {
        const qint64 goodsId = wordbookArg(call, "goodsId");
        const auto owned = state.props.find(goodsId);
        if (owned == state.props.end() || owned->second <= 0)
            return wordbookFailure(400, "道具数量不足");
        // A stamina card works at once and may lift the games above the daily three. Other cards
        // wait in pendingEffect for the next save: 1 for the rank-freeze card, 2 for the rest.
        // There is one slot, so a second card used before that save replaces the effect of the
        // first.
        --owned->second;
        if (goodsId == kStaminaCard || goodsId == kWeekStaminaCard)
            ++state.gamesLeft;
        else
            state.pendingEffect = goodsId == kRankFreezeCard ? 1 : 2;
        return wordbookData(nullptr);
    }
    // Match and save share these checks. They come before any change to the state, so a refused
    // call costs neither a game nor a pending card.
    const qint64 gameType = wordbookArg(call, "gameType");
    const qint64 grade = wordbookArg(call, "grade", 1);
    if (gameType < 1 || gameType > 3)
        return wordbookFailure(400, "游戏类型错误");
    if (!knownGrade(grade))
        return wordbookFailure(400, "年级不存在");
    if (path == "user-pk/matchUserPk") {
        if (state.gamesLeft <= 0)
            return wordbookFailure(400, "今日PK次数已用完");
        --state.gamesLeft;
        const std::vector<const SampleWord *> words = pkWords(data, grade);
        const Json self = pkParticipant("我", 0, nullptr);
        // The keys that depend on gameType start as null and are filled below, so a client finds
        // the same set of keys in each match.
        Json match{{"crushBean", nullptr},   {"opponentInfo", nullptr}, {"opponentList", nullptr},
                   {"questionCount", qint64(words.size())},             {"selfInfo", self},
                   {"teamInfoList", nullptr}, {"userPkRecord", nullptr}, {"wordsStudyDto", nullptr}};
        Json list = Json::array();
        for (std::size_t i = 0; i < words.size(); ++i)
            list.push_back(pkStudyWordJson(*words[i], words, i));
        // Type 1 gets the matching boards, types 2 and 3 the four-choice questions.
        if (gameType == 1)
            match["crushBean"] = pkCrushBoards(words);
        else
            match["wordsStudyDto"] = Json{{"wordsList", std::move(list)}};
        // The opponents play as members 0 to 2 and the mates as 3 and 4, so the five recorded
        // plays differ. The user heads the team with a null record.
        if (gameType == 2) {
            const char *const opponents[] = {"小红", "小刚", "小雨"};
            const char *const mates[] = {"小华", "小林"};
            Json against = Json::array();
            for (qint64 m = 0; m < 3; ++m)
                against.push_back(pkParticipant(opponents[m], m + 1,
                                              pkRecordJson(7000 + m, 2, grade, 20001 + m,
                                                         pkRecordedPlay(words, 20001 + m, 0, true, m))));
            Json team = Json::array({pkParticipant("我", 0, nullptr)});
            for (qint64 m = 0; m < 2; ++m)
                team.push_back(pkParticipant(mates[m], m + 4,
                                           pkRecordJson(7100 + m, 2, grade, 20011 + m,
                                                      pkRecordedPlay(words, 20011 + m, 0, true, m + 3))));
            match["opponentList"] = std::move(against);
            match["teamInfoList"] = std::move(team);
        } else {
            const qint64 pace = gameType == 1 ? 4000 : 3000;
            // The same record goes out twice: it is copied into opponentInfo first and moved into
            // userPkRecord last, an order that must be kept.
            Json record = pkRecordJson(7200 + grade, gameType, grade, 20021, pkRecordedPlay(words, 20021, pace, false, 0));
            match["opponentInfo"] = pkParticipant("小雨", 3, record);
            match["userPkRecord"] = std::move(record);
        }
        return wordbookData(std::move(match));
    }
    // user-pk/saveUserPkRecord
    const qint64 winOrLose = wordbookArg(call, "winOrLose");
    // 1 is a win; 2 and 3 are handled alike as a loss.
    if (winOrLose < 1 || winOrLose > 3)
        return wordbookFailure(400, "对局结果错误");
    Level &level = levelOf(state, grade);
    // The effect is cleared whatever the result, so a rank-freeze card is used up by a win and a
    // boost card by a loss. It belongs to the token, not to a grade.
    const qint64 effect = std::exchange(state.pendingEffect, 0);
    ++level.gameCount;
    if (winOrLose == 1) {
        ++level.winCount;
        state.goldCoin += 10;
        level.star += effect == 2 ? 2 : 1;
        // Stars stay between 0 and 2 after a save. With 2 stars, a boosted win makes 4, which
        // becomes one sub-level up and 1 star. Passing sub-level 3 leads to sub-level 1 of the
        // next tier, and the tier stops at 7.
        while (level.star >= kPkStars) {
            level.star -= kPkStars;
            if (++level.rankNum > kPkSubLevels) {
                level.rankNum = 1;
                level.rank = std::min(level.rank + 1, kPkTopTier);
            }
        }
    } else if (effect != 1) {
        // A loss without stars drops to the sub-level below with 2 stars: tier 2, sub-level 1
        // becomes tier 1, sub-level 3. At tier 1, sub-level 1 there is nothing below, so the stars
        // stay at 0.
        if (--level.star < 0) {
            if (level.rankNum > 1 || level.rank > 1) {
                level.star = kPkStars - 1;
                if (--level.rankNum < 1) {
                    level.rankNum = kPkSubLevels;
                    --level.rank;
                }
            } else {
                level.star = 0;
            }
        }
    }
    return wordbookData(levelJson(state, grade, effect));
}

} // namespace movra::tools
