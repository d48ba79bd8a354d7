#pragma once

// Parameter records of routes. A record is declared once by its field list:
//
//   #define SPELL_EXERCISE_FIELDS(F)
//       F(FastSource<"无效的刷词来源类型">, selectType)
//       F(CtxInt, bookId) ...
//   struct SpellExerciseParams {
//       MOVRA_ROUTE_PARAMS(SpellExerciseParams, SPELL_EXERCISE_FIELDS);
//       bool planSource() const { return isPlanSource(selectType); }
//   };
//
// which gives the members, fromQuery (reads the fields in order, raising
// the codec's error), toQuery/toLocation (the query that reads back to an
// equal record), toVariantMap (for views) and equality. A codec knows one
// kind of query value: its C++ type, its initial value, how to read it
// (seeing the fields read before it) and how to write it.

#include "platform/json/json.h"
#include "platform/router/route_uri.h"
#include "router/nav_mode.h"
#include "router/route_enums.h"
#include "router/route_query_utils.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace movra::router::route_params {

using platform::QueryItems;
using platform::QueryParameters;

// A string literal as a template argument (UTF-8).
template<std::size_t N>
struct Literal
{
    char chars[N]{};
    constexpr Literal(const char (&text)[N]) { std::copy_n(text, N, chars); }
    QString text() const { return QString::fromUtf8(chars, static_cast<qsizetype>(N - 1)); }
};

inline void put(QueryItems &items, const QString &key, const QString &value)
{
    items.append({key, value});
}

// int!: required integer.
struct ReqInt
{
    using Type = qint64;
    static Type initial() { return 0; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return requiredQueryInt(q, key);
    }
    static void write(QueryItems &items, const QString &key, Type value) { put(items, key, QString::number(value)); }
    static QVariant variant(Type value) { return QVariant::fromValue(value); }
};

// int+!: required integer above 0.
struct PosInt : ReqInt
{
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return requiredPositiveQueryInt(q, key);
    }
};

// int=N: N when absent or not a number.
template<qint64 N>
struct OptInt : ReqInt
{
    static Type initial() { return N; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return optionalQueryInt(q, key, N);
    }
};

// ctx: int+! when the record's source is a plan source, else int=0.
struct CtxInt : ReqInt
{
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &record)
    {
        return contextQueryInt(q, key, record.planSource());
    }
};

// int+! while the record has no article (writeId below 1), else 0 unread.
struct ArticlePosInt : ReqInt
{
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &record)
    {
        return record.writeId < 1 ? requiredPositiveQueryInt(q, key) : 0;
    }
};

// int?: none when absent or not a number.
struct NullInt
{
    using Type = std::optional<qint64>;
    static Type initial() { return std::nullopt; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return nullableQueryInt(q, key);
    }
    static void write(QueryItems &items, const QString &key, const Type &value)
    {
        if (value)
            put(items, key, QString::number(*value));
    }
    static QVariant variant(const Type &value) { return value ? QVariant::fromValue(*value) : QVariant(); }
};

// text=X: the text unchanged, X when absent.
template<Literal X = "">
struct Text
{
    using Type = QString;
    static Type initial() { return X.text(); }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return queryValue(q, key).value_or(X.text());
    }
    static void write(QueryItems &items, const QString &key, const Type &value) { put(items, key, value); }
    static QVariant variant(const Type &value) { return value; }
};

// text?: the text unchanged, none when absent.
struct NullText
{
    using Type = std::optional<QString>;
    static Type initial() { return std::nullopt; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return queryValue(q, key);
    }
    static void write(QueryItems &items, const QString &key, const Type &value)
    {
        if (value)
            put(items, key, *value);
    }
    static QVariant variant(const Type &value) { return value ? QVariant(*value) : QVariant(); }
};

// A required non-empty text: "缺少必传参数：" + key otherwise.
struct ReqText : Text<>
{
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        const auto value = queryValue(q, key);
        if (!value || value->isEmpty())
            throw RouteFormatError(QStringLiteral("缺少必传参数：") + key, value);
        return *value;
    }
};

