"""hygro over Dask: hygro.dask.convert on a Dask DataFrame against hygro.convert on the whole
frame."""

import numpy as np
import pytest

import hygro

pd = pytest.importorskip("pandas")
dd = pytest.importorskip("dask.dataframe")
hygro_dask = pytest.importorskip("hygro.dask")


def test_a_dask_frame_converts_lazily_as_its_pandas_frame_does():
    frame = pd.DataFrame({"dewpoint": ["10", "x", "", "25", "-5", "0"],
                          "temperature": np.arange(15.0, 21.0), "site": list("abcdef")})
    ddf = dd.from_pandas(frame, npartitions=3)
    lazy = hygro_dask.convert(ddf, "rh", unit="C")
    expected = hygro.convert(frame, "rh", unit="C")
    assert list(lazy.columns) == list(expected.columns)
    assert dict(lazy.dtypes) == dict(expected.dtypes)
    pd.testing.assert_frame_equal(lazy.compute(scheduler="sync"), expected)


def test_a_header_it_refuses_is_refused_at_once():
    ddf = dd.from_pandas(pd.DataFrame({"time": [1.0]}), npartitions=1)
    with pytest.raises(ValueError, match="names none of the input columns"):
        hygro_dask.convert(ddf, "moisture")
