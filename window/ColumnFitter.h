// Keeps a table's columns within the room it has, as the collector's windows show their tables.
#pragma once

#include "TableFit.h"

#include <QList>
#include <QObject>
#include <QStringList>

class QTableView;

namespace window {

// Keeps a table's columns within the room it has: each column as wide as its widest cell
// where there is room for that, else the columns share the room and their cells (and
// headings) wrap, the rows as tall as their cells need. It follows every change of the room.
// A long table is measured by the rows its sample gives (those that hold each column's widest
// cell), and its rows stay one line tall.
class ColumnFitter : public QObject {
    Q_OBJECT
  public:
    explicit ColumnFitter(QTableView* table);
    void SetHeadings(const QStringList& headings);
    // The rows to measure; without it, every row.
    void SetSample(std::function<QList<int>()> sample) { sample_ = std::move(sample); }
    // Fits the columns to the cells the table holds now, within room pixels (the viewport's
    // width when not given: a window not yet shown has not laid out its table).
    void Fit(int room = -1);
    // How wide the columns are with each as wide as its widest cell.
    int NaturalWidth() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<int> Rows() const;                                // the model's rows to measure
    QList<QStringList> Cells(const QList<int>& rows) const; // the headings, then those rows
    qreal Measure(int row, const QString& text) const;      // row -1: a heading
    qreal Padding() const;
    TableFit FitIn(qreal room) const;
    QTableView* table_;
    QWidget* viewport_;
    QStringList headings_; // unwrapped
    std::function<QList<int>()> sample_;
    bool fitting_ = false;
};

} // namespace window
