#include "calculators/natgas/natgas_window.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "calculators/natgas/lb_table.h"
#include "calculators/natgas/natgas_fields.h"
#include "calculators/natgas/natgas_logic.h"
#include "calculators/natgas/natgas_print.h"
#include "ui/accessibility.h"
#include "ui/builders.h"
#include "ui/busy_cursor.h"
#include "ui/hooks.h"
#include "ui/icons.h"
#include "ui/printing.h"
#include "ui/result_boxes.h"
#include "ui/text.h"
#include "ui/text_fit.h"

namespace hygro::natgas {
namespace {

using ui::StdText;
using ui::Text;

// Where each result box of kResults stands in the result frame, with its label: the label's
// object name and place, the box's top and the most characters the user may type into it.
struct ResultPlace {
    const char* labelName;
    int labelTop, labelWidth, labelHeight;
    int boxTop;
    int maxLength;
};
constexpr std::array<ResultPlace, kResults.size()> kResultPlaces{{
    {"DpOutLabel", 360, 852, 252, 360, 8},
    {"LbOutLabel", 720, 852, 252, 720, 8},
    {"GKgLabel", 1080, 852, 252, 1080, 0},
    {"GM3Label", 1440, 465, 255, 1425, 0},
}};
constexpr std::size_t kMgm3 = IndexOf(kResults, &Values::mgm3);
static_assert(std::all_of(kResultPlaces.begin(), kResultPlaces.end(),
                          [](const ResultPlace& place) { return place.labelName != nullptr; }),
              "every result box has its place");

// `Nat_Gas`: reads its boxes, hands the texts to the calculator's logic and writes back the
// texts the logic returns. The widgets belong to the window; the state lives as long as it does.
class NatGasWindow final : public QWidget {
  public:
    explicit NatGasWindow(const ui::WindowContext& context) : context_(context) {
        setObjectName(Text(kWindowName));
        ui::SetUpWindow(this, QStringLiteral("Natural Gas"), 5505, 3660);
        setWindowIcon(ui::NaturalGasIcon());
        build();
        load();
        connectEvents();
    }

  private:
    struct Widgets {
        QLineEdit* dpInput;
        QLineEdit* lbInput;
        QComboBox* pressureIp;
        QComboBox* tempUnits;
        QLineEdit* pressureUnits;
        std::array<QLineEdit*, kResults.size()> results;  // in the order of kResults
        QPushButton* calculate;
        QPushButton* printButton;
    };

    static QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top,
                         int width, int height) {
        QLabel* made = ui::MakeLabel(parent, text, left, top, width, height);
        made->setObjectName(Text(name));
        ui::FitLabel(made);  // a substitute font may run wider than the layout's
        return made;
    }

    static QGroupBox* frame(QWidget* parent, const char* name, const QString& caption,
                            const QColor& colour, int left, int top, int width, int height) {
        QGroupBox* made = ui::MakeFrame(parent, caption, colour, left, top, width, height);
        made->setObjectName(Text(name));
        return made;
    }

    // Screen readers read a control by its label; outside the input frame, also by its frame
    // ("Dewpoint, Calculated Values"), as in the other calculators.
    static QString AccessibleName(QGroupBox* parent, QLabel* label) {
        return parent->objectName() == QLatin1String("Frame1")
                   ? label->text()
                   : label->text() + QStringLiteral(", ") + parent->title();
    }

    static QLineEdit* box(QGroupBox* parent, QLabel* label, const char* name, int left, int top,
                          int width, int height, int maxLength = 0) {
        QLineEdit* made = ui::MakeTextBox(parent, Text(name), AccessibleName(parent, label), left,
                                          top, width, height, maxLength);
        label->setBuddy(made);
        return made;
    }

    // A list, filled when the window loads.
    static QComboBox* list(QGroupBox* parent, QLabel* label, const char* name, int left, int top,
                           int width, int height) {
        QComboBox* made = ui::MakeList(parent, Text(name), AccessibleName(parent, label), {}, left,
                                       top, width, height);
        label->setBuddy(made);
        return made;
    }

