// libFuzzer target: envelope extraction and payload decryption on arbitrary
// bytes. The first byte picks the path:
//   0: the bytes are a response body (envelope extraction, then decryption
//      of whatever envelope came out);
//   1: the bytes are the hex text of an encrypted payload (zip from byte 2);
//   2: the bytes are a plaintext, encrypted with the build's key, so that the
//      Base64, gzip and JSON steps after the cipher see arbitrary input.

#include "core/network/crypto_utils.h"
#include "core/network/signed_response_decoder.h"

#include <cstddef>
#include <cstdint>

using movra::core::CryptoUtils;
using movra::core::PayloadDecryptError;
using movra::core::SignedResponseDecoder;
using movra::platform::Json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t mode = data[0] % 3;
    const qint64 zip = data[1] % 3;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    try {
        switch (mode) {
        case 0:
            if (auto envelope = SignedResponseDecoder::decodeEnvelope(bytes))
                SignedResponseDecoder::decryptInPlace(*envelope);
            break;
        case 1:
            CryptoUtils::decryptResponse(bytes.toStdString(), zip);
            break;
        default: {
            // zip 1 encrypts the bytes as they are, under the build's key.
            const QByteArray hex = CryptoUtils::encryptResponse(bytes, 1);
            Json envelope = {{"code", 200}, {"encrypt", 2}, {"zip", zip}, {"data", hex.toStdString()}};
            SignedResponseDecoder::decryptInPlace(envelope);
            break;
        }
        }
    } catch (const PayloadDecryptError &) {
        // The documented failure of decryptResponse.
    }
    return 0;
}
