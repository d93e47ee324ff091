/*
 * Gives Qt's accessibility layer its own interfaces for two widget classes and turns measurement
 * units into text for screen readers. InstallAccessibleInterfaces registers Factory; Qt then hands
 * it a class name and an object and gets back a wrapper or null. The wrappers keep no data of
 * their own: names, values and states are read from the live widget at each query. UnitText and
 * DescribeUnit work apart from this, putting a unit into a field's accessible description.
 */
#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/text.h"

namespace hygro::ui {
namespace {

// A drop-down list: its name is the name the window gave it (its label's text, when it has a
// label and no name), its value the entry it shows; its one child is the pop-up list.
class ListInterface final : public QAccessibleWidget {
  public:
    explicit ListInterface(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                const QString name = QAccessibleWidget::text(t);
                // The shown entry stands in as the name only when the base class finds none, so a
                // list without name or label still reads as something.
                return name.isEmpty() ? list()->currentText() : name;
            }
            case QAccessible::Value:
                return list()->currentText();
            default:
                return QAccessibleWidget::text(t);
        }
    }
    // childCount, child and indexOfChild have to agree: the pop-up view is child 0, another index
    // gives null and a foreign object gives -1.
    int childCount() const override { return list()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && list()->view() ? QAccessible::queryAccessibleInterface(list()->view())
                                            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view() && list()->view()->isVisible();
        return state;
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::showMenuAction(),
                QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::showMenuAction() ||
            action == QAccessibleActionInterface::pressAction()) {
            list()->showPopup();
        }
    }

  private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// A child window in the main window's client area: showing while any part of it is in view.
class ChildWindowInterface final : public QAccessibleWidget {
  public:
    explicit ChildWindowInterface(QMdiSubWindow* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return subWindow()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return subWindow()->widget() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && subWindow()->widget()
                   ? QAccessible::queryAccessibleInterface(subWindow()->widget())
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == subWindow()->widget() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.movable = !subWindow()->isMaximized();
        // The focus counts when it is on a widget inside the window; with no focus widget at all,
        // isAncestorOf(nullptr) is false.
        state.focused = subWindow()->isAncestorOf(QApplication::focusWidget());
        const QMdiArea* area = subWindow()->mdiArea();
        const QWidget* viewport = area ? area->viewport() : nullptr;
        // Both rectangles are in the viewport's coordinates. In a viewport 800 pixels wide, a
        // window whose left edge is at 790 still intersects it, while one at 800 is offscreen.
        if (viewport && !viewport->rect().intersects(subWindow()->geometry()))
            state.offscreen = true;
        return state;
    }

  private:
    QMdiSubWindow* subWindow() const { return static_cast<QMdiSubWindow*>(widget()); }
};

// Qt asks with the object's own class name first and then with those of its base classes, so
// subclasses of these widgets get here too. Null lets Qt go on looking; a returned interface
// belongs to Qt.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        if (auto* list = qobject_cast<QComboBox*>(object)) return new ListInterface(list);
    }
    if (className == QLatin1String("QMdiSubWindow")) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(object)) {
            return new ChildWindowInterface(window);
        }
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(Factory);
}

QString UnitText(TempUnit unit) {
    return unit == TempUnit::Celsius ? QStringLiteral("degC") : QStringLiteral("degF");
}

QString UnitText(PressureUnit unit) {
    // The enum value is the index, so the name table must keep the order of PressureUnit.
    return Text(kAllPressureUnitNames[static_cast<std::size_t>(unit)]);
}

void DescribeUnit(QWidget* field, const QString& unit) {
    // An unchanged unit leaves the widget alone, so repeated calls cost nothing.
    if (field->accessibleDescription() == unit) return;
    field->setAccessibleDescription(unit);
}

}  // namespace hygro::ui
