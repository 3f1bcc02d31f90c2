#include "CachedItemDelegate.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// Two tables over one model as the main window's activity log shows it: wrapped messages in
// rows of one or two lines, a grid, one row selected and current.
struct Tables {
    QStandardItemModel model{0, 2};
    QTableView plain;
    QTableView cached;
    CachedItemDelegate* delegate = new CachedItemDelegate(&cached);

    Tables() {
        const QStringList messages{
            QStringLiteral("Uploaded hourly sales data (16) for 12-15-2026"),
            QStringLiteral("Uploaded category sales data (12) for 12-15-2026 and a line "
                           "long enough to wrap"),
            QStringLiteral("No new data to upload"),
            QStringLiteral("Uploaded labor costs data (11) for 12-16-2026")};
        for (const QString& message : messages)
            model.appendRow({new QStandardItem(QStringLiteral("12-16-2026  4:42 PM")),
                             new QStandardItem(message)});
        cached.setItemDelegate(delegate);
        for (QTableView* view : {&plain, &cached}) {
            view->setModel(&model);
            view->setWordWrap(true);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setStyleSheet(QStringLiteral("QTableView { gridline-color: silver; }"));
            view->verticalHeader()->hide();
            view->setColumnWidth(0, 130);
            view->setColumnWidth(1, 230);
            view->setRowHeight(1, 44);
            view->resize(400, 200);
            view->show();
        }
    }

    void select(int row) {
        for (QTableView* view : {&plain, &cached})
            view->setCurrentIndex(model.index(row, 0));
    }

    // Both views painted whole, twice for the cached one: the same pixels each time; the
    // first time `fresh` cells are painted afresh (Some: at least one), the second time none.
    static constexpr qint64 Some = -1;
    void expectSamePixels(const char* when, qint64 fresh) {
        const QImage expected = plain.viewport()->grab().toImage();
        for (int paint = 1; paint <= 2; ++paint) {
            const qint64 freshBefore = delegate->freshCells();
            const QImage actual = cached.viewport()->grab().toImage();
            const qint64 painted = delegate->freshCells() - freshBefore;
            const QString what = QStringLiteral("%1, paint %2: %3 cells painted afresh")
                                     .arg(when)
                                     .arg(paint)
                                     .arg(painted);
            QVERIFY2(actual == expected, qPrintable(what));
            if (paint == 2)
                QVERIFY2(painted == 0, qPrintable(what));
            else if (fresh == Some)
                QVERIFY2(painted > 0, qPrintable(what));
            else
                QVERIFY2(painted == fresh, qPrintable(what));
        }
    }
};

} // namespace

class CachedItemDelegateTest : public QObject {
    Q_OBJECT

private slots:
    // A kept cell is painted exactly as the plain delegate paints it, and never outlives a
    // change of its text, its size or its selection.
    void cellsLookAsPlainOnesThroughChanges() {
        Tables tables;
        QVERIFY(QTest::qWaitForWindowExposed(&tables.cached));
        tables.select(3);
        tables.expectSamePixels("first paint", Tables::Some);
        tables.select(1);
        tables.expectSamePixels("another row selected", Tables::Some);
        tables.model.item(2, 1)->setText(QStringLiteral("Server is running"));
        tables.expectSamePixels("a message changed", 1);
        for (QTableView* view : {&tables.plain, &tables.cached})
            view->setColumnWidth(1, 160);
        tables.expectSamePixels("a narrower column", Tables::Some);
        tables.model.appendRow({new QStandardItem(QStringLiteral("12-16-2026  4:43 PM")),
                                new QStandardItem(QStringLiteral("Uploaded hourly sales data (16) "
                                                                 "for 12-15-2026"))});
        tables.select(4);
        tables.expectSamePixels("a row added", Tables::Some);
    }
};

QTEST_MAIN(CachedItemDelegateTest)
#include "CachedItemDelegateTest.moc"
