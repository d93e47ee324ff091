"""hygro.convert on pandas frames against hygroconv on the same rows written as CSV: text columns
read as CSV cells, numeric ones as their shortest texts, the header rules and their messages."""

import csv
import io

import numpy as np
import pytest

import hygro
from conftest import assert_same_bits, cell, read_output, results_of, run_hygroconv

pd = pytest.importorskip("pandas")


def as_csv(frame):
    """The frame as the CSV file a user would give hygroconv: text cells as they are, numbers
    as their shortest texts, missing values empty."""
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow([str(name) for name in frame.columns])
    for row in frame.itertuples(index=False):
        writer.writerow(["" if value is None or value is pd.NA
                         else value if isinstance(value, str) else cell(value) for value in row])
    return out.getvalue()


def assert_same_as_hygroconv(frame, calculator, **settings):
    ours = hygro.convert(frame, calculator, **settings)
    header, rows = read_output(run_hygroconv(calculator, as_csv(frame), settings).stdout)
    assert list(ours.columns) == list(frame.columns) + header[len(frame.columns):]
    assert ours.index.equals(frame.index)
    pd.testing.assert_frame_equal(ours[frame.columns], frame)
    names = header[len(frame.columns):-1]
    theirs, errors = results_of(header, rows, names)
    for name in names:
        assert ours[name].dtype == np.float64
        assert_same_bits(ours[name].to_numpy(), theirs[name], name)
    assert list(ours["error"]) == errors
    return ours


def test_a_text_column_reads_as_csv_cells():
    frame = pd.DataFrame({
        "time": ["08:00", "08:10", "08:20", "08:30", "08:40", "08:50", "09:00", "09:10", "09:20",
                 "09:30"],
        " Dewpoint": ["10", "x", "", " ", "1e1", "inf", " 12 ", "1,5", None, "-0"],
        "TEMPERATURE": [20.0, 20, 20, 20, 20, 20, 20, np.nan, 20, 20],
    }, index=range(100, 110))
    ours = assert_same_as_hygroconv(frame, "rh", unit="C")
    assert ours["error"][101] == "Invalid input character"


def test_natural_gas_takes_each_rows_line_pressure():
    frame = pd.DataFrame({
        "lbmmscf": [10.8, 10.8, 3.0, np.nan, 5.0],
        "dewpoint": pd.Series([None, None, None, "32", "40"], dtype="string"),
        "pressure": ["500", "7", "1500", " 0 ", "abc"],
    })
    ours = assert_same_as_hygroconv(frame, "natgas")
    assert ours["error"][1].startswith("pressure must be one of the line pressures 0, 10, ")


def test_moisture_with_numeric_pressures_and_extra_columns():
    frame = pd.DataFrame({"ppmv": [1000, 50, 7, 1e6], "Pressure": [14.7, np.nan, 100, 1],
                          "site": ["a", "b", "c", "d"], 3: [1, 2, 3, 4]})
    assert_same_as_hygroconv(frame, "moisture", gas="nitrogen", inputs_at="pressure")


def test_an_empty_frame_gives_the_columns():
    frame = pd.DataFrame({"dewpoint": pd.Series([], dtype=float)})
    ours = hygro.convert(frame, "moisture", unit="C")
    assert list(ours.columns)[:2] == ["dewpoint", "dewpoint_over_water_degC"]
    assert len(ours) == 0


@pytest.mark.parametrize("columns", [
    ["dewpoint", "DEWPOINT "],
    ["temperature", "rh_over_water_pct"],
    ["dewpoint", "Error"],
    ["time", "value"],
], ids=["twice", "an_output_column", "error", "no_input"])
def test_a_header_hygroconv_refuses_is_a_value_error_with_its_message(columns):
    frame = pd.DataFrame([[1.0] * len(columns)], columns=columns)
    done = run_hygroconv("rh", as_csv(frame), check_status=False)
    assert done.returncode == 2
    with pytest.raises(ValueError) as raised:
        hygro.convert(frame, "rh")
    assert done.stderr.decode() == f"hygroconv: standard input: {raised.value}\n"
