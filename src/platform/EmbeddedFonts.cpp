#include "platform/EmbeddedFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace EmbeddedFonts {

namespace {
QString registerFaces()
{
    QString loaded;
    for (const char *face : {"Regular", "Bold", "Italic", "BoldItalic"}) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/LiberationSans-%1.ttf")
                                                             .arg(QLatin1String(face)));
        if (loaded.isEmpty() && id >= 0)
            loaded = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    // Nothing packaged could be read: the system's metric-compatible face stands in.
    if (loaded.isEmpty())
        return QStringLiteral("Arial");
    // A look that asks for a family by its name gets the packaged face too.
    for (const QString &name : {QStringLiteral("Arial"), QStringLiteral("ArialButton")})
        QFont::insertSubstitution(name, loaded);
    return loaded;
}
}

QString family()
{
    static const QString registered = registerFaces();
    return registered;
}

}
