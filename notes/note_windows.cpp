/*
 * Builds small windows of fixed text, each with a few labels and an OK button, from one static
 * table. NoteWindowNames lists the table's names and CreateNoteWindow looks a name up in the same
 * table, so a new row is enough to make a note both listed and creatable. BuildNote turns the row
 * found into a widget and pairs it with its position for the caller.
 */
#include "notes/note_windows.h"

#include <QLabel>
#include <vector>

#include "ui/box.h"
#include "ui/builders.h"
#include "ui/text.h"

namespace hygro::notes {
namespace {

using ui::Box;
using ui::Text;

struct NoteLabel {
    const char* text;
    Box box;
};

// One note window: where its client area sits in the frame, its caption and size (twips), its
// labels top to bottom and its OK button.
struct Note {
    // Serves as both the lookup key and the widget's object name. It must be unique, since the
    // lookup stops at the first match.
    const char* name;
    const char* caption;
    // A twip is a twentieth of a point, so a width of 4170 is 208.5 points.
    int left, top, width, height;
    std::vector<NoteLabel> labels;
    Box ok;
};

// Built on the first call and kept until the program ends, so references to its rows stay valid.
const std::vector<Note>& Notes() {
    static const std::vector<Note> notes{
        {"OverWater",
         "Water Vapour Pressure Tables",
         2550,
         3285,
         4170,
         2130,
         {{"Vapour Pressure Tables ITS-90", {960, 240, 2532, 252}},
          {"D Sonntag 1990", {1560, 600, 1410, 255}},
          {"Over water from -100.0 to +100.0 degC", {840, 960, 2892, 372}}},
         {1560, 1440, 1212, 372}},
        {"OverIce",
         "Vapour Pressure Tables",
         2295,
         3285,
         5310,
         2250,
         {{"Vapour Pressure Tables ITS-90", {1320, 240, 2532, 252}},
          {"D Sonntag 1990", {1920, 600, 1470, 255}},
          {"Over ice from -100.0 to 0.0 and over water from 0.0 to +100.0 degC",
           {1080, 960, 3132, 492}}},
         {1920, 1560, 1212, 372}},
        {"Lbmmscf",
         "Lbmmscf",
         1515,
         3420,
         5040,
         1800,
         {{"Institute of Gas Technology 1958", {1200, 240, 2412, 252}},
          {"Over the range -40.0 to +20.0 deg C", {1080, 600, 2892, 252}}},
         {1920, 1200, 1092, 372}},
    };
    return notes;
}

ui::ChildWindow BuildNote(const Note& note, const ui::WindowContext& context) {
    auto* content = new QWidget;
    content->setObjectName(Text(note.name));
    ui::SetUpWindow(content, Text(note.caption), note.width, note.height);

    // Labels are named Label1, Label2 and so on by their place in the row, so reordering them
    // changes their object names.
    int number = 1;
    for (const NoteLabel& item : note.labels) {
        QLabel* label = ui::MakeLabel(content, Text(item.text), item.box.left, item.box.top,
                                      item.box.width, item.box.height);
        label->setObjectName(QStringLiteral("Label%1").arg(number++));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui::FitLabel(label);
    }

    // The only control that takes the focus: first in the focus order and focused on opening.
    ui::WindowOpener* opener = &context.opener;
    // The lambda copies the opener's address instead of holding the context, which need not
    // outlive this call; the opener must outlive the button. OK hides the window and does not
    // delete it.
    ui::MakeOkButton(content, note.ok, [opener, content] { opener->hideWindow(content); });

    ui::ChildTraits traits;
    traits.positionTwips = QPoint(note.left, note.top);
    return {content, traits};
}

}  // namespace

QStringList NoteWindowNames() {
    QStringList names;
    for (const Note& note : Notes()) names << Text(note.name);
    return names;
}

// Names must match exactly, as NoteWindowNames gives them.
ui::ChildWindow CreateNoteWindow(const QString& name, const ui::WindowContext& context) {
    for (const Note& note : Notes()) {
        if (name == Text(note.name)) return BuildNote(note, context);
    }
    // An unknown name is not reported; the caller gets a value-initialised ChildWindow.
    return {};
}

}  // namespace hygro::notes
