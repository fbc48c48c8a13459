#include "components/MeunField.h"
#include "platform/FlatSkin.h"
#include "platform/SkinnableButton.h"
#include "platform/SkinnableContainer.h"

#include <QPainter>
#include <QtTest>

namespace {
// A skin that writes down the states it is asked to draw.
class RecordingSkin : public Skin
{
public:
    explicit RecordingSkin(QStringList *log) : m_log(log) {}
    void paint(QPainter &painter, const QWidget &host, const QString &state) const override
    {
        m_log->append(state);
        painter.fillRect(host.rect(), Qt::red);
    }
    QMarginsF contentInsets(const QWidget &) const override { return {3, 4, 5, 6}; }

private:
    QStringList *m_log;
};
}

class tst_skinnable : public QObject
{
    Q_OBJECT

private slots:
    void hostAsksItsSkinForItsState();
    void unknownSkinNameKeepsTheFallbackLook();
    void disabledIsHalfOpacity();
    void buttonStates();
};

void tst_skinnable::hostAsksItsSkinForItsState()
{
    QStringList painted;
    MeunField row;
    row.setSkin(std::make_unique<RecordingSkin>(&painted));
    row.resize(200, 40);
    QCOMPARE(row.contentsMargins(), QMargins(3, 4, 5, 6));
    row.grab();
    row.setSelected(true);
    row.grab();
    row.setEnabled(false);
    row.grab();
    QCOMPARE(painted, QStringList({"normal", "selected", "disabled"}));
}

void tst_skinnable::unknownSkinNameKeepsTheFallbackLook()
{
    FlatSkin::Style style;
    style.fill = QColor(10, 20, 30);
    SkinnableContainer host(QStringLiteral("SkinnableContainerSkin_NotYetDrawn"), style);
    QVERIFY(dynamic_cast<const FlatSkin *>(host.skin()));
    host.resize(20, 20);
    QCOMPARE(host.grab().toImage().pixelColor(10, 10), QColor(10, 20, 30));
}

void tst_skinnable::disabledIsHalfOpacity()
{
    FlatSkin::Style style;
    style.fill = QColor(0, 0, 0);
    SkinnableContainer host(QStringLiteral("Flat"), style);
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, Qt::white);
    host.setPalette(pal);
    host.resize(20, 20);
    host.setEnabled(false);
    QCOMPARE(host.skinState(), QStringLiteral("disabled"));
    const QColor c = host.grab().toImage().pixelColor(10, 10);
    QVERIFY2(qAbs(c.red() - 128) <= 2, qPrintable(c.name()));
}

void tst_skinnable::buttonStates()
{
    SkinnableButton button(QStringLiteral("ButtonSkin_Blue"), QStringLiteral("Send"));
    QCOMPARE(button.skinState(), QStringLiteral("up"));
    button.setDown(true);
    QCOMPARE(button.skinState(), QStringLiteral("down"));
    button.setCheckable(true);
    button.setChecked(true);
    QCOMPARE(button.skinState(), QStringLiteral("downAndSelected"));
    button.setDown(false);
    QCOMPARE(button.skinState(), QStringLiteral("upAndSelected"));
    button.setEnabled(false);
    QCOMPARE(button.skinState(), QStringLiteral("disabled"));
}

QTEST_MAIN(tst_skinnable)
#include "tst_skinnable.moc"
