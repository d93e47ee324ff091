// Every text of every window of the program fits its box in the font the widget really uses:
// each label, link, button, option caption, list entry and text-field line is measured with
// QFontMetrics of the widget's own font against the area the style leaves for text. Results
// longer than their box show their leading digits and carry the whole text in their tooltip.
// Frames keep their contents below the caption line.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>
#include <functional>
#include <memory>

#include "tests/legibility/program_windows.h"
#include "ui/fonts.h"

namespace hygro {
namespace {

QString Describe(const QWidget* widget) {
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName();
    const QWidget* parent = widget->parentWidget();
    return parent && !parent->objectName().isEmpty()
               ? parent->objectName() + QLatin1Char('/') + name
               : name;
}

// What does not fit, one line per fault.
class Faults {
  public:
    void add(const QWidget* widget, const QString& text, const QString& why) {
        lines_ << Describe(widget) + QStringLiteral(" \"") + text + QStringLiteral("\": ") + why;
    }
    void width(const QWidget* widget, const QString& text, int needed, int room) {
        if (needed > room)
            add(widget, text, QStringLiteral("%1 px in %2 px").arg(needed).arg(room));
    }
    // One line of text whose baseline is `baseline` pixels below the top of a box `height` high:
    // its ink must stay inside the box.
    void ink(const QWidget* widget, const QFontMetrics& metrics, const QString& line,
             double baseline, int height) {
        if (line.trimmed().isEmpty()) return;
        const QRect ink = metrics.tightBoundingRect(line);
        const double top = baseline + ink.top();
        const double bottom = baseline + ink.bottom() + 1;
        if (top < -0.5 || bottom > height + 0.5) {
            add(widget, line,
                QStringLiteral("ink from %1 to %2 px in a box %3 px high")
                    .arg(top, 0, 'f', 1)
                    .arg(bottom, 0, 'f', 1)
                    .arg(height));
        }
    }
    std::string text() const { return lines_.join(QLatin1Char('\n')).toStdString(); }
    bool empty() const { return lines_.isEmpty(); }

  private:
    QStringList lines_;
};

// Where a single line's baseline lies in a box of `height` pixels when the line is aligned as
// QPainter::drawText aligns it.
double Baseline(const QFontMetrics& metrics, Qt::Alignment alignment, int height) {
    double top = 0;
    if (alignment & Qt::AlignVCenter) top = (height - metrics.height()) / 2.0;
    if (alignment & Qt::AlignBottom) top = height - metrics.height();
    return top + metrics.ascent();
}

void CheckLabel(const QLabel* label, Faults& faults) {
    if (label->text().isEmpty()) return;
    const QFontMetrics metrics(label->font());
    const int margin = label->margin() + std::max(label->indent(), 0);
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label->wordWrap()) {
        const QRect needed =
            metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text());
        if (needed.height() > room.height()) {
            faults.add(label, label->text(),
                       QStringLiteral("%1 px high wrapped in %2 px")
                           .arg(needed.height())
                           .arg(room.height()));
        }
        for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            faults.width(label, word, metrics.horizontalAdvance(word), room.width());
        }
        return;
    }
    faults.width(label, label->text(), metrics.horizontalAdvance(label->text()), room.width());
    faults.ink(label, metrics, label->text(), Baseline(metrics, label->alignment(), room.height()),
               room.height());
}

void CheckButton(const QAbstractButton* button, Faults& faults) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    const QRect room = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    faults.width(button, button->text(), metrics.horizontalAdvance(button->text()), room.width());
    faults.ink(button, metrics, button->text(), Baseline(metrics, Qt::AlignVCenter, room.height()),
               room.height());
}

void CheckList(const QComboBox* list, Faults& faults) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, list);
    const QFontMetrics metrics(list->font());
    for (int k = 0; k < list->count(); ++k) {
        const QString item = list->itemText(k);
        faults.width(list, item, metrics.horizontalAdvance(item), room.width());
        faults.ink(list, metrics, item, Baseline(metrics, Qt::AlignVCenter, room.height()),
                   room.height());
    }
}

