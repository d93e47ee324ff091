// Draws the pictures of the product guide and writes them into OUTPUT_DIR:
//
//   gen_pictures OUTPUT_DIR
//
// The pictures are flat illustrations on a light ground. The 24-bit ones use gentle gradients;
// the 8-bit ones are drawn with flat tones and mapped, without dithering, onto one fixed
// 256-colour palette (greys and shade/tint ramps of the hues the drawings use). Nothing here
// depends on fonts, time or chance, so every run writes the same bytes.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

// The hues of the drawings; the 8-bit palette holds shade and tint ramps of each of them.
const QColor kSteel(110, 120, 135);
const QColor kBlue(35, 85, 165);
const QColor kTeal(0, 130, 140);
const QColor kGreen(60, 160, 60);
const QColor kRed(200, 35, 35);
const QColor kOrange(230, 125, 25);
const QColor kYellow(235, 195, 40);
const QColor kBrass(185, 145, 65);
const QColor kBrown(120, 85, 55);
const QColor kNavy(30, 40, 75);
const QColor kLcd(120, 160, 110);
const QColor kWarm(140, 130, 120);
const QColor kSlate(70, 78, 90);
const QColor kSky(120, 170, 220);

// Greys and a few named tones used all over.
const QColor kCase(214, 218, 224);     // light instrument housing
const QColor kMetal(178, 184, 192);    // stainless steel
const QColor kDark(52, 56, 62);        // dark plastic, rubber
const QColor kLcdFace(176, 198, 160);  // reflective display
const QColor kLcdInk(34, 46, 34);

QList<QRgb> PicturePalette() {
    QList<QRgb> palette;
    for (int i = 0; i < 32; ++i) {
        const int v = (i * 255 + 15) / 31;
        palette.push_back(qRgb(v, v, v));
    }
    for (const QColor& hue : {kSteel, kBlue, kTeal, kGreen, kRed, kOrange, kYellow, kBrass, kBrown,
                              kNavy, kLcd, kWarm, kSlate, kSky}) {
        const int c[3] = {hue.red(), hue.green(), hue.blue()};
        for (int k = 0; k < 16; ++k) {
            int v[3];
            for (int j = 0; j < 3; ++j)
                v[j] = k < 8 ? c[j] * (k + 1) / 8 : c[j] + (255 - c[j]) * (k - 7) / 9;
            palette.push_back(qRgb(v[0], v[1], v[2]));
        }
    }
    return palette;
}

// How a surface catches the light, which comes from the upper left.
enum class Light {
    Down,     // a flat face: lighter at the top
    AcrossX,  // a cylinder standing upright
    AcrossY,  // a cylinder lying down
};

