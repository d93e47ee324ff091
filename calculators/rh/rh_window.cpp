/*
 * Builds the window once in its constructor and then reacts to events. GO, or Enter in an input
 * box or on the button, runs go(), which passes the box texts and state_ to Go and writes back the
 * texts that come out. kResults drives the result boxes when they are made, filled and read, so an
 * index means the same quantity in all three places. state_ lasts between presses, and its units
 * member is shared with the unit controls. Printing goes straight from the widgets to ResultsPage
 * without calculating.
 */
#include "calculators/rh/rh_window.h"

#include <array>

#include "calculators/rh/rh_fields.h"
#include "calculators/rh/rh_logic.h"
#include "calculators/rh/rh_print.h"
#include "ui/builders.h"
#include "ui/hooks.h"
#include "ui/printing.h"
#include "ui/result_boxes.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/unit_controls.h"

namespace hygro::rh {
namespace {

using ui::StdText;
using ui::Text;

// The window reads its boxes, hands the texts to the calculator's logic and writes back the
// texts it returns; all checking and arithmetic live in rh_logic.
class RhWindow final : public QWidget {
  public:
    explicit RhWindow(const ui::WindowContext& context);

  private:
    // A labelled text box in a frame; the accessible name tells which box it is.
    QLineEdit* labelledBox(QWidget* frame, const QString& name, const QString& label,
                           const QString& accessibleName, int labelLeft, int left, int top,
                           int maxLength = 0);
    void buildInputs();
    void buildUnits();
    void buildResults();
    void connectEvents();

    void go();
    void print();
    void showResults(const Results& results);
    Inputs inputTexts() const;
    Results resultTexts() const;

    ui::WindowContext context_;
    // Must outlive a single press: an input that is not a number keeps the value held here. The
    // unit controls are bound to the units member, so go() has to use this same object and not a
    // copy.
    State state_;

