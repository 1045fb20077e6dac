#pragma once

// One run of the built quantaro-convert (QUANTARO_CONVERT_PROGRAM) with its arguments, its
// standard input and its environment, its output and error stream read from pipes or files.
// converter_run_process.cpp starts it with QProcess, natively and under Wine (where the test and
// the converter are both Windows programs, and Wine starts one from the other);
// converter_run_spawned.cpp starts it under qemu-user for a cross build of another processor.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#ifndef QUANTARO_CONVERT_PROGRAM
#error "QUANTARO_CONVERT_PROGRAM, the path of the built quantaro-convert, is defined by the build"
#endif

namespace quantaro::test {

// What one run of the converter showed, or why it could not be run.
struct ConverterRun
{
    QString failure;
    bool exitedNormally = false;
    int status = -1;
    QByteArray output;
    QByteArray errors;
};

ConverterRun RunConverter(const QStringList &arguments, const QByteArray &input,
                          const QProcessEnvironment &environment);

} // namespace quantaro::test
