// --check-photos [DIR]: the photos whose file is missing or changed, and the rows that name no
// photo file; status 4 when there is any.
#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/Words.h"
#include "app/commands/Reading.h"

#include "details/DetailsJobs.h"
#include "store/Files.h"

#include <QFileInfo>

namespace cli {

namespace {

// Takes no value and no further options, so it keeps the base class's empty ValueName, With and
// Refusal.
class CheckPhotosCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::CheckPhotos; }
    QString Option() const override { return QStringLiteral("check-photos"); }
    QString Help() const override {
        return Words::tr("List the photos whose file is missing or changed (\"missing: "
                         "FILE\", \"changed: FILE\") and end; the status is 4 when there is "
                         "any.");
    }
    int Run(const Command& command, const QString& workingDirectory) const override {
        Reading r(command, workingDirectory);
        if (!r.ok) return r.Finish();
        QStringList lines;
        // A collection without a details file has no photos to check: nothing is listed.
        if (QFileInfo::exists(r.details)) {
            const std::unique_ptr<details::Details> store = r.OpenDetails(r.details);
            // OpenDetails gave no store, so the run is marked as failed before Finish gives the
            // status.
            if (!store) return r.ok = false, r.Finish();
            lines = details::CheckPhotos(*store, store::DirectoryOf(r.details)).Lines();
        }
        r.Out(lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8());
        // Problems found decide the status only while r.ok still holds after the output; otherwise
        // Finish does. Two lines listed give status 4, none leaves it to Finish.
        if (r.ok && !lines.isEmpty()) return PhotoProblemsFound;
        return r.Finish();
    }
};

} // namespace

// The one object, made at the first call and kept until the program ends, so the table can hold
// its address.
const CliCommand& TheCheckPhotosCommand() {
    static const CheckPhotosCommand command;
    return command;
}

} // namespace cli
