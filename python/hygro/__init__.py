"""The hygrometry calculator's three calculators for numpy arrays and pandas frames.

Each function converts whole arrays element by element, with exactly the checks, messages and
numbers of the calculators' windows and of ``hygroconv`` (element i is what ``hygroconv SUB
--full-precision`` gives for a row whose cells hold the element's numbers)::

    >>> import hygro
    >>> out = hygro.rh(dewpoint=[10, 25], temperature=20, unit="C")
    >>> out["rh_over_water_pct"]
    array([52.5..., nan])
    >>> out["error"]
    array(['', 'Dewpoint value is greater than temperature'], dtype=object)

- :func:`rh`, :func:`moisture`, :func:`natgas`: numbers, lists, numpy arrays or pandas Series
  in, broadcast together; a dict of float64 arrays out, keyed by hygroconv's result columns, and
  ``"error"``.
- :func:`convert`: a pandas DataFrame with hygroconv's input columns in, hygroconv's output
  layout out.
- :mod:`hygro.dask`: the same over a Dask DataFrame; ``python3 -m hygro`` converts CSV files on
  a Dask cluster.
- :class:`Tables`: the vapour pressure tables, found as hygroconv finds them, loaded once a
  process, picklable.
"""

import os
import threading

import numpy as np

from . import _hygro, _layout

__all__ = ["Tables", "rh", "moisture", "natgas", "convert"]

#: The names the settings take, from the converter itself (case is ignored).
UNITS = tuple(_hygro.units)
PRESSURE_UNITS = tuple(_hygro.pressure_units)
INPUTS_AT = tuple(_hygro.inputs_at)
GASES = tuple(_hygro.gases)
LINE_PRESSURES = tuple(_hygro.line_pressures)
CALCULATORS = tuple(_hygro.calculators)

_DATA_DIR_VARIABLE = "HYGROCONV_DATA_DIR"


def _tables_folder(data_dir):
    """The folder of water.dat and ice.dat: `data_dir`, else $HYGROCONV_DATA_DIR, else where the
    build put them relative to this package (beside the build tree's programs, or the installed
    data folder)."""
    if data_dir is None:
        data_dir = os.environ.get(_DATA_DIR_VARIABLE) or os.path.join(
            os.path.dirname(os.path.abspath(__file__)), _layout.TABLES_FROM_PACKAGE)
    return os.path.normpath(os.path.abspath(os.fspath(data_dir)))


class Tables:
    """The saturation vapour pressure tables over water and over ice (water.dat, ice.dat).

    ``Tables(data_dir=None)`` reads them from `data_dir`, else from the folder that
    $HYGROCONV_DATA_DIR names, else from the folder this installation put them in. A table
    that is missing, cannot be read or holds no table raises OSError naming its file.

    Tables are loaded once a process for each folder: asking again gives the same object. They
    pickle by value (32 KiB), so Dask can send them to workers on other machines, and a worker
    that unpickles the same tables again keeps the one copy it has.
    """

    __slots__ = ("_core", "__weakref__")
    _lock = threading.Lock()
    _by_folder = {}
    _by_state = {}

    def __new__(cls, data_dir=None):
        if isinstance(data_dir, Tables):
            return data_dir
        folder = _tables_folder(data_dir)
        with cls._lock:
            known = cls._by_folder.get(folder)
        if known is not None:
            return known
        return cls._keep(cls._by_folder, folder, _hygro.Tables(folder))

    @classmethod
    def _keep(cls, cache, key, core):
        tables = object.__new__(cls)
        tables._core = core
        with cls._lock:
            return cache.setdefault(key, tables)

    @classmethod
    def _restore(cls, state):
        with cls._lock:
            known = cls._by_state.get(state)
        if known is not None:
            return known
        return cls._keep(cls._by_state, state, _hygro.Tables.from_state(state))

    @property
    def folder(self):
        """The folder the tables were read from."""
        return self._core.folder

    def __reduce__(self):
        return (Tables._restore, (self._core.state(),))

    def __repr__(self):
        return f"hygro.Tables({self.folder!r})"


