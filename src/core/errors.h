#pragma once

#include <QString>
#include <exception>

// The typed errors of every user action. Each class documents when it is raised; each message
// text is written once, in errors.cpp. Messages carry no final full stop: the report adds one.

namespace quantaro {

class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &Message() const noexcept { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A text that does not convert to a number ("ﾊﾞﾘｱﾝﾄの型変換が不正です"), or an operation with an
// Empty operand ("ﾊﾞﾘｱﾝﾄに対する演算が正しくありません").
class EVariantError : public Exception
{
public:
    using Exception::Exception;
    static EVariantError ConversionFailed();
    static EVariantError InvalidOperation();
};

// Never raised itself: the base of the floating-point faults.
class EMathError : public Exception
{
public:
    using Exception::Exception;
};

// An invalid floating-point operation, such as zero divided by zero.
class EInvalidOp : public EMathError
{
public:
    EInvalidOp();
};

// A non-zero value divided by zero.
class EZeroDivide : public EMathError
{
public:
    EZeroDivide();
};

// A result whose magnitude, rounded to a double, reaches 2^1024.
class EOverflow : public EMathError
{
public:
    EOverflow();
};

} // namespace quantaro
