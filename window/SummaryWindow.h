// "Collection Summary": the collection's figures by series, with its copies' beneath.
#pragma once

#include "ColumnFitter.h"

#include "store/Figures.h"

#include <QSize>
#include <QWidget>

class QTableWidget;

namespace window {

// "Collection Summary": a row a series and the total, as store::SummaryCells has them.
class SummaryWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SummaryWindow(QWidget* parent);
    void Show(const store::Summary& summary);
    // The copies' table beneath (its headings, then its row); none: no table.
    void ShowCopies(const QList<QStringList>& cells);
    // Sized to show every column whole, within the screen's room: where the figures are too
    // wide for it, their cells wrap.
    void FitToContent();
    QTableWidget* Table = nullptr;
    QTableWidget* CopiesTable = nullptr;

  private:
    // The headings and every row of a table, as they are now.
    static int TableHeight(const QTableWidget* table);
    int TablesHeight() const;
    ColumnFitter* columns_ = nullptr;
    ColumnFitter* copyColumns_ = nullptr;
};

} // namespace window