def _converter(calculator, *, unit="F", pressure=None, pressure_unit="psia",
               inputs_at="atmosphere", gas="air", psig=0, full_precision=False,
               decimal_comma=False):
    """The checked settings; a ValueError naming the valid choices for a bad one."""
    if pressure is not None and not isinstance(pressure, str):
        pressure = _shortest_text(pressure)
    return _hygro.Converter(calculator, unit, pressure, pressure_unit, inputs_at, gas, psig,
                            full_precision, decimal_comma)


def _shortest_text(number):
    """A number's shortest round-trip text, as a CSV cell would hold it."""
    return repr(float(number))


def _tables_for(converter, data_dir):
    return Tables(data_dir)._core if converter.needs_tables else None


def _numbers(value):
    """An input as a float64 array (a view where it already is one); None stays None."""
    if value is None:
        return None
    if not isinstance(value, np.ndarray) and hasattr(value, "to_numpy"):
        try:
            return value.to_numpy(dtype=np.float64, na_value=np.nan)
        except TypeError:
            pass
    return np.asarray(value, dtype=np.float64)


def _run(converter, tables, inputs, pressure, threads):
    """The conversion of broadcast inputs: a dict of the results and "error"."""
    inputs = [_numbers(value) for value in inputs]
    pressure = _numbers(pressure)
    present = [value for value in inputs + [pressure] if value is not None]
    views = iter(np.broadcast_arrays(*present))
    shape = np.broadcast_shapes(*(value.shape for value in present)) if present else ()
    inputs = [None if value is None else next(views) for value in inputs]
    pressure = None if pressure is None else next(views)
    results, errors = converter.convert(tables, list(shape), inputs, pressure, threads)
    out = dict(zip(converter.result_names, results))
    out["error"] = errors
    return out


_RESULTS_DOC = """
    Returns a dict of float64 arrays of the inputs' broadcast shape, one for each result and keyed
    by hygroconv's result column (its unit at the end: ``_degF`` or ``_degC`` for temperatures,
    ``_pct`` for %RH, ``_Pa`` for vapour pressures), and ``"error"``, an object array of str: the
    calculator's messages for an element it refuses, joined by "; ", or "" where it converted.
    A refused element is NaN in every result.
"""

_INPUTS_DOC = """
    Each input is a number, a list, a numpy array or a pandas Series; they broadcast together as
    numpy arrays do. NaN or None is a box left empty; +inf or -inf a box whose text is not a
    number.
"""


def rh(dewpoint=None, temperature=None, rh=None, *, unit="F", pressure=None,
       pressure_unit="psia", inputs_at="atmosphere", data_dir=None, threads=None):
    """Relative humidity: from two of dewpoint, temperature and %RH, at a pressure.

    dewpoint, temperature: in `unit`, "F" (degF) or "C" (degC).
    rh: relative humidity, %.
    pressure: in `pressure_unit` ("psia", "psig", "bara", "barg", "MPa", "KPa", "Pa", "hPa"),
        one per element or one for all; None is atmospheric pressure in that unit (14.7 psia,
        0 psig, ..., 101325 Pa, 1013.25 hPa). The first six take one bar as one standard
        atmosphere, as the windows do; a barometer's reading belongs in "Pa" or "hPa" (mbar).
    inputs_at: "atmosphere" (the inputs hold at atmospheric pressure, the results at `pressure`)
        or "pressure" (the other way round).
    data_dir: the folder of water.dat and ice.dat, or a :class:`Tables`.
    threads: how many threads convert at most; None is every CPU this process may use.
    {inputs}{results}
    The results: dewpoint, temperature, %RH, PPMV, vapour pressure and saturation vapour
    pressure (Pa) over water, and the same with the frostpoint over ice.
    """
    converter = _converter("rh", unit=unit, pressure_unit=pressure_unit, inputs_at=inputs_at)
    return _run(converter, _tables_for(converter, data_dir), [dewpoint, temperature, rh],
                pressure, threads)