    void build() {
        QGroupBox* input = frame(this, "Frame1", QStringLiteral("Input Values"), ui::colours::Red,
                                 120, 240, 2292, 1932);
        QLabel* dpLabel = label(input, "DpLabel", QStringLiteral("Dewpoint"), 120, 360, 852, 252);
        w_.dpInput = box(input, dpLabel, "DpInput", 1200, 360, 972, 288, 6);
        QLabel* lbLabel = label(input, "LbmmLabel", QStringLiteral("Lbmmscf"), 120, 840, 852, 252);
        w_.lbInput = box(input, lbLabel, "LbInput", 1200, 810, 972, 288, 6);
        QLabel* pressLabel =
            label(input, "PressLabel", QStringLiteral("Pressure"), 120, 1320, 852, 252);
        w_.pressureIp = list(input, pressLabel, "PressureIp", 1185, 1320, 972, 315);

        QGroupBox* units = frame(this, "UnitsFrame", QStringLiteral("Units"), ui::colours::DarkBlue,
                                 120, 2265, 2292, 1212);
        QLabel* tempLabel =
            label(units, "TempLabel", QStringLiteral("Temperature"), 120, 240, 972, 252);
        w_.tempUnits = list(units, tempLabel, "TempUnits", 1200, 240, 972, 315);
        QLabel* pressUnitsLabel =
            label(units, "PressUnitsLabel", QStringLiteral("Pressure"), 120, 720, 972, 252);
        w_.pressureUnits = box(units, pressUnitsLabel, "PressureUnits", 1215, 750, 972, 288);
        w_.pressureUnits->setText(QStringLiteral("psig"));
        // The line pressures are gauge pressures in psig, always: the box states the unit.
        w_.pressureUnits->setReadOnly(true);

        QGroupBox* calc = frame(this, "CalcFrame", QStringLiteral("Calculated Values"),
                                ui::colours::Magenta, 2640, 240, 2652, 1932);
        std::array<QLabel*, kResults.size()> captions{};
        for (std::size_t k = 0; k < kResults.size(); ++k) {
            const ResultPlace& place = kResultPlaces[k];
            captions[k] = label(calc, place.labelName, Text(kResults[k].boxLabel), 120,
                                place.labelTop, place.labelWidth, place.labelHeight);
            w_.results[k] =
                ui::MakeTextBox(calc, Text(kResults[k].boxName),
                                ui::SpokenLabel(kResults[k]) + QStringLiteral(", ") + calc->title(),
                                1200, place.boxTop, 972, 288, place.maxLength);
            captions[k]->setBuddy(w_.results[k]);
            ui::ShowLeadingText(w_.results[k]);
        }
        const QLabel* mgLabel = captions[kMgm3];
        QLabel* cubed = label(calc, "Label1", QStringLiteral("3"), 540, 1380, 165, 255);
        // The raised "3" follows the text of "mg/M" even where a wider font pushes it on.
        const int mgEnd = mgLabel->x() + mgLabel->fontMetrics().horizontalAdvance(mgLabel->text());
        if (mgEnd > cubed->x()) cubed->move(mgEnd, cubed->y());

        // The units screen readers read with the inputs; the result boxes get theirs with each
        // result shown (showResults), the dewpoint's following the selection.
        ui::DescribeUnit(w_.lbInput, QStringLiteral("lb/MMscf"));
        ui::DescribeUnit(w_.pressureIp, QStringLiteral("psig"));

        w_.calculate = ui::MakeGoButton(this, 3360, 2880, 1932, 612);
        w_.printButton =
            ui::MakePrinterButton(this, QStringLiteral("PrintButton"), 2640, 2880, 492, 612);

        const auto& r = w_.results;
        static_assert(kResults.size() == 4, "the tab order names every result box");
        ui::SetTabOrder({w_.dpInput, w_.lbInput, w_.tempUnits, r[0], r[1], w_.calculate,
                         w_.pressureUnits, w_.pressureIp, w_.printButton, r[2], r[3]});
    }

