/*
 * Sets a window's unit lists, pressure field and reference options to their starting values, then
 * connects them so that the user's choices land in one UnitState. The connections come last, and
 * the lists are heard through activated, which Qt emits for a user's choice and not for
 * setCurrentIndex, so filling them runs no handler. The handlers store the new choice before
 * refreshing the captions or descriptions derived from it.
 */
#include "ui/unit_controls.h"

#include "core/number_text.h"
#include "ui/accessibility.h"
#include "ui/builders.h"
#include "ui/text.h"

namespace hygro::ui {
namespace {

// Entry n is the nth name; the handlers turn a chosen index back into a unit, so the order of the
// names matters.
QStringList ToItems(auto names) {
    QStringList items;
    for (std::string_view name : names) items << Text(name);
    return items;
}

void ShowReference(const UnitWidgets& w, PressureReference reference) {
    const FrameCaptions captions = CaptionsForReference(reference);
    SetFrameCaption(w.inputFrame, Text(captions.inputCaption),
                    captions.inputRed ? colours::Red : colours::Magenta);
    SetFrameCaption(w.resultFrame, Text(captions.resultCaption),
                    captions.resultRed ? colours::Red : colours::Magenta);
}

void SelectReference(const UnitWidgets& w, UnitState& state, PressureReference reference) {
    state.Reference = reference;
    ShowReference(w, reference);
}

}  // namespace

QStringList TemperatureUnitItems() {
    return ToItems(kTemperatureUnitNames);
}
QStringList PressureUnitItems() {
    return ToItems(kPressureUnitNames);
}

void BindUnitControls(const UnitWidgets& w, UnitState& state, Messenger& messenger,
                      char decimalPoint) {
    w.atAtmosphere->setChecked(true);
    // Called directly because setChecked does not emit clicked, the signal that otherwise leads
    // here.
    SelectReference(w, state, PressureReference::InputsAtAtmosphere);

    state.Temperature = TempUnit::Fahrenheit;
    w.tempUnits->clear();
    w.tempUnits->addItems(TemperatureUnitItems());
    w.tempUnits->setCurrentIndex(0);

    state.ReferenceArmed = false;
    w.pressUnits->clear();
    w.pressUnits->addItems(PressureUnitItems());
    w.pressUnits->setCurrentIndex(0);
    state.Pressure = PressureUnit::Psia;
    state.ReferenceArmed = true;

    const auto atmospheric = [decimalPoint](PressureUnit unit) {
        return Text(WithDecimalPoint(AtmosphericText(unit), decimalPoint));
    };
    w.pressure->setText(atmospheric(PressureUnit::Psia));
    // Reads the units at the time of the call, through the reference to state, so a handler must
    // store the new unit first.
    const auto describe = [w, &state] {
        for (QWidget* field : w.temperatureFields) DescribeUnit(field, UnitText(state.Temperature));
        DescribeUnit(w.pressure, UnitText(state.Pressure));
    };
    describe();

    // As the context of all four connections, the temperature list ends them when it is destroyed.
    QObject* context = w.tempUnits;
    QObject::connect(w.tempUnits, &QComboBox::activated, context, [&state, describe](int index) {
        if (const std::optional<TempUnit> unit = TempUnitAt(index)) state.Temperature = *unit;
        describe();
    });
    QObject::connect(w.pressUnits, &QComboBox::activated, context,
                     [&state, &messenger, field = w.pressure, describe, atmospheric](int index) {
                         const std::optional<PressureUnit> unit = PressureUnitAt(index);
                         if (!unit || !state.ReferenceArmed) return;
                         const MessageAnswer answer = messenger.show(Message{
                             "Set Pressure to Atmospheric", "Resetting Pressure Units",
                             MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No});
                         // Stored once the prompt has returned, whatever the answer. On No the
                         // number is kept, not converted: 14.7 stays 14.7 and now counts in the
                         // new unit. Picking the current entry again asks again, since activated
                         // is emitted for an unchanged choice too.
                         state.Pressure = *unit;
                         if (answer == MessageAnswer::Yes) field->setText(atmospheric(*unit));
                         describe();
                     });
    QObject::connect(w.atAtmosphere, &QRadioButton::clicked, context, [&state, w] {
        SelectReference(w, state, PressureReference::InputsAtAtmosphere);
    });
    QObject::connect(w.atPressure, &QRadioButton::clicked, context, [&state, w] {
        SelectReference(w, state, PressureReference::InputsAtPressure);
    });
}

}  // namespace hygro::ui
