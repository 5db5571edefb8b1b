#include "Export.h"

#include "Collection.h"
#include "Conversions.h"
#include "FileAccess.h"

#include <cerrno>

namespace store {

bool ReadCollectionForExport(const QString& dir, SlotRecords& toys, QString& error) {
    toys.fill(CollectionRecord{});
    const QString where = dir.isEmpty() ? QStringLiteral(".") : dir;
    const QString path = Collection::DataFileIn(where);
    // For reading only, and never waiting on a FIFO: the toys' records, not the credits entry.
    QByteArray bytes;
    const int err = ReadOrdinaryFile(path, qint64(ChecklistSlots) * RecordLength, false, bytes);
    if (err == ENOENT) {
        error = QStringLiteral("There is no collection in \"%1\": \"%2\" does not exist.").arg(where, path);
        return false;
    }
    if (err == EINVAL || err == EISDIR) {
        error = QStringLiteral("\"%1\" is not an ordinary file, so it holds no collection.").arg(path);
        return false;
    }
    if (err) {
        error = QStringLiteral("\"%1\" could not be read: %2.").arg(path, FailureReason(err, 0));
        return false;
    }
    if (bytes.size() < RecordLength) {
        error = QStringLiteral("There is no collection in \"%1\": \"%2\" holds no record.").arg(where, path);
        return false;
    }
    for (qsizetype n = 0; n < bytes.size() / RecordLength; ++n)
        toys[size_t(n)] = DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.constData()) + n * RecordLength);
    return true;
}

namespace {

QString Field(const QString& value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A price as the pane rounds it, as a plain decimal with two places: 1234.5 is "1234.50".
QString PlainAmount(double price) {
    const qint64 cents = Cents(PriceAmount(price));
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QByteArray CollectionCsv(const SlotRecords& toys) {
    QString csv = QStringLiteral("number,series,name,animal,style number,birthday,retired,got,price paid,"
                                 "market price,poem\r\n");
    for (int i = 1; i <= ChecklistSlots; ++i) {
        const CollectionRecord& r = toys[size_t(i - 1)];
        const QDate birthday = r.Birthday == MissingBirthday ? QDate() : DateOfDay(r.Birthday);
        const bool shownDate = birthday.isValid() && birthday.year() >= 100 && birthday.year() <= 9999;
        const QStringList fields = {
            QString::number(i),
            i <= RegularSeriesSlots ? QStringLiteral("Beanie Collection") : QStringLiteral("Teenie Collection"),
            r.ItemName.trimmed(),
            r.Animal.trimmed(),
            QString::number(r.StyleNumber),
            shownDate ? birthday.toString(Qt::ISODate) : QString(),
            r.RetiredFlag == 1 ? QStringLiteral("yes") : QStringLiteral("no"),
            r.GotIt == 1 ? QStringLiteral("yes") : QStringLiteral("no"),
            PlainAmount(r.PaidPrice),
            PlainAmount(r.MarketPrice),
            r.Poem.trimmed(),
        };
        QStringList quoted;
        for (const QString& f : fields)
            quoted << Field(f);
        csv += quoted.join(u',') + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

} // namespace store
