#include "TableFit.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace window {

namespace {

// A little slack: a text measured to fit exactly is not moved to a line of its own by rounding.
constexpr qreal Slack = 1e-6;

// Where a cell's text parts: before each part in parentheses.
const QRegularExpression& Parts() {
    static const QRegularExpression before(QStringLiteral(R"( (?=\())"));
    return before;
}

qreal Sum(const QList<qreal>& values) {
    return std::accumulate(values.cbegin(), values.cend(), qreal(0));
}

} // namespace

QStringList WrapText(const QString& text, qreal width,
                     const std::function<qreal(const QString&)>& measure) {
    auto fits = [&](const QString& t) { return measure(t) <= width + Slack; };
    QStringList lines;
    QString line;
    auto add = [&](const QString& word) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (fits(longer)) {
            line = longer;
            return;
        }
        if (!line.isEmpty()) lines << line;
        line = word;
        // A word wider than the line is broken between its letters, a letter at least a line.
        while (line.size() > 1 && !fits(line)) {
            qsizetype part = 1;
            while (part + 1 < line.size() && fits(line.left(part + 1)))
                ++part;
            lines << line.left(part);
            line = line.mid(part);
        }
    };
    // A part in parentheses ("(4 without a price)") goes to a line of its own, whole, before
    // its words are wrapped one by one.
    for (const QString& part : text.split(Parts(), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? part : line + u' ' + part;
        if (fits(longer)) {
            line = longer;
        } else if (fits(part.trimmed())) {
            if (!line.isEmpty()) lines << line;
            line = part.trimmed();
        } else {
            for (const QString& word : part.split(u' ', Qt::SkipEmptyParts))
                add(word);
        }
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

TableFit FitTable(const QList<QStringList>& rows, const MeasureText& measure, qreal width,
                  qreal padding, const QList<qreal>& least) {
    TableFit fit;
    qsizetype columns = 0;
    for (const QStringList& r : rows)
        columns = std::max(columns, r.size());
    // Each column's widest cell, its widest part (in parentheses or before them) and its widest
    // word: a cell is kept in its parts where the table has room for them.
    QList<qreal> natural(columns, padding), byParts(columns, padding), byWords(columns, padding);
    for (qsizetype c = 0; c < std::min(columns, least.size()); ++c)
        natural[c] = byParts[c] = byWords[c] = std::max(padding, least[c]);
    for (int r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QString& cell = rows[r][c];
            natural[c] = std::max(natural[c], measure(r, cell) + padding);
            for (const QString& part : cell.split(Parts(), Qt::SkipEmptyParts))
                byParts[c] = std::max(byParts[c], measure(r, part) + padding);
            for (const QString& word : cell.split(u' ', Qt::SkipEmptyParts))
                byWords[c] = std::max(byWords[c], measure(r, word) + padding);
        }
    const QList<qreal>& narrowest = Sum(byParts) <= width ? byParts : byWords;
    const qreal wide = Sum(natural), narrow = Sum(narrowest);
    fit.widths.resize(columns);
    if (wide <= width) {
        // All fit: the room left goes to each as it is wide.
        for (qsizetype c = 0; c < columns; ++c)
            fit.widths[c] = wide > 0 ? natural[c] * width / wide : width / qreal(columns);
    } else if (narrow <= width) {
        // Each column gets its widest word, and the room left is shared out evenly, the
        // columns that need least first: they get all they need and stay on one line, and the
        // widest share the rest and wrap.
        QList<qsizetype> order(columns);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return natural[a] - narrowest[a] < natural[b] - narrowest[b];
        });
        qreal room = width - narrow;
        for (qsizetype i = 0; i < columns; ++i) {
            const qsizetype c = order[i];
            const qreal more = std::min(natural[c] - narrowest[c], room / qreal(columns - i));
            fit.widths[c] = narrowest[c] + more;
            room -= more;
        }
    } else {
        // Even the widest words do not fit: they are broken too.
        for (qsizetype c = 0; c < columns; ++c)
            fit.widths[c] = narrowest[c] * width / narrow;
    }
    for (int r = 0; r < rows.size(); ++r) {
        int lines = 1;
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            lines = std::max(
                lines, int(WrapText(rows[r][c], fit.widths[c] - padding, [&](const QString& t) {
                               return measure(r, t);
                           }).size()));
        fit.lines << lines;
    }
    return fit;
}

} // namespace window
