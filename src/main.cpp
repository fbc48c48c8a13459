/*
 * Sets the application's names and version, builds Gridsage, shows its window and calls start()
 * before entering the event loop.
 */
#include "BuildSettings.h"
#include "Gridsage.h"
#include "platform/Density.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gridsage"));
    QApplication::setOrganizationName(QStringLiteral("Gridsage"));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildSettings::version));

    // Declared after app, so it is destroyed first, while the QApplication still exists.
    Gridsage gridsage;
    QWidget *window = gridsage.mainWindow();
#ifdef Q_OS_ANDROID
    window->showFullScreen();
#else
    // A phone-shaped window on a desktop.
    window->resize(360, 640);
    window->show();
#endif
    gridsage.start();
    return app.exec();
}
