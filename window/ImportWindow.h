// "Import Spreadsheet": the first rows of a sheet with what each column is taken to mean, which
// the collector may change, and what the import would do, worked out again at each change;
// nothing is written before "Import".
#pragma once

#include "exchange/Import.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace window {

class ImportWindow : public QWidget {
    Q_OBJECT
  public:
    // What the plan would do, in words ("Would be: 2 toys updated"); and the import itself.
    using Report = std::function<QString(const exchange::ImportPlan& plan)>;
    using Import = std::function<void(const exchange::ImportPlan& plan)>;
    ImportWindow(QWidget* parent, const QString& file, exchange::Sheet sheet,
                 const store::SlotRecords& toys, exchange::ImportChoices asked, Report report,
                 Import import);

    // The plan with the columns as chosen now.
    const exchange::ImportPlan& Plan() const { return plan_; }
    // The choice of column c's meaning.
    QComboBox* ColumnChoice(int c) const { return boxes_.value(c); }
    QTableWidget* Preview = nullptr;
    QLabel* Summary = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The rows the preview shows, after the header, and the columns: any beyond those are
    // said, and not used.
    static constexpr int PreviewRows = 10;
    static constexpr int PreviewColumns = 256;

  private:
    void Replan();
    exchange::Sheet sheet_;
    store::SlotRecords toys_;
    exchange::ImportChoices asked_; // the collector's answers before the preview
    Report report_;
    Import import_;
    exchange::ImportPlan plan_;
    QList<QComboBox*> boxes_;
};

} // namespace window
