/*
 * Makes a page's content widget and its parts, and turns their mouse, focus and button events into
 * actions. Page's constructor creates the content widget; the other methods add children to it or
 * attach hooks, which are event filters owned by the widget they watch. A closing event runs from
 * a hook through Closer to the opener's hideWindow, a link's click to openWindow. The handlers
 * hold the content widget and the context's services by pointer and never the Page itself, so a
 * Page may end once its page is built, while the services must outlive the widgets.
 */
#include "pages/page_parts.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <functional>

#include "pages/picture_file.h"
#include "ui/builders.h"
#include "ui/fonts.h"
#include "ui/hooks.h"
#include "ui/icons.h"
#include "ui/printing.h"
#include "ui/twips.h"

namespace hygro::pages {
namespace {

// Hides the page unless it is already hidden: a press that hid it is followed by a release
// that must not hide it again.
std::function<void()> Closer(QWidget* content, ui::WindowOpener& opener) {
    return [content, opener = &opener] {
        if (content->isVisible()) opener->hideWindow(content);
    };
}

// Runs `action` on a click (the left button released over the watched widget) or already on
// the press of any mouse button; consumes the watched widget's mouse events either way.
class MouseHook final : public QObject {
  public:
    MouseHook(QWidget* watched, Closes when, std::function<void()> action)
        : QObject(watched), when_(when), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The hook is a child of the widget it watches, so parent() is that widget and the hook is
        // deleted with it.
        if (watched != parent()) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (when_ == Closes::OnPress) action_();
                return true;
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // Qt sends the release to the widget that took the press even when the pointer has
                // left it, so dragging off cancels the click: a widget 100 pixels wide covers x 0
                // to 99, and a release at x 120 does nothing.
                const bool inside =
                    static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
                if (when_ == Closes::OnClick && mouse->button() == Qt::LeftButton && inside) {
                    action_();
                }
                return true;
            }
            default:
                return false;
        }
    }

  private:
    Closes when_;
    std::function<void()> action_;
};

// Keeps a text field's own handling of the mouse and adds the page's action after it.
class FieldMouseHook final : public QObject {
  public:
    FieldMouseHook(QWidget* viewport, QEvent::Type type, std::function<void()> action)
        : QObject(viewport), type_(type), action_(std::move(action)) {
        // A QTextEdit gets its mouse events on its viewport, so the filter sits there and not on
        // the field.
        viewport->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != type_) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release counts only with the left button and inside the viewport, as in MouseHook; a
        // press counts with any button.
        if (type_ == QEvent::MouseButtonRelease &&
            (mouse->button() != Qt::LeftButton ||
             !static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()))) {
            return false;
        }
        action_();
        return true;
    }

  private:
    QEvent::Type type_;
    std::function<void()> action_;
};

// The line pitch of the layouts' text fields (their 8 pt sans-serif at 96 dpi), which the
// substitute fonts exceed.
constexpr int kLinePitch = 13;

