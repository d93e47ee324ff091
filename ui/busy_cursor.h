#pragma once
// The hourglass for the whole application while an object of this type lives.

#include <QApplication>
#include <QCursor>

namespace hygro::ui {

class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace hygro::ui
