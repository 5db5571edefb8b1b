// The one writer of the rows of every CSV file the program writes (RFC 4180: UTF-8, CR LF line
// ends, fields quoted where they hold the separator, a quote or a line break). Each cell is
// added by what it holds, so that every CSV writes the same kind of cell the same way: a text
// that a spreadsheet would take for a formula (it begins with =, +, -, @, a tab or a carriage
// return) begins with a ' instead, so that it shows as the text it is.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace store {

class CsvRow {
  public:
    explicit CsvRow(QChar separator = u',') : separator_(separator) {}

    // A text from a record or typed by the user: guarded, and quoted where it must be.
    CsvRow& Text(const QString& value);
    // A word of the program's own (a series' title, a header): quoted where it must be.
    CsvRow& Word(const QString& value);
    CsvRow& Number(qint64 value);
    // An amount of money as a plain decimal with two places ("1234.50"); no price is 0.00.
    CsvRow& Money(double amount);
    // A day as YYYY-MM-DD; empty for none.
    CsvRow& Date(const QDate& day);
    CsvRow& YesNo(bool yes);

    // The cells joined, without the line end.
    QString Cells() const { return cells_.join(separator_); }
    // The row with its line end.
    QString Line() const { return Cells() + QStringLiteral("\r\n"); }

  private:
    QString Quoted(const QString& value) const;
    QChar separator_;
    QStringList cells_;
};

// UTF-8's byte-order mark, with which spreadsheets that guess the encoding read UTF-8 as such.
inline const QByteArray Utf8Mark = QByteArray("\xEF\xBB\xBF");

} // namespace store
