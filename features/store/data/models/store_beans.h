#pragma once

// The store's records: tasks, the pupil's growth-center data, goods and
// their kinds, outfit kinds and items, the check-in week, the record pages
// and the physical-prize contact. No field has a default: a missing or null
// key is absent and the views choose what that shows. Integers keep the
// integer part of any number, goodsPrice is a double, coded fields map
// their code (one outside the table is absent); a value of the wrong kind
// fails the whole read with JsonTypeError naming its place. Writers write
// every key in order, absent as null, coded fields as their code.

#include "features/store/data/models/store_enums.h"

#include "features/common/data/customer_service_beans.h"
#include "features/wordbook/data/models/reply_beans.h"

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::store {

using common::PdfMinAppBean;
using wordbook::DisclaimerDataBean;

// One growth task; taskId goes to finishTask or finishTaskDaily as taskType
// says.
#define MOVRA_TASK_BEAN_FIELDS(F)                                                                  \
    F(std::optional<qint64>, coin)                                                                 \
    F(std::optional<QString>, coinUrl)                                                             \
    F(std::optional<TaskCompleteStatus>, completeStatus)                                           \
    F(std::optional<QString>, operatingUrl)                                                        \
    F(std::optional<QString>, taskDesc)                                                            \
    F(std::optional<qint64>, taskId)                                                               \
    F(std::optional<QString>, taskName)                                                            \
    F(std::optional<TaskType>, taskType)                                                           \
    F(std::optional<QString>, taskUrl)                                                             \
    F(std::optional<qint64>, time)

struct TaskBean
{
    MOVRA_BEAN(TaskBean, MOVRA_TASK_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(TaskBean);

// The pupil's growth-center backgrounds, role, pet, check-in and tasks.
#define MOVRA_USER_GOODS_BEAN_FIELDS(F)                                                            \
    F(std::optional<std::vector<TaskBean>>, dailyTaskList)                                         \
    F(std::optional<QString>, indexBackgroundPadUrl)                                               \
    F(std::optional<QString>, indexBackgroundUrl)                                                  \
    F(std::optional<QString>, indexRoleUrl)                                                        \
    F(std::optional<QString>, rolePetUrl)                                                          \
    F(std::optional<SignStatus>, signStatus)                                                       \
    F(std::optional<std::vector<TaskBean>>, taskList)

struct UserGoodsBean
{
    MOVRA_BEAN(UserGoodsBean, MOVRA_USER_GOODS_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserGoodsBean);

// One goods item of the coin store; goodsId goes to userPayGoods.
#define MOVRA_STORE_GOODS_BEAN_FIELDS(F)                                                           \
    F(std::optional<QString>, goodsDesc)                                                           \
    F(std::optional<QString>, goodsDetailImage)                                                    \
    F(std::optional<qint64>, goodsId)                                                              \
    F(std::optional<qint64>, goodsKind)                                                            \
    F(std::optional<QString>, goodsLabel)                                                          \
    F(std::optional<QString>, goodsMainImage)                                                      \
    F(std::optional<QString>, goodsName)                                                           \
    F(std::optional<qint64>, goodsOrder)                                                           \
    F(std::optional<double>, goodsPrice)                                                           \
    F(std::optional<QString>, goodsTag)                                                            \
    F(std::optional<GoodsType>, goodsType)                                                         \
    F(std::optional<HaveStatus>, haveStatus)                                                       \
    F(std::optional<QString>, roleUrl)                                                             \
    F(std::optional<qint64>, sellCount)                                                            \
    F(std::optional<SellStatus>, sellStatus)                                                       \
    F(std::optional<SellType>, sellType)                                                           \
    F(std::optional<QString>, tagUrl)                                                              \
    F(std::optional<QString>, userBuyRemark)

struct StoreGoodsBean
{
    MOVRA_BEAN(StoreGoodsBean, MOVRA_STORE_GOODS_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(StoreGoodsBean);

// The goods of the growth center's mall section, in the server's order.
#define MOVRA_INDEX_GOODS_BEAN_FIELDS(F) F(std::optional<std::vector<StoreGoodsBean>>, goodsList)

struct IndexGoodsBean
{
    MOVRA_BEAN(IndexGoodsBean, MOVRA_INDEX_GOODS_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(IndexGoodsBean);

// One kind (section) of the coin mall with its goods and its sub-kinds, read
// by this same reader. Kinds nested deeper than kMaxDepth levels fail the
// read (JsonTypeError at the first kind too deep) rather than the stack.
#define MOVRA_KIND_GOODS_BEAN_FIELDS(F)                                                            \
    F(std::optional<std::vector<StoreGoodsBean>>, goodsList)                                       \
    F(std::optional<std::vector<KindGoodsBean>>, kindGoodsList)                                    \
    F(std::optional<QString>, kindName)                                                            \
    F(std::optional<qint64>, showOrder)

struct KindGoodsBean
{
    static constexpr int kMaxDepth = 32;
    MOVRA_BEAN(KindGoodsBean, MOVRA_KIND_GOODS_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(KindGoodsBean);

// One outfit kind (a tab); id is sent as kindId.
#define MOVRA_DRESS_KIND_BEAN_FIELDS(F)                                                            \
    F(std::optional<qint64>, id)                                                                   \
    F(std::optional<QString>, value)

struct DressKindBean
{
    MOVRA_BEAN(DressKindBean, MOVRA_DRESS_KIND_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(DressKindBean);

// One outfit item the pupil owns, with its pictures as worn.
#define MOVRA_DRESS_ITEM_BEAN_FIELDS(F)                                                            \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<QString>, goodsDesc)                                                           \
    F(std::optional<qint64>, goodsId)                                                              \
    F(std::optional<QString>, goodsMainImage)                                                      \
    F(std::optional<QString>, goodsName)                                                           \
    F(std::optional<UseStatus>, useStatus)                                                         \
    F(std::optional<QString>, virtualPadUrl)                                                       \
    F(std::optional<QString>, virtualUrl)

struct DressItemBean
{
    MOVRA_BEAN(DressItemBean, MOVRA_DRESS_ITEM_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(DressItemBean);

// One day of the check-in week.
#define MOVRA_WEEK_CHECK_IN_BEAN_FIELDS(F)                                                         \
    F(std::optional<qint64>, coin)                                                                 \
    F(std::optional<CheckInStatus>, completeStatus)                                                \
    F(std::optional<qint64>, taskId)                                                               \
    F(std::optional<QString>, taskName)                                                            \
    F(std::optional<qint64>, time)

struct WeekCheckInBean
{
    MOVRA_BEAN(WeekCheckInBean, MOVRA_WEEK_CHECK_IN_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WeekCheckInBean);

// This week's check-in, first day first.
#define MOVRA_USER_CHECK_IN_RESULT_BEAN_FIELDS(F)                                                  \
    F(std::optional<QString>, checkName)                                                           \
    F(std::optional<std::vector<WeekCheckInBean>>, data)

struct UserCheckInResultBean
{
    MOVRA_BEAN(UserCheckInResultBean, MOVRA_USER_CHECK_IN_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserCheckInResultBean);

// One exchange of goods.
#define MOVRA_GOODS_RECORD_BEAN_FIELDS(F)                                                          \
    F(std::optional<qint64>, coin)                                                                 \
    F(std::optional<QString>, date)                                                                \
    F(std::optional<QString>, desc)                                                                \
    F(std::optional<QString>, goodsMainImage)                                                      \
    F(std::optional<QString>, label)

struct GoodsRecordBean
{
    MOVRA_BEAN(GoodsRecordBean, MOVRA_GOODS_RECORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(GoodsRecordBean);

#define MOVRA_GOODS_RECORD_PAGE_BEAN_FIELDS(F)                                                     \
    F(std::optional<std::vector<GoodsRecordBean>>, data)                                           \
    F(std::optional<HaveNext>, haveNext)

struct GoodsRecordPageBean
{
    MOVRA_BEAN(GoodsRecordPageBean, MOVRA_GOODS_RECORD_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(GoodsRecordPageBean);

// One coin income or spending.
#define MOVRA_GOLD_COIN_RECORD_BEAN_FIELDS(F)                                                      \
    F(std::optional<qint64>, coin)                                                                 \
    F(std::optional<QString>, date)                                                                \
    F(std::optional<QString>, desc)

struct GoldCoinRecordBean
{
    MOVRA_BEAN(GoldCoinRecordBean, MOVRA_GOLD_COIN_RECORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(GoldCoinRecordBean);

#define MOVRA_GOLD_COIN_PAGE_BEAN_FIELDS(F)                                                        \
    F(std::optional<std::vector<GoldCoinRecordBean>>, data)                                        \
    F(std::optional<HaveNext>, haveNext)

struct GoldCoinPageBean
{
    MOVRA_BEAN(GoldCoinPageBean, MOVRA_GOLD_COIN_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(GoldCoinPageBean);

// The customer-service contact for physical prizes: the QR picture and the
// mini-program entry of the chat.
#define MOVRA_GOODS_VT_CODE_BEAN_FIELDS(F)                                                         \
    F(std::optional<QString>, kfCode)                                                              \
    F(std::optional<PdfMinAppBean>, minAppDto)

struct GoodsVtCodeBean
{
    MOVRA_BEAN(GoodsVtCodeBean, MOVRA_GOODS_VT_CODE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(GoodsVtCodeBean);

} // namespace movra::features::store
