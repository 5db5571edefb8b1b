#include "Export.h"

#include "Conversions.h"

#include <QFile>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

bool ReadCollectionForExport(const QString& dir, SlotRecords& toys, QString& error) {
    toys.fill(CollectionRecord{});
    const QString path = (dir.isEmpty() ? QStringLiteral(".") : dir) + QStringLiteral("/beanie.ty");
    const QString shown = QFile::decodeName(QFile::encodeName(path));
    // For reading only, and never waiting on a FIFO.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        error = err == ENOENT ? QStringLiteral("There is no collection in \"%1\": \"%2\" does not exist.")
                                    .arg(dir.isEmpty() ? QStringLiteral(".") : dir, shown)
                              : QStringLiteral("\"%1\" could not be read: %2.")
                                    .arg(shown, QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    struct stat st {};
    QByteArray bytes;
    int readError = 0;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = QStringLiteral("\"%1\" is not an ordinary file, so it holds no collection.").arg(shown);
        return false;
    }
    const qint64 wanted = std::min<qint64>(st.st_size, qint64(ChecklistSlots) * RecordLength);
    bytes.resize(qsizetype(wanted));
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t r = ::pread(fd, bytes.data() + got, size_t(wanted - got), off_t(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            readError = errno;
        if (r <= 0)
            break;
        got += r;
    }
    ::close(fd);
    if (readError) {
        error = QStringLiteral("\"%1\" could not be read: %2.").arg(shown, QString::fromLocal8Bit(std::strerror(readError)));
        return false;
    }
    if (got < RecordLength) {
        error = QStringLiteral("There is no collection in \"%1\": \"%2\" holds no record.")
                    .arg(dir.isEmpty() ? QStringLiteral(".") : dir, shown);
        return false;
    }
    for (qint64 n = 0; n < got / RecordLength; ++n)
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
    const double amount = PriceAmount(price);
    const qint64 tenThousandths = std::llround(amount * 10000.0);
    const qint64 cents = (tenThousandths + 50) / 100;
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
