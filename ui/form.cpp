/*
 * Builds the widgets of the forms from positions in twips and attaches small actions to their
 * events. The Make functions create a widget under the given parent, which owns it, set its
 * colours and names, and place it. Caption colours need care, because a frame's palette reaches
 * its children: SetFrameCaption, MakeLabel and MakeOption work together so that only the caption
 * and the options carry a colour. The On functions each add an event filter that lives as long as
 * its widget.
 */
#include "ui/form.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include "ui/fonts.h"
#include "ui/twips.h"

namespace hygro::ui {
namespace {

// One filter per hook keeps each widget's hooks independent of the others.
class EventHook final : public QObject {
  public:
    using Test = std::function<bool(QEvent*)>;
    // The target becomes the parent, so the hook is deleted with the widget and callers need not
    // keep a pointer to it.
    EventHook(QWidget* target, Test test, std::function<void()> action, bool consume)
        : QObject(target), test_(std::move(test)), action_(std::move(action)), consume_(consume) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter runs before the widget handles the event. The action must not delete the
        // widget directly, since the hook would go with it and consume_ is read afterwards.
        if (watched == parent() && test_(event)) {
            action_();
            return consume_;
        }
        return false;
    }

  private:
    Test test_;
    std::function<void()> action_;
    bool consume_;
};

void SetBase(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // Both roles are set because a style may paint a closed list with the button colour rather
    // than the field colour.
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

}  // namespace

void Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsRect(left, top, width, height));
}

void SetUpWindow(QWidget* window, const QString& caption, int width, int height,
                 const QColor& background) {
    window->setWindowTitle(caption);
    window->setFixedSize(TwipsSize(width, height));
    // An invalid colour leaves the palette alone. A widget that is not a top-level window paints
    // its Window colour only with auto-fill on.
    if (background.isValid()) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, background);
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
}

QGroupBox* MakeFrame(QWidget* parent, const QString& caption, const QColor& captionColour, int left,
                     int top, int width, int height) {
    auto* frame = new QGroupBox(caption, parent);
    Place(frame, left, top, width, height);
    SetFrameCaption(frame, caption, captionColour);
    return frame;
}

void SetFrameCaption(QGroupBox* frame, const QString& caption, const QColor& colour) {
    frame->setTitle(caption);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colour);
    // Setting the palette passes the colour on to children that have no WindowText of their own,
    // which the loop below then undoes. In MakeFrame there are no children yet, so the loop
    // matters when a caption is recoloured later.
    frame->setPalette(palette);
    // The frame's children keep black text whatever the caption's colour.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child showing exactly the caption's colour is taken to have inherited it. Widgets
        // marked keepsColour are left out, as they may have chosen the same colour themselves.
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
    // Set explicitly, so a label added to a frame with a coloured caption does not inherit that
    // colour.
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    Place(label, left, top, width, height);
    return label;
}

// Call this after the label has its text, font, alignment and place, since all of them are read
// here. A label at least two lines high wraps within its box; a lower one is widened when its text
// is too long, and never narrowed.
void FitLabel(QLabel* label) {
    const QFontMetrics metrics(label->font());
    if (label->height() >= 2 * metrics.lineSpacing()) {
        label->setWordWrap(true);
        return;
    }
    label->setWordWrap(false);
    const int needed =
        metrics.horizontalAdvance(label->text()) + 2 * label->margin() + 2 * label->frameWidth();
    const int extra = needed - label->width();
    if (extra <= 0) return;
    const Qt::Alignment align = label->alignment();
    // The edge or centre the text is aligned to stays put. For a label 60 wide that needs 72,
    // extra is 12: centred text moves left by 6, right-aligned by 12, left-aligned not at all.
    const int shift = align & Qt::AlignHCenter ? extra / 2 : align & Qt::AlignRight ? extra : 0;
    label->setGeometry(label->x() - shift, label->y(), needed, label->height());
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& objectName, const QString& accessibleName,
                       int left, int top, int width, int height, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    // Zero or a negative length keeps Qt's own limit.
    if (maxLength > 0) box->setMaxLength(maxLength);
    SetBase(box, colours::LightGrey);
    Place(box, left, top, width, height);
    return box;
}

