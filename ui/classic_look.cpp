/*
 * Builds the fixed light palette once and gives the same colours to a single window or to the
 * whole application. The Active and Inactive groups are filled role by role; the Disabled group is
 * then derived from Active and partly overridden. That order matters: a colour set for Active
 * after the derivation would not reach disabled widgets.
 */
#include "ui/classic_look.h"

#include <QApplication>

#include "ui/fonts.h"

namespace hygro::ui {

QPalette ClassicPalette() {
    // The lambda runs on the first call only; later calls return copies that share the palette's
    // data.
    static const QPalette palette = [] {
        const QColor face(240, 240, 240);
        const QColor black(0, 0, 0);
        const QColor white(255, 255, 255);
        const QColor grey(128, 128, 128);
        QPalette p;
        const auto both = [&p](QPalette::ColorRole role, const QColor& colour) {
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                p.setColor(group, role, colour);
            }
        };
        both(QPalette::Window, face);
        both(QPalette::WindowText, black);
        both(QPalette::Base, white);
        both(QPalette::AlternateBase, QColor(245, 245, 245));
        both(QPalette::ToolTipBase, QColor(255, 255, 225));
        both(QPalette::ToolTipText, black);
        both(QPalette::PlaceholderText, grey);
        both(QPalette::Text, black);
        both(QPalette::Button, face);
        both(QPalette::ButtonText, black);
        both(QPalette::BrightText, white);
        both(QPalette::Light, white);
        both(QPalette::Midlight, QColor(227, 227, 227));
        both(QPalette::Mid, QColor(184, 184, 184));
        both(QPalette::Dark, grey);
        both(QPalette::Shadow, QColor(105, 105, 105));
        both(QPalette::Highlight, QColor(0, 0, 128));
        both(QPalette::HighlightedText, white);
        both(QPalette::Link, QColor(0, 0, 255));
        both(QPalette::LinkVisited, QColor(128, 0, 128));
        // Disabled: the same faces, grey text.
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            // NoRole lies inside the range of the loop but stands for no colour, so it is stepped
            // over.
            if (r == QPalette::NoRole) continue;
            p.setColor(QPalette::Disabled, r, p.color(QPalette::Active, r));
        }
        // These replace values the loop has just copied, so they must follow it. Disabled text
        // goes from black to 128 grey.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::HighlightedText}) {
            p.setColor(QPalette::Disabled, role, grey);
        }
        // A disabled field takes the 240 grey of the window instead of white, so it no longer
        // looks open for typing.
        p.setColor(QPalette::Disabled, QPalette::Base, face);
        p.setColor(QPalette::Disabled, QPalette::Highlight, grey);
        return p;
    }();
    return palette;
}

void UseClassicLook(QWidget* window) {
    window->setPalette(ClassicPalette());
    window->setFont(SansSerif());
}

void UseClassicPaletteEverywhere() {
    QApplication::setPalette(ClassicPalette());
}

}  // namespace hygro::ui
