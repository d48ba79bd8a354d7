/*
 * Checks the gzip helper and the JSON codecs on top of it by packing values, unpacking the bytes
 * and comparing text, values and error types. Encoding, decoding and migration are awaited tasks,
 * while decodeNow gives its result or throws directly. Two small codecs inside the tests derive
 * from CompressedJsonCodec and supply just toJson and fromJson, so their own checks and the thread
 * they run on can be observed. Errors follow the layers: GzipError for the wrapping, parse_error
 * for the text and type_error for the wrong JSON shape.
 */
#include "core/database/gzip.h"
#include "core/database/json_map_codec.h"
#include "tests/support/await_task.h"

#include <QThread>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <zlib.h>

#include <atomic>

namespace movra::core {
namespace {

using platform::Json;
using test::await;

QByteArray gzipOf(const QByteArray &text)
{
    return Gzip::compress(text);
}

TEST(GzipTest, WritesStandardGzip)
{
    // The object takes 14 bytes in UTF-8, so the text is 280000 bytes long and highly repetitive.
    const QByteArray text = QByteArray("{\"w\":\"苹果\"}").repeated(20000);
    const QByteArray packed = Gzip::compress(text);
    // A gzip member has at least a ten-byte header and an eight-byte trailer, which makes 18.
    ASSERT_GE(packed.size(), 18);
    // Magic, deflate, no flags; zlib's own inflate (any header) reads it back.
    EXPECT_EQ(packed.left(4), QByteArray("\x1f\x8b\x08\x00", 4));
    QByteArray unpacked(text.size(), '\0');
    z_stream stream{};
    // 15 is the largest window size, and adding 32 lets zlib detect a gzip or zlib header by
    // itself.
    ASSERT_EQ(inflateInit2(&stream, 15 + 32), Z_OK);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef *>(unpacked.data());
    stream.avail_out = uInt(unpacked.size());
    // The output buffer has exactly the size of the text, so one call must reach the end.
    // Z_STREAM_END also means that the checksum in the trailer matched.
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(stream.total_out, uLong(text.size()));
    inflateEnd(&stream);
    EXPECT_EQ(unpacked, text);
    // Large ratios make the output buffer grow several times.
    EXPECT_EQ(Gzip::decompress(packed), text);
    EXPECT_EQ(Gzip::decompress(Gzip::compress(QByteArray())), QByteArray());
}

TEST(GzipTest, ReadsConcatenatedMembers)
{
    // Gzip allows members to follow one another, and their contents are joined. Neither half is
    // valid JSON alone, so stopping after the first member would lose the rest.
    EXPECT_EQ(Gzip::decompress(gzipOf("{\"a\":") + gzipOf("1}")), QByteArray("{\"a\":1}"));
}

TEST(CompressedJsonCodecTest, EmptyObjectIsTheGzipOfTwoCharacters)
{
    const JsonMapCodec codec;
    const QByteArray bytes = await(codec.encode(Json::object()));
    EXPECT_EQ(Gzip::decompress(bytes), QByteArray("{}"));
    const Json back = await(codec.decode(bytes));
    EXPECT_TRUE(back.is_object());
    EXPECT_TRUE(back.empty());
}

TEST(CompressedJsonCodecTest, RoundTripKeepsOrderTypesAndChinese)
{
    const JsonMapCodec codec;
    const Json value = Json::parse(R"({"z":1,"a":1.0,"名称":"人教版 PEP","n":null,"l":[true,{"b":-2}]})");
    const QByteArray bytes = await(codec.encode(value));
    // Compact text, keys in the given order, UTF-8 kept as it is.
    EXPECT_EQ(QString::fromUtf8(Gzip::decompress(bytes)),
              QString::fromUtf8(R"({"z":1,"a":1.0,"名称":"人教版 PEP","n":null,"l":[true,{"b":-2}]})"));
    const Json back = await(codec.decode(bytes));
    EXPECT_EQ(back, value);
    EXPECT_EQ(back.begin().key(), "z");
    // JSON equality treats 1 and 1.0 as equal, so the comparison above would not notice a float
    // that came back as an integer.
    EXPECT_TRUE(back["a"].is_number_float());
}

TEST(CompressedJsonCodecTest, MigrationCompressesTheLegacyTextAsItStands)
{
    // A list codec, as the catalogue uses: every element must be an object.
    struct ListCodec final : CompressedJsonCodec<Json>
    {
        Json toJson(const Json &value) const override { return value; }
        Json fromJson(Json json) const override
        {
            // get_ref throws type_error when the type differs. The outer call therefore checks for
            // an array, and the discarded one checks that the element is an object.
            for (const Json &element : json.get_ref<const Json::array_t &>())
                (void)element.get_ref<const Json::object_t &>();
            return json;
        }
    };
    const ListCodec codec;
    const QString legacy = QStringLiteral(R"([ {"a":1} ])");
    const auto migration = await(codec.migrateLegacy(legacy));
    EXPECT_EQ(migration.value, Json::parse(R"([{"a":1}])"));
    // The bytes keep the spaces of the legacy text; encoding the parsed value again would drop
    // them.
    EXPECT_EQ(Gzip::decompress(migration.bytes), QByteArray(R"([ {"a":1} ])"));

    EXPECT_THROW(await(codec.migrateLegacy("[1]")), Json::type_error);
    EXPECT_THROW(await(codec.migrateLegacy("[ {")), Json::parse_error);
}

TEST(CompressedJsonCodecTest, WorkRunsOffTheCallingThread)
{
    struct ThreadCodec final : CompressedJsonCodec<int>
    {
        // Mutable because both conversions are const, and atomic because it is written on one
        // thread and read on another.
        mutable std::atomic<QThread *> seen{nullptr};
        Json toJson(const int &value) const override
        {
            seen = QThread::currentThread();
            return value;
        }
        int fromJson(Json json) const override
        {
            seen = QThread::currentThread();
            return json.get<int>();
        }
    };
    const ThreadCodec codec;
    const QByteArray bytes = await(codec.encode(42));
    EXPECT_NE(codec.seen.load(), QThread::currentThread());
    codec.seen = nullptr;
    EXPECT_EQ(await(codec.decode(bytes)), 42);
    EXPECT_NE(codec.seen.load(), QThread::currentThread());
}

TEST(CompressedJsonCodecTest, EncodeRefusesWhatDecodeWouldRefuse)
{
    const JsonMapCodec codec;
    EXPECT_THROW(await(codec.encode(Json::array())), Json::type_error);
    // Strings that are not UTF-8 are not written.
    EXPECT_THROW(await(codec.encode(Json{{"k", std::string("\xc3\x28")}})), Json::type_error);
}

struct BadBlob
{
    const char *name;
    QByteArray bytes;
};

TEST(CompressedJsonCodecTest, MalformedBytesFailTheDecode)
{
    const QByteArray good = Gzip::compress(R"({"book":"三年级上册"})");
    QByteArray flipped = good;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    QByteArray badCrc = good;
    // The trailer holds four checksum bytes and then four length bytes, so the sixth byte from the
    // end belongs to the checksum.
    badCrc[badCrc.size() - 6] = char(badCrc[badCrc.size() - 6] ^ 0x01);

    // These fail before any JSON is read. qCompress puts a four-byte length before its zlib
    // stream, which mid(4) removes, and cutting five bytes leaves three of the eight trailer
    // bytes.
    const std::vector<BadBlob> gzipFaults = {
        {"empty", QByteArray()},
        {"plain JSON", R"({"a":1})"},
        {"zlib instead of gzip", qCompress(QByteArray("{}")).mid(4)},
        {"truncated", good.left(good.size() - 5)},
        {"header only", good.left(10)},
        {"flipped byte", flipped},
        {"checksum", badCrc},
        {"trailing bytes", good + "xyz"},
    };
    const JsonMapCodec codec;
    for (const BadBlob &blob : gzipFaults)
        EXPECT_THROW(codec.decodeNow(blob.bytes), GzipError) << blob.name;

    // These are packed correctly before decoding, so the unwrapping succeeds and the error comes
    // from the text inside.
    const std::vector<BadBlob> textFaults = {
        {"lone continuation byte", "{\"k\":\"\x80\"}"},
        {"overlong slash", "{\"k\":\"\xc0\xaf\"}"},
        {"encoded surrogate", "{\"k\":\"\xed\xa0\x80\"}"},
        {"truncated sequence", "{\"k\":\"\xe4\xb8\"}"},
        {"beyond U+10FFFF", "{\"k\":\"\xf4\x90\x80\x80\"}"},
        {"raw byte outside a string", "{\"k\":1}\xff"},
        {"invalid JSON", "{\"k\":"},
    };
    for (const BadBlob &blob : textFaults)
        EXPECT_THROW(codec.decodeNow(Gzip::compress(blob.bytes)), Json::parse_error) << blob.name;

    EXPECT_THROW(codec.decodeNow(Gzip::compress("[{}]")), Json::type_error);
    // The same failure reaches the awaiting caller with its type.
    EXPECT_THROW(await(codec.decode("not gzip")), GzipError);
}

} // namespace
} // namespace movra::core
