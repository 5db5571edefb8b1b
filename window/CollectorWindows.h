// The windows that answer a collector's questions: the summary of the collection, its value
// over time, and what changed since a backup. Each shows figures of the core (store/Figures.h)
// and writes nothing.
#pragma once

#include "Interaction.h"

#include "TableFit.h"
#include "store/Clock.h"

#include "store/Figures.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QPagedPaintDevice;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;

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

// Gives window the size content needs, within the available area of the screen it opens on.
void OpenSized(QWidget* window, QSize content);

// The tops of the chart's two axes, and their steps, for rows (or for the largest figures).
struct ChartTops {
    double money = 0, moneyStep = 0, toys = 0, toysStep = 0;
    bool operator==(const ChartTops&) const = default;
};
ChartTops ChartTopsOf(const QList<store::HistoryRow>& rows);
ChartTops ChartTopsFor(double money, int toys);
// What a drawing of the chart works out before it draws: the axes' tops, and how wide their
// widest labels are in its font.
struct ChartFrame {
    ChartTops tops;
    qreal moneyWidth = 0, toysWidth = 0;
};
ChartFrame ChartFrameOf(const ChartTops& tops, const QFont& font);

// A drawing of the chart is two parts, one over the other: what the day's figures leave as it
// is (Settled), and the end of each line with the day's dot (Day).
enum class ChartPart { Whole, Settled, Day };

// Draws the value history's chart into area: market value and paid over the days, with the
// number of toys got on a second axis, labelled axes and a legend. The same drawing serves the
// screen, the printer and the PDF.
// Returns the plot's place within area (null when there is nothing to plot). frame, when
// given, is the rows' in font.
QRectF DrawHistoryChart(QPainter& p, const QRectF& area, const QList<store::HistoryRow>& rows,
                        const QFont& font, ChartPart part = ChartPart::Whole,
                        const ChartFrame* frame = nullptr);
// The chart and the table of the rows on paged paper; returns the pages drawn.
int RenderHistory(QPagedPaintDevice* device, const QList<store::HistoryRow>& rows);

// The chart of the rows it is given, which their owner changes.
class HistoryChart : public QWidget {
    Q_OBJECT
  public:
    HistoryChart(QWidget* parent, const QList<store::HistoryRow>& rows);
    // The rows were replaced.
    void Reset();
    // Only the last row changed; it was was.
    void LastChanged(const store::HistoryRow& was);
    QSize sizeHint() const override { return {620, 300}; }
    // What the last change of rows asked to be drawn again.
    QRect lastUpdate() const { return lastUpdate_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void Describe();
    ChartTops TopsNow() const; // of rows_, from the largest figures before the last row
    const QList<store::HistoryRow>& rows_;
    double moneyBefore_ = 0; // the largest figures of the rows before the last
    int toysBefore_ = 0;
    ChartFrame frame_; // of rows_ as last drawn, in frameFont_
    QFont frameFont_;
    QRectF plot_; // where the last drawing put the plot
    // The settled part as last drawn, which the day's part is drawn over; stale once anything
    // but the day's figures changed.
    QImage settled_;
    bool settledStale_ = true;
    QRect lastUpdate_;
    // The description's first days and its words for them, which a tick leaves as they are.
    QDate describedFrom_, describedTo_;
    QString describedSpan_;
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
    // The chart and table as a PDF, whole or not at all.
    bool WriteHistoryPdf(const QString& file, QString& error) const;
    ColumnFitter* columns_ = nullptr;
    HistoryModel* model_ = nullptr;
    QList<store::HistoryRow> rows_;
    Interaction& interaction_;
    QString dataFile_;
    store::Clock clock_;
};

// "Changes Since Backup": the lines of store::ChangeLines, or that nothing changed.
class ChangesWindow : public QWidget {
    Q_OBJECT
  public:
    // It prints and asks where to save through interaction; the names it offers carry clock's
    // day.
    ChangesWindow(QWidget* parent, Interaction& interaction, const QString& dataFile,
                  store::Clock clock);
    void Show(const QString& since, const QStringList& lines);
    // As wide as its longest line and as tall as its lines, within the screen's room.
    void FitToContent();
    QLabel* Heading = nullptr;
    QPlainTextEdit* Lines = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* SaveButton = nullptr;

  private:
    // The heading, then a line a change.
    QStringList Text() const;
    Interaction& interaction_;
    QString dataFile_;
    store::Clock clock_;
    QString heading_;
    QStringList lines_;
};

// Lines of text on pages under a title, wrapped to the page's width; returns the pages.
int RenderTextPages(QPagedPaintDevice* device, const QString& title, const QStringList& lines);

} // namespace window