// A boolean that is true exactly when the value equals V (absent: false).
template<Literal V>
struct EqualsFlag
{
    using Type = bool;
    static Type initial() { return false; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return queryValue(q, key) == V.text();
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        if (value)
            put(items, key, V.text());
    }
    static QVariant variant(Type value) { return value; }
};

// A boolean that is true unless the value is exactly "0"; written only as
// "0".
struct UnlessZeroFlag
{
    using Type = bool;
    static Type initial() { return true; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return queryValue(q, key) != QStringLiteral("0");
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        if (!value)
            put(items, key, QStringLiteral("0"));
    }
    static QVariant variant(Type value) { return value; }
};

// int=N that a writer leaves out when it is N.
template<qint64 N = 0>
struct SparseInt : OptInt<N>
{
    static void write(QueryItems &items, const QString &key, qint64 value)
    {
        if (value != N)
            put(items, key, QString::number(value));
    }
};

// int=0 that a writer leaves out unless it is above 0.
struct PositiveSparseInt : OptInt<0>
{
    static void write(QueryItems &items, const QString &key, qint64 value)
    {
        if (value > 0)
            put(items, key, QString::number(value));
    }
};

// text=X that a writer leaves out when it is X.
template<Literal X = "">
struct SparseDefaultText : Text<X>
{
    static void write(QueryItems &items, const QString &key, const QString &value)
    {
        if (value != X.text())
            put(items, key, value);
    }
};

// text="" that a writer leaves out when empty.
using SparseText = SparseDefaultText<>;

// text? that a writer leaves out when none or empty.
struct SparseNullText : NullText
{
    static void write(QueryItems &items, const QString &key, const Type &value)
    {
        if (value && !value->isEmpty())
            put(items, key, *value);
    }
};

// navType of an exercise: int=1, then home for 2 and modal otherwise;
// written only for home.
struct EntrySource
{
    using Type = WordbookEntrySource;
    static Type initial() { return WordbookEntrySource::modal; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return entrySourceOf(optionalQueryInt(q, key, 1));
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        if (value != WordbookEntrySource::modal)
            put(items, key, QString::number(entrySourceWireValue(value)));
    }
    static QVariant variant(Type value) { return QVariant::fromValue(entrySourceWireValue(value)); }
};

// sequenceType of an exercise: int=1, then 2 reverse, 3 shuffled, anything
// else normal; written only when not normal.
struct Sequence
{
    using Type = WordListSequence;
    static Type initial() { return WordListSequence::normal; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return sequenceOf(optionalQueryInt(q, key, 1));
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        if (value != WordListSequence::normal)
            put(items, key, QString::number(sequenceWireValue(value)));
    }
    static QVariant variant(Type value) { return QVariant::fromValue(sequenceWireValue(value)); }
};

// Two members: `When` when the value reads as the integer V, else `Otherwise`.
template<typename E, qint64 V, E When, E Otherwise>
struct IntChoice
{
    using Type = E;
    static Type initial() { return Otherwise; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return nullableQueryInt(q, key) == V ? When : Otherwise;
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        put(items, key, QString::number(value == When ? V : (V == 0 ? 1 : 0)));
    }
    static QVariant variant(Type value) { return static_cast<int>(value); }
};

// As IntChoice, but only `When` is written; `Otherwise` leaves the key out.
template<typename E, qint64 V, E When, E Otherwise>
struct SparseIntChoice : IntChoice<E, V, When, Otherwise>
{
    using Type = E;
    static void write(QueryItems &items, const QString &key, Type value)
    {
        if (value == When)
            put(items, key, QString::number(V));
    }
};

// Two members: `When` when the text equals V, else `Otherwise`.
template<typename E, Literal V, E When, E Otherwise>
struct TextChoice
{
    using Type = E;
    static Type initial() { return Otherwise; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return queryValue(q, key) == V.text() ? When : Otherwise;
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        if (value == When)
            put(items, key, V.text());
    }
    static QVariant variant(Type value) { return static_cast<int>(value); }
};

