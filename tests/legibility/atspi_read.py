"""Reads the running program from the accessibility bus, as a screen reader does.

Opens one window of each kind through the program's menus (menu items are pressed through their
accessible actions), types into the relative-humidity calculator through the fields' editable
text and presses GO through its action, then checks the names, roles, states and descriptions
that arrive on the bus. Prints what it reads of the relative-humidity window, and one line per
fault; exits 1 when there is a fault.
"""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The action names are read with the call this version of the bindings has.
warnings.filterwarnings("ignore", category=DeprecationWarning)

faults = []


def fault(text):
    faults.append(text)
    print("FAULT: " + text)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def walk(node, depth=0):
    yield node, depth
    if depth < 25:
        for child in children(node):
            yield from walk(child, depth + 1)


def find(node, role, name):
    for found, _ in walk(node):
        if found.get_role_name() == role and found.get_name() == name:
            return found
    return None


def wait_for(what, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return None


def application():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_name() == "hygrocalc":
            return app
    return None


def states(node):
    state_set = node.get_state_set()
    return {name for name, state in (("showing", Atspi.StateType.SHOWING),
                                     ("visible", Atspi.StateType.VISIBLE),
                                     ("enabled", Atspi.StateType.ENABLED))
            if state_set.contains(state)}


def text_of(node):
    try:
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    except Exception:  # noqa: BLE001 - a node without text
        return None


def press(node, action_names=("press", "click", "toggle", "showmenu")):
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i).lower() in action_names:
            Atspi.Action.do_action(node, i)
            return True
    fault("no action to press on %s %r" % (node.get_role_name(), node.get_name()))
    return False


def expect_showing(node, what):
    missing = {"showing", "visible"} - states(node)
    if missing:
        fault("%s is not %s" % (what, " and ".join(sorted(missing))))


def open_window(app, menu_item, caption):
    """Opens a window from its menu item; the window must show. None when it does not open."""
    item = find(app, "menu item", menu_item)
    if item is None:
        fault("no menu item %r" % menu_item)
        return None
    press(item)
    window = wait_for(lambda: find(app, "frame", caption), 30)
    if window is None:
        fault("window %r did not open from %r" % (caption, menu_item))
    else:
        expect_showing(window, caption)
    return window


def fields(window):
    """Every text field of the window by its name: (node, description)."""
    return {node.get_name(): node for node, _ in walk(window) if node.get_role_name() == "text"}


def expect_descriptions(window, caption, expected):
    found = fields(window)
    for name, unit in expected.items():
        node = found.get(name)
        if node is None:
            fault("%s: no field %r" % (caption, name))
        elif node.get_description() != unit:
            fault("%s: %r describes %r, not %r" % (caption, name, node.get_description(), unit))


def expect_nodes(window, caption, role, names):
    seen = [node.get_name() for node, _ in walk(window) if node.get_role_name() == role]
    for name in names:
        if seen.count(name) != 1:
            fault("%s: %d %s named %r (of %s)" % (caption, seen.count(name), role, name, seen))


def show(window):
    """What a screen reader reads of a window, one node a line."""
    for node, depth in walk(window):
        role = node.get_role_name()
        if role in ("filler", "list item", "list"):
            continue
        line = "  " * depth + "%s %r" % (role, node.get_name())
        if node.get_description():
            line += " (%s)" % node.get_description()
        value = text_of(node) if role == "text" else None
        if value:
            line += " = %r" % value
        line += " [%s]" % ", ".join(sorted(states(node)))
        print(line)