    void load() {
        state_.PressureRow = 0;
        state_.Temperature = TempUnit::Fahrenheit;
        w_.dpInput->clear();
        w_.lbInput->clear();
        for (std::string_view pressure : kPressureTexts) w_.pressureIp->addItem(Text(pressure));
        w_.pressureIp->setCurrentIndex(0);
        w_.tempUnits->addItems({QStringLiteral("F"), QStringLiteral("C")});
        w_.tempUnits->setCurrentIndex(0);
        describeTemperatures(w_.dpInput);
        showResults(Results{});
        w_.dpInput->setFocus();
    }

    void connectEvents() {
        for (QLineEdit* input : {w_.dpInput, w_.lbInput}) {
            ui::OnUserFocus(input, [this, input] {
                if (!input->text().isEmpty()) input->clear();
                context_.editMenu.setEditEnabled(true);
            });
            ui::OnEnter(input, [this] { go(); });
        }
        // A change in one input empties the other; that emptying is no change of its own, so the
        // character just typed stays.
        connect(w_.dpInput, &QLineEdit::textChanged, this, [this] { emptyOther(w_.lbInput); });
        connect(w_.lbInput, &QLineEdit::textChanged, this, [this] { emptyOther(w_.dpInput); });
        for (QLineEdit* output : w_.results) {
            ui::OnUserFocus(output, [this] { context_.editMenu.setEditEnabled(true); });
        }
        connect(w_.tempUnits, &QComboBox::activated, this, [this](int index) {
            if (const std::optional<TempUnit> unit = TempUnitAt(index)) {
                state_.Temperature = *unit;
            }
            describeTemperatures(w_.dpInput);
        });
        connect(w_.pressureIp, &QComboBox::activated, this,
                [this](int index) { state_.PressureRow = index; });
        connect(w_.calculate, &QPushButton::clicked, this, [this] { go(); });
        connect(w_.printButton, &QPushButton::clicked, this, [this] { print(); });
    }

    void emptyOther(QLineEdit* other) {
        if (emptying_) return;
        emptying_ = true;
        other->clear();
        emptying_ = false;
    }

    Results resultTexts() const { return ui::ReadResults(kResults, w_.results); }

    void describeTemperatures(QLineEdit* field) const {
        ui::DescribeUnit(field, ui::UnitText(state_.Temperature));
    }

    // Writes the boxes whose text changes; the others are left alone. The dewpoint's unit is the
    // one the calculation used.
    void showResults(const Results& results) {
        ui::DescribeResults(kResults, w_.results, state_.Temperature);
        for (std::size_t k = 0; k < kResults.size(); ++k) {
            const QString value = Text(results.*kResults[k].text);
            if (w_.results[k]->text() != value) ui::SetResultText(w_.results[k], value);
        }
    }

    // GO: failed checks leave the result boxes as they are; a calculation replaces them, also
    // when it fails part way (then only the results it reached change).
    void go() {
        ui::BusyCursor busy;
        const Inputs inputs{StdText(w_.dpInput->text()), StdText(w_.lbInput->text()),
                            resultTexts()};
        if (const std::optional<Results> results = Go(inputs, state_, context_.state.tables,
                                                      context_.messenger, SystemDecimalPoint())) {
            showResults(*results);
        }
    }

    // Prints the boxes as they stand; nothing is recalculated.
    void print() {
        const PrintTexts texts{
            StdText(w_.dpInput->text()),           StdText(w_.lbInput->text()),
            StdText(w_.pressureIp->currentText()), StdText(w_.tempUnits->currentText()),
            StdText(w_.pressureUnits->text()),     resultTexts()};
        ui::PrintTextPage(ResultsPage(texts), context_.printer, context_.messenger,
                          "Error in printing.");
    }

    ui::WindowContext context_;
    State state_;
    Widgets w_{};
    bool emptying_ = false;
    ui::ChildrenFirst children_{this};  // last: the hooks capture this window
};

}  // namespace

ui::ChildWindow CreateWindow(const ui::WindowContext& context) {
    return {new NatGasWindow(context), {.minimisable = true, .positionTwips = QPoint(1350, 1635)}};
}

}  // namespace hygro::natgas
