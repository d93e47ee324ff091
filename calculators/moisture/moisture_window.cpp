/*
 * Puts the calculator on screen as a Qt widget that does no arithmetic itself. The constructor
 * builds the controls, ties the unit controls to state_.units, sets the starting values and
 * connects the signals last. From then on, edits of the three quantity boxes and gas choices
 * change state_ at once, while GO passes the box texts and state_ to Go and writes what comes back
 * into the result boxes. Printing runs from the boxes through PrintTexts and ResultsPage to the
 * printer and leaves state_ alone. Result boxes are matched to kResults by index.
 */
#include "calculators/moisture/moisture_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <vector>

#include "calculators/moisture/moisture_fields.h"
#include "calculators/moisture/moisture_logic.h"
#include "calculators/moisture/moisture_print.h"
#include "ui/builders.h"
#include "ui/hooks.h"
#include "ui/printing.h"
#include "ui/result_boxes.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/unit_controls.h"

namespace hygro::moisture {
namespace {

using ui::StdText;
using ui::Text;

// The window is thin: it reads its boxes, hands the texts to the calculator and writes back the
// texts it returns.
class MoistureWindow final : public QWidget {
  public:
    explicit MoistureWindow(const ui::WindowContext& context);

  private:
    void buildLayout();
    void connectEvents();
    void go();
    void print();
    void showResults(const Results& results);
    Inputs inputTexts() const;
    Results resultTexts() const;

    ui::WindowContext context_;
    // Lives as long as the window, so a value stored by one press of GO is still there at the
    // next, when an empty box falls back on it.
    State state_;

