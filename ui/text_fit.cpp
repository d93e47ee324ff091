#include "ui/text_fit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <memory>

#include "ui/classic_frame.h"
#include "ui/fonts.h"

namespace hygro::ui {
namespace {

bool WidthFits(const QFontMetrics& metrics, const QStringList& lines, int room) {
    for (const QString& line : lines) {
        if (metrics.horizontalAdvance(line) > room) return false;
    }
    return true;
}

// Whether the ink of one line of text, set in a box `height` pixels high with the given vertical
// alignment, stays inside the box.
bool InkFits(const QFontMetrics& metrics, const QString& line, Qt::Alignment alignment,
             int height) {
    if (line.trimmed().isEmpty()) return true;
    double top = 0;  // of the line
    if (alignment & Qt::AlignVCenter) top = (height - metrics.height()) / 2.0;
    if (alignment & Qt::AlignBottom) top = height - metrics.height();
    const double baseline = top + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(line);
    return baseline + ink.top() >= -0.5 && baseline + ink.bottom() <= height - 0.5;
}

// Gives `widget` the fitting font for which `fits` holds.
void FitFont(QWidget* widget, const std::function<bool(const QFont&)>& fits) {
    const QFont fitting = FittingFont(widget->font(), fits);
    if (fitting != widget->font()) widget->setFont(fitting);
}
// The same where `fits` needs only the font's metrics.
void Fit(QWidget* widget, const std::function<bool(const QFontMetrics&)>& fits) {
    FitFont(widget, [&fits](const QFont& font) { return fits(QFontMetrics(font)); });
}

void FitLabel(QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty()) return;
    const int margin = label->margin() + std::max(label->indent(), 0);
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label->wordWrap()) {
        const Qt::Alignment alignment = label->alignment();
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Fit(label, [&](const QFontMetrics& m) {
            const QRect needed = m.boundingRect(room, Qt::TextWordWrap | alignment, text);
            return needed.height() <= room.height() && WidthFits(m, words, room.width());
        });
        return;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A line taller than its box, set at the box's top, may lose its descenders while its
    // capitals leave room above: centred on the box, or set on its bottom, it may stay whole in
    // its own size.
    Qt::Alignment alignment = label->alignment();
    const QFontMetrics own(label->font());
    if (lines.size() == 1 && !InkFits(own, text, alignment, room.height())) {
        const Qt::Alignment horizontal = alignment & ~Qt::AlignVertical_Mask;
        alignment = horizontal | Qt::AlignVCenter;
        if (!InkFits(own, text, alignment, room.height()) &&
            InkFits(own, text, Qt::AlignBottom, room.height())) {
            alignment = horizontal | Qt::AlignBottom;
        }
        label->setAlignment(alignment);
    }
    Fit(label, [&](const QFontMetrics& m) {
        return WidthFits(m, lines, room.width()) &&
               (lines.size() > 1 || InkFits(m, text, alignment, room.height()));
    });
}

void FitButton(QAbstractButton* button) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect room = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    const QString text = button->text();
    Fit(button, [&](const QFontMetrics& m) {
        return m.horizontalAdvance(text) <= room.width() &&
               InkFits(m, text, Qt::AlignVCenter, room.height());
    });
}

void FitList(QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, list);
    QStringList items;
    for (int k = 0; k < list->count(); ++k) items << list->itemText(k);
    Fit(list, [&](const QFontMetrics& m) {
        for (const QString& item : items) {
            if (!InkFits(m, item, Qt::AlignVCenter, room.height())) return false;
        }
        return WidthFits(m, items, room.width());
    });
}

