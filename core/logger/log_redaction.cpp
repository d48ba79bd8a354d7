/*
 * Masks credentials, codes and mobile numbers in log text. Three passes run in order, each on the
 * result of the one before: values after a known key, then bearer tokens, then mobile numbers
 * still left in the text.
 */
#include "core/logger/log_redaction.h"

#include <QRegularExpression>

namespace movra::core {

namespace {

const QString kHidden = QStringLiteral("***");

// A keyed value: optional quote around the key, ':' or '=', optional quote
// around the value. Groups: 1 key quote, 2 key, 3 separator, 4 value quote,
// 5 value.
const QRegularExpression &keyedValue()
{
    // \1 asks for the same quote after the key as before it. The optional bearer part lets
    // "Authorization: Bearer abc" match through "abc"; without it the value would end at the
    // space.
    static const QRegularExpression re(
        QStringLiteral(R"((["']?)\b([a-z_]*token|sign|signature|authorization|[a-z_]*password|passwd|pwd|[a-z_]*secret|)"
                       R"(smscode|sms_code|)"
                       R"(verifycode|verify_code|verificationcode|captcha|code|phone|mobile|)"
                       R"(phonenumber|phone_number|mobilephone)\1(\s*[:=]\s*)(["']?))"
                       R"(((?:bearer\s+)?[^"'\s,&;{}\[\]]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &bearer()
{
    static const QRegularExpression re(QStringLiteral(R"(\b(bearer\s+)[A-Za-z0-9._~+/=-]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &mobileNumber()
{
    // The lookarounds refuse a digit on either side, so 11 digits inside a longer number are left
    // alone. 13800000000 becomes 138****0000.
    static const QRegularExpression re(QStringLiteral(R"((?<!\d)(1[3-9]\d)\d{4}(\d{4})(?!\d))"));
    return re;
}

const QRegularExpression &smsCodeDigits()
{
    static const QRegularExpression re(QStringLiteral(R"(^\d{4,8}$)"));
    return re;
}

QString maskMobile(const QString &text)
{
    QString out = text;
    out.replace(mobileNumber(), QStringLiteral("\\1****\\2"));
    return out;
}

// What a keyed value becomes; the value itself when it may stay.
QString hiddenValue(const QString &key, const QString &value)
{
    const QString k = key.toLower();
    // code=1234 becomes code=***, while code=404, a digit short, and code=timeout stay readable.
    if (k == u"code")
        return smsCodeDigits().match(value).hasMatch() ? kHidden : value;
    if (k.startsWith(u"phone") || k.startsWith(u"mobile")) {
        const QString masked = maskMobile(value);
        // An unchanged value held no full mobile number and is hidden whole: phone=12345 becomes
        // phone=***.
        return masked != value ? masked : kHidden;
    }
    return kHidden;
}

QString redactKeyedValues(const QString &text)
{
    QString out;
    qsizetype last = 0;
    auto it = keyedValue().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        // Copies everything from the end of the last value to the start of this one, so keys,
        // separators and quotes survive.
        out += QStringView(text).mid(last, match.capturedStart(5) - last);
        out += hiddenValue(match.captured(2), match.captured(5));
        last = match.capturedEnd(5);
    }
    out += QStringView(text).mid(last);
    return out;
}

} // namespace

QString redactLogText(const QString &text)
{
    QString out = redactKeyedValues(text);
    out.replace(bearer(), QStringLiteral("\\1***"));
    return maskMobile(out);
}

} // namespace movra::core
