/*
 * Checks that text is drawn with the packaged Liberation Sans even where the system cannot supply
 * it. The custom main points fontconfig at a folder with another face before the application
 * starts; initTestCase then confirms the family is absent and builds the client. From there the
 * tests go from the outside in: which family a requested font resolves to, whether its glyph
 * widths equal those of the packaged file, and what the widgets of the sign-in screen use.
 */
#include "ClientFixture.h"
#include "platform/Theme.h"
#include "views/BaseView.h"
#include "views/view_Login.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString packaged = QStringLiteral("Liberation Sans");

// Gives an empty array when the resource cannot be opened; glyphsAreThePackagedOnes checks for
// that before it builds a font from the bytes.
QByteArray packagedFile(const char *face)
{
    QFile file(QStringLiteral(":/assets/fonts/LiberationSans-%1.ttf").arg(QLatin1String(face)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

// Runs on a machine without the packaged face or any alias of Arial among its fonts (see
// main): whatever the client shows is drawn with the face it packages.
class tst_packagedfont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void familiesLeadToThePackagedFace_data();
    void familiesLeadToThePackagedFace();
    void glyphsAreThePackagedOnes_data();
    void glyphsAreThePackagedOnes();
    void signInScreenUsesIt();

private:
    std::unique_ptr<ClientFixture> m_client;
};

void tst_packagedfont::initTestCase()
{
    // Has to run before the client is built: a family that is absent here and found later cannot
    // have come from the machine.
    QVERIFY2(!QFontDatabase::families().contains(packaged), "the machine's own fonts are hidden from the suite");
    m_client = std::make_unique<ClientFixture>();
}

void tst_packagedfont::familiesLeadToThePackagedFace_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("the looks' font") << Theme::font(30) << false << false;
    QTest::newRow("the looks' bold font") << Theme::font(30, QFont::Bold) << true << false;
    QFont italic = Theme::font(30);
    italic.setItalic(true);
    QTest::newRow("the looks' italic font") << italic << false << true;
    QTest::newRow("named Arial") << QFont(QStringLiteral("Arial"), 12) << false << false;
    QTest::newRow("named ArialButton") << QFont(QStringLiteral("ArialButton"), 12) << false << false;
    QFont boldButton(QStringLiteral("ArialButton"), 12, QFont::Bold);
    QTest::newRow("named ArialButton, bold") << boldButton << true << false;
    QTest::newRow("the application's default") << QApplication::font() << false << false;
}

void tst_packagedfont::familiesLeadToThePackagedFace()
{
    QFETCH(QFont, font);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    // QFontInfo tells what the font matching settled on, while QFont::family() would merely repeat
    // the requested name, "Arial" for instance.
    const QFontInfo info(font);
    QCOMPARE(info.family(), packaged);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.italic(), italic);
}

void tst_packagedfont::glyphsAreThePackagedOnes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("weight");
    QTest::newRow("regular") << packagedFile("Regular") << int(QFont::Normal);
    QTest::newRow("bold") << packagedFile("Bold") << int(QFont::Bold);
}

void tst_packagedfont::glyphsAreThePackagedOnes()
{
    QFETCH(QByteArray, file);
    QFETCH(int, weight);
    QVERIFY(!file.isEmpty());
    QFont font = Theme::font(10, QFont::Weight(weight));
    // Both fonts need the same pixel size, 100 here and in the raw font below, or their advances
    // could not be compared.
    font.setPixelSize(100);
    const QRawFont shown = QRawFont::fromFont(font);
    const QRawFont own(file, 100);
    QVERIFY(shown.isValid() && own.isValid());
    QCOMPARE(shown.familyName(), own.familyName());
    QCOMPARE(shown.styleName(), own.styleName());
    // The same outlines: the same advances for a line of text.
    const QString text = QStringLiteral("Gridsage 0123456789 Wj");
    // The left side is the width Qt's text layout gives the client's font, the right side the sum
    // of the advances read straight from the packaged file. Another face with the same family name
    // would differ here.
    QCOMPARE(QFontMetricsF(font).horizontalAdvance(text), [&] {
        qreal width = 0;
        for (const QPointF &advance : own.advancesForGlyphIndexes(own.glyphIndexesForString(text)))
            width += advance.x();
        return width;
    }());
}

void tst_packagedfont::signInScreenUsesIt()
{
    m_client->app().registerView<view_Login>(QStringLiteral("view_Login"));
    m_client->start();
    auto *screen = qobject_cast<BaseView *>(m_client->activeView());
    QVERIFY(screen);
    // Labels without text draw no glyphs and are left out. Line edits count even when empty, as
    // typed text will use their font.
    const QList<QWidget *> texts = [&] {
        QList<QWidget *> all;
        for (QLabel *l : screen->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                all << l;
        for (QLineEdit *e : screen->findChildren<QLineEdit *>())
            all << e;
        return all;
    }();
    QVERIFY(!texts.isEmpty());
    for (QWidget *w : texts)
        QVERIFY2(QFontInfo(w->font()).family() == packaged, qPrintable(w->objectName()));
}

// QTEST_MAIN would create the application first, too late for the font setup, so main is written
// out. The folder is declared before the application and so outlives it, cache included.
int main(int argc, char *argv[])
{
    // A machine whose one font is another face (DejaVu, where the system has it), so that a
    // text not in the packaged face shows as something else.
    QTemporaryDir dir;
    const QString otherFace = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    QFile conf(dir.filePath(QStringLiteral("fonts.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        return 1;
    conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                              "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                   .arg(otherFace, dir.filePath(QStringLiteral("cache")))
                   .toUtf8());
    // Closing flushes the buffered text, so the file is complete when fontconfig reads it.
    conf.close();
    // Must be set before QApplication exists, because the font setup is read when fonts are first
    // loaded.
    qputenv("FONTCONFIG_FILE", conf.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    tst_packagedfont suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_packagedfont.moc"
