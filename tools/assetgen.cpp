// Renders the SVG sources under tools/art/ to the packaged PNGs under assets/.
// Not part of the normal build: see tools/CMakeLists.txt.
//
//   assetgen <manifest> <source dir> <asset dir>
//
// Each manifest line: <svg file> <png path under assets> <width> <height>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <QDir>
#include <QFileInfo>

// Returns 2 for a wrong argument count, 1 if the manifest cannot be read or any entry failed,
// otherwise 0. A failed entry is reported and counted, and the rest are still rendered.
int main(int argc, char *argv[])
{
    // Needs no display: fonts and rendering only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is constructed, so the variable has to be set
    // before it. A value from the caller's environment is kept.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        QTextStream(stderr) << "usage: assetgen <manifest> <source dir> <asset dir>\n";
        return 2;
    }
    QFile manifest(QString::fromLocal8Bit(argv[1]));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream(stderr) << "cannot read " << manifest.fileName() << "\n";
        return 1;
    }
    const QDir sources(QString::fromLocal8Bit(argv[2]));
    const QDir assets(QString::fromLocal8Bit(argv[3]));
    int failures = 0;
    while (!manifest.atEnd()) {
        const QString line = QString::fromUtf8(manifest.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Repeated spaces are fine for aligning columns, but a path containing a space yields five
        // fields and is rejected.
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() != 4) {
            QTextStream(stderr) << "bad line: " << line << "\n";
            ++failures;
            continue;
        }
        QSvgRenderer renderer(sources.filePath(f[0]));
        if (!renderer.isValid()) {
            QTextStream(stderr) << "bad svg: " << f[0] << "\n";
            ++failures;
            continue;
        }
        // A size that is not a number becomes 0 and gives a null image, which fails at the save
        // below.
        QImage image(f[2].toInt(), f[3].toInt(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The block ends the painter before the image is converted and saved.
            QPainter p(&image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                             | QPainter::TextAntialiasing);
            // Scales the drawing to fill the whole image, so the manifest's width and height
            // decide the proportions.
            renderer.render(&p);
        }
        const QString out = assets.filePath(f[1]);
        QDir().mkpath(QFileInfo(out).path());
        if (!image.convertToFormat(QImage::Format_ARGB32).save(out, "PNG")) {
            QTextStream(stderr) << "cannot write " << out << "\n";
            ++failures;
            continue;
        }
        QTextStream(stdout) << out << " " << image.width() << "x" << image.height() << "\n";
    }
    return failures == 0 ? 0 : 1;
}
