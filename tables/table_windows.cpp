/*
 * One constant table supplies both the list of window names and the placeholder built for each, so
 * a row added there reaches both functions.
 */
#include "tables/table_windows.h"

#include "ui/placeholder.h"

namespace hygro::tables {
namespace {

struct Note {
    // Read as Latin-1, so text outside that set would come out garbled.
    const char* name;
    const char* caption;
    int width;
    int height;
};

constexpr Note kNotes[] = {
    {"OverWater", "Water Vapour Pressure Tables", 4170, 2130},
    {"OverIce", "Vapour Pressure Tables", 5310, 2250},
    {"Lbmmscf", "Lbmmscf", 5040, 1800},
};

}  // namespace

QStringList TableWindowNames() {
    QStringList names;
    for (const Note& note : kNotes) names << QString::fromLatin1(note.name);
    return names;
}

ui::ChildWindow CreateTableWindow(const QString& name, const ui::WindowContext&) {
    for (const Note& note : kNotes) {
        // The match is case-sensitive: "overice" finds no row and gets the value-initialised
        // result below.
        if (name == QLatin1String(note.name)) {
            return ui::MakePlaceholder(name, QString::fromLatin1(note.caption), note.width,
                                       note.height);
        }
    }
    return {};
}

}  // namespace hygro::tables
