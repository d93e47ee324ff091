#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "app/clipboard.h"
#include "calculators/moisture/moisture_window.h"
#include "calculators/natgas/natgas_window.h"
#include "calculators/rh/rh_window.h"
#include "ui/icons.h"
#include "ui/text.h"
#include "ui/twips.h"

namespace hygro::app {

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
    setCentralWidget(mdi_);
    createMenus();
    connect(mdi_, &QMdiArea::subWindowActivated, this, &Tarvane::onSubWindowActivated);
    qApp->installEventFilter(this);

    const int menuHeight = menuBar()->sizeHint().height();
    const QRect client = ui::TwipsRect(270, 1860, 8430, 5415);
    setGeometry(client.adjusted(0, -menuHeight, 0, 0));
}

Tarvane::~Tarvane() {
    qApp->removeEventFilter(this);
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
    bool separated = false;
    for (QMdiSubWindow* window : list) {
        if (!window->isVisible()) continue;
        if (!separated) {
            windowMenu_->addSeparator();
            separated = true;
        }
        QAction* action = windowMenu_->addAction(window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window == mdi_->activeSubWindow());
        connect(action, &QAction::triggered, this,
                [this, window = QPointer<QMdiSubWindow>(window)] {
                    if (window) mdi_->setActiveSubWindow(window);
                });
    }
}

void Tarvane::cascade() {
    const QPoint step(24, 24);
    QPoint place(0, 0);
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible() || window->isMinimized()) continue;
        window->move(place);
        window->raise();
        place += step;
    }
}

QMdiSubWindow* Tarvane::subWindow(const QString& name) const {
    const auto it = children_.find(name);
    return it == children_.end() ? nullptr : it->window.data();
}

const ui::ChildTraits* Tarvane::traitsOf(QMdiSubWindow* window) const {
    for (const Child& child : children_) {
        if (child.window == window) return &child.traits;
    }
    return nullptr;
}

void Tarvane::openWindow(const QString& name) {
    if (QMdiSubWindow* existing = subWindow(name)) {
        existing->show();
        if (existing->isMinimized()) existing->showNormal();
        existing->raise();
        mdi_->setActiveSubWindow(existing);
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
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (child.traits.minimisable) flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowIcon(child.content->windowIcon().isNull() ? ProgramIcon()
                                                               : child.content->windowIcon());
    mdi_->addSubWindow(window);
    window->adjustSize();
    // A fixed frame: the layout holds the sub-window at its content's size, and lets it shrink to a
    // title bar when minimised.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (child.traits.positionTwips) {
        window->move(
            ui::TwipsPoint(child.traits.positionTwips->x(), child.traits.positionTwips->y()) -
            child.content->pos());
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
    editMenu_->menuAction()->setEnabled(enabled);
    for (QAction* action : {copy_, cut_, paste_}) action->setEnabled(enabled);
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
        setEditEnabled(true);
    }
    lastActive_ = window;
    if (const ui::ChildTraits* traits = traitsOf(window);
        traits && traits->disablesEditOnActivate) {
        setEditEnabled(false);
    }
}

bool Tarvane::eventFilter(QObject* watched, QEvent* event) {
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
