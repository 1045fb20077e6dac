#pragma once

// Finds a control by its objectName. A control that is not there ends the test at once with a
// message naming it, rather than a crash on a null pointer somewhere later.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace quantaro::test {

template <typename T> T *Named(const QObject *root, const QString &name)
{
    T *control = root->findChild<T *>(name);
    if (!control) {
        qFatal("no %s named \"%s\" under \"%s\"", T::staticMetaObject.className(), qPrintable(name),
               qPrintable(root->objectName()));
    }
    return control;
}

template <typename T> T *Named(const QObject *root, const char *name)
{
    return Named<T>(root, QString::fromLatin1(name));
}

} // namespace quantaro::test
