/*
 * Turns encrypted API payloads into JSON and back. Decryption runs from hexadecimal text to bytes,
 * through AES, and then either straight to the JSON parser or through Base64 and gzip first;
 * encryption takes the same steps in reverse. Both directions share one cipher routine, whose
 * libcrypto functions are looked up once and kept. Failures of these steps are reported as
 * PayloadDecryptError, so callers have one type to catch.
 */
#include "core/network/crypto_utils.h"

#include "core/database/gzip.h"
#include "platform/json/json_parse.h"
#include "network_build_settings.h"

#include <QLibrary>
#include <QString>

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <memory>

namespace movra::core {

using platform::Json;

namespace {

constexpr QByteArrayView kKey(MOVRA_BUILD_PAYLOAD_AES_KEY);
constexpr QByteArrayView kIv(MOVRA_BUILD_PAYLOAD_AES_IV);

// Gives 0 to 15, or -1 for any other character: 'b' is 1 + 10 = 11. The bytes of a non-ASCII
// character also end up at -1.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Removes ASCII whitespace, and Unicode whitespace when the text has
// non-ASCII characters (those can only be errors or blanks).
std::string withoutWhitespace(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool ascii = true;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
        if (!isAsciiSpace(c))
            out.push_back(c);
    }
    // Plain ASCII text, the usual case for hex, skips the conversion to UTF-16 and back.
    if (ascii)
        return out;
    // Unicode blanks span several bytes in UTF-8 (U+00A0 is C2 A0), so they can be recognised only
    // after decoding.
    const QString wide = QString::fromUtf8(out.data(), qsizetype(out.size()));
    QString kept;
    for (const QChar c : wide) {
        if (!c.isSpace())
            kept.append(c);
    }
    return kept.toStdString();
}

QByteArray fromHex(std::string_view text)
{
    const std::string hex = withoutWhitespace(text);
    // Counted after the blanks are gone: "3f 0a" has four digits and gives two bytes. This also
    // guarantees that hex[i + 1] exists in the loop.
    if (hex.size() % 2 != 0)
        throw PayloadDecryptError("odd number of hexadecimal digits");
    QByteArray bytes(qsizetype(hex.size() / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            throw PayloadDecryptError("not a hexadecimal digit");
        // The first digit is the high half: "3f" gives (3 << 4) | 15 = 63.
        bytes[qsizetype(i / 2)] = char((high << 4) | low);
    }
    return bytes;
}

// libcrypto's cipher functions, loaded on first use: the start never
// decrypts, and loading the library took about 9 ms of the UI thread.
struct CipherFunctions
{
    decltype(&EVP_CIPHER_CTX_new) newContext = nullptr;
    decltype(&EVP_CIPHER_CTX_free) freeContext = nullptr;
    decltype(&EVP_aes_128_cbc) aes128Cbc = nullptr;
    decltype(&EVP_CipherInit_ex) init = nullptr;
    decltype(&EVP_CipherUpdate) update = nullptr;
    decltype(&EVP_CipherFinal_ex) finish = nullptr;

    // One missing function makes the whole table unusable, so callers test this once instead of
    // checking each pointer.
    bool complete() const { return newContext && freeContext && aes128Cbc && init && update && finish; }
};

template<typename Function>
void resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

// Reports failure through an incomplete table and does not throw; cipherFunctions() turns that
// into the exception. The version passed to QLibrary is the major version of the OpenSSL headers,
// so the function types match the library that is loaded.
CipherFunctions loadCipherFunctions()
{
    // Never unloaded.
    QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
    CipherFunctions functions;
    if (!library.load())
        return functions;
    resolve(library, "EVP_CIPHER_CTX_new", functions.newContext);
    resolve(library, "EVP_CIPHER_CTX_free", functions.freeContext);
    resolve(library, "EVP_aes_128_cbc", functions.aes128Cbc);
    resolve(library, "EVP_CipherInit_ex", functions.init);
    resolve(library, "EVP_CipherUpdate", functions.update);
    resolve(library, "EVP_CipherFinal_ex", functions.finish);
    return functions;
}

const CipherFunctions &cipherFunctions()
{
    // Initialised once, even with several threads calling. An incomplete table is kept too, so
    // after a failed load each later call throws without loading again.
    static const CipherFunctions functions = loadCipherFunctions();
    if (!functions.complete())
        throw PayloadDecryptError("libcrypto cannot be loaded");
    return functions;
}

// Runs the whole input through AES-128-CBC in one update and one final step. The padding is
// OpenSSL's default, PKCS7, so encrypted output is always longer than its input, while empty
// cipher text fails in the final step.
QByteArray aes(QByteArrayView input, QByteArrayView key, QByteArrayView iv, bool encrypt)
{
    if (key.size() != 16 || iv.size() != 16)
        throw PayloadDecryptError("key and IV must be 16 bytes");
    const CipherFunctions &evp = cipherFunctions();
    // Frees the context on every way out, including the throws below.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(evp.freeContext)> context(evp.newContext(), evp.freeContext);
    if (!context)
        throw PayloadDecryptError("no cipher context");
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.data());
    const auto *ivBytes = reinterpret_cast<const unsigned char *>(iv.data());
    if (evp.init(context.get(), evp.aes128Cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        throw PayloadDecryptError("cipher initialisation failed");
    // OpenSSL takes the length as an int; the margin of 32 also leaves room for the padding in the
    // output counts.
    if (input.size() > std::numeric_limits<int>::max() - 32)
        throw PayloadDecryptError("payload too large");
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes encrypt to 32, and 16
    // bytes also to 32.
    QByteArray output(input.size() + 16, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    if (evp.update(context.get(), out, &written, reinterpret_cast<const unsigned char *>(input.data()),
                         int(input.size()))
        != 1)
        throw PayloadDecryptError("cipher update failed");
    int last = 0;
    // Writes behind what the update produced. When decrypting, this is where the padding is
    // checked, so a wrong key or damaged data usually shows up here.
    if (evp.finish(context.get(), out + written, &last) != 1)
        throw PayloadDecryptError(encrypt ? "encryption failed" : "bad padding");
    // Cuts the unused reserve: 32 encrypted bytes that hold 20 plain ones end with a size of 20,
    // not 48.
    output.truncate(written + last);
    return output;
}

Json parseJson(const char *begin, const char *end)
{
    std::optional<Json> value = platform::tryParseJson(std::string_view(begin, std::size_t(end - begin)));
    if (!value)
        throw PayloadDecryptError("payload is not JSON");
    return std::move(*value);
}

} // namespace

QByteArray CryptoUtils::aesDecrypt(QByteArrayView cipher, QByteArrayView key, QByteArrayView iv)
{
    return aes(cipher, key, iv, false);
}

QByteArray CryptoUtils::aesEncrypt(QByteArrayView plain, QByteArrayView key, QByteArrayView iv)
{
    return aes(plain, key, iv, true);
}

Json CryptoUtils::decryptResponse(std::string_view hexText, qint64 zip)
{
    return decryptResponse(hexText, zip, kKey, kIv);
}

Json CryptoUtils::decryptResponse(std::string_view hexText, qint64 zip, QByteArrayView key, QByteArrayView iv)
{
    const QByteArray plain = aesDecrypt(fromHex(hexText), key, iv);
    if (zip == 1) {
        try {
            // The bytes are parsed unchanged first, so the repair costs nothing for well-formed
            // payloads.
            return parseJson(plain.constData(), plain.constData() + plain.size());
        } catch (const PayloadDecryptError &) {
            // Ill-formed UTF-8 reads as U+FFFD; try once more if that changes anything.
            const QByteArray repaired = QString::fromUtf8(plain).toUtf8();
            // Nothing was replaced, so a second parse would fail the same way; the first error is
            // passed on.
            if (repaired == plain)
                throw;
            return parseJson(repaired.constData(), repaired.constData() + repaired.size());
        }
    }
    // Without the abort option Qt skips invalid characters and would hand altered bytes to gzip.
    const auto decoded = QByteArray::fromBase64Encoding(plain, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw PayloadDecryptError("payload is not Base64");
    QByteArray json;
    try {
        json = Gzip::decompress(*decoded);
    } catch (const GzipError &error) {
        throw PayloadDecryptError(std::string("payload is not gzip: ") + error.what());
    }
    // The JSON parser rejects ill-formed UTF-8, which is what strict decoding asks.
    return parseJson(json.constData(), json.constData() + json.size());
}

QByteArray CryptoUtils::encryptResponse(QByteArrayView jsonText, qint64 zip)
{
    return encryptResponse(jsonText, zip, kKey, kIv);
}

QByteArray CryptoUtils::encryptResponse(QByteArrayView jsonText, qint64 zip, QByteArrayView key, QByteArrayView iv)
{
    // Must choose the same branch as decryptResponse for a given zip: 1 encrypts the JSON text
    // itself, any other value its compressed Base64 form.
    const QByteArray plain = zip == 1 ? jsonText.toByteArray() : Gzip::compress(jsonText).toBase64();
    return aesEncrypt(plain, key, iv).toHex();
}

} // namespace movra::core
