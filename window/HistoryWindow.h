// "Value History": the chart, and the rows beneath it as a table; it prints and saves a PDF.
#pragma once

#include "ColumnFitter.h"
#include "HistoryChart.h"
#include "Interaction.h"

#include "store/Clock.h"
#include "store/Figures.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>

class QPushButton;
class QTableView;

namespace window {

// The value history's rows as a table of text, one row a day. It shows the rows it is given,
// which their owner changes: a change of the day's row alone is told as that, so that the
// view redraws that row's changed cells.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    HistoryModel(QObject* parent, const QList<store::HistoryRow>& rows);
    // The rows are replaced by change.
    void Reset(const std::function<void()>& change);
    // Only the last row changed; it was was.
    void LastChanged(const store::HistoryRow& was);
    // The rows that hold each column's widest cell (the largest and smallest of each figure),
    // and the first and the last.
    QList<int> WidestRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override;

  private:
    const QList<store::HistoryRow>& rows_;
    QStringList headings_;
};

// "Value History": the chart, and the rows beneath it; it prints and saves a PDF.
class HistoryWindow : public QWidget {
    Q_OBJECT
  public:
    // It prints and asks where to save through interaction; the names it offers carry clock's
    // day.
    HistoryWindow(QWidget* parent, Interaction& interaction, const QString& dataFile,
                  store::Clock clock);
    void Show(const QList<store::HistoryRow>& rows);
    // The day's row in the place of the last row, when that is of its day; false (and nothing
    // shown) when it is not.
    bool ShowDay(const store::HistoryRow& row);
    // As wide as the table's columns (and the chart), within the screen's room.
    void FitToContent();
    HistoryChart* Chart = nullptr;
    QTableView* Table = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* SavePdfButton = nullptr;

  private:
    ColumnFitter* columns_ = nullptr;
    HistoryModel* model_ = nullptr;
    QList<store::HistoryRow> rows_;
    Interaction& interaction_;
    QString dataFile_;
    store::Clock clock_;
};

} // namespace window
