#pragma once
// The committed output of a generator in tools/ checked by running the generator again.
//
// Raster images are compared decoded, not as bytes: Qt's raster engine chooses its drawing and
// pixel-conversion code by the processor it runs on, so the same drawing can come out with an
// antialiased edge a unit lighter or darker on another machine. Every other file (SVG, text) is
// compared byte for byte.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace hygro::test {

// The bytes of a file (a resource path too); empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// How far a regenerated image may stray from the shipped one, measured in premultiplied ARGB
// (each colour weighted by its opacity, as it is drawn, so that the colour of an invisible pixel
// does not count): no channel of any pixel by more than `channel` (of 255), and no more than
// `share` of the pixels (rounded up) by anything at all. The default admits the rounding seen
// between processors, a unit in one channel in up to 1 % of the pixels, with a unit to spare;
// it fails a line moved by a pixel, a colour changed by more than two units anywhere, and a
// colour changed by any amount over more than 1 % of the picture.
struct ImageTolerance {
    int channel = 2;
    double share = 0.01;
};

// Whether `regenerated` is `shipped` within `tolerance`: the same size, pixel format and text
// keys (a cursor's hotspot), and pixels within the tolerance. A failure says how many pixels
// differ, by how much at most and where, so that a reader can tell rounding from a change.
::testing::AssertionResult ImagesMatch(const QImage& shipped, const QImage& regenerated,
                                       const ImageTolerance& tolerance = {});

// Runs `generator` with a fresh folder as its one argument and expects it to write exactly the
// files `expected`, each the same as its namesake in `shippedDir`: PNG and BMP images of the same
// file format and by ImagesMatch, every other file byte for byte.
void ExpectGeneratorWrites(const QString& generator, QStringList expected,
                           const QString& shippedDir);

}  // namespace hygro::test