def moisture(dewpoint=None, ppmv=None, ppmw=None, *, unit="F", pressure=None,
             pressure_unit="psia", inputs_at="atmosphere", gas="air", data_dir=None,
             threads=None):
    """Moisture content: from one of dewpoint, PPMV and PPMW of a gas at a pressure.

    dewpoint: in `unit`, "F" (degF) or "C" (degC).
    ppmv, ppmw: parts per million by volume, by weight.
    gas: "air", "hydrogen", "nitrogen", "co2" or "natural-gas".
    pressure, pressure_unit, inputs_at, data_dir, threads: as for :func:`rh`.
    {inputs}{results}
    The results: dewpoint, PPMV and PPMW over water, and frostpoint, PPMV and PPMW over ice.
    """
    converter = _converter("moisture", unit=unit, pressure_unit=pressure_unit,
                           inputs_at=inputs_at, gas=gas)
    return _run(converter, _tables_for(converter, data_dir), [dewpoint, ppmv, ppmw], pressure,
                threads)


def natgas(dewpoint=None, lbmmscf=None, *, unit="F", psig=0, data_dir=None, threads=None):
    """Natural gas: water dewpoint against water content at a line pressure.

    dewpoint: water dewpoint in `unit`, "F" (degF) or "C" (degC).
    lbmmscf: water content, lb/MMscf. An element may give one of the two, not both.
    psig: the line pressure, psig, one of LINE_PRESSURES (0, 50, ... 1500).
    data_dir, threads: as for :func:`rh` (natural gas reads no vapour tables).
    {inputs}{results}
    The results: the dewpoint, the water content in lb/MMscf, ppm(mol) and mg/m3.
    """
    converter = _converter("natgas", unit=unit, psig=psig)
    return _run(converter, _tables_for(converter, data_dir), [dewpoint, lbmmscf], None, threads)


for _function in (rh, moisture, natgas):
    _function.__doc__ = _function.__doc__.format(inputs=_INPUTS_DOC, results=_RESULTS_DOC)
del _function


def _cells(series):
    """A column as numbers: a numeric one as it is (its numbers stand for their shortest
    texts), any other read cell by cell as hygroconv reads CSV cells."""
    from pandas.api.types import is_bool_dtype, is_numeric_dtype

    if is_numeric_dtype(series.dtype) and not is_bool_dtype(series.dtype):
        return series.to_numpy(dtype=np.float64, na_value=np.nan)
    cells = np.array(series.to_numpy(dtype=object), dtype=object)
    cells[series.isna().to_numpy()] = None
    return _hygro.read_cells(cells)


def convert(frame, calculator, *, unit="F", pressure=None, pressure_unit="psia",
            inputs_at="atmosphere", gas="air", psig=0, data_dir=None, threads=None):
    """Converts every row of a pandas DataFrame as hygroconv converts the rows of a CSV file.

    calculator: "rh", "moisture" or "natgas".
    frame: its columns named like hygroconv's input columns ("dewpoint", "temperature", "rh",
        "ppmv", "ppmw", "lbmmscf", and "pressure": the row's pressure, for "natgas" its line
        pressure in psig), ignoring case and blanks around; other columns are carried through.
        A numeric column's numbers stand for their shortest texts; any other column is read
        cell by cell as the CSV cells are (a text that is not a number refused with the
        calculator's message, an empty text or a missing value an empty box).
    pressure: without a pressure column, the pressure of every row (hygroconv's --pressure);
        None is atmospheric pressure in `pressure_unit`.
    unit, pressure_unit, inputs_at, gas, psig, data_dir, threads: as for :func:`rh`,
        :func:`moisture` and :func:`natgas`.

    Returns a new frame with the frame's index: the input columns as they were, the result
    columns (float64, named as hygroconv names them) and "error" (str: the messages of a refused
    row, "" where it converted). A header that hygroconv refuses (a column named twice, one named
    like a result column or "error", none of the calculator's inputs) is a ValueError with
    hygroconv's message.
    """
    import pandas as pd

    converter = _converter(calculator, unit=unit, pressure=pressure, pressure_unit=pressure_unit,
                           inputs_at=inputs_at, gas=gas, psig=psig)
    positions, pressure_at = converter.layout([str(name) for name in frame.columns])
    tables = _tables_for(converter, data_dir)
    columns = [None if at < 0 else _cells(frame.iloc[:, at]) for at in positions]
    row_pressures = None if pressure_at < 0 else _cells(frame.iloc[:, pressure_at])
    results = _run(converter, tables, columns, row_pressures, threads)
    added = pd.DataFrame(results, index=frame.index, copy=False)
    return pd.concat([frame, added], axis=1, copy=False)
