/*
 * Turns the answers of a battle into a save request, and recorded JSON text back into values.
 * settle() takes its grade data from the level record, has wrongIdsText() encode the wrong ids,
 * and waits for the repository's reply. Both parsers go through recordedObjects(), which accepts a
 * whole list or nothing, and parseOpponentTimes() then puts each record through recordedTime().
 * The class keeps no state but the shared repository.
 */
#include "features/game/data/pk_record_service.h"

#include "features/game/data/repositories/game_repository.h"

#include "platform/json/json_parse.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace movra::features::game {

using platform::Json;

namespace {

// The elements of a recorded play when it is a list of objects; none for
// anything else (an absent or empty text is an empty list).
std::optional<std::vector<Json>> recordedObjects(const std::optional<QString> &userPkJson)
{
    if (!userPkJson || userPkJson->isEmpty())
        return std::vector<Json>{};
    const QByteArray text = userPkJson->toUtf8();
    // The view points into text, so that buffer has to stay a named local until parsing is done.
    std::optional<Json> parsed = platform::tryParseJson(std::string_view(text.constData(), size_t(text.size())));
    if (!parsed || !parsed->is_array())
        return std::nullopt;
    std::vector<Json> objects;
    objects.reserve(parsed->size());
    for (Json &element : *parsed) {
        if (!element.is_object())
            return std::nullopt;
        objects.push_back(std::move(element));
    }
    return objects;
}

// The integer part of a numeric time; none for another kind or a number
// out of range.
std::optional<qint64> recordedTime(const Json &record)
{
    const auto found = record.find("time");
    if (found == record.end() || found->is_null())
        return 0;
    // An unsigned value above the qint64 maximum, such as 9223372036854775808, would not fit the
    // result, so it counts as unreadable.
    if (found->is_number_integer())
        return found->is_number_unsigned() && found->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional<qint64>(found->get<qint64>());
    if (!found->is_number_float())
        return std::nullopt;
    const double value = std::trunc(found->get<double>());
    // The limits sit just inside the qint64 range of about 9.22e18, since casting a double outside
    // it is undefined. 2.9 passes as 2 and -2.9 as -2.
    if (!std::isfinite(value) || value < -9.2e18 || value > 9.2e18)
        return std::nullopt;
    return qint64(value);
}

} // namespace

PkRecordService::PkRecordService(std::shared_ptr<GameRepository> repository) : repository_(std::move(repository)) {}

Json PkRecordService::answer(qint64 time, qint64 score, qint64 userId, qint64 wordBasicId, bool wrong)
{
    return Json{{"time", time}, {"userId", userId}, {"wordBasicId", wordBasicId}, {"wrong", wrong}, {"score", score}};
}

QString PkRecordService::wrongIdsText(const std::vector<qint64> &ids)
{
    std::set<qint64> seen;
    Json distinct = Json::array();
    for (const qint64 id : ids) {
        // The set only tells whether an id is new; the array keeps the order, so 5, 3, 5, 7 gives
        // [5,3,7].
        if (seen.insert(id).second)
            distinct.push_back(id);
    }
    // An empty array would dump as "[]", hence the separate branch.
    return distinct.empty() ? QString() : QString::fromStdString(distinct.dump());
}

QCoro::Task<SysDictionaryBean> PkRecordService::settle(std::vector<Json> records, qint64 gameType,
                                                       std::optional<SysDictionaryBean> level, qint64 winOrLose,
                                                       std::vector<qint64> wrongWordIds) const
{
    const qint64 grade = level ? level->grade.value_or(0) : 0;
    const qint64 rank = level ? level->rank.value_or(0) : 0;
    const qint64 seasonGradeId = level ? level->autoId.value_or(0) : 0;
    std::optional<std::vector<Json>> sent;
    if (!records.empty())
        sent = std::move(records);
    // The coroutine's own reference keeps the repository alive through the wait, even if this
    // service is destroyed meanwhile.
    const std::shared_ptr<GameRepository> repository = repository_;
    auto saving = repository->saveUserPkRecord(gameType, grade, rank, seasonGradeId, std::move(sent), winOrLose,
                                               wrongIdsText(wrongWordIds));
    auto saved = co_await std::move(saving);
    co_return std::move(saved.data);
}

std::vector<qint64> PkRecordService::parseOpponentTimes(const std::optional<QString> &userPkJson)
{
    const std::optional<std::vector<Json>> records = recordedObjects(userPkJson);
    if (!records)
        return {};
    std::vector<qint64> times;
    times.reserve(records->size());
    for (const Json &record : *records) {
        const std::optional<qint64> time = recordedTime(record);
        if (!time)
            return {};
        times.push_back(*time);
    }
    return times;
}

std::vector<Json> PkRecordService::parseTeamRecords(const std::optional<QString> &userPkJson)
{
    // A malformed text and an empty one both end as an empty list for the caller.
    return recordedObjects(userPkJson).value_or(std::vector<Json>{});
}

} // namespace movra::features::game
