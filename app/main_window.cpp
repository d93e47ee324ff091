#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <utility>

#include "app/clipboard.h"
#include "calculators/moisture/moisture_window.h"
#include "calculators/natgas/natgas_window.h"
#include "calculators/rh/rh_window.h"
#include "ui/icons.h"
#include "ui/text.h"
#include "ui/twips.h"

namespace hygro::app {
namespace {

// Whether a child placed at `place` has its first cascade step (about a title bar) inside an area
// of `size`, so the user can still reach it.
bool FitsAt(QPoint place, QSize size) {
    return place.x() + Tarvane::kCascadeStep.x() <= size.width() &&
           place.y() + Tarvane::kCascadeStep.y() <= size.height();
}

// `rect` moved up and left into `available` as far as it reaches past it, and cut to it where it
// is larger still.
QRect FitInto(QRect rect, const QRect& available) {
    rect.setSize(rect.size().boundedTo(available.size()));
    rect.moveRight(std::min(rect.right(), available.right()));
    rect.moveBottom(std::min(rect.bottom(), available.bottom()));
    rect.moveLeft(std::max(rect.left(), available.left()));
    rect.moveTop(std::max(rect.top(), available.top()));
    return rect;
}

QRect AvailableAround(const QRect& rect) {
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : rect;
}

}  // namespace

QIcon ProgramIcon() {
    // One icon for every window, so each drawn size is decoded once at most.
    static const QIcon icon = ui::ProgramIcon();
    return icon;
}

Tarvane::Tarvane(SharedState& state, Messenger& messenger, ui::PrinterProvider& printer,
                 std::vector<WindowEntry> windows)
    : state_(state),
      messenger_(messenger),
      printer_(printer),
      context_{state_, messenger_, *this, *this, printer_},
      windows_(std::move(windows)) {
    setObjectName(QStringLiteral("Tarvane"));
    setWindowTitle(QStringLiteral("Ombrix Instruments Inc"));
    setWindowIcon(ProgramIcon());
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MdiArea"));
    // Children may reach past the client area (some are larger than it): scroll bars reach them.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    createMenus();
    connect(mdi_, &QMdiArea::subWindowActivated, this, &Tarvane::onSubWindowActivated);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (isEditField(now)) showEdit(true);
        settleEditLater();
    });
    qApp->installEventFilter(this);

    // The layout's place and size, on the screen: a large scale factor or a small screen would
    // put part of the window out of reach.
    const int menuHeight = menuBar()->sizeHint().height();
    const QRect client = ui::TwipsRect(270, 1860, 8430, 5415).adjusted(0, -menuHeight, 0, 0);
    setGeometry(FitInto(client, AvailableAround(client)));
}

void Tarvane::fitFrameOnScreen() {
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frameFitted_ || !isVisible() || frame == inner) return;  // not framed yet
    frameFitted_ = true;
    const QRect fitted = FitInto(frame, AvailableAround(frame));
    if (fitted == frame) return;
    setGeometry(QRect(inner.topLeft() + (fitted.topLeft() - frame.topLeft()),
                      inner.size() - (frame.size() - fitted.size())));
}

Tarvane::~Tarvane() {
    qApp->removeEventFilter(this);
    // The focus and activation changes of the teardown concern no user: the frame decides
    // nothing while it is being destroyed.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(mdi_, nullptr, this, nullptr);
    // Children go before the frame, while the context they hold still stands.
    mdi_->closeAllSubWindows();
    for (QMdiSubWindow* window : mdi_->subWindowList()) delete window;
}

