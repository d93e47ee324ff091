#pragma once
// Window layouts are given in twips (1/1440 inch); at 96 dpi one pixel is 15 twips.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace hygro::ui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int twips) {
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}
inline QSize TwipsSize(int width, int height) {
    return QSize(Twips(width), Twips(height));
}
inline QPoint TwipsPoint(int left, int top) {
    return QPoint(Twips(left), Twips(top));
}

}  // namespace hygro::ui