QComboBox* MakeList(QWidget* parent, const QString& objectName, const QString& accessibleName,
                    const QStringList& items, int left, int top, int width, int height) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setEditable(false);
    list->addItems(items);
    SetBase(list, colours::LightGrey);
    Place(list, left, top, width, height);
    return list;
}

QRadioButton* MakeOption(QWidget* parent, const QString& objectName, const QString& caption,
                         const QColor& colour, int left, int top, int width, int height) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(objectName);
    // Tells SetFrameCaption to leave this colour alone, even when it equals the caption's.
    option->setProperty("keepsColour", true);
    QPalette palette = option->palette();
    // Styles differ in which of the two roles they use for the text of an option.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    option->setPalette(palette);
    Place(option, left, top, width, height);
    return option;
}

QPushButton* MakeGoButton(QWidget* parent, int left, int top, int width, int height) {
    auto* go = new QPushButton(QStringLiteral("GO"), parent);
    go->setObjectName(QStringLiteral("Calculate"));
    go->setFont(CenturyGothic(12, 600));
    // In a dialog, an auto-default button could be pressed by Enter while the focus is in another
    // field.
    go->setAutoDefault(false);
    Place(go, left, top, width, height);
    return go;
}

QPushButton* MakePrinterButton(QWidget* parent, const QString& objectName, int left, int top,
                               int width, int height) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(QStringLiteral("Print"));
    button->setToolTip(QStringLiteral("Print"));
    button->setIcon(PrinterIcon());
    button->setIconSize(QSize(24, 24));
    button->setAutoDefault(false);
    Place(button, left, top, width, height);
    return button;
}

// The picture is 48 pixels square, twice the size the button shows. Later shapes cover earlier
// ones, so the drawing order gives the depth: the body hides the foot of the sheet going in.
QIcon PrinterIcon() {
    // A small desk printer: paper feeding in at the top, the body, a tray with a printed sheet.
    QPixmap pixmap(48, 48);
    // A new pixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::white);
    p.drawRect(14, 4, 20, 16);  // sheet going in
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(4, 18, 40, 18, 4, 4);  // body
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(10, 30, 28, 4);  // paper slot
    p.setBrush(Qt::white);
    p.drawRect(12, 32, 24, 12);  // printed sheet
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    for (int y = 36; y <= 42; y += 3) p.drawLine(15, y, 33, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(36, 22, 4, 4);  // power light
    return QIcon(pixmap);
}

void OnUserFocus(QWidget* widget, std::function<void()> action) {
    new EventHook(
        widget,
        [](QEvent* event) {
            // Only focus the user moved by mouse, Tab or shortcut counts. Focus set by code, or
            // returning when the window is activated or a pop-up closes, does not run the action.
            // The event still reaches the widget.
            if (event->type() != QEvent::FocusIn) return false;
            switch (static_cast<QFocusEvent*>(event)->reason()) {
                case Qt::MouseFocusReason:
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::ShortcutFocusReason:
                    return true;
                default:
                    return false;
            }
        },
        std::move(action), false);
}

void OnAnyFocus(QWidget* widget, std::function<void()> action) {
    new EventHook(
        widget, [](QEvent* event) { return event->type() == QEvent::FocusIn; }, std::move(action),
        false);
}

// Takes both the main Return key and the keypad's Enter. The key press is consumed, so neither the
// widget nor its dialog acts on it. A key held down repeats the action with each auto-repeated
// press.
void OnEnter(QWidget* widget, std::function<void()> action) {
    new EventHook(
        widget,
        [](QEvent* event) {
            if (event->type() != QEvent::KeyPress) return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        },
        std::move(action), true);
}

// Links neighbours in pairs: for a, b, c it sets a to b, then b to c. The pointers must not be
// null, and the widgets should share one window.
void SetTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        // A widget that took no focus, such as a plain label, is made focusable, as Tab would
        // otherwise pass it by; other policies stay as they are.
        widget->setFocusPolicy(widget->focusPolicy() == Qt::NoFocus ? Qt::StrongFocus
                                                                    : widget->focusPolicy());
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

}  // namespace hygro::ui