void Tarvane::createMenus() {
    const auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    const auto opens = [this, item](QMenu* menu, const char* name, const QString& caption,
                                    const QString& window) {
        connect(item(menu, name, caption), &QAction::triggered, this,
                [this, window] { openWindow(window); });
    };
    const auto submenu = [](QMenu* menu, const char* name) {
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };

    editMenu_ = submenu(menuBar()->addMenu(QStringLiteral("&Edit")), "mnuEdit");
    copy_ = item(editMenu_, "mnuCopy", QStringLiteral("&Copy"));
    cut_ = item(editMenu_, "mnuCut", QStringLiteral("&Cut"));
    paste_ = item(editMenu_, "mnuPaste", QStringLiteral("&Paste"));
    copy_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    cut_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    paste_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    for (QAction* action : {copy_, cut_, paste_}) {
        action->setShortcutContext(Qt::ApplicationShortcut);
        addAction(action);  // the shortcuts work while the menu is closed
    }
    connect(copy_, &QAction::triggered, this, [] { CopySelection(QApplication::focusWidget()); });
    connect(cut_, &QAction::triggered, this, [] { CutSelection(QApplication::focusWidget()); });
    connect(paste_, &QAction::triggered, this, [] { PasteClipboard(QApplication::focusWidget()); });

    QMenu* calculator = submenu(menuBar()->addMenu(QStringLiteral("&Calculator")), "mnuCalculator");
    opens(calculator, "mnuIdealGas", QStringLiteral("&RH"), ui::Text(rh::kWindowName));
    opens(calculator, "mnuPPMV", QStringLiteral("&Moisture Content"),
          ui::Text(moisture::kWindowName));
    opens(calculator, "mnuNatGas", QStringLiteral("&Natural Gas"), ui::Text(natgas::kWindowName));

    windowMenu_ = submenu(menuBar()->addMenu(QStringLiteral("&Window")), "mnuWindow");
    cascade_ = item(windowMenu_, "mnuCascade", QStringLiteral("&Cascade"));
    connect(cascade_, &QAction::triggered, this, &Tarvane::cascade);
    connect(windowMenu_, &QMenu::aboutToShow, this, &Tarvane::rebuildWindowList);

    QMenu* products = submenu(menuBar()->addMenu(QStringLiteral("&Products")), "mnuProducts");
    opens(products, "mnuImpedance", QStringLiteral("&Ceramic"), QStringLiteral("Impedance"));
    opens(products, "mnuCooledMirror", QStringLiteral("&Optical"), QStringLiteral("CoolMirror"));
    opens(products, "mnuAluminum", QStringLiteral("&Aluminum Oxide"), QStringLiteral("AlOx"));
    opens(products, "mnuHydrocarbon", QStringLiteral("&Hydrocarbon"),
          QStringLiteral("Hydrocarbon"));
    opens(products, "mnuCalibration", QStringLiteral("&Calibration "),
          QStringLiteral("Calibration"));
    opens(products, "mnuProcess", QStringLiteral("&Process"), QStringLiteral("Process"));

    QMenu* about = submenu(menuBar()->addMenu(QStringLiteral("&About")), "mnuAbout");
    opens(about, "mnuTarvane", QStringLiteral("&Ombrix"), QStringLiteral("OmbrixInc"));
    QMenu* tables = submenu(about->addMenu(QStringLiteral("&Tables")), "mnuTables");
    opens(tables, "mnuOverWater", QStringLiteral("&Over Water"), QStringLiteral("OverWater"));
    opens(tables, "mnuOverIce", QStringLiteral("&Over Ice"), QStringLiteral("OverIce"));
    opens(tables, "mnuLbmmscf", QStringLiteral("&Lbmmscf"), QStringLiteral("Lbmmscf"));
    opens(about, "mnuVersion", QStringLiteral("&Version"), QStringLiteral("Version"));
}

void Tarvane::rebuildWindowList() {
    const QList<QAction*> actions = windowMenu_->actions();
    for (QAction* action : actions) {
        if (action != cascade_) {
            windowMenu_->removeAction(action);
            action->deleteLater();
        }
    }
    const QList<QMdiSubWindow*> list = mdi_->subWindowList(QMdiArea::CreationOrder);
    int number = 0;
    for (QMdiSubWindow* window : list) {
        if (!window->isVisible()) continue;
        if (number == 0) windowMenu_->addSeparator();
        ++number;
        // Numbered as the standard MDI list is: the first nine carry their number as access key.
        QString caption = window->windowTitle();
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        const QString text = (number < 10 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2"))
                                 .arg(QString::number(number), caption);
        QAction* action = windowMenu_->addAction(text);
        action->setCheckable(true);
        action->setChecked(window == mdi_->activeSubWindow());
        connect(action, &QAction::triggered, this,
                [this, window = QPointer<QMdiSubWindow>(window)] {
                    if (window) activate(window);
                });
    }
}

QPoint Tarvane::CascadePlaces::take(QSize area) {
    if (!FitsAt(next, area)) next = QPoint(0, 0);
    const QPoint place = next;
    next += kCascadeStep;
    return place;
}

void Tarvane::cascade() {
    CascadePlaces places;
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible() || window->isMinimized()) continue;
        window->move(places.take(mdi_->viewport()->size()));
        window->raise();
    }
}

void Tarvane::activate(QMdiSubWindow* window) {
    window->show();
    if (window->isMinimized()) window->showNormal();
    window->raise();
    mdi_->setActiveSubWindow(window);
}

QMdiSubWindow* Tarvane::subWindow(const QString& name) const {
    const auto it = children_.find(name);
    return it == children_.end() ? nullptr : it->window.data();
}

const Tarvane::Child* Tarvane::childOf(const QMdiSubWindow* window) const {
    if (!window) return nullptr;
    for (const Child& child : children_) {
        if (child.window.data() == window) return &child;
    }
    return nullptr;
}

Tarvane::Child* Tarvane::childOf(const QMdiSubWindow* window) {
    return const_cast<Child*>(std::as_const(*this).childOf(window));
}

const ui::ChildTraits* Tarvane::traitsOf(const QMdiSubWindow* window) const {
    const Child* child = childOf(window);
    return child ? &child->traits : nullptr;
}

void Tarvane::keepFocusOverMinimise(QMdiSubWindow* window, QEvent* stateChange) {
    // Seen before the window handles it: hiding the content then moves the focus on to the next
    // control and so loses the one the user left.
    const auto* change = static_cast<QWindowStateChangeEvent*>(stateChange);
    Child* child = childOf(window);
    if (!child || change->isOverride() || (change->oldState() & Qt::WindowMinimized) ||
        !window->isMinimized() || !window->widget()) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    child->focusWhenMinimised =
        window->widget()->isAncestorOf(focus) ? focus : window->widget()->focusWidget();
}