Qt::Alignment Alignment(Align align) {
    return (align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

// QLabel draws with WindowText and a text field with Text, so both roles are set; the rest of the
// widget's palette stays as it was.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

}  // namespace

QColor Colour(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Needs the QApplication to exist, and so does constructing a Page, which calls this. The
// application's ratio is the highest among its screens.
QCursor LinkCursor() {
    return ui::LinkCursor(qApp->devicePixelRatio());
}

// The content widget starts without a parent and Page never deletes it: whoever takes content()
// must own it. The context is kept by reference and has to live as long as this Page.
Page::Page(std::string_view name, std::string_view caption, int width, int height, Rgb background,
           const ui::WindowContext& context)
    : content_(new QWidget), context_(context), linkCursor_(LinkCursor()) {
    content_->setObjectName(Text(name));
    ui::SetUpWindow(content_, Text(caption), width, height, Colour(background));
}

void Page::closeOn(QWidget* element, Closes closes) const {
    // Without this, a mouse event the element leaves unaccepted would travel up to the content
    // widget and set off the background's own closing rule.
    if (element != content_) element->setAttribute(Qt::WA_NoMousePropagation);
    auto* field = qobject_cast<QTextEdit*>(element);
    if (field) {
        // The field keeps its caret and selection; a click into it may also hide the page.
        if (closes != Closes::No) {
            new FieldMouseHook(
                field->viewport(),
                closes == Closes::OnPress ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                Closer(content_, context_.opener));
        }
        return;
    }
    // Installed for Closes::No too: the hook then runs nothing but still swallows presses and
    // releases.
    new MouseHook(element, closes, Closer(content_, context_.opener));
}

// One click may reach both handlers, the focus one and the press one; the visibility check in
// Closer makes the second do nothing.
void Page::closeOnFocus(QTextEdit* field) const {
    field->setAttribute(Qt::WA_NoMousePropagation);
    const std::function<void()> close = Closer(content_, context_.opener);
    ui::OnUserFocus(field, close);
    // A field that still holds the focus from before gets no focus event from the click.
    new FieldMouseHook(field->viewport(), QEvent::MouseButtonPress, close);
}

QLabel* Page::label(std::string_view text, const Box& box, const QFont& font, const QColor& colour,
                    Align align) const {
    auto* label = new QLabel(Text(text), content_);
    label->setFont(font);
    // Keeps QLabel from taking text with markup characters for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Alignment(align));
    SetTextColour(label, colour);
    ui::Place(label, box);
    ui::FitLabel(label);
    return label;
}

QLabel* Page::link(const Link& link, const QFont& font, const QColor& colour) const {
    QLabel* text = label(link.text, link.box, font, colour, link.align);
    text->setObjectName(Text(link.objectName));
    text->setCursor(linkCursor_);
    text->setAttribute(Qt::WA_NoMousePropagation);
    ui::WindowOpener* opener = &context_.opener;
    // Converted up front and captured by value, so the click handler does not depend on the Link.
    const QString target = Text(link.opens);
    new MouseHook(text, Closes::OnClick, [opener, target] { opener->openWindow(target); });
    return text;
}

QTextEdit* Page::field(const QString& objectName, const QString& accessibleName,
                       const std::string& text, const Box& box, const QColor& textColour,
                       bool wraps) const {
    auto* field = new QTextEdit(content_);
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    field->setAcceptRichText(false);
    field->setFrameShape(QFrame::NoFrame);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setLineWrapMode(wraps ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    field->setTabChangesFocus(true);
    field->document()->setDocumentMargin(2);
    QPalette palette = field->palette();
    // Copied when the field is made; a later change of the content widget's colour does not reach
    // the field.
    palette.setColor(QPalette::Base, content_->palette().color(QPalette::Window));
    palette.setColor(QPalette::Text, textColour);
    field->setPalette(palette);
    field->setPlainText(Text(text));
    // Every line, also those the user adds, at the layouts' pitch.
    QTextCursor all(field->document());
    // Must follow setPlainText, since the merge only touches paragraphs that exist. A paragraph
    // split off later takes over the format of the one it came from. Three unwrapped lines take 3
    // * 13 = 39 pixels, 43 with the margin of 2 above and below.
    all.select(QTextCursor::Document);
    QTextBlockFormat pitch;
    pitch.setLineHeight(kLinePitch, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(pitch);
    field->moveCursor(QTextCursor::Start);
    // The pitch change above is an undoable edit; left on the stack, the user's first undo would
    // take it back.
    field->document()->clearUndoRedoStacks();
    ui::Place(field, box);
    field->setAttribute(Qt::WA_NoMousePropagation);
    return field;
}

bool Page::photo(const Photo& photo, const QString& objectName) const {
    auto* box = new QLabel(content_);
    box->setObjectName(objectName);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::Place(box, photo.box);
    // Hooked up before the file is read, so the box of an unreadable picture obeys the same
    // closing rule.
    closeOn(box, photo.closes);
    const QImage image = ReadPicture(Text(photo.file));
    if (image.isNull()) return false;
    box->setPixmap(QPixmap::fromImage(image));
    return true;
}

QPushButton* Page::printButton(const Box& box) const {
    auto* button = new QPushButton(QStringLiteral("Print"), content_);
    button->setObjectName(QStringLiteral("Print"));
    button->setAutoDefault(false);
    ui::Place(button, box);
    QWidget* content = content_;
    ui::PrinterProvider* printer = &context_.printer;
    Messenger* messenger = &context_.messenger;
    const auto print = [content, button, printer, messenger] {
        ui::PrintWidgetImage(*content, button, *printer, *messenger);
    };
    // With the content widget as the connection's context, Qt drops the connection when that
    // widget is destroyed, and the handler cannot run on a dead page.
    QObject::connect(button, &QPushButton::clicked, content, print);
    ui::OnEnter(button, print);
    return button;
}

}  // namespace hygro::pages
