#include "ui/unit_controls.h"

#include "ui/form.h"

namespace hygro::ui {
namespace {

QStringList ToItems(auto names) {
    QStringList items;
    for (std::string_view name : names) items << Text(name);
    return items;
}

void ShowReference(const UnitWidgets& w, int inputsAtPressure) {
    const FrameCaptions captions = CaptionsForReference(inputsAtPressure);
    SetFrameCaption(w.inputFrame, Text(captions.inputCaption),
                    captions.inputRed ? colours::Red : colours::Magenta);
    SetFrameCaption(w.resultFrame, Text(captions.resultCaption),
                    captions.resultRed ? colours::Red : colours::Magenta);
}

}  // namespace

QStringList TemperatureUnitItems() {
    return ToItems(kTemperatureUnitNames);
}
QStringList PressureUnitItems() {
    return ToItems(kPressureUnitNames);
}

void BindUnitControls(const UnitWidgets& w, UnitState& state, Messenger& messenger) {
    state.InputsAtPressure = 0;
    w.atAtmosphere->setChecked(true);
    ShowReference(w, 0);

    state.TempUnitF = 1;
    w.tempUnits->clear();
    w.tempUnits->addItems(TemperatureUnitItems());
    w.tempUnits->setCurrentIndex(0);

    state.ReferenceArmed = false;
    w.pressUnits->clear();
    w.pressUnits->addItems(PressureUnitItems());
    w.pressUnits->setCurrentIndex(0);
    state.PressUnit = 0;
    state.ReferenceArmed = true;

    w.pressure->setText(QStringLiteral("14.7"));

    QObject* context = w.tempUnits;
    QObject::connect(w.tempUnits, &QComboBox::activated, context,
                     [&state](int index) { SelectTemperatureUnit(state, index); });
    QObject::connect(w.pressUnits, &QComboBox::activated, context,
                     [&state, &messenger, field = w.pressure](int index) {
                         if (auto text = SelectPressureUnit(state, index, messenger)) {
                             field->setText(QString::fromStdString(*text));
                         }
                     });
    QObject::connect(w.atAtmosphere, &QRadioButton::clicked, context, [&state, w] {
        state.InputsAtPressure = 0;
        ShowReference(w, 0);
    });
    QObject::connect(w.atPressure, &QRadioButton::clicked, context, [&state, w] {
        state.InputsAtPressure = 1;
        ShowReference(w, 1);
    });
}

}  // namespace hygro::ui
