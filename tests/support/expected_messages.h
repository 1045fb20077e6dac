#pragma once

// The message texts the program must report, written out once for every test. Tests compare
// against this copy and never against the program's own texts, so a changed message fails them.
// Messages carry no final full stop; a message box or an error line shows them through Reported().

#include <QString>

namespace quantaro::test::expected {

// A text that does not read as a number.
inline const QString kConversionFailed = QStringLiteral("ﾊﾞﾘｱﾝﾄの型変換が不正です");
// An operation with an Empty operand.
inline const QString kInvalidVariantOperation =
    QStringLiteral("ﾊﾞﾘｱﾝﾄに対する演算が正しくありません");
// Zero over zero and the other invalid floating-point operations.
inline const QString kInvalidOp = QStringLiteral("不正な浮動小数点数演算命令");
// A non-zero value divided by zero.
inline const QString kZeroDivide = QStringLiteral("0 による浮動小数点数除算");
// A result beyond the range of a double.
inline const QString kOverflow = QStringLiteral("浮動小数点数のｵｰﾊﾞｰﾌﾛｰ");

// The message as a report shows it: followed by a full stop.
inline QString Reported(const QString &message)
{
    return message + QLatin1Char('.');
}

} // namespace quantaro::test::expected