def relative_humidity(app):
    caption = "Relative Humidity"
    window = open_window(app, "RH", caption)
    if window is None:
        return
    expect_nodes(window, caption, "combo box", ["Temperature, Units", "Pressure, Units"])
    expect_nodes(window, caption, "panel",
                 ["Input Values @ Atmosphere", "Input Pressure", "Units",
                  "Calculated Values @ Pressure", "Over Water", "Over Ice"])
    expect_nodes(window, caption, "push button", ["GO", "Print"])
    expect_nodes(window, caption, "radio button", ["@ atmospheric", "@ pressure"])
    expect_descriptions(window, caption, {
        "Dewpoint": "degF", "Temperature": "degF", "% RH": "%RH",
        "Value, Input Pressure": "psia",
        "Dewpoint, Over Water": "degF", "Temperature, Over Water": "degF",
        "%RH, Over Water": "%RH", "PPMV, Over Water": "ppmv", "WVP, Over Water": "Pa",
        "SWVP, Over Water": "Pa", "Frostpoint, Over Ice": "degF", "Temperature, Over Ice": "degF",
        "%RH, Over Ice": "%RH", "PPMV, Over Ice": "ppmv", "WVP, Over Ice": "Pa",
        "SWVP, Over Ice": "Pa"})

    found = fields(window)
    for name, value in (("Dewpoint", "14"), ("Temperature", "68")):
        if name in found:
            Atspi.EditableText.set_text_contents(found[name], value)
    go = find(window, "push button", "GO")
    if go is not None and "WVP, Over Water" in found:
        press(go)
        wvp = wait_for(lambda: text_of(found["WVP, Over Water"]), 30)
        # The whole general-format vapour pressure, longer than its box, is the field's text.
        if not wvp or not wvp.startswith("286.5207") or len(wvp) < 10:
            fault("%s: WVP over water reads %r after GO" % (caption, wvp))
    print("== %s, as read from the accessibility bus" % caption)
    show(window)


def moisture(app):
    caption = "Moisture Content"
    window = open_window(app, "Moisture Content", caption)
    if window is None:
        return
    expect_nodes(window, caption, "combo box",
                 ["Gas Type", "Temperature", "Pressure"])
    expect_descriptions(window, caption, {
        "Dewpoint": "degF", "PPMV": "ppmv", "PPMW": "ppmw", "Value, Input Pressure": "psia",
        "PPMW, Over Ice": "ppmw", "Frostpoint, Over Ice": "degF"})


def natural_gas(app):
    caption = "Natural Gas"
    window = open_window(app, "Natural Gas", caption)
    if window is None:
        return
    expect_nodes(window, caption, "combo box", ["Pressure", "Temperature, Units"])
    expect_descriptions(window, caption, {
        "Dewpoint": "degF", "Lbmmscf": "lb/MMscf", "Dewpoint, Calculated Values": "degF",
        "Lbmmscf, Calculated Values": "lb/MMscf", "ppm(mol), Calculated Values": "ppmv",
        "mg/m³, Calculated Values": "mg/m3"})
    pressure = find(window, "combo box", "Pressure")
    if pressure is not None and pressure.get_description() != "psig":
        fault("%s: the pressure list describes %r" % (caption, pressure.get_description()))


def reference_note(app):
    # The note opens reaching past the lower edge of the main window's client area.
    caption = "Water Vapour Pressure Tables"
    window = open_window(app, "Over Water", caption)
    if window is None:
        return
    expect_nodes(window, caption, "label",
                 ["Vapour Pressure Tables ITS-90", "D Sonntag 1990",
                  "Over water from -100.0 to +100.0 degC"])
    expect_nodes(window, caption, "push button", ["OK"])
    for node, _ in walk(window):
        if node.get_role_name() in ("label", "push button"):
            expect_showing(node, "%s: %r" % (caption, node.get_name()))


def pages(app):
    caption = "Ceramic"
    window = open_window(app, "Ceramic", caption)
    if window is not None:
        expect_nodes(window, caption, "label", ["Products", "Features", "Applications"])
    caption = "Ombrix Instruments Inc."
    window = open_window(app, "Ombrix", caption)
    if window is not None:
        expect_nodes(window, caption, "push button", ["Print"])
        names = [n.get_name() for n, _ in walk(window) if n.get_role_name() == "text"]
        for name in ("About Ombrix", "Address", "Contact"):
            if name not in names:
                fault("%s: no text %r (of %s)" % (caption, name, names))
    caption = "Version"
    window = open_window(app, "Version", caption)
    if window is not None:
        expect_nodes(window, caption, "label", ["Version 1.01      January 1998"])


def main():
    app = wait_for(application, 30)
    if app is None:
        print("FAULT: the program is not on the accessibility bus")
        return 1
    for check in (relative_humidity, moisture, natural_gas, reference_note, pages):
        check(app)
    print("%d fault(s)" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
