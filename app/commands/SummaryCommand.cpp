// --summary [DIR]: the collection's summary as aligned text, its copies' table after it where
// the collection has details.
#include "app/Commands.h"
#include "app/Words.h"
#include "app/commands/Reading.h"

#include "details/DetailsJobs.h"
#include "store/Figures.h"

#include <QFileInfo>

namespace cli {

namespace {

class SummaryCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::Summary; }
    QString Option() const override { return QStringLiteral("summary"); }
    QString Help() const override {
        return Words::tr("Print the collection's summary (got, complete, paid, worth, cost "
                         "to complete) and end.");
    }
    int Run(const Command& command, const QString& workingDirectory) const override {
        Reading r(command, workingDirectory);
        if (!r.ok) return r.Finish();
        // The text is gathered whole before anything is printed, so a failure in the details
        // leaves no half summary on standard output.
        QString text = store::SummaryText(store::Summarize(r.toys));
        // A collection without a details file is no error: the module is not loaded and the toys'
        // summary stands alone.
        if (QFileInfo::exists(r.details)) {
            const std::unique_ptr<details::Details> store = r.OpenDetails(r.details);
            // The comma clears ok before Finish runs. OpenDetails has set only the error, and
            // without this the command would print nothing and still return 0.
            if (!store) return r.ok = false, r.Finish();
            text += u'\n' + store::AlignedText(details::SummaryOfCopies(*store, r.toys));
        }
        r.Out(text.toUtf8());
        return r.Finish();
    }
};

} // namespace

const CliCommand& TheSummaryCommand() {
    static const SummaryCommand command;
    return command;
}

} // namespace cli