// As TextChoice, but `Otherwise` is written too, as the empty text.
template<typename E, Literal V, E When, E Otherwise>
struct TextChoiceOrEmpty : TextChoice<E, V, When, Otherwise>
{
    using Type = E;
    static void write(QueryItems &items, const QString &key, Type value)
    {
        put(items, key, value == When ? V.text() : QString());
    }
};

// selectType: int!, then a word source; else the format error Message.
template<Literal Message>
struct FastSource
{
    using Type = FastSelectType;
    static Type initial() { return FastSelectType::bookUnit; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        const qint64 value = requiredQueryInt(q, key);
        if (auto type = fastSelectTypeFromValue(value))
            return *type;
        throw RouteFormatError(Message.text(), queryValue(q, key));
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        put(items, key, QString::number(static_cast<qint64>(value)));
    }
    static QVariant variant(Type value) { return static_cast<int>(value); }
};

// listType: int!, then a series list source; else a format error.
struct SeriesListSource
{
    using Type = SeriesWordsListType;
    static Type initial() { return SeriesWordsListType::unit; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        const qint64 value = requiredQueryInt(q, key);
        if (auto type = seriesWordsListTypeFromValue(value))
            return *type;
        const auto raw = queryValue(q, key);
        throw RouteFormatError(QStringLiteral("无效的串词成文来源类型: ") + raw.value_or(QString()), raw);
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        put(items, key, QString::number(static_cast<qint64>(value)));
    }
    static QVariant variant(Type value) { return static_cast<int>(value); }
};

// listType of an article: the source with that value, unit otherwise.
struct SeriesListTypeOrUnit : SeriesListSource
{
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return seriesWordsListTypeFromValue(nullableQueryInt(q, key)).value_or(SeriesWordsListType::unit);
    }
};

// courseTestArticle: systemExample when it reads 1, otherwise custom.
struct ArticleType
{
    using Type = CourseTestArticleType;
    static Type initial() { return CourseTestArticleType::custom; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return nullableQueryInt(q, key) == 1 ? CourseTestArticleType::systemExample : CourseTestArticleType::custom;
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        put(items, key, value == CourseTestArticleType::systemExample ? QStringLiteral("1") : QStringLiteral("0"));
    }
    static QVariant variant(Type value) { return static_cast<int>(value); }
};

// courseTestArticle that is none when the key is absent.
struct NullArticleType
{
    using Type = std::optional<CourseTestArticleType>;
    static Type initial() { return std::nullopt; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &record)
    {
        if (!q.contains(key))
            return std::nullopt;
        return ArticleType::read(q, key, record);
    }
    static void write(QueryItems &items, const QString &key, const Type &value)
    {
        if (value)
            ArticleType::write(items, key, *value);
    }
    static QVariant variant(const Type &value) { return value ? QVariant(static_cast<int>(*value)) : QVariant(); }
};

// dataType of sentence content.
struct ContentSource
{
    using Type = SentenceContentSource;
    static Type initial() { return SentenceContentSource::textbook; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return sentenceContentSourceFromValue(queryValue(q, key));
    }
    static void write(QueryItems &items, const QString &key, Type value) { put(items, key, wireText(value)); }
    static QVariant variant(Type value) { return wireText(value); }
};

// dataType that a writer leaves out for a textbook.
struct SparseContentSource : ContentSource
{
    static void write(QueryItems &items, const QString &key, Type value)
    {
        if (value != SentenceContentSource::textbook)
            ContentSource::write(items, key, value);
    }
};

// courseTestArticle that a writer leaves out when custom.
struct SparseArticleType : ArticleType
{
    static void write(QueryItems &items, const QString &key, Type value)
    {
        if (value != initial())
            ArticleType::write(items, key, value);
    }
};

// storageType of a textbook text.
struct StorageType
{
    using Type = SentenceStorageType;
    static Type initial() { return SentenceStorageType::textbook; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return sentenceStorageTypeFromValue(queryValue(q, key));
    }
    static void write(QueryItems &items, const QString &key, Type value) { put(items, key, wireText(value)); }
    static QVariant variant(Type value) { return wireText(value); }
};

