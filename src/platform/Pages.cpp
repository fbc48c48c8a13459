/*
 * Joins the build's base and a path as plain text, adding no slash between them, and hands the
 * address to the desktop.
 */
#include "platform/Pages.h"

#include "BuildSettings.h"

#include <QDesktopServices>

namespace Pages {

QUrl url(const QString &path)
{
    return QUrl(QString::fromUtf8(BuildSettings::pagesBase) + path);
}

void open(const QString &path)
{
    QDesktopServices::openUrl(url(path));
}

}