// The room QLineEdit leaves for its text: the style's contents, the text margins and its own
// two pixels on either side.
QRect TextRoom(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    room = room.marginsRemoved(box->textMargins());
    return room.adjusted(2, 0, -2, 0);
}

void CheckBox(const QLineEdit* box, Faults& faults) {
    const QRect room = TextRoom(box);
    const QFontMetrics metrics(box->font());
    const QString text = box->text();
    // QLineEdit centres its line, rounding down.
    faults.ink(box, metrics, text, (room.height() - metrics.height() + 1) / 2 + metrics.ascent(),
               room.height());
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= room.width()) return;
    // A text longer than its box shows its start, and the whole of it is there to be read.
    if (box->cursorPosition() != 0) {
        faults.add(box, text, QStringLiteral("longer than its box and not shown from its start"));
    }
    if (box->toolTip() != text) {
        faults.add(box, text,
                   QStringLiteral("longer than its box; tooltip \"%1\"").arg(box->toolTip()));
    }
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(const_cast<QLineEdit*>(box));
    if (!accessible || accessible->text(QAccessible::Value) != text) {
        faults.add(box, text, QStringLiteral("longer than its box; not the accessible value"));
    }
}

// Every line as the field's document lays it out: its width inside the margins, its ink inside
// the visible part of the field.
void CheckField(const QTextEdit* field, Faults& faults) {
    const QTextDocument* document = field->document();
    const int margin = static_cast<int>(document->documentMargin());
    const int room = field->viewport()->width() - 2 * margin;
    const int height = field->viewport()->height();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QFontMetrics metrics(block.charFormat().font());
        for (int k = 0; k < layout->lineCount(); ++k) {
            const QTextLine line = layout->lineAt(k);
            const QString text = block.text().mid(line.textStart(), line.textLength());
            faults.width(field, text, qCeil(line.naturalTextWidth()), room);
            faults.ink(field, metrics, text, layout->position().y() + line.y() + line.ascent(),
                       height);
        }
    }
}

// The frame as it paints itself, without its children, on its window's background, with its
// caption in `captionColour`.
QImage FrameImage(QGroupBox* frame, const QColor& captionColour) {
    const QPalette own = frame->palette();
    QPalette palette = own;
    palette.setColor(QPalette::WindowText, captionColour);
    frame->setPalette(palette);
    QImage image(frame->size(), QImage::Format_RGB32);
    image.fill(own.color(QPalette::Window));
    frame->render(&image, {}, {}, QWidget::RenderFlags());
    frame->setPalette(own);
    return image;
}

// A frame's caption is drawn whole inside it, and its contents start below both the caption's
// ink and the frame's top line, as the frame really paints them: the caption is what changes
// with the caption's colour, the line what stays.
void CheckFrame(QGroupBox* frame, Faults& faults) {
    const QString caption = frame->title();
    const QImage dark = FrameImage(frame, Qt::black);
    const QImage light = FrameImage(frame, Qt::white);
    const QRgb background = frame->palette().color(QPalette::Window).rgb();
    const QRgb inside = dark.pixel(frame->width() / 2, frame->height() * 3 / 4);
    QRect ink;            // of the caption
    int lineBottom = -1;  // the last row of the frame's top edge
    for (int y = 0; y < frame->height() / 2; ++y) {
        bool lined = false;
        for (int x = 0; x < frame->width(); ++x) {
            if (dark.pixel(x, y) != light.pixel(x, y)) {
                ink |= QRect(x, y, 1, 1);
            } else if (dark.pixel(x, y) != background && dark.pixel(x, y) != inside &&
                       x > frame->width() / 4 && x < frame->width() * 3 / 4) {
                lined = true;
            }
        }
        if (lined) lineBottom = y;
        if (!lined && lineBottom >= 0) break;
    }
    const QFontMetrics metrics(frame->font());
    if (!caption.isEmpty() && (ink.width() < metrics.tightBoundingRect(caption).width() - 1 ||
                               ink.right() >= frame->width() - 1)) {
        faults.add(frame, caption,
                   QStringLiteral("caption inked from %1 to %2 px in a frame %3 px wide")
                       .arg(ink.left())
                       .arg(ink.right())
                       .arg(frame->width()));
    }
    const int below = std::max(ink.isEmpty() ? -1 : ink.bottom(), lineBottom) + 1;
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden()) continue;
        if (child->y() < below) {
            faults.add(child, caption,
                       QStringLiteral("top %1 above the frame's caption and line, which end at %2")
                           .arg(child->y())
                           .arg(below - 1));
        }
    }
}

