// The store beans: every field absent without a default, coded fields by
// their tables, the kinds read to any depth within the limit, and the
// writers in field order.

#include "features/store/data/models/store_beans.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::store {
namespace {

using platform::Json;
using platform::JsonTypeError;

// "Name.value=code" for every value, in index order.
template <class E>
std::string tableOf()
{
    std::string text;
    // The separator goes before each entry except the first, so TaskType gives "TaskType.newbie=1
    // TaskType.daily=2" with no space at either end.
    for (const auto &entry : platform::codedValues<E>())
        text += (text.empty() ? "" : " ") + toText(entry.value).toStdString() + "=" + std::to_string(entry.code);
    return text;
}

// One string per enumeration pins names, codes and order together: a value added, dropped,
// renumbered or moved changes the text.
TEST(StoreBeansTest, EveryEnumerationHasItsValuesInIndexOrderWithTheirCodes)
{
    EXPECT_EQ(tableOf<TaskCompleteStatus>(),
              "TaskCompleteStatus.incomplete=0 TaskCompleteStatus.claimable=1 TaskCompleteStatus.claimed=2");
    EXPECT_EQ(tableOf<TaskType>(), "TaskType.newbie=1 TaskType.daily=2");
    // The text form is plain "virtual", while the C++ enumerator is `virtual_`, because the word
    // is a keyword. The same holds for `signed_` and `unsigned_`.
    EXPECT_EQ(tableOf<GoodsType>(), "GoodsType.physical=1 GoodsType.virtual=2");
    EXPECT_EQ(tableOf<HaveStatus>(), "HaveStatus.notOwned=0 HaveStatus.owned=1");
    EXPECT_EQ(tableOf<SellStatus>(), "SellStatus.onSale=0 SellStatus.soldOut=1");
    EXPECT_EQ(tableOf<SellType>(), "SellType.unlimited=0 SellType.daily=1 SellType.weekly=2 SellType.monthly=3 "
                                   "SellType.yearly=4 SellType.permanent=5");
    EXPECT_EQ(tableOf<SignStatus>(), "SignStatus.unsigned=0 SignStatus.signed=1");
    EXPECT_EQ(tableOf<UseStatus>(), "UseStatus.unused=0 UseStatus.inUse=1");
    EXPECT_EQ(tableOf<CheckInStatus>(), "CheckInStatus.incomplete=0 CheckInStatus.completed=1");
    // These codes start at 1 and "no" is 2, so a 0 does not mean "no"; the coded-field test reads
    // it as absent.
    EXPECT_EQ(tableOf<HaveNext>(), "HaveNext.yes=1 HaveNext.no=2");
}

// A number outside the table gives an absent field and no error, so a code added by the server
// does not break the read of the whole bean. Text in the same place does throw, as the next test
// shows.
TEST(StoreBeansTest, CodedFieldsMapKnownCodesAndLeaveOthersAbsent)
{
    EXPECT_EQ(TaskBean::fromJson(Json{{"completeStatus", 3}}).completeStatus, std::nullopt);
    // The fraction is cut off before the lookup: 1.9 becomes 1, claimable. Rounding would give 2,
    // claimed.
    EXPECT_EQ(TaskBean::fromJson(Json{{"completeStatus", 1.9}}).completeStatus, TaskCompleteStatus::claimable);
    // Whether 0 is a code depends on the table: TaskType starts at 1, so 0 is absent here, while
    // for TaskCompleteStatus it means incomplete.
    EXPECT_EQ(TaskBean::fromJson(Json{{"taskType", 0}}).taskType, std::nullopt);
    EXPECT_EQ(TaskBean::fromJson(Json{{"taskType", 2}}).taskType, TaskType::daily);
    EXPECT_EQ(StoreGoodsBean::fromJson(Json{{"goodsType", 0}}).goodsType, std::nullopt);
    EXPECT_EQ(GoldCoinPageBean::fromJson(Json{{"haveNext", 0}}).haveNext, std::nullopt);
    EXPECT_EQ(GoodsRecordPageBean::fromJson(Json{{"haveNext", 2}}).haveNext, HaveNext::no);
    EXPECT_EQ(DressItemBean::fromJson(Json{{"useStatus", 1}}).useStatus, UseStatus::inUse);
    EXPECT_EQ(UserGoodsBean::fromJson(Json{{"signStatus", 1}}).signStatus, SignStatus::signed_);
}

// Each row reads one bean from input of a wrong kind and expects a JsonTypeError whose path starts
// at that bean. List steps carry a zero-based index, so the bad second element of goodsList is
// "goodsList[1]", and a field inside an element follows after a dot.
TEST(StoreBeansTest, AValueOfTheWrongKindFailsTheReadNamingItsPlace)
{
    const struct
    {
        const char *name;
        // Returns nothing, so reads of different bean types fit into one table; only the exception
        // matters.
        std::function<void()> read;
        const char *path;
    } cases[] = {
        {"a coin as text", [] { TaskBean::fromJson(Json{{"coin", "5"}}); }, "coin"},
        {"a code as text", [] { TaskBean::fromJson(Json{{"taskType", "2"}}); }, "taskType"},
        {"a list element no object",
         [] { IndexGoodsBean::fromJson(Json::parse(R"({"goodsList": [{"goodsId": 1}, 2]})")); }, "goodsList[1]"},
        {"a price as text", [] { StoreGoodsBean::fromJson(Json{{"goodsPrice", "100"}}); }, "goodsPrice"},
        {"a mini program as text", [] { GoodsVtCodeBean::fromJson(Json{{"minAppDto", "x"}}); }, "minAppDto"},
        {"a nested task", [] { UserGoodsBean::fromJson(Json::parse(R"({"taskList": [{"taskId": true}]})")); },
         "taskList[0].taskId"},
        {"a week day's status", [] { UserCheckInResultBean::fromJson(Json::parse(R"({"data": [{"completeStatus": []}]})")); },
         "data[0].completeStatus"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            // Reached only when the read did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const JsonTypeError &error) {
            EXPECT_EQ(error.path(), c.path);
        }
    }
    // An explicit null counts as absent, unlike the text "x" for the same key in the table above.
    EXPECT_FALSE(GoodsVtCodeBean::fromJson(Json{{"minAppDto", nullptr}}).minAppDto);
    const auto contact = GoodsVtCodeBean::fromJson(Json::parse(R"({"minAppDto": {"appId": "gh", "pagePath": "p"}})"));
    ASSERT_TRUE(contact.minAppDto);
    EXPECT_EQ(contact.minAppDto->appId, QStringLiteral("gh"));
    // Absence is kept per field: the nested object is present, yet its missing `type` stays
    // absent.
    EXPECT_FALSE(contact.minAppDto->type);
}

// Reads {} and writes it again.
template <class Bean>
std::function<std::pair<bool, Json>()> emptyRead()
{
    // The comparison and the written JSON are taken inside the lambda, where the bean type is
    // known. What comes out has the same type for each bean, so a single table can hold them.
    return [] {
        const Bean bean = Bean::fromJson(Json::object());
        return std::pair{bean == Bean{}, bean.toJson()};
    };
}

// The writers must put out a key for an absent field, with null as its value, and not leave it
// out. The key count catches a dropped key, and the loop catches a default value that crept in.
TEST(StoreBeansTest, AnEmptyObjectGivesEveryFieldAbsentAndWritesNulls)
{
    const struct
    {
        const char *name;
        std::function<std::pair<bool, Json>()> read;
        // How many keys toJson() writes. It is kept by hand, so a field added to a bean's writer
        // needs its row changed too; the 18 of StoreGoodsBean are the keys spelled out in the next
        // test.
        std::size_t keys;
    } cases[] = {
        {"TaskBean", emptyRead<TaskBean>(), 10},
        {"UserGoodsBean", emptyRead<UserGoodsBean>(), 7},
        {"StoreGoodsBean", emptyRead<StoreGoodsBean>(), 18},
        {"IndexGoodsBean", emptyRead<IndexGoodsBean>(), 1},
        {"KindGoodsBean", emptyRead<KindGoodsBean>(), 4},
        {"DressKindBean", emptyRead<DressKindBean>(), 2},
        {"DressItemBean", emptyRead<DressItemBean>(), 8},
        {"UserCheckInResultBean", emptyRead<UserCheckInResultBean>(), 2},
        {"WeekCheckInBean", emptyRead<WeekCheckInBean>(), 5},
        {"GoodsRecordPageBean", emptyRead<GoodsRecordPageBean>(), 2},
        {"GoodsRecordBean", emptyRead<GoodsRecordBean>(), 5},
        {"GoldCoinPageBean", emptyRead<GoldCoinPageBean>(), 2},
        {"GoldCoinRecordBean", emptyRead<GoldCoinRecordBean>(), 3},
        {"GoodsVtCodeBean", emptyRead<GoodsVtCodeBean>(), 2},
        {"PdfMinAppBean", emptyRead<PdfMinAppBean>(), 3},
        {"DisclaimerDataBean", emptyRead<DisclaimerDataBean>(), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [absent, written] = c.read();
        EXPECT_TRUE(absent);
        EXPECT_EQ(written.size(), c.keys);
        for (const auto &[key, value] : written.items())
            EXPECT_TRUE(value.is_null()) << key;
    }
}

// Compares the dumped text, because key order and number form both count. The integer 100 comes
// back as 100.0, since the price is held as a double, and sellType goes out as its code 5, not as
// a name.
TEST(StoreBeansTest, AGoodsItemWritesItsKeysInOrderWithThePriceAsADouble)
{
    const auto goods = StoreGoodsBean::fromJson(Json{{"sellType", 5}, {"goodsPrice", 100}});
    EXPECT_EQ(goods.sellType, SellType::permanent);
    EXPECT_EQ(goods.toJson().dump(),
              R"({"goodsDesc":null,"goodsDetailImage":null,"goodsId":null,"goodsKind":null,"goodsLabel":null,)"
              R"("goodsMainImage":null,"goodsName":null,"goodsOrder":null,"goodsPrice":100.0,"goodsTag":null,)"
              R"("goodsType":null,"haveStatus":null,"roleUrl":null,"sellCount":null,"sellStatus":null,)"
              R"("sellType":5,"tagUrl":null,"userBuyRemark":null})");
}

// Compares beans, not JSON, after reading, writing and reading again. The input itself could not
// be matched: goodsId 7.9 is read as 7. The unknown key `extra` is there to show that it does not
// stop the read.
TEST(StoreBeansTest, FullRecordsRoundTrip)
{
    const Json goods = Json::parse(R"({"goodsDesc": "d", "goodsDetailImage": "i", "goodsId": 7.9, "goodsKind": 3,
        "goodsLabel": "l", "goodsMainImage": "m", "goodsName": "n", "goodsOrder": 1, "goodsPrice": 45.5,
        "goodsTag": "t", "goodsType": 2, "haveStatus": 1, "roleUrl": "r", "sellCount": 9, "sellStatus": 1,
        "sellType": 3, "tagUrl": "u", "userBuyRemark": "b", "extra": {}})");
    const auto read = StoreGoodsBean::fromJson(goods);
    EXPECT_EQ(read.goodsId, 7);
    EXPECT_EQ(read.goodsType, GoodsType::virtual_);
    EXPECT_EQ(read.haveStatus, HaveStatus::owned);
    EXPECT_EQ(read.sellStatus, SellStatus::soldOut);
    EXPECT_EQ(StoreGoodsBean::fromJson(read.toJson()), read);

    const Json user = Json::parse(R"({"dailyTaskList": [{"taskId": 1, "taskType": 2, "completeStatus": 2}],
        "indexBackgroundPadUrl": "p", "indexBackgroundUrl": "b", "indexRoleUrl": "r", "rolePetUrl": "pet",
        "signStatus": 0, "taskList": []})");
    const auto index = UserGoodsBean::fromJson(user);
    ASSERT_TRUE(index.dailyTaskList);
    EXPECT_EQ(index.dailyTaskList->at(0).completeStatus, TaskCompleteStatus::claimed);
    EXPECT_EQ(index.signStatus, SignStatus::unsigned_);
    EXPECT_TRUE(index.taskList && index.taskList->empty()); // an empty list is not an absent one
    // This also covers the empty taskList: written as null, it would come back absent and the
    // beans would differ.
    EXPECT_EQ(UserGoodsBean::fromJson(index.toJson()), index);
}

