#pragma once

#include <QDir>
#include <QString>

namespace TestPaths {
// Where suites save screenshots of the screens they build.
inline QString screenshotDir()
{
    const QString dir = QStringLiteral(GRIDSAGE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}
}