    // Plain pointers to the controls, null until buildLayout fills them; nothing may use them
    // earlier.
    struct {
        QGroupBox *frame1, *frame2, *frame3, *frame4, *frame5, *frame6;
        QLineEdit *dpIn, *ppmvIn, *ppmwIn, *pressIn;
        QComboBox *gasIn, *tempUnits, *pressUnits;
        QRadioButton *atAtmosphere, *atPressure;
        std::array<QLineEdit*, kResults.size()> results;  // in the order of kResults
        QPushButton *go, *print;
    } w_{};
    // Members are destroyed in reverse order of declaration, so this one goes while state_ and w_,
    // which the handlers reach through `this`, still exist. A member added below it would already
    // be gone by then.
    ui::ChildrenFirst children_{this};  // last: the hooks capture this window
};

// A label to the left of its control, telling screen readers what the control is.
void LabelFor(QWidget* control, const QString& text, int left, int top, int width) {
    // The label joins the control's own parent, so left and top count from the same frame as the
    // control's position, and the control has to exist first.
    QLabel* label = ui::MakeLabel(control->parentWidget(), text, left, top, width, 255);
    label->setBuddy(control);
}

MoistureWindow::MoistureWindow(const ui::WindowContext& context) : context_(context) {
    setObjectName(Text(kWindowName));
    ui::SetUpWindow(this, QStringLiteral("Moisture Content"), 7155, 3735);
    buildLayout();

    ui::BindUnitControls({w_.tempUnits,
                          w_.pressUnits,
                          w_.pressIn,
                          w_.atAtmosphere,
                          w_.atPressure,
                          w_.frame1,
                          w_.frame3,
                          {w_.dpIn}},
                         state_.units, context_.messenger);
    ui::DescribeUnit(w_.ppmvIn, QStringLiteral("ppmv"));
    ui::DescribeUnit(w_.ppmwIn, QStringLiteral("ppmw"));
    // The gas signal is not connected yet, so choosing the first entry does not reach state_ by
    // itself; SelectGas is called directly to keep list and state on the same gas.
    w_.gasIn->setCurrentIndex(0);
    SelectGas(state_, 0);
    for (QLineEdit* box : {w_.dpIn, w_.ppmvIn, w_.ppmwIn}) box->clear();
    for (QLineEdit* box : w_.results) box->setText(QStringLiteral(" "));
    ui::DescribeResults(kResults, w_.results, state_.units.Temperature);
    connectEvents();
}

void MoistureWindow::buildLayout() {
    using namespace ui;
    w_.frame1 = MakeFrame(this, QStringLiteral("Input Values @ Atmosphere"), colours::Red, 150, 225,
                          2445, 3375);
    w_.dpIn = MakeTextBox(w_.frame1, QStringLiteral("DpIn"), QStringLiteral("Dewpoint"), 960, 225,
                          1212, 288, 6);
    LabelFor(w_.dpIn, QStringLiteral("Dewpoint"), 120, 255, 800);
    w_.ppmvIn = MakeTextBox(w_.frame1, QStringLiteral("PpmvIn"), QStringLiteral("PPMV"), 960, 600,
                            1212, 288);
    LabelFor(w_.ppmvIn, QStringLiteral("PPMV"), 120, 630, 800);
    w_.ppmwIn = MakeTextBox(w_.frame1, QStringLiteral("PpmwIn"), QStringLiteral("PPMW"), 945, 960,
                            1212, 288);
    LabelFor(w_.ppmwIn, QStringLiteral("PPMW"), 120, 990, 800);
    QStringList gases;
    // Entries are added in kGases order, which makes the list's index the very index SelectGas
    // expects.
    for (const Gas& gas : kGases) gases << Text(gas.name);
    w_.gasIn = MakeList(w_.frame1, QStringLiteral("GasIn"), QStringLiteral("Gas Type"), gases, 960,
                        1305, 1212, 315);
    LabelFor(w_.gasIn, QStringLiteral("Gas Type"), 120, 1335, 800);

    w_.frame6 =
        MakeFrame(w_.frame1, QStringLiteral("Input Pressure"), Qt::black, 150, 1650, 1995, 1590);
    w_.pressIn = MakeTextBox(w_.frame6, QStringLiteral("PressIn"),
                             QStringLiteral("Value, Input Pressure"), 1065, 300, 840, 285, 7);
    LabelFor(w_.pressIn, QStringLiteral("Value"), 150, 315, 850);
    w_.atAtmosphere =
        MakeOption(w_.frame6, QStringLiteral("IpAtAtmosphere"), QStringLiteral("@ atmospheric"),
                   colours::Red, 375, 675, 1515, 255);
    w_.atPressure = MakeOption(w_.frame6, QStringLiteral("IpAtPressure"),
                               QStringLiteral("@ pressure"), colours::Magenta, 375, 975, 1332, 252);

    w_.frame2 = MakeFrame(this, QStringLiteral("Units"), colours::DarkBlue, 2775, 2625, 1890, 975);
    w_.tempUnits = MakeList(w_.frame2, QStringLiteral("TempUnits"), QStringLiteral("Temperature"),
                            TemperatureUnitItems(), 1050, 225, 765, 315);
    LabelFor(w_.tempUnits, QStringLiteral("Temperature"), 90, 255, 930);
    w_.pressUnits = MakeList(w_.frame2, QStringLiteral("PressUnits"), QStringLiteral("Pressure"),
                             PressureUnitItems(), 1050, 600, 765, 315);
    LabelFor(w_.pressUnits, QStringLiteral("Pressure"), 90, 630, 930);

    w_.frame3 = MakeFrame(this, QStringLiteral("Calculated Values @ Pressure"), colours::Magenta,
                          2760, 225, 4212, 2172);
    w_.frame4 = MakeFrame(w_.frame3, QStringLiteral("Over Water"), colours::DarkGreen, 120, 360,
                          1932, 1452);
    w_.frame5 =
        MakeFrame(w_.frame3, QStringLiteral("Over Ice"), colours::Blue, 2160, 360, 1932, 1452);
    // One loop fills both columns: k / kColumnRows decides the frame and the remainder the row.
    // With three rows to a column, k = 4 is the second row of Over Ice, at top 240 + 360 * 1 =
    // 600.
    for (std::size_t k = 0; k < kResults.size(); ++k) {
        QGroupBox* frame = k < kColumnRows ? w_.frame4 : w_.frame5;
        const int top = 240 + 360 * static_cast<int>(k % kColumnRows);
        // The frame's title is added to the spoken name because the box's own label does not say
        // which column it stands in.
        w_.results[k] = MakeTextBox(
            frame, Text(kResults[k].boxName),
            SpokenLabel(kResults[k]) + QStringLiteral(", ") + frame->title(), 960, top, 852, 288);
        LabelFor(w_.results[k], Text(kResults[k].boxLabel), 120, top + 30, 820);
        ShowLeadingText(w_.results[k]);
    }

    const std::pair<QGroupBox*, const char*> frames[] = {
        {w_.frame1, "Frame1"}, {w_.frame2, "Frame2"}, {w_.frame3, "Frame3"},
        {w_.frame4, "Frame4"}, {w_.frame5, "Frame5"}, {w_.frame6, "Frame6"}};
    for (const auto& [frame, name] : frames) frame->setObjectName(Text(name));

    w_.go = MakeGoButton(this, 5400, 3000, 1572, 612);
    w_.print = MakePrinterButton(this, QStringLiteral("PrintButton"), 4800, 3000, 495, 615);

    const auto& r = w_.results;
    static_assert(kResults.size() == 6, "the tab order names every result box");
    // The order departs from the layout: the Input Pressure controls come last although they sit
    // inside the first frame.
    SetTabOrder({w_.dpIn, w_.ppmvIn, w_.ppmwIn, w_.gasIn, w_.tempUnits, w_.pressUnits, r[0], r[1],
                 r[2], r[3], r[4], r[5], w_.go, w_.print, w_.atPressure, w_.atAtmosphere,
                 w_.pressIn});
}

void MoistureWindow::connectEvents() {
    // The user's own edit of one input box empties the other two; emptying them is not an edit
    // by the user (textEdited), so it does not spread.
    const auto emptiesOthers = [this](QLineEdit* edited, InputBox box, QLineEdit* other1,
                                      QLineEdit* other2) {
        // The box and the two pointers are captured by value because this lambda outlives the call
        // that creates it; references to the parameters would dangle. Clearing the boxes does not
        // touch the stored numbers, and an empty box keeps its stored value, so UserEdited adjusts
        // state_ separately.
        connect(edited, &QLineEdit::textEdited, this, [this, box, other1, other2] {
            other1->clear();
            other2->clear();
            UserEdited(state_, box);
        });
    };
    emptiesOthers(w_.dpIn, InputBox::Dewpoint, w_.ppmvIn, w_.ppmwIn);
    emptiesOthers(w_.ppmvIn, InputBox::Ppmv, w_.dpIn, w_.ppmwIn);
    emptiesOthers(w_.ppmwIn, InputBox::Ppmw, w_.dpIn, w_.ppmvIn);

    // Result boxes are included for the focus hook but left out of the Enter loop below: focus in
    // any of these boxes enables the edit menu, while Enter starts GO from the four input boxes
    // only.
    std::vector<QLineEdit*> boxes{w_.dpIn, w_.ppmvIn, w_.ppmwIn, w_.pressIn};
    boxes.insert(boxes.end(), w_.results.begin(), w_.results.end());
    for (QLineEdit* box : boxes) {
        ui::OnAnyFocus(box, [this] { context_.editMenu.setEditEnabled(true); });
    }
    for (QLineEdit* box : {w_.dpIn, w_.ppmvIn, w_.ppmwIn, w_.pressIn}) {
        ui::OnEnter(box, [this] { go(); });
    }
    connect(w_.go, &QPushButton::clicked, this, [this] { go(); });
    connect(w_.print, &QPushButton::clicked, this, [this] { print(); });
    // Qt reports index -1 when a list has no current entry; SelectGas ignores an index outside the
    // table, so the last gas stays in force.
    connect(w_.gasIn, &QComboBox::currentIndexChanged, this,
            [this](int index) { SelectGas(state_, index); });
}

Inputs MoistureWindow::inputTexts() const {
    // The values fill Inputs by position and all four are strings, so a changed order here or in
    // the struct would still compile and send texts to the wrong fields.
    return {StdText(w_.dpIn->text()), StdText(w_.ppmvIn->text()), StdText(w_.ppmwIn->text()),
            StdText(w_.pressIn->text())};
}

Results MoistureWindow::resultTexts() const {
    return ui::ReadResults(kResults, w_.results);
}

// GO: failed checks leave the result boxes as they are; a calculation replaces them.
void MoistureWindow::go() {
    // The condition tests whether the optional holds a value, not whether its texts are filled.
    // After a failed calculation it holds empty Results, which still go to showResults and empty
    // the boxes.
    if (const std::optional<Results> results = Go(inputTexts(), state_, context_.state.tables,
                                                  context_.messenger, SystemDecimalPoint())) {
        showResults(*results);
    }
}

void MoistureWindow::showResults(const Results& results) {
    // The unit goes along because the dewpoint and the frostpoint are shown in the temperature
    // unit selected.
    ui::ShowResults(kResults, w_.results, results, state_.units.Temperature);
}

// Prints what the boxes and lists hold now; nothing is recalculated.
void MoistureWindow::print() {
    PrintTexts texts;
    texts.inputs = inputTexts();
    texts.gas = StdText(w_.gasIn->currentText());
    texts.tempUnit = StdText(w_.tempUnits->currentText());
    texts.pressUnit = StdText(w_.pressUnits->currentText());
    texts.inputsAtAtmosphere = w_.atAtmosphere->isChecked();
    // These are the texts of the last GO, so an input edited since then is printed beside the
    // earlier results.
    texts.results = resultTexts();
    ui::PrintTextPage(ResultsPage(texts), context_.printer, context_.messenger,
                      "Error in printing");
}

}  // namespace

ui::ChildWindow CreateWindow(const ui::WindowContext& context) {
    // Each call makes a window with its own State, so gas, units and stored inputs are not shared
    // between windows. It is created without a parent and handed over in the ChildWindow.
    return {new MoistureWindow(context), {.minimisable = true}};
}

}  // namespace hygro::moisture