// A kind holding `depth` levels of kinds below it, one goods item at the bottom.
Json nestedKinds(int depth)
{
    // Starts with the innermost kind and wraps it once per pass, so nestedKinds(d) holds d + 1
    // kinds: 2 gives level, level, bottom. A loop is used in place of recursion, so a depth of
    // 10,000 costs no call stack here.
    Json kind{{"goodsList", Json::array({Json{{"goodsId", 1}}})}, {"kindName", "bottom"}};
    for (int level = 0; level < depth; ++level) {
        // The name first: a later member would copy the levels below when
        // the object grows.
        Json outer = Json::object();
        outer["kindName"] = "level";
        outer["kindGoodsList"] = Json::array();
        // Moved in and out again, so a pass does not copy the levels built so far.
        outer["kindGoodsList"].push_back(std::move(kind));
        kind = std::move(outer);
    }
    return kind;
}

// Checks the limit from both sides. The number of kinds is one more than the argument of
// nestedKinds, so kMaxDepth - 1 gives exactly kMaxDepth kinds, and kMaxDepth gives one too many.
TEST(StoreBeansTest, KindsReadToAnyDepthWithinTheLimit)
{
    const auto three = KindGoodsBean::fromJson(nestedKinds(2));
    ASSERT_TRUE(three.kindGoodsList);
    const auto &middle = three.kindGoodsList->at(0);
    ASSERT_TRUE(middle.kindGoodsList);
    EXPECT_EQ(middle.kindGoodsList->at(0).goodsList->at(0).goodsId, 1);
    EXPECT_EQ(KindGoodsBean::fromJson(three.toJson()), three);

    // kMaxDepth kinds in all read; one more fails at the first kind too deep.
    EXPECT_NO_THROW(KindGoodsBean::fromJson(nestedKinds(KindGoodsBean::kMaxDepth - 1)));
    // Builds the expected path with one step per level, joined by dots; two levels would be
    // "kindGoodsList[0].kindGoodsList[0]". The outermost kind has no step, so kMaxDepth steps lead
    // to kind number kMaxDepth + 1, the first beyond the limit.
    std::string tooDeep;
    for (int level = 0; level < KindGoodsBean::kMaxDepth; ++level)
        tooDeep += (tooDeep.empty() ? "" : ".") + std::string("kindGoodsList[0]");
    try {
        KindGoodsBean::fromJson(nestedKinds(KindGoodsBean::kMaxDepth));
        ADD_FAILURE() << "read";
    } catch (const JsonTypeError &error) {
        EXPECT_EQ(error.path(), tooDeep);
    }
    // Far deeper input fails the same way, and the next read starts afresh.
    EXPECT_THROW(KindGoodsBean::fromJson(nestedKinds(10'000)), JsonTypeError);
    // Reads at the full limit right after a throw: a depth count left raised by the failed read
    // would make this one fail.
    EXPECT_NO_THROW(KindGoodsBean::fromJson(nestedKinds(KindGoodsBean::kMaxDepth - 1)));
}

} // namespace
} // namespace movra::features::store
