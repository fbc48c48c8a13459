/*
 * Shows a bare widget and fails unless its window becomes exposed.
 */
#include <QtTest>
#include <QWidget>
class tst_smoke : public QObject { Q_OBJECT
private slots:
    void widget() { QWidget w; w.resize(100,100); w.show(); QVERIFY(QTest::qWaitForWindowExposed(&w)); }
};
QTEST_MAIN(tst_smoke)
#include "tst_smoke.moc"
