/*
 * Shows the start of a sheet in a table whose top row holds a choice of meaning for each column,
 * and keeps an import plan in step with those choices. The constructor builds the widgets and
 * fills boxes_, then calls Replan, which every later change of a choice calls again. Replan reads
 * the boxes, plans the import, and shows the outcome in Summary. The import button passes the
 * latest plan to the callback given by the owner; the window writes nothing to the collection
 * itself.
 */
#include "ImportWindow.h"

#include "Words.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace window {

namespace {

// The order in which each box offers the meanings. The enum value travels as the item's data, so
// the order is free, but a meaning missing here would not be found by findData, which then gives
// -1 and leaves the box blank.
constexpr exchange::Column Meanings[] = {
    exchange::Column::None,      exchange::Column::Number,  exchange::Column::Series,
    exchange::Column::Name,      exchange::Column::Animal,  exchange::Column::Style,
    exchange::Column::Birthday,  exchange::Column::Retired, exchange::Column::Got,
    exchange::Column::Quantity,  exchange::Column::Paid,    exchange::Column::Market,
    exchange::Column::Condition, exchange::Column::Notes,   exchange::Column::Poem};

// Whatever is neither a tab nor a semicolon is called a comma.
QString SeparatorName(QChar separator) {
    return separator == u'\t'  ? Words::tr("tabs")
           : separator == u';' ? Words::tr("semicolons")
                               : Words::tr("commas");
}

} // namespace

// The sheet must have its header row, because rows[0] is read without a check. The arguments are
// moved into the members, so the body uses sheet_ and not the emptied sheet.
ImportWindow::ImportWindow(QWidget* parent, const QString& file, exchange::Sheet sheet,
                           const store::SlotRecords& toys, exchange::ImportChoices asked,
                           Report report, Import import)
    : QWidget(parent, Qt::Window), sheet_(std::move(sheet)), toys_(toys), asked_(std::move(asked)),
      report_(std::move(report)), import_(std::move(import)) {
    setObjectName(QStringLiteral("ImportWindow"));
    setWindowTitle(Words::tr("Import Spreadsheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(Words::tr("\"%1\": %2 rows after its header, %3, separated by %4. "
                                         "Choose what each column holds:")
                                   .arg(QFileInfo(file).fileName())
                                   .arg(sheet_.rows.size() - 1)
                                   .arg(sheet_.encoding, SeparatorName(sheet_.separator)),
                               this);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    // A sheet of very many columns shows its first ones alone, the rest said and not used.
    const QStringList headers = sheet_.rows[0].mid(0, PreviewColumns);
    // Of 300 columns, 256 are shown and the label speaks of 44 more.
    if (const qsizetype widest = exchange::ColumnCount(sheet_); widest > PreviewColumns) {
        auto* more = new QLabel(
            Words::tr("%1 more columns not shown, and not used.").arg(widest - PreviewColumns),
            this);
        more->setObjectName(QStringLiteral("MoreColumns"));
        layout->addWidget(more);
    }
    // One row for the choices and up to ten of data: a header with 3 rows makes 4 table rows, one
    // with 50 makes 11. As the choices stand where the header was, table row r is sheet_.rows[r].
    Preview = new QTableWidget(1 + int(std::min<qsizetype>(PreviewRows, sheet_.rows.size() - 1)),
                               int(headers.size()), this);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setAccessibleName(Words::tr("Preview"));
    Preview->setHorizontalHeaderLabels(headers);
    Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Preview->setSelectionMode(QAbstractItemView::NoSelection);
    Preview->setWordWrap(false);
    const QList<exchange::Column> columns = exchange::ColumnsOf(headers);
    for (int c = 0; c < int(headers.size()); ++c) {
        // The first row: what the column holds, as its header says, which the collector may
        // change.
        auto* choice = new QComboBox(Preview);
        choice->setObjectName(QStringLiteral("ColumnChoice(%1)").arg(c));
        choice->setAccessibleName(Words::tr("What \"%1\" holds").arg(headers[c]));
        for (exchange::Column m : Meanings)
            choice->addItem(exchange::ColumnName(m), int(m));
        choice->setCurrentIndex(choice->findData(int(columns.value(c))));
        // Connected only after the first choice is set: a Replan at this point would find boxes_
        // half filled and Summary not yet made.
        connect(choice, &QComboBox::currentIndexChanged, this, [this] { Replan(); });
        Preview->setCellWidget(0, c, choice);
        boxes_ << choice;
        // A row shorter than the header gives empty text for the cells it lacks.
        for (int r = 1; r < Preview->rowCount(); ++r)
            Preview->setItem(r, c, new QTableWidgetItem(sheet_.rows[r].value(c)));
    }
    // The header is row 1 of the spreadsheet, so the first row of data is labelled 2.
    Preview->setVerticalHeaderLabels([&] {
        QStringList rows{Words::tr("Holds")};
        for (int r = 1; r < Preview->rowCount(); ++r)
            rows << QString::number(r + 1); // the spreadsheet's row numbers
        return rows;
    }());
    Preview->resizeColumnsToContents();
    // The cells beneath the choices say the same to a screen reader (set after the columns took
    // their widths: the choices cover them).
    for (int c = 0; c < int(boxes_.size()); ++c)
        Preview->setItem(0, c, new QTableWidgetItem(boxes_[c]->accessibleName()));
    layout->addWidget(Preview, 1);

    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setWordWrap(true);
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(Summary);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ImportButton = new QPushButton(Words::tr("&Import"), this);
    ImportButton->setObjectName(QStringLiteral("Import"));
    ImportButton->setDefault(true);
    CancelButton = new QPushButton(Words::tr("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(ImportButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(ImportButton, &QPushButton::clicked, this, [this] {
        // The window closes first, so that the import's messages do not appear over it. Deletion
        // on close goes through deleteLater, so import_ can still be called here; the local copy
        // keeps the plan independent of the window.
        const exchange::ImportPlan plan = plan_;
        close();
        import_(plan);
    });
    // The first plan, made once all the widgets it writes to exist.
    Replan();
    resize(720, 420);
}

// Rebuilds the plan from scratch from the boxes and the earlier answers, so no choice made before
// leaves a trace in plan_.
void ImportWindow::Replan() {
    QList<exchange::Column> columns;
    // The boxes stand in column order, so the list's positions are the sheet's columns; those
    // beyond the preview have no entry.
    for (const QComboBox* choice : boxes_)
        columns << exchange::Column(choice->currentData().toInt());
    // A copy, so that asked_ keeps only what was answered before the window opened.
    exchange::ImportChoices choices = asked_;
    choices.columns = columns;
    plan_ = exchange::PlanImport(sheet_, toys_, choices);
    QStringList lines{report_(plan_)};
    if (plan_.dotThousands)
        lines << Words::tr("Amounts are read with dots between thousands and a decimal comma.");
    if (!plan_.ambiguousDates.isEmpty())
        lines << Words::tr("The birthdays could be day first or month first, and are left out.");
    const int shown = 5;
    for (const QString& cell : plan_.cells.mid(0, shown))
        lines << cell;
    // With 8 unused cells, five are listed and the last line says 3 more.
    if (plan_.cells.size() > shown)
        lines << Words::tr("and %1 more cells not used").arg(plan_.cells.size() - shown);
    Summary->setText(lines.join(u'\n'));
    // A plan without rows would import nothing, so the button waits until the choices yield some.
    ImportButton->setEnabled(!plan_.rows.isEmpty());
}

} // namespace window
