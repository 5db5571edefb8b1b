// The value history's chart: market value and paid over the days, with the toys got, drawn the
// same on the screen, the printer and a PDF.
#pragma once

#include "store/Figures.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QWidget>

class QPagedPaintDevice;
class QPainter;

namespace window {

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

} // namespace window
