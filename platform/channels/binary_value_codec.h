#pragma once

// A binary codec of values for byte channels. Values are QVariants:
// null, bool, integers (always written as 64-bit), double, QString,
// QByteArray, QVariantList and QVariantMap (text keys). A peer's own records
// go through writeCustom/readCustom of a subclass, with type codes from 128.
//
// Wire form: one type byte, then the payload, big-endian.
//   0 null · 1 true · 2 false · 4 int64 (8 bytes) · 6 double (8 bytes)
//   7 text: uint32 byte length + UTF-8 · 8 bytes: uint32 length + bytes
//   12 list: uint32 count + values · 13 map: uint32 count + (key, value)
// Code 3 (a 32-bit integer) is read but never written.

#include <QByteArray>
#include <QVariant>

#include <stdexcept>

class QDataStream;

namespace movra::platform {

class BinaryCodecError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class BinaryValueCodec
{
public:
    virtual ~BinaryValueCodec() = default;

    QByteArray encode(const QVariant &value) const;
    // Throws BinaryCodecError for a malformed or truncated message.
    QVariant decode(const QByteArray &bytes) const;

    void writeValue(QDataStream &out, const QVariant &value) const;
    QVariant readValue(QDataStream &in) const;
    QVariant readValueOfType(quint8 type, QDataStream &in) const;

protected:
    // Writes `value` when it is one of the subclass's records.
    virtual bool writeCustom(QDataStream &out, const QVariant &value) const;
    // Reads a record of a type code the standard codes do not cover.
    virtual QVariant readCustom(quint8 type, QDataStream &in) const;
};

} // namespace movra::platform
