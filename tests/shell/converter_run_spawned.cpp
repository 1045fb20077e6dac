/*
 * Runs the converter under the emulator by posix_spawn, with three files in a temporary folder as
 * its standard streams. The input is written and closed first, then argument and environment
 * strings are laid out as C arrays, the child is spawned and waited for, and its two result files
 * are read back. The folder goes away with the function's return, so the results are copied into
 * the returned run before that.
 */
#include "converter_run.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#ifndef QUANTARO_CONVERT_EMULATOR
#error                                                                                             \
    "QUANTARO_CONVERT_EMULATOR, the emulator's command line as a CMake list, is defined by the build"
#endif

namespace quantaro::test {

// A cross build runs this test under an emulator (QUANTARO_CONVERT_EMULATOR, a CMake list), and
// the converter under it too. qemu-user refuses the clone() that QProcess starts a child with
// (CLONE_PIDFD), but runs posix_spawn, so the converter is spawned with files for its streams.
ConverterRun RunConverter(const QStringList &arguments, const QByteArray &input,
                          const QProcessEnvironment &environment)
{
    ConverterRun run;
    QTemporaryDir folder;
    QFile inputFile(folder.filePath(QStringLiteral("input")));
    if (!folder.isValid() || !inputFile.open(QIODevice::WriteOnly) ||
        inputFile.write(input) != input.size()) {
        run.failure = QStringLiteral("cannot write the input file");
        return run;
    }
    // Closing flushes what QFile still buffers; the child opens the same path on its own and would
    // otherwise miss it.
    inputFile.close();
    const QByteArray inputPath = QFile::encodeName(inputFile.fileName());
    const QByteArray outputPath = QFile::encodeName(folder.filePath(QStringLiteral("output")));
    const QByteArray errorsPath = QFile::encodeName(folder.filePath(QStringLiteral("errors")));

    const QStringList command = QStringLiteral(QUANTARO_CONVERT_EMULATOR).split(QLatin1Char(';')) +
                                QStringList{QStringLiteral(QUANTARO_CONVERT_PROGRAM)} + arguments;
    // Owns the bytes that argv and envp point into, so it has to stay alive and unchanged until
    // the spawn.
    std::vector<QByteArray> texts;
    for (const QString &word : command) {
        texts.push_back(word.toLocal8Bit());
    }
    const std::size_t argumentCount = texts.size();
    for (const QString &setting : environment.toStringList()) {
        texts.push_back(setting.toLocal8Bit());
    }
    std::vector<char *> argv;
    std::vector<char *> envp;
    // Words before argumentCount are the command line, the rest are NAME=value settings.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        (i < argumentCount ? argv : envp).push_back(texts[i].data());
    }
    // Both arrays end with a null pointer, which is how the spawned program finds their length.
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, 0, inputPath.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, 1, outputPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&streams, 2, errorsPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawnError =
        posix_spawnp(&child, argv.front(), &streams, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&streams);
    int waitStatus = 0;
    // waitpid runs only if the spawn succeeded. posix_spawnp returns its error number, while
    // waitpid leaves its own in errno, hence the choice below.
    if (spawnError != 0 || waitpid(child, &waitStatus, 0) != child) {
        run.failure = QString::fromLocal8Bit(std::strerror(spawnError != 0 ? spawnError : errno));
        return run;
    }
    run.exitedNormally = WIFEXITED(waitStatus);
    // A child ended by a signal has no exit status and keeps -1.
    run.status = run.exitedNormally ? WEXITSTATUS(waitStatus) : -1;
    const auto contentsOf = [](const QByteArray &path) {
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    run.output = contentsOf(outputPath);
    run.errors = contentsOf(errorsPath);
    return run;
}

} // namespace quantaro::test
