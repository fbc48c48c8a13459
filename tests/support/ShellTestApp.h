#pragma once

#include "Gridsage.h"

#include <QTemporaryDir>
#include <QUuid>

// Options for an application object built by a suite: storage in a temporary folder, its own
// secret-store service, no splash, no real network walk and none of the client's screens.
namespace ShellTestApp {
inline Gridsage::Options options(const QTemporaryDir &storage)
{
    Gridsage::Options o;
    o.storageFolder = storage.path();
    o.secureStoreService = QStringLiteral("gridsage-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    o.showSplash = false;
    o.registerScreens = false;
    o.network.hasNetworkStatus = [] { return false; };
    o.network.subscribe = nullptr;
    return o;
}
}
