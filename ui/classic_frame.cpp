/*
 * Paints a group box by hand: the etched border first, then a patch of window colour that breaks
 * it, then the caption on that patch. CaptionLeft feeds both the painting and CaptionRoom, so a
 * caption fitted to that room stays inside the frame.
 */
#include "ui/classic_frame.h"

#include <QPainter>

namespace hygro::ui {
namespace {

constexpr int kCaptionGap = 2;  // between the caption and the broken line, either side

}  // namespace

int ClassicFrame::CaptionLeft(const QFontMetrics& metrics) {
    return metrics.averageCharWidth() + kCaptionGap;
}

int ClassicFrame::CaptionRoom(const QFontMetrics& metrics, int frameWidth) {
    return frameWidth - CaptionLeft(metrics) - 2 * kCaptionGap;
}

void ClassicFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int baseline = metrics.capHeight() + 1;
    const int line = baseline - metrics.capHeight() / 2;
    const int right = width() - 1;
    const int bottom = height() - 1;
    // The etched line: a shadow with a light line inside and below it.
    painter.setPen(palette().color(QPalette::Dark));
    // drawRect covers one pixel more than its width and height, so it ends one short of the last
    // column and row, which the light lines fill.
    painter.drawRect(0, line, right - 1, bottom - line - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(1, line + 1, right - 2, line + 1);
    painter.drawLine(1, line + 1, 1, bottom - 2);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, line, right, bottom);
    // Without a caption the border stays unbroken.
    if (title().isEmpty()) return;
    const int left = CaptionLeft(metrics);
    painter.fillRect(left - kCaptionGap, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionGap,
                     line + 2, palette().window());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(left, baseline, title());
}

}  // namespace hygro::ui