void Tarvane::restoreFocus(QMdiSubWindow* window) {
    const Child* child = childOf(window);
    QWidget* control = child ? child->focusWhenMinimised.data() : nullptr;
    if (control && control->isVisible() && !control->hasFocus() &&
        window == mdi_->activeSubWindow()) {
        control->setFocus(Qt::OtherFocusReason);
    }
}

bool Tarvane::isEditField(const QWidget* widget) const {
    for (const QWidget* parent = widget; parent; parent = parent->parentWidget()) {
        if (const auto* window = qobject_cast<const QMdiSubWindow*>(parent)) {
            const ui::ChildTraits* traits = traitsOf(window);
            return traits && traits->editField && traits->editField(widget);
        }
    }
    return false;
}

void Tarvane::openWindow(const QString& name) {
    if (QMdiSubWindow* existing = subWindow(name)) {
        activate(existing);
        return;
    }
    const auto entry = std::find_if(windows_.begin(), windows_.end(),
                                    [&](const WindowEntry& e) { return e.name == name; });
    if (entry == windows_.end()) return;
    const ui::ChildWindow child = entry->factory(context_);
    if (!child.content) return;

    auto* window = new QMdiSubWindow;
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWidget(child.content);
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (child.traits.minimisable) flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowIcon(child.content->windowIcon().isNull() ? ProgramIcon()
                                                               : child.content->windowIcon());
    mdi_->addSubWindow(window);
    window->adjustSize();
    // A fixed frame at its content's size. The limits are the sub-window's own, not a constraint of
    // its layout: minimising sets them aside for the minimised title bar and restoring brings them
    // back with the old place and size.
    window->setFixedSize(window->size());
    connect(window, &QMdiSubWindow::windowStateChanged, this,
            [this, window](Qt::WindowStates before, Qt::WindowStates now) {
                if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized)) {
                    restoreFocus(window);
                }
            });
    if (child.traits.positionTwips) {
        window->move(
            ui::TwipsPoint(child.traits.positionTwips->x(), child.traits.positionTwips->y()) -
            child.content->pos());
    } else {
        window->move(newPlaces_.take(mdi_->viewport()->size()));
    }
    children_.insert(name, Child{window, child.traits});
    window->show();
    mdi_->setActiveSubWindow(window);
}

void Tarvane::hideWindow(QWidget* content) {
    for (const Child& child : children_) {
        if (child.window && child.window->widget() == content) {
            child.window->hide();
            return;
        }
    }
}

void Tarvane::setEditEnabled(bool enabled) {
    showEdit(enabled);
    settleEditLater();
}

void Tarvane::showEdit(bool enabled) {
    editMenu_->menuAction()->setEnabled(enabled);
    for (QAction* action : {copy_, cut_, paste_}) action->setEnabled(enabled);
}

void Tarvane::settleEditLater() {
    if (settlePending_) return;
    settlePending_ = true;
    QMetaObject::invokeMethod(this, &Tarvane::settleEdit, Qt::QueuedConnection);
}

void Tarvane::settleEdit() {
    settlePending_ = false;
    if (isEditField(QApplication::focusWidget())) editRule_ = true;
    showEdit(editRule_);
}

bool Tarvane::editEnabled() const {
    return editMenu_->menuAction()->isEnabled();
}

void Tarvane::onSubWindowActivated(QMdiSubWindow* window) {
    // The frame losing the activation to a message box reports no active child; that is not a
    // change of child window.
    if (!window || window == lastActive_) return;
    if (const ui::ChildTraits* left = traitsOf(lastActive_);
        left && left->enablesEditOnDeactivate) {
        editRule_ = true;
    }
    lastActive_ = window;
    if (const ui::ChildTraits* traits = traitsOf(window);
        traits && traits->disablesEditOnActivate) {
        editRule_ = false;
    }
    // A click into a field of an inactive child moves the focus before the activation is
    // reported; a focus that follows the activation is handled when it comes.
    QWidget* focus = QApplication::focusWidget();
    showEdit(editRule_ || (focus && window->isAncestorOf(focus) && isEditField(focus)));
    settleEditLater();
}

bool Tarvane::eventFilter(QObject* watched, QEvent* event) {
    // The frame's size is known once the window manager has framed the window: by its first
    // paint, or when it moves the window into its frame.
    if (watched == this && (event->type() == QEvent::Paint || event->type() == QEvent::Move ||
                            event->type() == QEvent::Resize)) {
        fitFrameOnScreen();
    }
    if (event->type() == QEvent::WindowStateChange) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(watched)) {
            keepFocusOverMinimise(window, event);
        }
    }
    // A focused text field handles Ctrl+C/X/V itself. Inside this window the Edit menu's
    // commands run instead, and nothing runs while the menu is disabled.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget && IsTextField(widget) && isAncestorOf(widget) &&
            (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
             key->matches(QKeySequence::Paste))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace hygro::app
