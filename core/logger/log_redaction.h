#pragma once

#include <QString>

namespace movra::core {

// Hides secrets in a log line before it is written or kept: the values of
// token, sign, password and secret keys ("token", "auth_token",
// "accessToken", "sign", "signature", "authorization", "password", "pwd",
// "secret", "clientSecret" and bearer credentials) become "***", SMS
// codes ("smsCode", "verifyCode", "verificationCode", "captcha", and "code"
// holding 4 to 8 digits) become "***", and mainland mobile numbers, keyed or
// free-standing, keep only their first 3 and last 4 digits ("138****5678").
// Keys are matched in JSON ("token":"…"), headers (token: …) and queries
// (token=…), case-insensitively. Envelope codes such as "code":200 stay.
QString redactLogText(const QString &text);

} // namespace movra::core