QPainterPath RoundRect(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// A painter with the drawing vocabulary of the pictures. "smooth" chooses gradients (24-bit
// pictures) or flat tones (8-bit pictures).
class Draw {
  public:
    Draw(QImage& image, bool smooth) : p_(&image), smooth_(smooth), size_(image.size()) {
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setPen(Qt::NoPen);
    }

    QPainter& p() { return p_; }
    bool smooth() const { return smooth_; }

    void Backdrop() {
        const QRectF all(QPointF(0, 0), QSizeF(size_));
        if (smooth_) {
            QLinearGradient g(0, 0, 0, size_.height());
            g.setColorAt(0, QColor(253, 253, 255));
            g.setColorAt(1, QColor(222, 227, 234));
            p_.fillRect(all, g);
        } else {
            p_.fillRect(all, QColor(239, 239, 239));
        }
    }

    // A soft shadow on the ground under an object.
    void Shadow(const QRectF& ellipse) {
        p_.save();
        if (smooth_) {
            p_.translate(ellipse.center());
            p_.scale(ellipse.width() / 2, ellipse.height() / 2);
            QRadialGradient g(QPointF(0, 0), 1);
            g.setColorAt(0, QColor(0, 0, 0, 90));
            g.setColorAt(1, QColor(0, 0, 0, 0));
            p_.setBrush(g);
            p_.drawEllipse(QPointF(0, 0), 1, 1);
        } else {
            p_.setBrush(QColor(206, 206, 206));
            p_.drawEllipse(ellipse);
        }
        p_.restore();
    }

    void Fill(const QPainterPath& path, const QColor& base, Light light, bool outline = true) {
        const QRectF r = path.boundingRect();
        if (smooth_) {
            QLinearGradient g = light == Light::AcrossX
                                    ? QLinearGradient(r.topLeft(), r.topRight())
                                    : QLinearGradient(r.topLeft(), r.bottomLeft());
            if (light == Light::Down) {
                g.setColorAt(0, base.lighter(114));
                g.setColorAt(1, base.darker(112));
            } else {
                g.setColorAt(0, base.darker(125));
                g.setColorAt(0.28, base.lighter(135));
                g.setColorAt(0.55, base);
                g.setColorAt(1, base.darker(145));
            }
            p_.fillPath(path, g);
        } else {
            p_.fillPath(path, base);
            p_.save();
            p_.setClipPath(path);
            if (light == Light::Down) {
                p_.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.15),
                            base.lighter(110));
            } else if (light == Light::AcrossX) {
                p_.fillRect(
                    QRectF(r.left() + r.width() * 0.18, r.top(), r.width() * 0.2, r.height()),
                    base.lighter(125));
                p_.fillRect(
                    QRectF(r.left() + r.width() * 0.8, r.top(), r.width() * 0.2, r.height()),
                    base.darker(122));
            } else {
                p_.fillRect(
                    QRectF(r.left(), r.top() + r.height() * 0.18, r.width(), r.height() * 0.2),
                    base.lighter(125));
                p_.fillRect(
                    QRectF(r.left(), r.top() + r.height() * 0.8, r.width(), r.height() * 0.2),
                    base.darker(122));
            }
            p_.restore();
        }
        if (outline) Outline(path, base);
    }

    void Outline(const QPainterPath& path, const QColor& base) {
        p_.save();
        p_.setPen(QPen(base.darker(180), 1));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
        p_.restore();
    }

    void Box(const QRectF& r, qreal radius, const QColor& base, Light light = Light::Down) {
        Fill(RoundRect(r, radius), base, light);
    }

    // A flat rectangle without shading, crisp on the pixel grid.
    void Flat(const QRectF& r, const QColor& c) { p_.fillRect(r, c); }

    // A thin line from a to b, for seams, edges and grooves.
    void Line(QPointF a, QPointF b, const QColor& c, qreal width = 1) {
        p_.save();
        p_.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
        p_.drawLine(a, b);
        p_.restore();
    }

    // A hexagonal nut seen from the side; its axis upright or lying.
    void Nut(const QRectF& r, const QColor& base, bool uprightAxis) {
        Box(r, 1, base, uprightAxis ? Light::AcrossX : Light::AcrossY);
        const QColor seam = base.darker(150);
        if (uprightAxis) {
            for (qreal f : {0.27, 0.73})
                Line({r.left() + r.width() * f, r.top() + 1},
                     {r.left() + r.width() * f, r.bottom() - 1}, seam);
        } else {
            for (qreal f : {0.27, 0.73})
                Line({r.left() + 1, r.top() + r.height() * f},
                     {r.right() - 1, r.top() + r.height() * f}, seam);
        }
    }

    void Screw(QPointF c, qreal r) {
        p_.save();
        p_.setPen(QPen(QColor(90, 94, 100), 1));
        p_.setBrush(QColor(205, 208, 214));
        p_.drawEllipse(c, r, r);
        p_.setPen(QPen(QColor(90, 94, 100), 1));
        p_.drawLine(c + QPointF(-r * 0.6, r * 0.6), c + QPointF(r * 0.6, -r * 0.6));
        p_.restore();
    }

    // A metal tube along a path: a dark rim, the body and a narrow highlight.
    void Tube(const QPainterPath& path, qreal width, const QColor& c) {
        Stroke(path, width, c.darker(165), Qt::FlatCap);
        Stroke(path, width - 2, c, Qt::FlatCap);
        Stroke(path, qMax<qreal>(1, width / 4), c.lighter(145), Qt::FlatCap);
    }

    void Cable(const QPainterPath& path, qreal width, const QColor& c) {
        Stroke(path, width, c.darker(170), Qt::RoundCap);
        Stroke(path, width - 1.5, c, Qt::RoundCap);
        Stroke(path, qMax<qreal>(1, width / 4), c.lighter(150), Qt::RoundCap);
    }

    void Stroke(const QPainterPath& path, qreal width, const QColor& c, Qt::PenCapStyle cap) {
        p_.save();
        p_.setPen(QPen(c, width, Qt::SolidLine, cap, Qt::RoundJoin));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
        p_.restore();
    }

    // An indicator lamp.
    void Led(QPointF c, qreal r, const QColor& col) {
        p_.save();
        p_.setPen(QPen(QColor(40, 40, 44), 1));
        if (smooth_) {
            QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
            g.setColorAt(0, col.lighter(175));
            g.setColorAt(1, col.darker(130));
            p_.setBrush(g);
        } else {
            p_.setBrush(col);
        }
        p_.drawEllipse(c, r, r);
        p_.setPen(Qt::NoPen);
        p_.setBrush(col.lighter(180));
        p_.drawEllipse(c - QPointF(r * 0.35, r * 0.35), r * 0.3, r * 0.3);
        p_.restore();
    }

    // A round push button or knob.
    void Knob(QPointF c, qreal r, const QColor& col) {
        p_.save();
        p_.setPen(QPen(col.darker(200), 1));
        if (smooth_) {
            QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
            g.setColorAt(0, col.lighter(140));
            g.setColorAt(1, col.darker(140));
            p_.setBrush(g);
        } else {
            p_.setBrush(col);
        }
        p_.drawEllipse(c, r, r);
        p_.restore();
    }

    // A glass pane: a light tint with a diagonal reflection.
    void Glass(const QPainterPath& pane, const QColor& tint) {
        Fill(pane, tint, Light::Down);
        p_.save();
        p_.setClipPath(pane);
        const QRectF r = pane.boundingRect();
        QColor shine = tint.lighter(118);
        if (smooth_) shine.setAlpha(150);
        p_.setBrush(shine);
        p_.drawPolygon(QPolygonF({r.topLeft() + QPointF(r.width() * 0.15, 0),
                                  r.topLeft() + QPointF(r.width() * 0.35, 0),
                                  r.bottomLeft() + QPointF(r.width() * 0.05, 0),
                                  r.bottomLeft() + QPointF(-r.width() * 0.15, 0)}));
        p_.restore();
    }

    // Seven-segment characters: digits, '-', ' ' and '.', which lights the point of the
    // character before it. Each cell is w x h pixels with segments t thick, cells gap apart.
    void Readout(QPointF origin, std::string_view text, int w, int h, int t, int gap,
                 const QColor& on, const QColor& off) {
        static constexpr std::array<int, 10> kDigits{0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                     0x6D, 0x7D, 0x07, 0x7F, 0x6F};
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        const int v = (h - 3 * t) / 2;  // length of an upright segment
        qreal x = origin.x();
        const qreal y = origin.y();
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '.') continue;
            const int bits = c >= '0' && c <= '9' ? kDigits[c - '0'] : c == '-' ? 0x40 : 0;
            const std::array<QRectF, 7> seg{QRectF(x + t, y, w - 2 * t, t),                  // a
                                            QRectF(x + w - t, y + t, t, v),                  // b
                                            QRectF(x + w - t, y + 2 * t + v, t, v),          // c
                                            QRectF(x + t, y + 2 * t + 2 * v, w - 2 * t, t),  // d
                                            QRectF(x, y + 2 * t + v, t, v),                  // e
                                            QRectF(x, y + t, t, v),                          // f
                                            QRectF(x + t, y + t + v, w - 2 * t, t)};         // g
            for (int s = 0; s < 7; ++s) p_.fillRect(seg[s], (bits >> s) & 1 ? on : off);
            const bool point = i + 1 < text.size() && text[i + 1] == '.';
            p_.fillRect(QRectF(x + w + (gap - t) / 2.0, y + 2 * t + 2 * v, t, t), point ? on : off);
            x += w + gap;
        }
        p_.restore();
    }

    // A row of short horizontal ventilation slots.
    void Slots(const QRectF& area, int count, const QColor& c) {
        const qreal pitch = area.width() / count;
        for (int i = 0; i < count; ++i)
            Box(QRectF(area.left() + i * pitch + 1, area.top(), pitch - 3, area.height()), 1, c);
    }

  private:
    QPainter p_;
    bool smooth_;
    QSize size_;
};