// Whether the last line of a wrapped text, laid out in `font` at the field's width, ends inside
// the field: its baseline and descent above the field's lower edge.
bool WrappedTextFits(const QTextEdit* field, const QFont& font) {
    const std::unique_ptr<QTextDocument> copy(field->document()->clone());
    copy->setDefaultFont(font);
    copy->setTextWidth(field->viewport()->width());
    for (QTextBlock block = copy->lastBlock(); block.isValid(); block = block.previous()) {
        const QTextLayout* layout = block.layout();
        if (block.text().trimmed().isEmpty() || layout->lineCount() == 0) continue;
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        const qreal bottom = layout->position().y() + last.y() + last.ascent() + last.descent();
        return bottom <= field->viewport()->height();
    }
    return true;
}

// A field that keeps its lines as written fits its widest line to its width; one that wraps its
// paragraphs fits its text to its height.
void FitField(QTextEdit* field) {
    if (field->lineWrapMode() != QTextEdit::NoWrap) {
        FitFont(field, [field](const QFont& font) { return WrappedTextFits(field, font); });
        return;
    }
    QStringList lines;
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
        lines << block.text();
    }
    const int room =
        field->viewport()->width() - 2 * static_cast<int>(field->document()->documentMargin());
    Fit(field, [&](const QFontMetrics& m) { return WidthFits(m, lines, room); });
}

// The program's frames are ClassicFrames; the room for a caption is theirs.
void FitFrame(QGroupBox* frame) {
    const QString caption = frame->title();
    if (caption.isEmpty()) return;
    Fit(frame, [&](const QFontMetrics& m) {
        return m.horizontalAdvance(caption) <= ClassicFrame::CaptionRoom(m, frame->width());
    });
}

class FitOnFirstShow final : public QObject {
  public:
    explicit FitOnFirstShow(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            FitTexts(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

// The box keeps this many pixels free on either side of its text.
constexpr int kTextPadding = 2;

// The room a box's frame leaves for its text, its own margins aside.
QRect TextRoom(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
}

// A box's text is longer than the room the box leaves for it.
bool LongerThanBox(const QLineEdit* box) {
    const QMargins margins = box->textMargins();
    const QRect room = TextRoom(box).marginsRemoved(
        QMargins(std::max(margins.left(), 0), 0, std::max(margins.right(), 0), 0));
    return box->fontMetrics().horizontalAdvance(box->text()) > room.width() - 2 * kTextPadding;
}

// A line edit scrolls its text only when the text is wider than its room, and then so as to keep
// the caret in view. A box that shows its leading text widens that room far past its right edge
// with a negative right margin, so its text always fits and is drawn from the start; the glyphs
// that run on under the frame's right edge are covered by drawing the frame there again.
class TextBox final : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

    void showLeadingText() {
        leading_ = true;
        setTextMargins(0, 0, -kFarPastTheEdge, 0);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        if (!leading_) return;
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        const QRect text = TextRoom(this).adjusted(0, 0, -kTextPadding, 0);
        QPainter painter(this);
        painter.setClipRegion(QRegion(rect()).subtracted(text));
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    }

  private:
    static constexpr int kFarPastTheEdge = 1 << 20;
    bool leading_ = false;
};

}  // namespace

void FitTexts(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            FitLabel(label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            FitButton(button);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            FitList(list);
        } else if (auto* field = qobject_cast<QTextEdit*>(widget)) {
            FitField(field);
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            FitFrame(frame);
        }
    }
}

void FitTextsWhenShown(QWidget* window) {
    new FitOnFirstShow(window);
}

QLineEdit* NewTextBox(QWidget* parent) {
    return new TextBox(parent);
}

void ShowLeadingText(QLineEdit* box) {
    auto* own = dynamic_cast<TextBox*>(box);
    Q_ASSERT(own);  // made by MakeTextBox
    if (own) own->showLeadingText();
}

void SetResultText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

void ShowWholeTextInTooltip(QLineEdit* box) {
    const auto update = [box] {
        const QString tip = LongerThanBox(box) ? box->text() : QString();
        if (box->toolTip() != tip) box->setToolTip(tip);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, update);
    update();
}

}  // namespace hygro::ui
