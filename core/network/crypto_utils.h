#pragma once

#include "platform/json/json.h"

#include <QByteArray>
#include <QByteArrayView>

#include <stdexcept>
#include <string>
#include <string_view>

namespace movra::core {

// A payload that could not be decrypted or decoded.
class PayloadDecryptError : public std::runtime_error
{
public:
    explicit PayloadDecryptError(const std::string &what) : std::runtime_error(what) {}
};

// The encrypted payloads of the API: the hexadecimal text of AES-128-CBC
// (PKCS7) under the build's key and IV (MOVRA_PAYLOAD_AES_KEY,
// MOVRA_PAYLOAD_AES_IV), whose plaintext is JSON (zip 1) or the Base64 text
// of gzip-compressed JSON (any other zip). Pure and thread-safe; callers run
// it on a worker.
class CryptoUtils
{
public:
    CryptoUtils() = delete;

    // Whitespace is ignored; upper- or lower-case hex digits. For zip 1 the
    // plaintext is read as UTF-8 with ill-formed bytes as U+FFFD; otherwise
    // the gzip output must be well-formed UTF-8. Throws PayloadDecryptError
    // on odd or bad hex, bad padding, bad Base64 or gzip, and JSON that does
    // not parse.
    static platform::Json decryptResponse(std::string_view hexText, qint64 zip);
    static platform::Json decryptResponse(std::string_view hexText, qint64 zip, QByteArrayView key,
                                          QByteArrayView iv);

    // The reverse, as the server (and the local stand-in) writes payloads:
    // JSON text in, lower-case hex out.
    static QByteArray encryptResponse(QByteArrayView jsonText, qint64 zip);
    static QByteArray encryptResponse(QByteArrayView jsonText, qint64 zip, QByteArrayView key,
                                      QByteArrayView iv);

    // AES-128-CBC with PKCS7 padding; PayloadDecryptError for a key or IV
    // that is not 16 bytes, and for bad padding.
    static QByteArray aesDecrypt(QByteArrayView cipher, QByteArrayView key, QByteArrayView iv);
    static QByteArray aesEncrypt(QByteArrayView plain, QByteArrayView key, QByteArrayView iv);
};

} // namespace movra::core
