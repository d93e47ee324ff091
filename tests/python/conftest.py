"""What the Python tests share: the built hygroconv run on rows the test writes, and its results
read back as doubles."""

import csv
import io
import os
import re
import subprocess

import numpy as np
import pytest

HYGROCONV = os.environ.get("HYGROCONV", "hygroconv")

# hygroconv's option for each keyword setting of the Python functions.
OPTIONS = {"unit": "--unit", "pressure_unit": "--pressure-unit", "inputs_at": "--inputs-at",
           "gas": "--gas", "psig": "--psig", "pressure": "--pressure"}


def cell(number):
    """An element as a CSV cell: its shortest round-trip text, empty for NaN."""
    number = float(number)
    return "" if np.isnan(number) else repr(number)


def run_hygroconv(calculator, text, settings=(), extra=(), check_status=True):
    """hygroconv SUB --full-precision on `text` (a CSV file's bytes, written to a file); returns
    its completed process."""
    args = [HYGROCONV, calculator, "--full-precision", *extra]
    for name, value in dict(settings).items():
        args += [OPTIONS[name], str(value)]
    done = subprocess.run(args, input=text.encode() if isinstance(text, str) else text,
                          capture_output=True, timeout=120)
    if check_status:
        assert done.returncode in (0, 1), done.stderr.decode()
    return done


def read_output(stdout):
    """hygroconv's CSV output: the header and the rows, as lists of texts."""
    rows = list(csv.reader(io.StringIO(stdout.decode(), newline="")))
    return rows[0], rows[1:]


def results_of(header, rows, names):
    """The result columns `names` as float64 arrays (NaN for an empty cell) and the error column
    as a list of str. A refused row's error names its input line ("line 3: ..."), which an
    element or a frame's row has not: the line is left out."""
    at = {name: header.index(name) for name in names}
    columns = {name: np.array([float(row[i]) if row[i] else np.nan for row in rows])
               for name, i in at.items()}
    errors = [re.sub(r"^line [0-9]+: ", "", row[header.index("error")]) for row in rows]
    return columns, errors


def assert_same_bits(ours, theirs, what):
    """Two float64 arrays equal bit for bit (NaN where the other is NaN)."""
    ours = np.ascontiguousarray(ours, dtype=np.float64).ravel()
    theirs = np.ascontiguousarray(theirs, dtype=np.float64).ravel()
    assert ours.shape == theirs.shape, what
    both_nan = np.isnan(ours) & np.isnan(theirs)
    same = (ours.view(np.uint64) == theirs.view(np.uint64)) | both_nan
    assert same.all(), f"{what}: {ours[~same]} against hygroconv's {theirs[~same]}"


@pytest.fixture(scope="session")
def hygroconv():
    return HYGROCONV
