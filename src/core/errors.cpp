/*
 * Holds the message texts of the typed errors and maps each ErrorKind to its class name for
 * callers that report an error.
 */
#include "core/errors.h"

#include <utility>

namespace quantaro {

const char *ErrorClassName(ErrorKind kind) noexcept
{
    switch (kind) {
    case ErrorKind::Exception:
        return "Exception";
    case ErrorKind::EVariantError:
        return "EVariantError";
    case ErrorKind::EMathError:
        return "EMathError";
    case ErrorKind::EInvalidOp:
        return "EInvalidOp";
    case ErrorKind::EZeroDivide:
        return "EZeroDivide";
    case ErrorKind::EOverflow:
        return "EOverflow";
    }
    // Reached only by a value outside the enumerators.
    return "Exception";
}

// The UTF-8 copy is taken from message_, since the parameter has already been moved from. This
// relies on message_ being declared before utf8_, and the stored copy keeps what()'s pointer
// valid.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

QString Exception::ShownMessage() const
{
    return message_ + QLatin1Char('.');
}

EVariantError EVariantError::ConversionFailed()
{
    return EVariantError(QStringLiteral("ﾊﾞﾘｱﾝﾄの型変換が不正です"));
}

EVariantError EVariantError::InvalidOperation()
{
    return EVariantError(QStringLiteral("ﾊﾞﾘｱﾝﾄに対する演算が正しくありません"));
}

EInvalidOp::EInvalidOp() : EMathError(QStringLiteral("不正な浮動小数点数演算命令")) {}

EZeroDivide::EZeroDivide() : EMathError(QStringLiteral("0 による浮動小数点数除算")) {}

EOverflow::EOverflow() : EMathError(QStringLiteral("浮動小数点数のｵｰﾊﾞｰﾌﾛｰ")) {}

} // namespace quantaro