QPainterPath Curve(QPointF a, QPointF c1, QPointF c2, QPointF b) {
    QPainterPath path(a);
    path.cubicTo(c1, c2, b);
    return path;
}

QPainterPath Lines(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (QPointF pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    return path;
}

// The ceramic family.

// A wall-mounted moisture transmitter with a small display.
void WallTransmitter(Draw& d) {
    d.Backdrop();
    // Mounting plate on the wall.
    d.Box({30, 10, 122, 114}, 4, QColor(196, 201, 208));
    for (QPointF s : {QPointF(38, 18), QPointF(144, 18), QPointF(38, 116), QPointF(144, 116)})
        d.Screw(s, 3.5);
    // Housing and its blue front.
    d.Shadow({48, 112, 94, 14});
    d.Box({46, 20, 90, 98}, 8, kCase);
    d.Box({53, 27, 76, 70}, 5, kBlue);
    // Display.
    d.Box({61, 34, 60, 28}, 3, kDark);
    d.Box({65, 38, 52, 20}, 1, kLcdFace);
    d.Readout({68, 41}, "-40.0", 8, 14, 2, 3, kLcdInk, kLcdFace.darker(104));
    // Keys and the status lamp.
    d.Led({91, 71}, 2.5, QColor(80, 220, 80));
    d.Knob({75, 84}, 5, QColor(232, 234, 238));
    d.Knob({107, 84}, 5, QColor(232, 234, 238));
    // Cable gland and cable.
    d.Nut({82, 117, 18, 8}, kMetal, true);
    d.Box({85, 124, 12, 6}, 2, kDark);
    d.Cable(Curve({91, 129}, {91, 140}, {100, 143}, {112, 151}), 6, QColor(70, 74, 82));
}

// A ceramic sensor probe with its cable.
void SensorProbe(Draw& d) {
    d.Backdrop();
    d.Shadow({40, 136, 50, 10});
    // Cable, looping from the connector over to the left and down.
    d.Cable(Curve({64, 14}, {64, -6}, {14, -4}, {18, 40}), 6, kBlue);
    d.Cable(Curve({18, 40}, {22, 80}, {8, 110}, {18, 152}), 6, kBlue);
    // Connector.
    d.Box({55, 8, 18, 26}, 3, kDark, Light::AcrossX);
    for (int y = 12; y < 32; y += 3) d.Line({56, y + 0.5}, {72, y + 0.5}, QColor(30, 32, 36));
    // Probe body, hex and thread.
    d.Box({52, 34, 24, 56}, 2, kMetal, Light::AcrossX);
    d.Line({52, 46.5}, {76, 46.5}, kMetal.darker(140));
    d.Nut({46, 90, 36, 14}, kMetal, true);
    d.Box({56, 104, 16, 12}, 1, kMetal.darker(110), Light::AcrossX);
    for (int y = 106; y < 116; y += 3) d.Line({57, y + 2.5}, {71, y + 0.5}, kMetal.darker(160));
    // Slotted guard with the white ceramic element showing through.
    d.Box({57, 116, 14, 24}, 4, kMetal, Light::AcrossX);
    for (qreal y : {120, 126, 132}) d.Box({60, y, 8, 4}, 1, QColor(246, 242, 232));
}

// A portable hygrometer in its open carrying case.
void PortableInCase(Draw& d) {
    d.Backdrop();
    d.Shadow({10, 132, 194, 14});
    // Lid, opened upwards, with its foam lining.
    d.Fill(Polygon({{26, 10}, {188, 10}, {196, 58}, {18, 58}}), kSlate, Light::Down);
    d.Fill(Polygon({{32, 16}, {182, 16}, {188, 54}, {26, 54}}), QColor(120, 124, 130), Light::Down,
           false);
    for (int x = 40; x < 180; x += 12)
        for (int y = 22; y < 52; y += 10) d.Box({x + 0.0, y + 0.0, 7, 5}, 2, QColor(108, 112, 118));
    // Base shell and its foam.
    d.Box({14, 58, 186, 82}, 6, kSlate);
    d.Line({16, 61.5}, {198, 61.5}, kSlate.lighter(150));
    d.Box({22, 64, 170, 66}, 3, QColor(104, 108, 114));
    // Handheld instrument in a yellow boot.
    d.Box({34, 70, 60, 56}, 7, kYellow);
    d.Box({40, 76, 48, 40}, 4, kDark);
    d.Box({44, 80, 40, 16}, 1, kLcdFace);
    d.Readout({46, 82}, "-52.1", 7, 12, 1, 2, kLcdInk, kLcdFace);
    for (int i = 0; i < 3; ++i) d.Knob({50 + i * 14.0, 106}, 3.5, QColor(220, 222, 226));
    // Probe and its coiled cable in their compartments.
    d.Box({104, 72, 82, 20}, 2, QColor(86, 90, 96));
    d.Box({112, 78, 52, 8}, 2, kMetal, Light::AcrossY);
    d.Box({164, 77, 14, 10}, 3, kMetal.darker(112), Light::AcrossY);
    for (int x = 166; x < 177; x += 3) d.Line({x + 0.5, 78}, {x + 0.5, 86}, kMetal.darker(150));
    d.Box({104, 96, 82, 30}, 2, QColor(86, 90, 96));
    for (int i = 0; i < 3; ++i) {
        QPainterPath loop;
        loop.addEllipse(QRectF(112 + i * 4, 99 + i * 1.5, 64 - i * 8, 24 - i * 3));
        d.Stroke(loop, 3, QColor(30, 32, 36), Qt::RoundCap);
        d.Stroke(loop, 1, QColor(80, 84, 92), Qt::RoundCap);
    }
    // Latches.
    for (int x : {48, 156}) d.Box({x + 0.0, 132, 12, 8}, 1, kMetal);
}

// A multi-channel analyser for panel mounting.
void PanelAnalyser(Draw& d) {
    d.Backdrop();
    d.Shadow({16, 124, 118, 14});
    d.Box({12, 18, 126, 110}, 4, QColor(70, 76, 86));
    d.Box({19, 25, 112, 96}, 2, QColor(206, 210, 216));
    for (QPointF s : {QPointF(16, 22), QPointF(134, 22), QPointF(16, 124), QPointF(134, 124)})
        d.Screw(s, 2.5);
    // Display with four channels, each a marker and a reading.
    d.Box({27, 32, 96, 52}, 2, kNavy);
    const char* readings[4] = {"-41.5", "-38.2", "-60.7", "12.0"};
    for (int i = 0; i < 4; ++i) {
        const qreal y = 36 + i * 12;
        d.Flat({32, y + 2, 5, 5}, kSky);
        d.Readout({44, y}, readings[i], 6, 10, 1, 3, QColor(150, 220, 255), kNavy.lighter(120));
    }
    // Channel lamps and keys.
    const QColor lamps[4] = {QColor(70, 200, 70), QColor(70, 200, 70), kOrange,
                             QColor(70, 200, 70)};
    for (int i = 0; i < 4; ++i) d.Led({40 + i * 23.0, 93}, 3, lamps[i]);
    for (int i = 0; i < 5; ++i) d.Box({29 + i * 19.0, 103, 14, 10}, 2, QColor(236, 238, 242));
}

// A sensor screwed into a sample cell, with its inlet and outlet fittings.
void SampleCell(Draw& d) {
    d.Backdrop();
    d.Shadow({50, 124, 104, 12});
    // Inlet and outlet tubes with their nuts, and flow arrows.
    d.Tube(Curve({0, 140}, {20, 140}, {24, 100}, {46, 100}), 8, kMetal);
    d.Tube(Curve({158, 100}, {180, 100}, {184, 140}, {204, 140}), 8, kMetal);
    d.Nut({44, 91, 16, 18}, kMetal, false);
    d.Nut({144, 91, 16, 18}, kMetal, false);
    d.Box({40, 93, 5, 14}, 1, kMetal.darker(110), Light::AcrossY);
    d.Box({159, 93, 5, 14}, 1, kMetal.darker(110), Light::AcrossY);
    d.p().setBrush(kBlue);
    for (qreal x : {10, 174}) {
        d.p().drawPolygon(QPolygonF({{x, 73},
                                     {x + 12, 73},
                                     {x + 12, 68},
                                     {x + 20, 76},
                                     {x + 12, 84},
                                     {x + 12, 79},
                                     {x, 79}}));
    }
    // Cell body on its bracket.
    d.Box({56, 120, 92, 8}, 1, QColor(150, 156, 164));
    d.Box({60, 78, 84, 42}, 6, kMetal, Light::AcrossY);
    d.Line({72.5, 80}, {72.5, 118}, kMetal.darker(135));
    d.Line({131.5, 80}, {131.5, 118}, kMetal.darker(135));
    // Sensor: hex, body, connector and cable.
    d.Nut({86, 66, 32, 13}, kMetal, true);
    d.Box({92, 30, 20, 37}, 2, kMetal.lighter(104), Light::AcrossX);
    d.Box({94, 16, 16, 15}, 3, kDark, Light::AcrossX);
    for (int y = 19; y < 30; y += 3) d.Line({95, y + 0.5}, {109, y + 0.5}, QColor(30, 32, 36));
    d.Cable(Curve({102, 16}, {102, 0}, {150, 6}, {210, 2}), 6, kBlue);
}

// The optical family.

// A bench cooled-mirror dewpoint hygrometer with its sensor head on top.
void BenchHygrometer(Draw& d) {
    d.Backdrop();
    d.Shadow({4, 126, 110, 14});
    // Cabinet: top, side and front faces.
    const QColor body(200, 205, 212);
    d.Fill(Polygon({{8, 62}, {96, 62}, {110, 50}, {22, 50}}), body.lighter(110), Light::Down);
    d.Fill(Polygon({{96, 62}, {110, 50}, {110, 118}, {96, 130}}), body.darker(118), Light::Down);
    d.Box({8, 62, 89, 68}, 2, body);
    // Front: display, keys, switch.
    d.Box({14, 68, 62, 26}, 2, QColor(30, 30, 34));
    d.Readout({18, 73}, "-12.5", 9, 16, 2, 3, QColor(255, 70, 50), QColor(46, 26, 28));
    d.Knob({86, 75}, 4, QColor(80, 84, 92));
    d.Knob({86, 88}, 4, QColor(80, 84, 92));
    for (int i = 0; i < 4; ++i) d.Box({14 + i * 13.0, 102, 10, 8}, 1, QColor(236, 238, 242));
    d.Box({72, 100, 16, 12}, 2, kRed);
    d.Line({10, 120.5}, {94, 120.5}, body.darker(125));
    for (int x : {12, 84}) d.Box({x + 0.0, 129, 10, 4}, 1, kDark);
    // Sensor head on the top, with sample fittings and its lead into the cabinet.
    d.Cable(Curve({68, 22}, {86, 14}, {102, 24}, {100, 56}), 4, kDark);
    d.Tube(Lines({{30, 58}, {30, 44}, {42, 44}}), 5, kMetal);
    d.Tube(Lines({{84, 44}, {94, 44}, {94, 54}}), 5, kMetal);
    d.Box({44, 16, 34, 40}, 3, kTeal, Light::AcrossX);
    d.Box({42, 12, 38, 8}, 2, kMetal, Light::AcrossX);
    d.Box({42, 52, 38, 6}, 1, kMetal, Light::AcrossX);
    d.Nut({40, 39, 6, 10}, kMetal, false);
    d.Nut({77, 39, 6, 10}, kMetal, false);
}

// An optical sensor head: the mirror seen through its window, sample fittings and cable.
void OpticalHead(Draw& d) {
    d.Backdrop();
    d.Shadow({22, 112, 72, 12});
    d.Cable(Curve({58, 16}, {58, -2}, {104, 0}, {118, 30}), 6, kDark);
    // Fittings either side.
    d.Tube(Lines({{0, 96}, {30, 96}}), 8, kMetal);
    d.Tube(Lines({{86, 96}, {115, 96}}), 8, kMetal);
    d.Nut({22, 87, 12, 18}, kMetal, false);
    d.Nut({82, 87, 12, 18}, kMetal, false);
    // Body, cap and flange.
    d.Box({32, 36, 52, 78}, 3, kSteel, Light::AcrossX);
    d.Box({28, 20, 60, 18}, 4, kSlate, Light::AcrossX);
    d.Box({50, 12, 16, 10}, 2, kDark, Light::AcrossX);
    d.Box({26, 112, 64, 10}, 2, kMetal, Light::AcrossX);
    // Window onto the gold mirror.
    d.Knob({58, 66}, 14, kMetal);
    QPainterPath window;
    window.addEllipse(QPointF(58, 66), 10, 10);
    d.Glass(window, QColor(190, 205, 220));
    d.p().setBrush(kBrass.lighter(115));
    d.p().setPen(QPen(kBrass.darker(150), 1));
    d.p().drawEllipse(QPointF(58, 66), 5, 5);
    d.p().setPen(Qt::NoPen);
    for (QPointF s : {QPointF(40, 45), QPointF(76, 45), QPointF(40, 104), QPointF(76, 104)})
        d.Screw(s, 2.5);
}

// The aluminium-oxide family.

// An analyser mounted in an equipment rack.
void RackAnalyser(Draw& d) {
    d.Backdrop();
    // Rack posts with their square holes.
    for (int x : {2, 198}) {
        d.Box({x + 0.0, 0, 14, 150}, 0, QColor(84, 88, 96), Light::AcrossX);
        for (int y = 4; y < 150; y += 8) d.Flat({x + 5.0, y + 0.0, 4, 4}, QColor(30, 32, 36));
    }
    // A blank panel with vents above and below the analyser.
    for (int y : {10, 118}) {
        d.Box({8, y + 0.0, 198, 24}, 1, QColor(150, 154, 162));
        d.Slots({40, y + 9.0, 134, 6}, 12, QColor(70, 74, 80));
        d.Screw({12, y + 12.0}, 2.5);
        d.Screw({202, y + 12.0}, 2.5);
    }
    // Analyser front.
    d.Box({8, 38, 198, 76}, 2, QColor(208, 211, 216));
    d.Screw({12, 46}, 2.5);
    d.Screw({12, 106}, 2.5);
    d.Screw({202, 46}, 2.5);
    d.Screw({202, 106}, 2.5);
    for (int x : {20, 188}) d.Box({x + 0.0, 44, 6, 64}, 3, kMetal, Light::AcrossX);
    // Three channel modules.
    const char* readings[3] = {"-65.3", "-48.0", "-71.9"};
    for (int i = 0; i < 3; ++i) {
        const qreal x = 32 + i * 46.0;
        d.Box({x, 46, 42, 60}, 2, QColor(188, 192, 198));
        d.Box({x + 3, 50, 36, 18}, 1, kDark);
        d.Readout({x + 6, 53}, readings[i], 5, 11, 1, 2, QColor(110, 230, 110), QColor(40, 60, 40));
        d.Led({x + 8, 76}, 2.5, i == 1 ? kOrange : QColor(70, 200, 70));
        d.Knob({x + 19, 90}, 4, QColor(236, 238, 242));
        d.Knob({x + 32, 90}, 4, QColor(236, 238, 242));
    }
    d.Box({169, 50, 15, 12}, 2, kRed);
    d.Led({176, 76}, 2.5, QColor(70, 200, 70));
}

// A probe with its transmitter head.
void ProbeWithHead(Draw& d) {
    d.Backdrop();
    d.Shadow({10, 118, 190, 14});
    // Cable leaving the gland below the head.
    d.Cable(Curve({50, 118}, {50, 140}, {30, 140}, {6, 152}), 6, QColor(70, 74, 82));
    d.Nut({42, 106, 16, 8}, kMetal, true);
    d.Box({44, 113, 12, 8}, 2, kDark);
    // Stem, neck and sintered tip.
    d.Box({92, 64, 90, 16}, 2, kMetal, Light::AcrossY);
    d.Nut({84, 60, 12, 24}, kMetal, false);
    d.Box({180, 62, 22, 20}, 6, kMetal.darker(112), Light::AcrossY);
    for (int x = 184; x < 200; x += 3)
        for (int y = 66; y < 80; y += 3)
            d.Flat({x + ((y / 3) % 2) * 1.0, y + 0.0, 1, 1}, kMetal.darker(150));
    // The round head: housing, screwed cover, window with display.
    d.Knob({50, 72}, 38, kBlue);
    d.Knob({50, 72}, 31, kBlue.lighter(115));
    d.Box({28, 60, 44, 24}, 2, kDark);
    d.Box({31, 63, 38, 18}, 1, kLcdFace);
    d.Readout({35, 66}, "-30", 8, 12, 2, 3, kLcdInk, kLcdFace);
    d.Screw({50, 44}, 2.5);
    d.Screw({50, 99}, 2.5);
}

// The hydrocarbon family.

// The control unit: a wall cabinet with its display behind the window of the door.
void ControlUnit(Draw& d) {
    d.Backdrop();
    d.Shadow({40, 134, 142, 14});
    const QColor cabinet(212, 214, 206);
    d.Fill(Polygon({{168, 14}, {178, 8}, {178, 132}, {168, 138}}), cabinet.darker(122),
           Light::Down);
    d.Fill(Polygon({{42, 14}, {168, 14}, {178, 8}, {52, 8}}), cabinet.lighter(108), Light::Down);
    d.Box({42, 14, 127, 124}, 2, cabinet);
    d.Box({48, 20, 115, 112}, 2, cabinet.lighter(104));
    for (int y : {32, 112}) d.Box({44, y + 0.0, 5, 12}, 1, kMetal, Light::AcrossX);
    d.Box({154, 66, 6, 22}, 2, kDark, Light::AcrossX);
    // Window with the display panel behind it.
    d.Box({60, 28, 88, 54}, 3, QColor(90, 96, 104));
    d.Box({64, 32, 80, 46}, 1, kSteel.lighter(115));
    d.Box({70, 37, 52, 22}, 1, QColor(40, 44, 48));
    d.Readout({74, 41}, "-5.8", 9, 14, 2, 3, QColor(120, 240, 140), QColor(44, 54, 50));
    const QColor lamps[3] = {QColor(70, 200, 70), kYellow, kRed};
    for (int i = 0; i < 3; ++i) d.Led({132, 40 + i * 9.0}, 3, lamps[i]);
    d.Box({70, 64, 66, 8}, 1, kSteel);
    QPainterPath pane = RoundRect({64, 32, 80, 46}, 1);
    QColor reflection(255, 255, 255, 70);
    d.p().save();
    d.p().setClipPath(pane);
    d.p().setBrush(reflection);
    d.p().drawPolygon(QPolygonF({{92, 32}, {110, 32}, {82, 78}, {64, 78}}));
    d.p().restore();
    // Lamps and push buttons on the door, and a blank plate.
    d.Knob({72, 100}, 5, QColor(60, 180, 70));
    d.Knob({90, 100}, 5, kRed);
    d.Knob({108, 100}, 5, QColor(230, 230, 230));
    d.Box({122, 94, 20, 12}, 2, kDark);
    d.Box({72, 114, 70, 10}, 1, QColor(246, 246, 244));
    for (int i = 0; i < 2; ++i)
        d.Line({76, 117.5 + i * 3}, {120.0 - i * 16, 117.5 + i * 3}, QColor(150, 150, 150));
    // Glands and cables below.
    for (int i = 0; i < 3; ++i) {
        const qreal x = 72 + i * 28.0;
        d.Cable(Curve({x + 5, 142}, {x + 5, 148}, {x + 8, 150}, {x + 10, 152}), 5,
                QColor(60, 64, 72));
        d.Nut({x, 137, 10, 6}, kMetal, true);
    }
}

// The sampling system: a back plate carrying filter, regulator with gauge, valves and flow meter.
void SamplingPanel(Draw& d) {
    d.Backdrop();
    d.Shadow({14, 136, 146, 12});
    d.Box({12, 8, 150, 134}, 2, QColor(226, 229, 233));
    for (QPointF s : {QPointF(19, 15), QPointF(155, 15), QPointF(19, 135), QPointF(155, 135)})
        d.Screw(s, 3);
    // Tubing: inlet from below through the filter, regulator, valve, flow meter, out at the top.
    const QColor tube = kMetal.lighter(104);
    d.Tube(Lines({{38, 152}, {38, 90}}), 5, tube);
    d.Tube(Lines({{38, 36}, {38, 28}, {86, 28}, {86, 40}}), 5, tube);
    d.Tube(Lines({{86, 72}, {86, 110}, {130, 110}, {130, 96}}), 5, tube);
    d.Tube(Lines({{130, 28}, {130, 20}, {175, 20}}), 5, tube);
    // Filter housing.
    d.Box({28, 36, 20, 56}, 4, kMetal, Light::AcrossX);
    d.Nut({26, 32, 24, 8}, kMetal, true);
    d.Line({30, 80.5}, {46, 80.5}, kMetal.darker(140));
    // Regulator and its gauge.
    d.Box({78, 40, 16, 32}, 2, kMetal, Light::AcrossX);
    d.Knob({86, 74}, 5, kDark);
    d.Knob({62, 52}, 13, kMetal);
    d.p().setBrush(QColor(250, 250, 250));
    d.p().drawEllipse(QPointF(62, 52), 10, 10);
    d.p().setPen(QPen(QColor(60, 60, 60), 1));
    for (int k = 0; k < 7; ++k) {
        const qreal a = (225 - k * 45) * 3.14159265358979 / 180;
        d.p().drawLine(QPointF(62 + 7 * std::cos(a), 52 - 7 * std::sin(a)),
                       QPointF(62 + 9 * std::cos(a), 52 - 9 * std::sin(a)));
    }
    d.p().setPen(QPen(kRed, 1.5));
    d.p().drawLine(QPointF(62, 52), QPointF(68, 46));
    d.p().setPen(Qt::NoPen);
    d.Tube(Lines({{72, 56}, {78, 56}}), 4, tube);
    // Ball valve with a lever in the lower line.
    d.Box({100, 103, 16, 14}, 2, kBrass, Light::AcrossY);
    d.Box({106, 94, 4, 10}, 1, kMetal);
    d.Box({96, 90, 26, 6}, 3, kRed);
    // Needle valve at the outlet.
    d.Box({142, 14, 12, 12}, 1, kMetal, Light::AcrossY);
    d.Box({145, 4, 6, 10}, 1, kMetal, Light::AcrossX);
    d.Knob({148, 4}, 4, kDark);
    // Flow meter: a glass tube with a float, in a frame.
    d.Box({122, 28, 16, 70}, 1, kMetal, Light::AcrossX);
    QPainterPath glass = RoundRect({125, 34, 10, 58}, 1);
    d.Glass(glass, QColor(205, 225, 238));
    for (int y = 40; y < 90; y += 8) d.Line({126, y + 0.5}, {129, y + 0.5}, QColor(70, 90, 110));
    d.Knob({130, 62}, 3, kRed);
}

// The calibration family.

// A narrow calibration generator tower on a pale yellow ground.
void CalibrationTower(Draw& d) {
    d.p().fillRect(QRect(0, 0, 66, 200), QColor(255, 255, 192));
    d.p().setBrush(QColor(226, 226, 160));
    d.p().drawEllipse(QRectF(4, 186, 58, 10));
    // Tower with its plinth and castors.
    d.Box({10, 10, 46, 176}, 4, QColor(226, 229, 234), Light::AcrossX);
    d.Box({8, 178, 50, 10}, 2, QColor(80, 86, 96));
    for (int x : {14, 52}) d.Knob({x + 0.0, 190}, 3.5, kDark);
    // Control panel: display and keys.
    d.Box({14, 16, 38, 46}, 2, kBlue);
    d.Box({17, 20, 32, 16}, 1, kNavy);
    d.Readout({19, 23}, "20.0", 5, 10, 1, 2, QColor(150, 220, 255), kNavy.lighter(125));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            d.Box({18 + c * 10.0, 40 + r * 9.0, 8, 7}, 1, QColor(230, 234, 240));
    // Saturator section behind a window.
    QPainterPath pane = RoundRect({16, 70, 34, 56}, 2);
    d.Box({14, 68, 38, 60}, 3, QColor(150, 156, 164));
    d.Glass(pane, QColor(196, 214, 228));
    d.Box({26, 78, 14, 42}, 3, kMetal, Light::AcrossX);
    d.Line({33, 122}, {33, 126}, kMetal.darker(130), 2);
    // Gas ports and switch.
    for (int i = 0; i < 3; ++i) d.Nut({17 + i * 12.0, 136, 8, 8}, kMetal, true);
    d.Led({20, 156}, 2.5, QColor(70, 200, 70));
    d.Box({30, 150, 18, 12}, 2, kRed);
    d.Slots({16, 168, 34, 4}, 6, QColor(160, 166, 174));
}

// A humidity calibration chamber: a door with a large window and a control panel beside it.
void CalibrationChamber(Draw& d) {
    d.Backdrop();
    d.Shadow({12, 130, 158, 14});
    const QColor body(232, 234, 238);
    d.Box({14, 12, 154, 122}, 3, body);
    d.Box({20, 18, 94, 110}, 3, body.darker(104));
    // Window, with a shelf of probes under test inside.
    QPainterPath pane = RoundRect({30, 28, 74, 76}, 4);
    d.Box({27, 25, 80, 82}, 5, QColor(120, 126, 136));
    d.Fill(pane, QColor(70, 84, 100), Light::Down);
    d.Box({34, 82, 66, 4}, 1, kMetal);
    for (int i = 0; i < 5; ++i) {
        const qreal x = 40 + i * 12.0;
        d.Box({x, 52, 6, 30}, 2, kMetal, Light::AcrossX);
        d.Cable(Curve({x + 3, 52}, {x + 3, 40}, {x + 6, 34}, {x + 8, 28}), 2, kDark);
    }
    d.p().save();
    d.p().setClipPath(pane);
    QColor shine(255, 255, 255, d.smooth() ? 60 : 255);
    d.p().setBrush(d.smooth() ? shine : QColor(96, 110, 126));
    d.p().drawPolygon(QPolygonF({{60, 28}, {80, 28}, {44, 104}, {24, 104}}));
    d.p().restore();
    d.Box({106, 50, 5, 32}, 2, kMetal, Light::AcrossX);
    // Control panel.
    d.Box({120, 20, 42, 94}, 2, QColor(70, 78, 90));
    d.Box({125, 26, 32, 20}, 1, kNavy);
    d.Readout({127, 30}, "50.0", 5, 11, 1, 2, QColor(150, 220, 255), kNavy.lighter(125));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            d.Box({126 + c * 10.0, 54 + r * 9.0, 8, 7}, 1, QColor(226, 230, 236));
    d.Knob({141, 102}, 6, kRed);
    // Plinth and feet.
    d.Box({14, 128, 154, 8}, 1, QColor(90, 96, 106));
    for (int x : {20, 152}) d.Box({x + 0.0, 136, 10, 4}, 1, kDark);
}

// The process analysers.

// A process analyser system: a weatherproof enclosure with sunshade on a stand, sample lines
// running to it.
void ProcessSystem(Draw& d) {
    d.Backdrop();
    d.Shadow({50, 136, 100, 12});
    // Sample lines, from the ground up into the enclosure.
    const QColor tube = kMetal.lighter(104);
    d.Tube(Curve({0, 124}, {40, 124}, {72, 120}, {72, 92}), 5, tube);
    d.Tube(Curve({197, 116}, {150, 116}, {126, 112}, {126, 92}), 5, tube);
    d.Tube(Curve({0, 134}, {50, 134}, {84, 128}, {84, 92}), 5, tube);
    // Stand.
    d.Box({64, 140, 70, 6}, 1, kSlate);
    d.Box({92, 90, 14, 52}, 1, QColor(120, 128, 140), Light::AcrossX);
    // Enclosure and sunshade.
    const QColor box(204, 210, 218);
    d.Box({38, 16, 122, 78}, 2, box);
    d.Fill(Polygon({{30, 14}, {168, 14}, {160, 4}, {38, 4}}), QColor(180, 186, 196), Light::Down);
    d.Box({44, 22, 110, 66}, 2, box.lighter(104));
    for (int y : {30, 70}) d.Box({40, y + 0.0, 5, 10}, 1, kMetal, Light::AcrossX);
    for (int y : {30, 70}) d.Box({150, y + 0.0, 6, 8}, 1, kDark);
    // Window showing the analyser and a flow meter inside.
    QPainterPath pane = RoundRect({54, 28, 88, 54}, 3);
    d.Box({51, 25, 94, 60}, 4, QColor(110, 116, 126));
    d.Fill(pane, QColor(88, 96, 108), Light::Down, false);
    d.Box({60, 32, 46, 24}, 2, kBlue);
    d.Box({63, 35, 40, 14}, 1, QColor(30, 34, 40));
    d.Readout({66, 37}, "-8.4", 6, 10, 1, 3, QColor(120, 240, 140), QColor(40, 56, 46));
    d.Led({66, 52}, 1.8, QColor(70, 200, 70));
    d.Led({74, 52}, 1.8, kYellow);
    d.Box({114, 32, 10, 44}, 1, kMetal, Light::AcrossX);
    d.Glass(RoundRect({116, 36, 6, 36}, 1), QColor(205, 225, 238));
    d.Knob({119, 52}, 2.2, kRed);
    d.Box({62, 62, 44, 14}, 1, QColor(150, 156, 166));
    d.Knob({72, 69}, 4, kRed);
    d.Knob({90, 69}, 4, kRed);
    d.p().save();
    d.p().setClipPath(pane);
    d.p().setBrush(QColor(255, 255, 255, 45));
    d.p().drawPolygon(QPolygonF({{90, 28}, {108, 28}, {76, 82}, {58, 82}}));
    d.p().restore();
}

struct Picture {
    const char* name;
    int width;
    int height;
    bool indexed;  // 8-bit palette, else 24-bit
    std::function<void(Draw&)> draw;
};

QImage Render(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Draw d(image, !picture.indexed);
        picture.draw(d);
    }
    if (!picture.indexed) return image;  // RGB32 is written as a 24-bit bitmap
    QImage indexed =
        image.convertToFormat(QImage::Format_Indexed8, PicturePalette(), Qt::ThresholdDither);
    // The bitmap writer copies whole scan lines, padding included, and the conversion leaves
    // the padding uninitialised: clear it so that every run writes the same bytes.
    for (int y = 0; y < indexed.height(); ++y)
        std::memset(indexed.scanLine(y) + indexed.width(), 0,
                    indexed.bytesPerLine() - indexed.width());
    return indexed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');

    const Picture pictures[] = {
        {"imp_prod_1.bmp", 182, 150, false, WallTransmitter},
        {"imp_prod_2.bmp", 128, 150, false, SensorProbe},
        {"imp_prod_3.bmp", 214, 150, true, PortableInCase},
        {"imp_prod_4.bmp", 150, 150, true, PanelAnalyser},
        {"imp_prod_5.bmp", 204, 150, true, SampleCell},
        {"cool_prod_1.bmp", 115, 150, false, BenchHygrometer},
        {"cool_prod_2.bmp", 115, 150, true, OpticalHead},
        {"alox_prod_1.bmp", 214, 150, true, RackAnalyser},
        {"alox_prod_2.bmp", 207, 150, true, ProbeWithHead},
        {"hydr_prod_1.bmp", 210, 150, false, ControlUnit},
        {"hydr_prod_2.bmp", 173, 150, false, SamplingPanel},
        {"cal_prod_1.bmp", 66, 200, false, CalibrationTower},
        {"cal_prod_2.bmp", 182, 150, false, CalibrationChamber},
        {"process_1.bmp", 197, 150, false, ProcessSystem},
    };
    bool ok = true;
    const auto write = [&](const QImage& image, const char* name, const char* format) {
        if (!image.save(dir + QLatin1String(name), format)) {
            std::fprintf(stderr, "gen_pictures: cannot write %s into %s\n", name, argv[1]);
            ok = false;
        }
    };
    for (const Picture& picture : pictures) write(Render(picture), picture.name, "BMP");
    return ok ? 0 : 1;
}