// dataType of the book contents.
struct BookContentsType
{
    using Type = BookContentsDataType;
    static Type initial() { return BookContentsDataType::textbook; }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return bookContentsDataTypeFromValue(queryValue(q, key));
    }
    static void write(QueryItems &items, const QString &key, Type value) { put(items, key, wireText(value)); }
    static QVariant variant(Type value) { return wireText(value); }
};

// A word-learning source as int=N (textbook for an unknown value).
template<qint64 N>
struct LearningTypeInt
{
    using Type = WordLearningType;
    static Type initial() { return wordLearningTypeFromValue(N); }
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return wordLearningTypeFromValue(optionalQueryInt(q, key, N));
    }
    static void write(QueryItems &items, const QString &key, Type value)
    {
        put(items, key, QString::number(static_cast<qint64>(value)));
    }
    static QVariant variant(Type value) { return static_cast<int>(value); }
};

// A JSON list of texts: absent or empty gives none; otherwise the value
// must be JSON (else a format error) holding a list (else an error); each
// element is taken as its text form.
struct JsonTextList
{
    using Type = QStringList;
    static Type initial() { return {}; }
    static Type parse(const std::optional<QString> &raw, const QString &key);
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return parse(queryValue(q, key), key);
    }
    static void write(QueryItems &items, const QString &key, const Type &value);
    static QVariant variant(const Type &value) { return value; }
};

// The text form of a JSON value: a string as it is, none or null empty,
// anything else as JSON.
QString jsonText(const platform::Json *value);

} // namespace movra::router::route_params

#define MOVRA_ROUTE_FIELD_(Codec, name) Codec::Type name = Codec::initial();
#define MOVRA_ROUTE_READ_(Codec, name) movraRecord_.name = Codec::read(query, QStringLiteral(#name), movraRecord_);
#define MOVRA_ROUTE_WRITE_(Codec, name) Codec::write(movraItems_, QStringLiteral(#name), name);
#define MOVRA_ROUTE_VARIANT_(Codec, name) movraMap_.insert(QStringLiteral(#name), Codec::variant(name));

// Inside the record's struct.
#define MOVRA_ROUTE_PARAMS(Name, FIELDS)                                                           \
    FIELDS(MOVRA_ROUTE_FIELD_)                                                                     \
    static Name fromQuery(const ::movra::platform::QueryParameters &query)                        \
    {                                                                                              \
        Name movraRecord_;                                                                         \
        FIELDS(MOVRA_ROUTE_READ_)                                                                  \
        return movraRecord_;                                                                       \
    }                                                                                              \
    ::movra::platform::QueryItems toQuery() const                                                  \
    {                                                                                              \
        ::movra::platform::QueryItems movraItems_;                                                 \
        FIELDS(MOVRA_ROUTE_WRITE_)                                                                 \
        return movraItems_;                                                                        \
    }                                                                                              \
    QString toLocation(const QString &path) const                                                  \
    {                                                                                              \
        return ::movra::platform::buildLocation(path, toQuery());                                  \
    }                                                                                              \
    QVariantMap toVariantMap() const                                                               \
    {                                                                                              \
        QVariantMap movraMap_;                                                                     \
        FIELDS(MOVRA_ROUTE_VARIANT_)                                                               \
        return movraMap_;                                                                          \
    }                                                                                              \
    /* Pushes the record's page (the route at `path`). */                                          \
    QCoro::Task<QVariant> pushTo(::movra::platform::Router &router, const QString &path) const     \
    {                                                                                              \
        return ::movra::router::navigate(router, ::movra::router::NavMode::push, toLocation(path));\
    }                                                                                              \
    bool operator==(const Name &) const = default

// A record with one page: its path and the static push.
#define MOVRA_ROUTE_PAGE(PATH)                                                                     \
    static QString path() { return QStringLiteral(PATH); }                                         \
    QCoro::Task<QVariant> push(::movra::platform::Router &router) const                            \
    {                                                                                              \
        return pushTo(router, path());                                                             \
    }
