/*
 * Builds the widgets of a window, placing them in twips and giving them their colours, object
 * names and accessible names. SetUpWindow prepares the container, the Make functions create
 * children under a given parent and position them through Place, and SetTabOrder links the
 * finished widgets. Colours travel by palette, which children inherit, so SetFrameCaption and the
 * label and option builders work together to keep a frame's caption colour off its contents.
 * Options also get a helper object that keeps one tab stop for a group with a checked option.
 */
#include "ui/builders.h"

#include <QEvent>
#include <QFontMetrics>
#include <QIcon>

#include "ui/classic_frame.h"
#include "ui/classic_look.h"
#include "ui/fonts.h"
#include "ui/hooks.h"
#include "ui/text_fit.h"
#include "ui/twips.h"

namespace hygro::ui {
namespace {

// Sets both roles because a style may fill a field from Base or from Button; either way the colour
// is the same.
void SetBase(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

// Qt makes an auto-exclusive group's focused option its one tab stop only when an option takes
// the focus; until then every option is a tab stop, so Tab from the control before the group
// lands on whichever option comes first in the tab order, checked or not, and a check set by
// the program (the window's load) changes nothing. Here the checked option is the group's tab
// stop whenever the check moves and whenever the focus leaves an option.
class CheckedOptionTabStop final : public QObject {
  public:
    // The option is the helper's parent, so the helper is destroyed along with it. It has to exist
    // before an option is checked, since it learns of the check from toggled.
    explicit CheckedOptionTabStop(QRadioButton* option) : QObject(option) {
        option->installEventFilter(this);
        QObject::connect(option, &QRadioButton::toggled, this, [option](bool checked) {
            if (checked) MakeTabStop(option);
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An option being destroyed loses the focus too, when it is no option any more.
        auto* option = qobject_cast<QRadioButton*>(watched);
        // Focusing an option without checking it can move Qt's tab stop there; on leaving, the
        // stop returns to the checked member. With none checked, the policies stay as they are.
        if (option && event->type() == QEvent::FocusOut) {
            for (QRadioButton* member : Group(option)) {
                if (member->isChecked()) MakeTabStop(member);
            }
        }
        // False lets the option handle the event as usual; the filter only watches.
        return false;
    }

  private:
    // Collected afresh at each call, so options created later are included. Only direct children
    // of the same parent count, which makes options in a nested frame a separate group. An option
    // without a parent or without auto-exclusivity stands alone.
    static QList<QRadioButton*> Group(QRadioButton* option) {
        QList<QRadioButton*> group;
        if (!option->autoExclusive() || !option->parentWidget()) return {option};
        for (QRadioButton* sibling :
             option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (sibling->autoExclusive()) group << sibling;
        }
        return group;
    }
    static void MakeTabStop(QRadioButton* checked) {
        for (QRadioButton* option : Group(checked)) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            if (policy == Qt::NoFocus) continue;
            // Only the Tab bit changes, so clicking still focuses an unchecked option: StrongFocus
            // is 11, clearing TabFocus (1) leaves 10, and setting it again restores 11. Options
            // with NoFocus are skipped above and stay unfocusable.
            option->setFocusPolicy(option == checked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                     : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }
};

}  // namespace

void Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsRect(left, top, width, height));
}

void Place(QWidget* widget, const Box& box) {
    Place(widget, box.left, box.top, box.width, box.height);
}

void SetUpWindow(QWidget* window, const QString& caption, int width, int height,
                 const QColor& background) {
    window->setWindowTitle(caption);
    window->setFixedSize(TwipsSize(width, height));
    UseClassicLook(window);
    FitTextsWhenShown(window);
    if (background.isValid()) {
        // Copied after UseClassicLook has set the classic palette, so that only the Window role
        // differs from it. Without autoFillBackground a window embedded as a child would not paint
        // this colour.
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, background);
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
}

QGroupBox* MakeFrame(QWidget* parent, const QString& caption, const QColor& captionColour, int left,
                     int top, int width, int height) {
    auto* frame = new ClassicFrame(caption, parent);
    Place(frame, left, top, width, height);
    SetFrameCaption(frame, caption, captionColour);
    return frame;
}

void SetFrameCaption(QGroupBox* frame, const QString& caption, const QColor& colour) {
    frame->setTitle(caption);
    // Screen readers read the frame's own caption, not that of the frame around it.
    frame->setAccessibleName(caption);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colour);
    frame->setPalette(palette);
    // The frame's children keep black text whatever the caption's colour.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Setting the frame's palette has just passed its caption colour down to children without
        // a WindowText of their own. Those now match `colour` and get an explicit black, which
        // later caption changes no longer override. Options carry keepsColour, so one that has the
        // caption's colour by choice is left alone.
        if (child->palette().color(QPalette::WindowText) == colour &&
            !child->property("keepsColour").toBool()) {
            QPalette own = child->palette();
            own.setColor(QPalette::WindowText, Qt::black);
            child->setPalette(own);
        }
    }
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    // An explicit black, because a label added to a frame after its caption was coloured would
    // otherwise inherit that colour.
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    Place(label, left, top, width, height);
    return label;
}

void FitLabel(QLabel* label) {
    const QFontMetrics metrics(label->font());
    // Reads the label's present height and font, so place it and set its font first. With a line
    // spacing of 15 pixels, a height of 30 wraps and 29 does not.
    label->setWordWrap(label->height() >= 2 * metrics.lineSpacing());
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& objectName, const QString& accessibleName,
                       int left, int top, int width, int height, int maxLength) {
    QLineEdit* box = NewTextBox(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    // Passing 0 on to setMaxLength would let no text in, so 0 leaves the box's default limit.
    if (maxLength > 0) box->setMaxLength(maxLength);
    SetBase(box, colours::LightGrey);
    Place(box, left, top, width, height);
    ShowWholeTextInTooltip(box);
    return box;
}

QComboBox* MakeList(QWidget* parent, const QString& objectName, const QString& accessibleName,
                    const QStringList& items, int left, int top, int width, int height) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setEditable(false);
    // Adding to an empty list selects its first entry; this happens before the caller can connect
    // to the list's signals.
    list->addItems(items);
    SetBase(list, colours::LightGrey);
    Place(list, left, top, width, height);
    return list;
}

QRadioButton* MakeOption(QWidget* parent, const QString& objectName, const QString& caption,
                         const QColor& colour, int left, int top, int width, int height) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(objectName);
    // Read by SetFrameCaption, which would otherwise turn an option black when its colour equals
    // the caption's.
    option->setProperty("keepsColour", true);
    QPalette palette = option->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    option->setPalette(palette);
    Place(option, left, top, width, height);
    // Not a leak: the helper makes itself a child of the option.
    new CheckedOptionTabStop(option);
    return option;
}

