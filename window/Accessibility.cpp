// What a screen reader is told of the main window: the window and its controls, each toy once as
// its tick box, and the names beside the boxes as text.
#include "Widgets.h"

#include <QAccessibleWidget>

namespace window {

namespace {
class NameLabelAccessible : public QAccessibleWidget {
  public:
    explicit NameLabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<NameLabel*>(widget())->text().trimmed();
        return QAccessibleWidget::text(t);
    }
};

// The main window, as a screen reader has it: a window whose children are its menu bar and its
// controls (the client area that holds them is no node of its own), each toy once, as its tick
// box, which says its name: the names beside the boxes are not repeated, and the marks are
// said by the controls they mark (the focus, a box that cannot save).
class MainWindowAccessible : public QAccessibleWidget {
  public:
    explicit MainWindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

    QList<QWidget*> heard() const {
        QList<QWidget*> list;
        for (QWidget* top : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (top->isWindow() || top->isHidden()) continue;
            if (!qobject_cast<ClientArea*>(top)) {
                list << top;
                continue;
            }
            for (QWidget* c : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const auto* name = qobject_cast<NameLabel*>(c);
                if (c->isHidden() || (name && !name->bordered())) continue;
                // The marks drawn around a slot or a box are no controls.
                if (qobject_cast<SlotMark*>(c) || qobject_cast<FocusFrame*>(c)) continue;
                list << c;
            }
        }
        return list;
    }
    int childCount() const override { return int(heard().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = heard();
        return index >= 0 && index < list.size()
                   ? QAccessible::queryAccessibleInterface(list[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return int(heard().indexOf(static_cast<QWidget*>(child->object())));
    }
};

// A checklist slot's box says its toy, made into words only when asked.
class TickBoxAccessible : public QAccessibleWidget {
  public:
    explicit TickBoxAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::CheckBox) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<TickBox*>(widget())->spoken();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        const auto* box = static_cast<const TickBox*>(widget());
        st.checkable = true;
        st.checked = box->checkState() == Qt::Checked;
        st.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        return st;
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::toggleAction()};
    }
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::toggleAction())
            static_cast<TickBox*>(widget())->click();
    }
};

QAccessibleInterface* NameLabelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("window::TickBox") && object && object->isWidgetType())
        return new TickBoxAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("window::NameLabel") && object && object->isWidgetType())
        return new NameLabelAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("window::Form1") && object && object->isWidgetType())
        return new MainWindowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
} // namespace

void InstallNameLabelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(NameLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace window
