#pragma once
// The unit selectors and the pressure reference of a calculator window, bound to its UnitState.

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "core/messenger.h"
#include "core/number_text.h"
#include "core/units.h"

namespace hygro::ui {

struct UnitWidgets {
    QComboBox* tempUnits;
    QComboBox* pressUnits;
    QLineEdit* pressure;
    QRadioButton* atAtmosphere;
    QRadioButton* atPressure;
    QGroupBox* inputFrame;
    QGroupBox* resultFrame;
    // The input fields that hold temperatures: screen readers read the selected unit as their
    // description, as they read the pressure unit for `pressure`.
    std::vector<QWidget*> temperatureFields;
};

// Runs the load steps of the unit state (inputs at atmosphere, degF, psia selected without the
// reset prompt, 14.7 in the pressure field, written with `decimalPoint` as are the atmospheric
// values the prompt writes) and connects the user's selections: the temperature list sets the
// temperature unit; the pressure list, once armed, asks "Set Pressure to Atmospheric" (Yes/No,
// No the default), sets the pressure unit either way and on Yes writes the unit's atmospheric
// value into the pressure field; the options set the reference and swap the frames' captions
// and colours. The input fields' descriptions follow the selected units. Nothing here
// recalculates. `state` and `messenger` must outlive the widgets.
void BindUnitControls(const UnitWidgets& widgets, UnitState& state, Messenger& messenger,
                      char decimalPoint = SystemDecimalPoint());

// The lists' entries.
QStringList TemperatureUnitItems();
QStringList PressureUnitItems();

}  // namespace hygro::ui
