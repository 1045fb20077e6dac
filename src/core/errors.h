#pragma once

#include <QString>
#include <exception>

// The typed errors of every user action. Each class documents when it is raised; each message
// text is written once, in errors.cpp. Messages carry no final full stop: ShownMessage adds it,
// for every place that shows an error to the user.

namespace quantaro {

// One enumerator per error class, so that code can tell the classes apart without casts.
enum class ErrorKind
{
    Exception,
    EVariantError,
    EMathError,
    EInvalidOp,
    EZeroDivide,
    EOverflow,
};

// The class's name as written in the code, e.g. "EOverflow".
const char *ErrorClassName(ErrorKind kind) noexcept;

class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &Message() const noexcept { return message_; }
    // The message as the user sees it, in the report box and on the shell's error stream: the
    // message and a closing ".".
    QString ShownMessage() const;
    // The most-derived class of this error.
    virtual ErrorKind Kind() const noexcept { return ErrorKind::Exception; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A text that does not convert to a number, or an operation with an Empty operand.
class EVariantError : public Exception
{
public:
    using Exception::Exception;
    ErrorKind Kind() const noexcept override { return ErrorKind::EVariantError; }
    static EVariantError ConversionFailed();
    static EVariantError InvalidOperation();
};

// Never raised itself: the base of the floating-point faults.
class EMathError : public Exception
{
public:
    using Exception::Exception;
    ErrorKind Kind() const noexcept override { return ErrorKind::EMathError; }
};

// An invalid floating-point operation, such as zero divided by zero.
class EInvalidOp : public EMathError
{
public:
    EInvalidOp();
    ErrorKind Kind() const noexcept override { return ErrorKind::EInvalidOp; }
};

// A non-zero value divided by zero.
class EZeroDivide : public EMathError
{
public:
    EZeroDivide();
    ErrorKind Kind() const noexcept override { return ErrorKind::EZeroDivide; }
};

// A result whose magnitude, rounded to a double, reaches 2^1024.
class EOverflow : public EMathError
{
public:
    EOverflow();
    ErrorKind Kind() const noexcept override { return ErrorKind::EOverflow; }
};

} // namespace quantaro
