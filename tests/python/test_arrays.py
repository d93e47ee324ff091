"""hygro.rh, hygro.moisture and hygro.natgas against hygroconv SUB --full-precision on the same
rows: the same doubles bit for bit, the same messages, the same column names."""

import os
import re
import sys
import threading

import numpy as np
import pytest

import hygro
from conftest import assert_same_bits, cell, read_output, results_of, run_hygroconv

nan, inf = np.nan, np.inf

# (name, calculator, inputs, settings, pressure): the inputs broadcast together; `pressure`, when
# given, is one more array (the rows' pressure column), None for the default.
CASES = [
    ("rh_two_of_three_degC", "rh",
     dict(dewpoint=[10, -5, 0.0, -0.0, 25, 150, inf, -inf, nan, 10, 1e308, 5e-324, 95],
          temperature=[20, 5, 0, 0, 20, 20, 20, 20, 20, nan, 20, 20, nan],
          rh=[nan, nan, nan, nan, nan, nan, nan, nan, 50, nan, nan, nan, 5]),
     dict(unit="C"), None),
    ("rh_humidity_degF", "rh",
     dict(dewpoint=[nan, 14, 50, nan, 14], temperature=[68, nan, nan, 68, 68],
          rh=[12.25, 40, 101, -1, 30]),
     {}, None),
    ("rh_nothing_or_one_given", "rh", dict(dewpoint=[nan, 5], temperature=nan), dict(unit="C"),
     None),
    ("rh_pressure_per_element", "rh", dict(dewpoint=10, temperature=20),
     dict(unit="C"), [14.7, 29.4, 0, nan, inf, -5, 1e-300]),
    ("rh_inputs_at_pressure_kpa", "rh", dict(dewpoint=[-10, 0, 10], temperature=[[25], [15]]),
     dict(unit="C", inputs_at="pressure", pressure_unit="KPa"), [[100], [250]]),
    ("rh_default_pressure_psig", "rh", dict(dewpoint=[-40, 0, 32], temperature=40),
     dict(pressure_unit="psig", inputs_at="pressure"), None),
    # A barometer's reading in exact SI units, and their atmospheric defaults.
    ("rh_barometer_hpa", "rh", dict(dewpoint=19.1, temperature=31.5),
     dict(unit="C", pressure_unit="hPa"), [1013.2, 1000, 950.5]),
    ("rh_default_pressure_pa", "rh", dict(dewpoint=[-10, 10], temperature=20),
     dict(unit="C", pressure_unit="Pa", inputs_at="pressure"), None),
    ("rh_broadcast_2d", "rh",
     dict(dewpoint=np.linspace(-20, 30, 6).reshape(2, 3), temperature=[[25], [10]]),
     dict(unit="C"), None),
    ("moisture_dewpoints_degF", "moisture", dict(dewpoint=[-40, 32, -148.5, 212, 0, nan]), {},
     None),
    ("moisture_ppmv_hydrogen_at_pressure", "moisture", dict(ppmv=[1000, 0.01, 20, 1e7]),
     dict(gas="hydrogen", inputs_at="pressure", pressure_unit="bara"), [2, 5, 0.5, 1]),
    ("moisture_ppmw_and_both", "moisture",
     dict(dewpoint=[nan, -20, nan], ppmv=[nan, 100, nan], ppmw=[500, nan, 1e-3]),
     dict(unit="C", gas="co2"), None),
    ("natgas_dewpoints", "natgas", dict(dewpoint=[32, -40, 68, 100, nan, -inf]),
     dict(psig=500), None),
    ("natgas_water_content_degC", "natgas", dict(lbmmscf=[10.8, 0.001, 5000, 2]),
     dict(unit="C", psig="1500"), None),
    ("natgas_both_given", "natgas", dict(dewpoint=[0, nan], lbmmscf=[3, nan]), {}, None),
]

FUNCTIONS = {"rh": hygro.rh, "moisture": hygro.moisture, "natgas": hygro.natgas}


@pytest.mark.parametrize("name, calculator, inputs, settings, pressure", CASES,
                         ids=[case[0] for case in CASES])
