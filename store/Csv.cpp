/*
 * Turns values into the cells of one CSV row, kept in the order of the calls; each adder returns
 * the row itself, so that calls chain up to Cells or Line.
 */
#include "Csv.h"

#include "Conversions.h"

namespace store {

QString CsvRow::Quoted(const QString& value) const {
    if (!value.contains(separator_) && !value.contains(u'"') && !value.contains(u'\r') &&
        !value.contains(u'\n'))
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

CsvRow& CsvRow::Text(const QString& value) {
    static const QString formula = QStringLiteral("=+-@\t\r");
    // The guard goes on before the quoting, so that it lands inside the quotes: =1,2 is written as
    // "'=1,2" when the separator is a comma.
    cells_ << Quoted(!value.isEmpty() && formula.contains(value.front()) ? u'\'' + value : value);
    return *this;
}

CsvRow& CsvRow::Word(const QString& value) {
    cells_ << Quoted(value);
    return *this;
}

CsvRow& CsvRow::Number(qint64 value) {
    cells_ << QString::number(value);
    return *this;
}

CsvRow& CsvRow::Money(double amount) {
    cells_ << PlainDecimal(amount);
    return *this;
}

CsvRow& CsvRow::Date(const QDate& day) {
    cells_ << (day.isValid() ? day.toString(Qt::ISODate) : QString());
    return *this;
}

CsvRow& CsvRow::YesNo(bool yes) {
    cells_ << (yes ? QStringLiteral("yes") : QStringLiteral("no"));
    return *this;
}

} // namespace store
