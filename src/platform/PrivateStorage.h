#pragma once

#include <QString>

class QFileDevice;

// The application's data on the device is the user's alone: its folders are made 0700 and its
// files 0600, whatever the process's umask would give.
namespace PrivateStorage {
// Makes folder and any folder missing above it; those made here and folder itself are the
// owner's alone. False when the folder cannot be had.
bool makePrivateFolder(const QString &folder);
// Owner read and write only, for a file open for writing (a QSaveFile's new file included).
bool makeFilePrivate(QFileDevice &file);
}
