/*
 * Turns the bytes of a text spreadsheet into rows of cells. ReadSheetFile fetches the bytes and
 * hands them to ReadSheet, which has SheetText decode them, refuses what does not look like text,
 * and then splits it with the separator SeparatorOf found. The Sheet is filled only once all
 * checks have passed; a failure comes back as a SheetProblem, which ReadSheetFile words for the
 * user.
 */
#include "Sheet.h"
#include "Words.h"

#include "store/CollectionRecord.h"
#include "store/FileAccess.h"

#include <QStringDecoder>

#include <algorithm>

namespace exchange {

using namespace store;

namespace {

// The separator of the first line with anything on it: the one of comma, semicolon and tab it
// holds most of outside quotes (a comma when it holds none).
QChar SeparatorOf(const QString& text) {
    int comma = 0, semicolon = 0, tab = 0;
    bool quoted = false, any = false;
    for (QChar c : text) {
        // A doubled quote inside a quoted cell flips this twice and so changes nothing.
        if (c == u'"') quoted = !quoted;
        if (quoted) continue;
        if (c == u'\n' || c == u'\r') {
            // Blank lines before the first real one are passed over; the end of that line stops
            // the count.
            if (any) break;
            continue;
        }
        any = true;
        comma += c == u',';
        semicolon += c == u';';
        tab += c == u'\t';
    }
    // A tab wins a tie and a comma wins over an equal number of semicolons: "a;b,c;d" has two
    // semicolons to one comma and gives a semicolon.
    if (tab >= comma && tab >= semicolon && tab > 0) return u'\t';
    return semicolon > comma ? u';' : u',';
}

// RFC 4180's rows, with any of CR LF, LF or CR ending a line outside quotes.
QList<QStringList> RowsOf(const QString& text, QChar separator) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    // any remembers that the row had a quoted cell, so a line holding only "" still counts as a
    // row.
    bool quoted = false, any = false;
    auto endRow = [&] {
        row << cell;
        // A line with nothing in it is no row.
        if (any || row.size() > 1 || !cell.isEmpty()) rows << row;
        row.clear();
        cell.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, separators and line ends are plain text, and two quotes stand for
            // one: "a""b" gives a"b.
            if (c != u'"')
                cell += c;
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                cell += text[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = any = true;
        } else if (c == separator) {
            row << cell;
            cell.clear();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            endRow();
        } else {
            cell += c;
        }
    }
    // The last line may lack a line end, so what has been gathered is closed here.
    if (!cell.isEmpty() || !row.isEmpty() || any) endRow();
    // Rows of empty cells alone (a spreadsheet's trailing ";;;") are nothing.
    while (!rows.isEmpty() && rows.last().join(QString()).trimmed().isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace

// The encodings are tried from the surest sign down: a UTF-16 mark, then UTF-8 without errors,
// then Windows-1252, which comes last because it offers no such check.
QString SheetText(const QByteArray& bytes, QString& encoding) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        encoding = QStringLiteral("UTF-16");
        QStringDecoder decode(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                           : QStringDecoder::Utf16BE,
                              QStringDecoder::Flag::Stateless);
        return decode(bytes.mid(2));
    }
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result becomes a QString, so hasError means something
    // only after this line; with auto it would be asked too early.
    const QString text = utf8(body);
    if (!utf8.hasError()) {
        encoding = QStringLiteral("UTF-8");
        return text;
    }
    encoding = QStringLiteral("Windows-1252");
    return DecodeCp1252(body.constData(), size_t(body.size()));
}

SheetProblem ReadSheet(const QByteArray& bytes, Sheet& sheet) {
    // Cleared first, so a failed read leaves no rows of an earlier sheet.
    sheet = {};
    if (bytes.size() > MaxSheetBytes) return SheetProblem::TooLarge;
    QString encoding;
    const QString text = SheetText(bytes, encoding);
    // A text file holds no NUL and few other control characters; a picture or a program does.
    int controls = 0;
    for (QChar c : text) {
        if (c == u'\0') return SheetProblem::NotText;
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') ++controls;
    }
    // More than one control character in a hundred is refused: one in 99 characters fails, one in
    // 100 passes.
    if (controls > 0 && controls * 100 > text.size()) return SheetProblem::NotText;
    const QChar separator = SeparatorOf(text);
    QList<QStringList> rows = RowsOf(text, separator);
    if (rows.isEmpty()) return SheetProblem::Empty;
    sheet.rows = std::move(rows);
    sheet.separator = separator;
    sheet.encoding = encoding;
    return SheetProblem::None;
}

QString SheetProblemText(SheetProblem problem) {
    switch (problem) {
    case SheetProblem::None:
        return {};
    case SheetProblem::Empty:
        return Words::tr("it holds no rows");
    case SheetProblem::TooLarge:
        return Words::tr("it is larger than %1 MiB, more than a spreadsheet of the toys")
            .arg(MaxSheetBytes / (1024 * 1024));
    case SheetProblem::NotText:
        return Words::tr("it is not a spreadsheet saved as text (CSV or tab-separated)");
    }
    return {};
}

// Rows are not padded to one length, so the widest has to be looked for.
qsizetype ColumnCount(const Sheet& sheet) {
    qsizetype widest = 0;
    for (const QStringList& row : sheet.rows)
        widest = std::max(widest, row.size());
    return widest;
}

bool ReadSheetFile(const QString& path, Sheet& sheet, QString& error) {
    QByteArray bytes;
    // The size limit is given to the reading too, so an oversized file fails here with EFBIG and
    // gets the same words as TooLarge from ReadSheet.
    if (const int err = ReadOrdinaryFile(path, MaxSheetBytes, true, bytes)) {
        error = err == EFBIG
                    ? Words::tr("\"%1\" cannot be imported: %2.")
                          .arg(path, SheetProblemText(SheetProblem::TooLarge))
                    : Words::tr("\"%1\" could not be read: %2.").arg(path, FailureReason(err, 0));
        return false;
    }
    if (const SheetProblem problem = ReadSheet(bytes, sheet); problem != SheetProblem::None) {
        error = Words::tr("\"%1\" cannot be imported: %2.").arg(path, SheetProblemText(problem));
        return false;
    }
    return true;
}

} // namespace exchange
