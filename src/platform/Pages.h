#pragma once

#include <QString>
#include <QUrl>

// The help and news pages, under the page base of the build, opened in the system browser.
namespace Pages {
// The page's address: the build's page base followed by path ("/help.html").
QUrl url(const QString &path);
void open(const QString &path);
}
