/*
 * Checks how a shown RecycledList paints, selects and resets its rows. The items are the numbers
 * from 0 up, so an item equals its row index and the odd rows are disabled. NumberRow counts the
 * items it is handed through a pointer into Rig, which lets a test tell a repaint from cached
 * bitmaps from one that had to draw. Each test waits for the window to be exposed before it paints
 * or taps.
 */
#include "platform/ItemRenderer.h"
#include "platform/RecycledList.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Rows of numbers; odd ones disable themselves. Counts what it is given.
class NumberRow : public ItemRenderer
{
public:
    explicit NumberRow(int *given) : m_given(given), m_label(new QLabel(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->addWidget(m_label);
    }
    QString text() const { return m_label->text(); }

protected:
    void dataChanged(const QVariant &item) override
    {
        ++*m_given;
        m_label->setText(QStringLiteral("Row %1").arg(item.toInt()));
        // Set again for each item, because one widget draws many rows: after row 1 has disabled
        // it, row 2 must enable it.
        setEnabled(item.toInt() % 2 == 0);
    }

private:
    int *m_given;
    QLabel *m_label;
};

QVariantList numbers(int count)
{
    QVariantList items;
    for (int i = 0; i < count; ++i)
        items << i;
    return items;
}

// A shown list of numbers drawn by NumberRow.
struct Rig {
    int given = 0;
    // The factory hands out the address of given, so given is declared first: it exists before the
    // list and outlives it.
    RecycledList list{[this] { return std::make_unique<NumberRow>(&given); }};
    explicit Rig(int count)
    {
        list.resize(240, 300);
        list.setItems(numbers(count));
        list.show();
    }
    void tap(int row) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.rowRect(row).center()); }
};
}

class TestRecycledList : public QObject
{
    Q_OBJECT

private slots:
    void oneRendererDrawsEveryRow();
    void disabledRowsCannotBeChosen();
    void newItemsDropTheSelection();
};

void TestRecycledList::oneRendererDrawsEveryRow()
{
    Rig rig(2000);
    RecycledList &list = rig.list;
    int &given = rig.given;
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.count(), 2000);
    QVERIFY(list.rowRect(0).height() > 0);

    // Repainting the same rows draws from the cached bitmaps.
    list.viewport()->repaint();
    const int afterFirstPaint = given;
    list.viewport()->repaint();
    QCOMPARE(given, afterFirstPaint);

    // Scrolling gives the one renderer the rows that come into view.
    list.scrollToBottom();
    list.viewport()->repaint();
    QVERIFY(given > afterFirstPaint);
    QCOMPARE(list.findChildren<NumberRow *>().size(), 0);  // the renderer is never a shown child
    // The last hundred of 2000 items are 1900 to 1999, so a row drawn at the bottom reads like Row
    // 1993.
    QCOMPARE(static_cast<NumberRow *>(list.renderer())->text().startsWith(QStringLiteral("Row 19")), true);
}

void TestRecycledList::disabledRowsCannotBeChosen()
{
    Rig rig(5);
    RecycledList &list = rig.list;
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy chosen(&list, &RecycledList::itemChosen);

    QVERIFY(!list.isRowEnabled(1));
    rig.tap(1);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(list.selectedIndex(), -1);

    QVERIFY(list.isRowEnabled(2));
    rig.tap(2);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 2);
    QCOMPARE(list.selectedIndex(), 2);
    QCOMPARE(list.selectedItem().toInt(), 2);
}

void TestRecycledList::newItemsDropTheSelection()
{
    Rig rig(4);
    RecycledList &list = rig.list;
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    rig.tap(0);
    QCOMPARE(list.selectedIndex(), 0);
    list.setItems(numbers(3));
    // Index 0 exists among the new items too, yet the selection is dropped, not carried over.
    QCOMPARE(list.selectedIndex(), -1);
    QVERIFY(!list.selectedItem().isValid());
    // Three items leave rows 0 to 2; row 3 gives an invalid QVariant.
    QVERIFY(!list.itemAt(3).isValid());
}

QTEST_MAIN(TestRecycledList)
#include "tst_recycledlist.moc"
