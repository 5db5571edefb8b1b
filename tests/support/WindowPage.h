// The main window as a test sees it: its controls by the names the layout gives them
// ("Check1(3)", "FieldBoxes(1)", ...), its commands by their object names, and the windows it
// opens. Tests reach the window through this page alone.
#pragma once

#include "colours/ColorControl.h"
#include "window/Form1.h"
#include "window/Layout.h"
#include "window/Widgets.h"

#include "colours/Twips.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace field = window::field;

class WindowPage {
  public:
    explicit WindowPage(window::Form1* form = nullptr) : form_(form) {}

    window::Form1* form() const { return form_; }
    window::ClientArea* Client() const {
        return form_->findChild<window::ClientArea*>(QStringLiteral("ClientArea"));
    }
    template <typename T> T* Named(const QString& name) const {
        return Client()->findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }

    window::TickBox* Check1(int i) const {
        return Named<window::TickBox>(QStringLiteral("Check1(%1)").arg(i));
    }
    window::NameLabel* lblDisplay(int i) const {
        return Named<window::NameLabel>(QStringLiteral("lblDisplay(%1)").arg(i));
    }
    QWidget* FieldBoxes(int i) const { return Named<QWidget>(window::BoxName(i)); }
    QLineEdit* LineBox(int i) const { return qobject_cast<QLineEdit*>(FieldBoxes(i)); }
    window::PoemBox* Poem() const { return static_cast<window::PoemBox*>(FieldBoxes(field::Poem)); }
    // The text of a pane box or of "Total #"; the poem as the record holds it.
    QString FieldText(int i) const {
        return i == field::Poem ? Poem()->storedText() : LineBox(i)->text();
    }
    QLabel* Label(int i) const { return Named<QLabel>(window::LabelName(i)); }
    QLabel* Image1() const { return Named<QLabel>(QStringLiteral("Image1")); }
    window::TickBox* Check2() const { return Named<window::TickBox>(QStringLiteral("Check2")); }
    window::TickBox* Retired() const { return Named<window::TickBox>(QStringLiteral("Retired")); }
    window::TickBox* ShowRetired() const {
        return Named<window::TickBox>(QStringLiteral("ShowRetired"));
    }
    QPushButton* Button(const char* name) const {
        return Named<QPushButton>(QString::fromLatin1(name));
    }
    QPushButton* NextRecord() const { return Button("NextRecord"); }
    QPushButton* PreviousRecord() const { return Button("PreviousRecord"); }
    QPushButton* CustomColor() const { return Button("CustomColor"); }
    QPushButton* Help() const { return Button("Help"); }
    QPushButton* Print() const { return Button("Print"); }
    QPushButton* ExitButton() const { return Button("ExitButton"); }
    // Whether a pane box is marked as holding what it cannot save.
    bool BoxMarked(int i) const {
        const QRect box = FieldBoxes(i)->geometry();
        for (QWidget* mark : Client()->findChildren<QWidget*>(QStringLiteral("BoxMark")))
            if (!mark->isHidden() && mark->geometry().intersects(box)) return true;
        return false;
    }

    QMenuBar* MenuBar() const { return form_->findChild<QMenuBar*>(QStringLiteral("MenuBar")); }
    // The menus' commands, by their object names ("Print", "SaveAsPdf", "Undo", ...).
    QAction* Command(const QString& name) const {
        for (QAction* a : form_->actions())
            if (a->objectName() == name) return a;
        return nullptr;
    }
    QAction* UndoAction() const { return Command(QStringLiteral("Undo")); }
    QAction* RedoAction() const { return Command(QStringLiteral("Redo")); }
    QLineEdit* FindBox() const { return form_->findChild<QLineEdit*>(QStringLiteral("FindBox")); }
    QLabel* FindCount() const { return form_->findChild<QLabel*>(QStringLiteral("FindCount")); }

    // The colour window while it is loaded, and the windows the main window opens.
    colours::ColorControl* ColorWindow() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<colours::ColorControl*>(w)) return c;
        return nullptr;
    }
    QWidget* Shown(const char* name) const {
        return form_->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    QWidget* HelpWindowShown() const { return Shown("HelpWindow"); }
    QWidget* SummaryShown() const { return Shown("SummaryWindow"); }
    QWidget* HistoryShown() const { return Shown("HistoryWindow"); }
    QWidget* ChangesShown() const { return Shown("ChangesWindow"); }

    // The window's own background, painted by its client area.
    QColor PaintedBackground() const { return Client()->background(); }
    // Where the checklist lies on the screen: its columns, up to where the title begins.
    QRect ChecklistOnScreen() const {
        return QRect(Client()->mapToGlobal(QPoint(0, 0)),
                     QSize(twips::Px(6360), Client()->height()));
    }

    // Steps of the undo history, and those made of them.
    int UndoCount() const { return form_->Session().StepCount(); }

  private:
    window::Form1* form_;
};
