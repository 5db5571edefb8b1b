// Startup and exit of the main window.
#include "Form1.h"

#include "ControlFont.h"

#include "Widgets.h"
#include "colours/Twips.h"

#include "store/Prompt.h"

#include <QScreen>

namespace window {

bool Form1::Form_Load() {
    QString failure;
    if (!collection_.LoadCollection(failure)) {
        if (!failure.isEmpty())
            store::ShowPrompt(failure, collection_.FailureTitle(), store::Buttons::Ok,
                              store::Icon::Exclamation);
        return false;
    }
    // The colour window is made when it is first asked for: nothing of it shows before.

    // Record 1's colours as stored, padding and all; the colour window edits the background
    // first. Filling the registers stores nothing.
    registers_.Restore(collection_.StoredScheme().value_or(store::ColourTexts{}));

    ApplyStartupColours();
    RefreshChecklist();
    lblDisplay[0]->setText(VersionText);

    collection_.SetCurrentRecord(collection_.RecordCount());
    ShowRecord();
    Check1[1]->setFocus();
    return true;
}

void Form1::RewriteDataFile() {
    const QString failure = collection_.RewriteDataFile();
    if (!failure.isEmpty()) Tell(failure);
}

void Form1::Tell(const QString& message) const {
    store::ShowPrompt(message, store::FileErrorTitle, store::Buttons::Ok, store::Icon::Exclamation);
}

void Form1::TellPlain(const QString& message) const {
    store::ShowPrompt(message, QStringLiteral("Plushkeep"), store::Buttons::Ok,
                      store::Icon::Exclamation);
}

void Form1::LoadColourWindow() {
    if (colorControl_) return;
    colorControl_ = new colours::ColorControl();
    colorControl_->setFont(ControlFont()); // both windows share one control font
    connect(colorControl_, &colours::ColorControl::colourMixed, this, &Form1::ApplyColor);
    connect(colorControl_, &colours::ColorControl::roleChosen, this, &Form1::ChooseColourRole);
    // Undo and redo work from the colour window too; closing it ends a run of slider steps.
    colorControl_->addAction(undoAction_);
    colorControl_->addAction(redoAction_);
    connect(colorControl_, &QObject::destroyed, this, [this] { ++colourRun_; });
}

QRect Form1::ChecklistOnScreen() const {
    // The slots' columns, from the window's left edge to where the title begins.
    const QRect local(0, 0, twips::Px(6360), client_->height());
    return QRect(client_->mapToGlobal(local.topLeft()), local.size());
}

void Form1::CustomColor_Click() {
    const bool shown = colorControl_ && colorControl_->isVisible();
    LoadColourWindow();
    if (!shown) {
        // Beside the main window, where it hides none of the names being recoloured. The frame
        // of a window not yet shown is its size plus the main window's frame margins.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
        const QSize margins = frameGeometry().size() - geometry().size();
        const QSize own = colorControl_->size() + margins;
        const QPoint frameAt = screen.isValid() ? colours::PlaceBeside(frameGeometry(), own, screen,
                                                                       ChecklistOnScreen())
                                                : colours::ColorControl::DesignedPlace();
        colorControl_->move(frameAt);
    }
    colorControl_->show();
    colorControl_->activateWindow();
}

} // namespace window