QPushButton* MakeGoButton(QWidget* parent, int left, int top, int width, int height) {
    auto* go = new QPushButton(QStringLiteral("GO"), parent);
    go->setObjectName(QStringLiteral("Calculate"));
    go->setFont(CenturyGothic(12, 600));
    // Set on the button itself, so it replaces the font inherited from the window.
    go->setAutoDefault(false);
    Place(go, left, top, width, height);
    return go;
}

QPushButton* MakePrinterButton(QWidget* parent, const QString& objectName, int left, int top,
                               int width, int height) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    // The button has no text, so screen readers need this name.
    button->setAccessibleName(QStringLiteral("Print"));
    button->setToolTip(QStringLiteral("Print"));
    button->setIcon(BuiltInIcon(QStringLiteral("printer.png")));
    // In pixels, unlike the twips of the placement; the picture is drawn at 48 by 48, twice this
    // size.
    button->setIconSize(QSize(24, 24));
    // In a dialog a push button is auto-default unless told otherwise, and Enter in another field
    // could then press it.
    button->setAutoDefault(false);
    Place(button, left, top, width, height);
    return button;
}

QPushButton* MakeOkButton(QWidget* parent, const Box& box, std::function<void()> action) {
    auto* ok = new QPushButton(QStringLiteral("OK"), parent);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setAutoDefault(false);
    ok->setFocusPolicy(Qt::StrongFocus);
    Place(ok, box);
    ok->setFocus();
    // The connection takes a copy of `action` and must come before the move below, which may leave
    // it empty. With `parent` as context, the connection ends when the parent is destroyed.
    QObject::connect(ok, &QPushButton::clicked, parent, action);
    OnEnter(ok, std::move(action));
    return ok;
}

QIcon BuiltInIcon(const QString& name) {
    return QIcon(QStringLiteral(":/ui/") + name);
}

// Links neighbours pair by pair: for a, b, c it sets a to b, then b to c, and the pairs must be
// set in that order. The widgets must be non-null and in the same window.
void SetTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        // Only NoFocus is replaced. An unchecked option whose Tab bit was cleared still has click
        // focus, so it keeps that policy and does not become a tab stop again.
        widget->setFocusPolicy(widget->focusPolicy() == Qt::NoFocus ? Qt::StrongFocus
                                                                    : widget->focusPolicy());
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

}  // namespace hygro::ui
