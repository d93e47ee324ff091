#pragma once
// Reading a picture that the deployment puts beside the program.

#include <QImage>
#include <QString>

namespace hygro::pages {

// The picture in `file` (symbolic links followed), or a null image when it cannot be read whole:
// the path is not a regular file (a FIFO or a device is refused at once, never waited on), the
// file is no picture, or it is a bitmap shorter than its header says.
QImage ReadPicture(const QString& file);

}  // namespace hygro::pages