Faults CheckWindow(QWidget* window) {
    Faults faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isHidden()) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            CheckLabel(label, faults);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            CheckButton(button, faults);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            CheckList(list, faults);
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            if (!qobject_cast<QComboBox*>(box->parentWidget())) CheckBox(box, faults);
        } else if (auto* field = qobject_cast<QTextEdit*>(widget)) {
            CheckField(field, faults);
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            CheckFrame(frame, faults);
        }
    }
    return faults;
}

struct FitCase {
    QString window;
    std::function<void(QWidget*)> use;  // what the user does before the texts are read
    const char* name;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

void Type(QWidget* window, const char* box, const char* text) {
    test::TypeInto(test::Find<QLineEdit>(window, QLatin1String(box)), QLatin1String(text));
}
void PressGo(QWidget* window) {
    QTest::mouseClick(test::Find<QPushButton>(window, QStringLiteral("Calculate")), Qt::LeftButton);
}

std::vector<FitCase> Cases() {
    std::vector<FitCase> cases;
    for (const QString& name : test::ProgramWindowNames()) cases.push_back({name, {}, nullptr});
    // Each calculator also with results in its boxes; the vapour pressures run longer than
    // their boxes.
    cases.push_back({QStringLiteral("ideal_gas"),
                     [](QWidget* w) {
                         Type(w, "DpInput", "14");
                         Type(w, "TempInput", "68");
                         PressGo(w);
                     },
                     "ideal_gas_with_results"});
    cases.push_back({QStringLiteral("ppm"),
                     [](QWidget* w) {
                         Type(w, "DpIn", "-40");
                         PressGo(w);
                     },
                     "ppm_with_results"});
    cases.push_back({QStringLiteral("Nat_Gas"),
                     [](QWidget* w) {
                         Type(w, "DpInput", "-40");
                         PressGo(w);
                     },
                     "Nat_Gas_with_results"});
    return cases;
}

class TextFitTest : public test::ProgramWindowTest, public ::testing::TestWithParam<FitCase> {};

TEST(ShippedFontsTest, LayoutFontsAreTheShippedOnes) {
    EXPECT_TRUE(QFontInfo(ui::SansSerif()).family().startsWith(QStringLiteral("Nimbus Sans")))
        << QFontInfo(ui::SansSerif()).family().toStdString();
    EXPECT_TRUE(QFontInfo(ui::CenturyGothic(12)).family().startsWith(QStringLiteral("URW Gothic")))
        << QFontInfo(ui::CenturyGothic(12)).family().toStdString();
}

TEST_P(TextFitTest, EveryLineFitsItsBox) {
    const FitCase& c = GetParam();
    const std::unique_ptr<QWidget> window = open(c.window);
    ASSERT_NE(window, nullptr);
    if (c.use) c.use(window.get());
    const Faults faults = CheckWindow(window.get());
    EXPECT_TRUE(faults.empty()) << faults.text();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TextFitTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return test::CaseName(info.param.name
                                                       ? info.param.name
                                                       : info.param.window.toStdString());
                         });

}  // namespace
}  // namespace hygro