    struct InputWidgets {
        QGroupBox* frame = nullptr;  // Frame1
        QLineEdit* dewpoint = nullptr;
        QLineEdit* temperature = nullptr;
        QLineEdit* humidity = nullptr;
        QLineEdit* pressure = nullptr;
        QRadioButton* atAtmosphere = nullptr;
        QRadioButton* atPressure = nullptr;
        // The boxes that connectEvents hooks up; one left out here would neither clear on focus
        // nor start a calculation on Enter.
        std::array<QLineEdit*, 4> boxes() const {
            return {dewpoint, temperature, humidity, pressure};
        }
    } inputs_;
    struct UnitLists {
        QComboBox* temperature = nullptr;
        QComboBox* pressure = nullptr;
    } units_;
    QGroupBox* resultFrame_ = nullptr;                   // Frame3
    // Over water fills 0 to 5 and over ice 6 to 11; the pointers are null until buildResults has
    // run.
    std::array<QLineEdit*, kResults.size()> results_{};  // in the order of kResults
    QPushButton* go_ = nullptr;
    QPushButton* print_ = nullptr;
    // Members are destroyed in reverse order of declaration, so this one goes while state_,
    // context_ and the widget pointers still exist. A member declared after it would already be
    // gone by then.
    ui::ChildrenFirst children_{this};  // last: the hooks capture this window
};

// The three build steps come before the tab order, the unit binding and the event hooks, because
// those take widget pointers that are null until then.
RhWindow::RhWindow(const ui::WindowContext& context) : context_(context) {
    setObjectName(Text(kWindowName));
    ui::SetUpWindow(this, QStringLiteral("Relative Humidity"), 7890, 4335);

    // GO is made first so that it heads the focus chain, as it heads the tab order.
    go_ = ui::MakeGoButton(this, 5640, 3525, 2052, 612);
    buildInputs();
    buildUnits();
    buildResults();
    print_ = ui::MakePrinterButton(this, QStringLiteral("PrintCommand"), 5025, 3525, 495, 615);

    // The list below names results by index, so a change in the size of kResults stops the build
    // here instead of leaving a box out of the tab order.
    static_assert(kResults.size() == 12, "the tab order names every result box");
    ui::SetTabOrder({go_,
                     inputs_.dewpoint,
                     inputs_.temperature,
                     inputs_.humidity,
                     units_.temperature,
                     units_.pressure,
                     results_[0],
                     results_[1],
                     results_[2],
                     results_[3],
                     results_[4],
                     results_[5],
                     results_[6],
                     results_[7],
                     results_[8],
                     results_[9],
                     results_[10],
                     results_[11],
                     print_,
                     inputs_.atPressure,
                     inputs_.atAtmosphere,
                     inputs_.pressure});

    // Load: the unit state, inputs at atmosphere, "F" and "psia" selected without the reset
    // prompt, 14.7 in the pressure box; the other boxes start empty.
    ui::BindUnitControls({units_.temperature,
                          units_.pressure,
                          inputs_.pressure,
                          inputs_.atAtmosphere,
                          inputs_.atPressure,
                          inputs_.frame,
                          resultFrame_,
                          {inputs_.dewpoint, inputs_.temperature}},
                         state_.units, context_.messenger);
    ui::DescribeUnit(inputs_.humidity, QStringLiteral("%RH"));
    // Follows the binding so that it sees the temperature unit set at load; showResults passes the
    // unit again with new results.
    ui::DescribeResults(kResults, results_, state_.units.Temperature);
    connectEvents();
}

// The caption's width is derived from the two left edges and leaves a gap of 60 before the box:
// with 150 and 1320 it is 1110 wide and ends at 1260. A labelLeft too close to left would make the
// width negative. The buddy link ties the caption to its box for keyboard mnemonics.
QLineEdit* RhWindow::labelledBox(QWidget* frame, const QString& name, const QString& label,
                                 const QString& accessibleName, int labelLeft, int left, int top,
                                 int maxLength) {
    QLabel* caption = ui::MakeLabel(frame, label, labelLeft, top, left - labelLeft - 60, 288);
    QLineEdit* box = ui::MakeTextBox(frame, name, accessibleName, left, top, 852, 288, maxLength);
    caption->setBuddy(box);
    return box;
}

void RhWindow::buildInputs() {
    auto* frame = ui::MakeFrame(this, QStringLiteral("Input Values @ Atmosphere"), ui::colours::Red,
                                120, 120, 2655, 4020);
    frame->setObjectName(QStringLiteral("Frame1"));
    inputs_.frame = frame;
    // Six characters are just enough for "-100.0", the lowest dewpoint or temperature that the
    // range check accepts in degC.
    inputs_.dewpoint = labelledBox(frame, QStringLiteral("DpInput"), QStringLiteral("Dewpoint"),
                                   QStringLiteral("Dewpoint"), 150, 1320, 360, 6);
    inputs_.temperature =
        labelledBox(frame, QStringLiteral("TempInput"), QStringLiteral("Temperature"),
                    QStringLiteral("Temperature"), 150, 1320, 840, 6);
    inputs_.humidity = labelledBox(frame, QStringLiteral("RhInput"), QStringLiteral("% RH"),
                                   QStringLiteral("% RH"), 150, 1320, 1320, 4);

    // A child of the input frame, so its position counts from that frame's corner and not from the
    // window's.
    auto* pressure =
        ui::MakeFrame(frame, QStringLiteral("Input Pressure"), Qt::black, 150, 1725, 2370, 1875);
    pressure->setObjectName(QStringLiteral("Frame6"));
    inputs_.pressure = labelledBox(pressure, QStringLiteral("PressInput"), QStringLiteral("Value"),
                                   QStringLiteral("Value, Input Pressure"), 225, 1200, 450, 7);
    // Qt makes radio buttons under one parent exclusive, so both options belong to this frame and
    // print() needs to test just one of them.
    inputs_.atAtmosphere =
        ui::MakeOption(pressure, QStringLiteral("IpAtAtmosphere"), QStringLiteral("@ atmospheric"),
                       ui::colours::Red, 225, 975, 1485, 255);
    inputs_.atPressure =
        ui::MakeOption(pressure, QStringLiteral("IpAtPressure"), QStringLiteral("@ pressure"),
                       ui::colours::Magenta, 225, 1350, 1212, 252);
}

void RhWindow::buildUnits() {
    auto* frame =
        ui::MakeFrame(this, QStringLiteral("Units"), ui::colours::Navy, 3000, 3075, 1905, 1065);
    frame->setObjectName(QStringLiteral("Frame2"));
    // The accessible name joins label and group, as in "Temperature, Units", which tells this list
    // from the input box called "Temperature".
    const auto list = [frame](const QString& name, const QString& label, const QStringList& items,
                              int top) {
        QLabel* caption = ui::MakeLabel(frame, label, 120, top, 900, 315);
        QComboBox* box = ui::MakeList(frame, name, label + QStringLiteral(", Units"), items, 1050,
                                      top, 765, 315);
        caption->setBuddy(box);
        return box;
    };
    units_.temperature = list(QStringLiteral("TempUnits"), QStringLiteral("Temperature"),
                              ui::TemperatureUnitItems(), 225);
    units_.pressure = list(QStringLiteral("PressUnits"), QStringLiteral("Pressure"),
                           ui::PressureUnitItems(), 600);
}

void RhWindow::buildResults() {
    resultFrame_ = ui::MakeFrame(this, QStringLiteral("Calculated Values @ Pressure"),
                                 ui::colours::Magenta, 3000, 120, 4692, 2892);
    resultFrame_->setObjectName(QStringLiteral("Frame3"));

    struct Column {
        const char* frameName;
        const char* caption;
        QColor colour;
        int left, top;
    };
    // Water has to come first: the column's position here selects its half of kResults, so
    // swapping the entries would put the ice values under "Over Water".
    const std::array<Column, 2> columns{{
        {"Frame4", "Over Water", ui::colours::DarkGreen, 150, 255},
        {"Frame5", "Over Ice", ui::colours::Blue, 2400, 240},
    }};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        const QString caption = Text(column.caption);
        auto* frame = ui::MakeFrame(resultFrame_, caption, column.colour, column.left, column.top,
                                    2172, 2532);
        frame->setObjectName(Text(column.frameName));
        for (std::size_t row = 0; row < kColumnRows; ++row) {
            // Column 1, row 2 gives 1 * 6 + 2 = 8, the %RH over ice, placed at 240 + 360 * 2 = 960
            // from the top of its frame.
            const std::size_t k = c * kColumnRows + row;
            // Both columns use labels such as "%RH", so the column caption is added to the spoken
            // name to keep them apart.
            results_[k] = labelledBox(frame, Text(kResults[k].boxName), Text(kResults[k].boxLabel),
                                      ui::SpokenLabel(kResults[k]) + QStringLiteral(", ") + caption,
                                      120, 1200, 240 + 360 * static_cast<int>(row));
            ui::ShowLeadingText(results_[k]);
        }
    }
}

void RhWindow::connectEvents() {
    // Any text box taking the focus enables the Edit menu; an input box is emptied first, but
    // only when the user moves the focus to it (the hook installed last runs first).
    for (QLineEdit* box : results_) {
        ui::OnAnyFocus(box, [this] { context_.editMenu.setEditEnabled(true); });
    }
    for (QLineEdit* box : inputs_.boxes()) {
        ui::OnAnyFocus(box, [this] { context_.editMenu.setEditEnabled(true); });
        // A box the user enters and leaves blank counts as empty at the next GO. That is how to
        // switch from one pair of quantities to another, since three filled boxes are rejected; an
        // emptied pressure box is rejected too.
        ui::OnUserFocus(box, [box] { box->clear(); });
        ui::OnEnter(box, [this] { go(); });
    }
    // The clicked signal covers the mouse and the space bar; Enter has its own hook because a push
    // button outside a dialog does not normally act on it.
    ui::OnEnter(go_, [this] { go(); });
    connect(go_, &QPushButton::clicked, this, [this] { go(); });
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
}

// The values are matched to the members of Inputs by position. All four are strings, so a swapped
// pair would still compile and feed the wrong quantity to the calculation.
Inputs RhWindow::inputTexts() const {
    return {StdText(inputs_.dewpoint->text()), StdText(inputs_.temperature->text()),
            StdText(inputs_.humidity->text()), StdText(inputs_.pressure->text())};
}

Results RhWindow::resultTexts() const {
    return ui::ReadResults(kResults, results_);
}

// GO: failed checks leave the result boxes as they are; a calculation replaces them.
void RhWindow::go() {
    // The user's decimal separator serves both for reading the inputs and for writing the results.
    // An empty optional means rejected inputs, whereas a failed calculation returns a Results of
    // empty texts and so still reaches showResults.
    if (const std::optional<Results> results = Go(inputTexts(), state_, context_.state.tables,
                                                  context_.messenger, SystemDecimalPoint())) {
        showResults(*results);
    }
}

// A failed calculation empties the boxes.
void RhWindow::showResults(const Results& results) {
    // Passes the unit held in state_, the one the calculation has just used, so the degrees are
    // described in the unit they were computed in.
    ui::ShowResults(kResults, results_, results, state_.units.Temperature);
}

// Prints what the boxes hold now, also before any calculation.
void RhWindow::print() {
    // The inputs come from the boxes because state_ cannot supply them: validation converts its
    // dewpoint and temperature to degC, and a calculation may turn them back to degF.
    PrintTexts texts;
    texts.inputs = inputTexts();
    texts.tempUnit = StdText(units_.temperature->currentText());
    texts.pressUnit = StdText(units_.pressure->currentText());
    texts.inputsAtAtmosphere = inputs_.atAtmosphere->isChecked();
    texts.results = resultTexts();
    ui::PrintTextPage(ResultsPage(texts), context_.printer, context_.messenger,
                      "Error in printing");
}

}  // namespace

// The window is created without a Qt parent, so its lifetime depends on whoever receives the
// ChildWindow.
ui::ChildWindow CreateWindow(const ui::WindowContext& context) {
    return {new RhWindow(context), {.minimisable = true}};
}

}  // namespace hygro::rh
