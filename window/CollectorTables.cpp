/*
 * Caps a window's opening size to the screen, and turns one day's history row into text or plain
 * numbers by column number. Headings, cells and figures share one column order, so a column added
 * or moved must change in all three.
 */
#include "CollectorTables.h"

#include "Words.h"

#include "store/Conversions.h"

#include <QGuiApplication>
#include <QScreen>

namespace window {

void OpenSized(QWidget* window, QSize content) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return window->resize(content);
    // The window's frame and title bar take some of the room too.
    const QRect room = screen->availableGeometry().adjusted(0, 0, -16, -48);
    // Width and height are capped separately: with 1366 by 728 available the room is 1350 by 680,
    // so content of 1500 by 400 opens at 1350 by 400.
    window->resize(content.boundedTo(room.size()));
}

QString HistoryCell(const store::HistoryRow& r, int column) {
    switch (column) {
    case 0:
        return store::ReferenceLocale().toString(r.date, QStringLiteral("MMM d, yyyy"));
    case 1:
        return QString::number(r.got);
    case 2:
        return QString::number(r.beanieGot);
    case 3:
        return QString::number(r.teenieGot);
    case 4:
        return QString::number(r.retiredGot);
    case 5:
        return store::Money(r.paid);
    case 6:
        return store::Money(r.market);
    default:
        return store::Money(r.costToComplete);
    }
}

double HistoryFigure(const store::HistoryRow& r, int column) {
    switch (column) {
    case 1:
        return r.got;
    case 2:
        return r.beanieGot;
    case 3:
        return r.teenieGot;
    case 4:
        return r.retiredGot;
    case 5:
        return r.paid;
    case 6:
        return r.market;
    // Column 0, the date, would land here too, so loops over the figures must start at 1.
    default:
        return r.costToComplete;
    }
}

QStringList HistoryCells(const store::HistoryRow& r) {
    QStringList cells;
    // The headings set the count: one added without its own case in HistoryCell would show the
    // cost to complete again.
    for (int c = 0; c < int(HistoryHeadings().size()); ++c)
        cells << HistoryCell(r, c);
    return cells;
}

QStringList HistoryHeadings() {
    return {Words::tr("Date"),         Words::tr("Got"),
            Words::tr("Beanie got"),   Words::tr("Teenie got"),
            Words::tr("Retired got"),  Words::tr("Paid"),
            Words::tr("Market value"), Words::tr("Cost to complete")};
}

} // namespace window
