/*
 * Creates missing folders one level at a time with owner-only permissions, and narrows an open
 * file's permissions to owner read and write.
 */
#include "platform/PrivateStorage.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringList>

namespace {
constexpr QFileDevice::Permissions folderPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions filePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

namespace PrivateStorage {

bool makePrivateFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList missing;
    QString existing = path;
    // Walks up to the nearest path that exists and keeps the missing names in top-down order: for
    // /a/b/c with only /a there, missing becomes b, c.
    while (!QFileInfo(existing).exists()) {
        missing.prepend(QFileInfo(existing).fileName());
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return false;
        existing = parent;
    }
    QDir at(existing);
    for (const QString &name : missing) {
        if (!at.mkdir(name, folderPermissions) && !at.exists(name))
            return false;
        if (!at.cd(name))
            return false;
    }
    // A folder that was there before may have wider permissions, so they are set in every case.
    return QFileInfo(path).isDir() && QFile::setPermissions(path, folderPermissions);
}

bool makeFilePrivate(QFileDevice &file)
{
    return file.setPermissions(filePermissions);
}

}
