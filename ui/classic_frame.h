#pragma once

#include <QFontMetrics>
#include <QGroupBox>

namespace hygro::ui {

// A frame drawn the classic way, whatever the style: an etched line at the height of the middle
// of the caption's capitals, broken by the caption, whose capitals start at the frame's top edge.
// The layouts put a frame's first controls 225 to 360 twips below its top; this keeps them below
// the caption's ink and the frame's line, where a style that draws its line below the whole
// caption puts them on it.
class ClassicFrame final : public QGroupBox {
  public:
    ClassicFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

    // Where the caption starts, and the room it has up to the frame's right edge.
    static int CaptionLeft(const QFontMetrics& metrics);
    static int CaptionRoom(const QFontMetrics& metrics, int frameWidth);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace hygro::ui
