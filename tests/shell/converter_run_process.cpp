/*
 * Runs the converter as a QProcess child and collects its streams once it has ended. A failed
 * start or a run over a minute leaves only the failure text set.
 */
#include "converter_run.h"

#include <QProcess>

namespace quantaro::test {

ConverterRun RunConverter(const QStringList &arguments, const QByteArray &input,
                          const QProcessEnvironment &environment)
{
    ConverterRun run;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUANTARO_CONVERT_PROGRAM), arguments);
    if (!process.waitForStarted()) {
        run.failure = process.errorString();
        return run;
    }
    process.write(input);
    // Gives the child its end of input; a converter reading values from standard input would
    // otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        run.failure = QStringLiteral("no end within a minute");
        return run;
    }
    run.exitedNormally = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

} // namespace quantaro::test