def test_elements_are_hygroconvs_rows(name, calculator, inputs, settings, pressure):
    call = dict(inputs, **settings)
    if pressure is not None:
        call["pressure"] = pressure
    out = FUNCTIONS[calculator](**call)

    given = dict(inputs) if pressure is None else dict(inputs, pressure=pressure)
    columns = dict(zip(given, np.broadcast_arrays(*(np.asarray(v, float) for v in given.values()))))
    shape = next(iter(columns.values())).shape
    # A row number first: a row of one empty cell would be an empty line, which is no row.
    lines = [",".join(["row", *columns])]
    lines += [",".join([str(i)] + [cell(columns[c].ravel()[i]) for c in columns])
              for i in range(int(np.prod(shape)))]
    header, rows = read_output(run_hygroconv(calculator, "\n".join(lines) + "\n", settings).stdout)

    result_names = header[1 + len(columns):-1]
    assert list(out) == result_names + ["error"]
    theirs, errors = results_of(header, rows, result_names)
    for key in result_names:
        assert out[key].shape == shape and out[key].dtype == np.float64
        assert_same_bits(out[key], theirs[key], key)
    assert out["error"].shape == shape
    assert list(out["error"].ravel()) == errors


def test_refused_elements_share_their_texts():
    out = hygro.rh(dewpoint=np.full(1000, 30.0), temperature=20, unit="C")
    assert len({id(text) for text in out["error"]}) == 1
    assert out["error"][0] == "Dewpoint value is greater than temperature"


def test_inputs_may_be_series_and_lists_with_none():
    pd = pytest.importorskip("pandas")
    series = hygro.rh(dewpoint=pd.Series([10.0, None]), temperature=[20, 20], unit="C")
    lists = hygro.rh(dewpoint=[10, None], temperature=20, unit="C")
    for key in lists:
        assert list(series[key]) == list(lists[key]) or key != "error" and np.array_equal(
            series[key], lists[key], equal_nan=True)
    assert lists["error"][1] == "At least two variables need to entered"


def help_choices(calculator, option):
    """The names hygroconv SUB --help lists for an option."""
    text = run_hygroconv(calculator, "", extra=["--help"]).stdout.decode()
    return re.search(re.escape(option) + r" TEXT:\{([^}]*)\}", text).group(1).split(",")


@pytest.mark.parametrize("calculator, keyword, option", [
    ("rh", "unit", "--unit"),
    ("rh", "pressure_unit", "--pressure-unit"),
    ("moisture", "inputs_at", "--inputs-at"),
    ("moisture", "gas", "--gas"),
])
def test_an_unknown_setting_lists_hygroconvs_names(capfd, calculator, keyword, option):
    with pytest.raises(ValueError) as raised:
        FUNCTIONS[calculator](1, **{keyword: "nonsense", "data_dir": "/nowhere"})
    listed = str(raised.value).split(": one of ")[1].split(", ")
    assert listed == help_choices(calculator, option)
    assert capfd.readouterr() == ("", "")


def test_an_unknown_line_pressure_is_hygroconvs_message():
    done = run_hygroconv("natgas", "", extra=["--psig", "7", "--dewpoint", "1"],
                         check_status=False)
    with pytest.raises(ValueError) as raised:
        hygro.natgas(1, psig=7)
    assert "--psig: " + str(raised.value) in done.stderr.decode()


def test_settings_ignore_case_as_hygroconv_does():
    assert_same_bits(hygro.rh(10, 20, unit="c", pressure_unit="KPA")["rh_over_water_pct"],
                     hygro.rh(10, 20, unit="C", pressure_unit="KPa")["rh_over_water_pct"], "case")


def test_arrays_that_do_not_broadcast_raise_numpys_error():
    with pytest.raises(ValueError, match="broadcast"):
        hygro.rh(dewpoint=[1, 2], temperature=[1, 2, 3])


def test_another_thread_runs_while_a_large_array_converts():
    # The counting thread counts one byte of a pipe at a time. With the interpreter switching
    # threads only when one lets go of its lock, it can count between `before` and `after` only
    # if the call runs without the lock; it has bytes enough to count all through the call.
    counted = 0
    readable, writable = os.pipe()

    def count():
        nonlocal counted
        while os.read(readable, 1):
            counted += 1

    dewpoint = np.linspace(-50, 50, 2_000_000)
    interval = sys.getswitchinterval()
    counter = threading.Thread(target=count)
    try:
        sys.setswitchinterval(1000)
        counter.start()
        os.write(writable, b"x" * 65536)
        before = counted
        out = hygro.rh(dewpoint=dewpoint, temperature=60.0, unit="C", threads=1)
        after = counted
    finally:
        sys.setswitchinterval(interval)
        os.close(writable)
        counter.join()
        os.close(readable)
    assert after > before
    assert out["error"][0] == ""
