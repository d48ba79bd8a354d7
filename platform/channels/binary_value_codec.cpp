/*
 * Turns a QVariant tree into bytes and back. Both directions recurse: a list or map passes its
 * elements through the same writeValue or readValue that handles the top value, with one stream
 * shared by the whole descent. When writing, a subclass is asked first; when reading, it is asked
 * last, for codes outside the standard ones. Input that does not fit the wire form raises
 * BinaryCodecError, so decode returns a whole value or none.
 */
#include "platform/channels/binary_value_codec.h"

#include <QDataStream>
#include <QIODevice>

namespace movra::platform {

namespace {
enum BinaryTypeCode : quint8 {
    kBinaryNull = 0,
    kBinaryTrue = 1,
    kBinaryFalse = 2,
    kBinaryInt32 = 3,
    kBinaryInt64 = 4,
    kBinaryDouble = 6,
    kBinaryText = 7,
    kBinaryBytes = 8,
    kBinaryList = 12,
    kBinaryMap = 13,
};

void checkBinaryStream(const QDataStream &in)
{
    // QDataStream does not throw on a short read but sets a status that stays set, so a number
    // read from it is checked here before it is used.
    if (in.status() != QDataStream::Ok)
        throw BinaryCodecError("truncated message");
}

quint32 readBinaryCount(QDataStream &in)
{
    quint32 count = 0;
    in >> count;
    checkBinaryStream(in);
    // An element takes at least one byte, so a count above the bytes left cannot be genuine: with
    // 3 bytes left, a count of 5 throws here, before any memory is reserved for it.
    if (count > quint32(in.device()->bytesAvailable()))
        throw BinaryCodecError("length beyond the message");
    return count;
}

QByteArray readBinaryBytes(QDataStream &in)
{
    const quint32 size = readBinaryCount(in);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size > 0 && in.readRawData(bytes.data(), int(size)) != int(size))
        throw BinaryCodecError("truncated message");
    return bytes;
}

void writeBinaryBytes(QDataStream &out, const QByteArray &bytes)
{
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
}
} // namespace

QByteArray BinaryValueCodec::encode(const QVariant &value) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The byte order and precision must match those in decode, or numbers come back changed.
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    writeValue(out, value);
    return bytes;
}

QVariant BinaryValueCodec::decode(const QByteArray &bytes) const
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    QVariant value = readValue(in);
    // Checked here and not in readValue, which also runs for nested elements that have more bytes
    // after them.
    if (!in.atEnd())
        throw BinaryCodecError("bytes after the value");
    return value;
}

void BinaryValueCodec::writeValue(QDataStream &out, const QVariant &value) const
{
    // Asked before the standard types, so a subclass can claim any value. An override that returns
    // false must have written nothing, because a standard type byte follows.
    if (writeCustom(out, value))
        return;
    if (!value.isValid() || value.isNull()) {
        out << quint8(kBinaryNull);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        out << quint8(value.toBool() ? kBinaryTrue : kBinaryFalse);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Narrower integers are widened: an int 5 becomes type byte 4 and eight bytes ending in 5,
        // nine in all.
        out << quint8(kBinaryInt64) << qint64(value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out << quint8(kBinaryDouble) << value.toDouble();
        return;
    case QMetaType::QString:
        out << quint8(kBinaryText);
        writeBinaryBytes(out, value.toString().toUtf8());
        return;
    case QMetaType::QByteArray:
        out << quint8(kBinaryBytes);
        writeBinaryBytes(out, value.toByteArray());
        return;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        out << quint8(kBinaryList) << quint32(list.size());
        for (const QVariant &element : list)
            writeValue(out, element);
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        out << quint8(kBinaryMap) << quint32(map.size());
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // Keys carry a type byte like other values, so {"a": true} takes 12 bytes: 1 + 4 for
            // type and count, 1 + 4 + 1 for the key, 1 for the value.
            writeValue(out, it.key());
            writeValue(out, it.value());
        }
        return;
    }
    default:
        throw BinaryCodecError(std::string("cannot write a value of type ") + value.typeName());
    }
}

QVariant BinaryValueCodec::readValue(QDataStream &in) const
{
    quint8 type = 0;
    in >> type;
    checkBinaryStream(in);
    return readValueOfType(type, in);
}

QVariant BinaryValueCodec::readValueOfType(quint8 type, QDataStream &in) const
{
    switch (type) {
    case kBinaryNull:
        return {};
    case kBinaryTrue:
        return true;
    case kBinaryFalse:
        return false;
    case kBinaryInt32: {
        qint32 number = 0;
        in >> number;
        checkBinaryStream(in);
        // Widened so that callers meet one integer type whichever code the peer used.
        return qint64(number);
    }
    case kBinaryInt64: {
        qint64 number = 0;
        in >> number;
        checkBinaryStream(in);
        return number;
    }
    case kBinaryDouble: {
        double number = 0;
        in >> number;
        checkBinaryStream(in);
        return number;
    }
    case kBinaryText:
        return QString::fromUtf8(readBinaryBytes(in));
    case kBinaryBytes:
        return readBinaryBytes(in);
    case kBinaryList: {
        const quint32 count = readBinaryCount(in);
        QVariantList list;
        list.reserve(qsizetype(count));
        for (quint32 i = 0; i < count; ++i)
            list.append(readValue(in));
        return list;
    }
    case kBinaryMap: {
        const quint32 count = readBinaryCount(in);
        QVariantMap map;
        for (quint32 i = 0; i < count; ++i) {
            // The key is read in a statement of its own because C++ does not fix the order in
            // which call arguments are evaluated.
            const QVariant key = readValue(in);
            if (key.typeId() != QMetaType::QString)
                throw BinaryCodecError("map key is not text");
            // A repeated key keeps its last value.
            map.insert(key.toString(), readValue(in));
        }
        return map;
    }
    default:
        return readCustom(type, in);
    }
}

bool BinaryValueCodec::writeCustom(QDataStream &, const QVariant &) const
{
    return false;
}

// The type byte is already consumed, so an override starts at the payload.
QVariant BinaryValueCodec::readCustom(quint8 type, QDataStream &) const
{
    throw BinaryCodecError("unknown type code " + std::to_string(type));
}

} // namespace movra::platform
