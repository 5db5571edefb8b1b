// The day and time the program goes by: the system's, unless whoever makes the core hands it
// another (a test, with a day of its own).
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace store {

class Clock {
  public:
    using Source = std::function<QDateTime()>;

    Clock() = default;
    explicit Clock(Source source) : source_(std::move(source)) {}
    // A clock that stands at the given day, at ten past ten in the morning.
    static Clock OnDay(const QDate& day) {
        return Clock([day] { return QDateTime(day, QTime(10, 10)); });
    }

    QDateTime Now() const { return source_ ? source_() : QDateTime::currentDateTime(); }
    QDate Today() const { return Now().date(); }
    // The time as the names of the copies the program keeps hold it: "2026-12-20-101500".
    QString Stamp() const { return Now().toString(QStringLiteral("yyyy-MM-dd-HHmmss")); }

    // The system's own time, whatever day the run goes by: what the file system stamps files
    // with, to tell a file changed before this run from one changed during it.
    static QDateTime SystemNow() { return QDateTime::currentDateTimeUtc(); }

  private:
    Source source_;
};

} // namespace store
