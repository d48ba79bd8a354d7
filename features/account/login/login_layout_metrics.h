#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::features::account {

// The three adjustable paddings of the login layout, in logical pixels.
struct LoginLayoutPaddings
{
    double titleTop = 0;
    double titleBottom = 0;
    double submitTop = 0;

    bool operator==(const LoginLayoutPaddings &) const = default;
};

// The spacing rules of the login layout. `unit` is the size of one rpx in
// logical pixels.
class LoginLayoutMetrics
{
public:
    // The fixed space under the submit button, in rpx.
    static constexpr double kSubmitBottomRpx = 63;

    LoginLayoutMetrics() = delete;

    // 200, 100 and 130 rpx, shrunk when the fixed content and the paddings
    // do not fit `available`: titleTop down to 40 first, then titleBottom
    // down to 20, then submitTop down to 60. Unknown heights keep them.
    static LoginLayoutPaddings paddings(double fixedHeight, double available, double unit);
    // The agreement row's space below it: 100 rpx without a keyboard, 20
    // with one, sliding between them while the keyboard moves.
    static double agreementBottom(double keyboard, double largestKeyboard, double unit);
    // Whether a new measurement replaces the stored one (0.5 pixel or more).
    static bool isNewMeasure(double stored, double measured);
};

// The rules for QML: `import Movra.Features.Account.Login` and
// LoginLayout.paddings(fixed, available, Sizing.rpx(1)).
class QmlLoginLayout : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LoginLayout)
    QML_SINGLETON

public:
    explicit QmlLoginLayout(QObject *parent = nullptr);

    // {titleTop, titleBottom, submitTop}.
    Q_INVOKABLE QVariantMap paddings(double fixedHeight, double available, double unit) const;
    Q_INVOKABLE double agreementBottom(double keyboard, double largestKeyboard, double unit) const;
    Q_INVOKABLE bool isNewMeasure(double stored, double measured) const;
};

} // namespace movra::features::account
