"""hygro over Dask: hygro.dask.convert on a Dask DataFrame against hygro.convert on the whole
frame; the command python3 -m hygro on a real cluster of worker processes against hygroconv on
each file, byte for byte, also when workers die."""

import os
import subprocess
import sys

import numpy as np
import pytest

import hygro
from conftest import HYGROCONV, run_hygroconv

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


def write_inputs(folder):
    """Three CSV files: one large enough to be cut into many blocks, with what a cut must not
    fall inside (a byte-order mark, quoted line breaks, CRLF and CR line ends, malformed records,
    empty lines), and two small ones."""
    rows = ["\ufefftime,dewpoint,temperature\r\n"]
    for i in range(1500):
        dewpoint = "" if i % 97 == 0 else str(i % 50 - 20)
        rows.append(f'"t {i}\r\nnext, ""line""",{dewpoint},20\r\n' if i % 3 else f"t{i},{dewpoint},20\n")
        if i % 250 == 7:
            rows.append('bad,1"2,20\r\n\nworse,"3"x,20\rshort,1\n')
    files = {"large.csv": "".join(rows),
             "small.csv": "dewpoint,temperature\n10,20\n25,20\n",
             "last.csv": "temperature,rh,site\n20,50,a\n\n30,150,b\n-5,20,\"c\nd\""}
    for name, text in files.items():
        (folder / name).write_bytes(text.encode())
    return [folder / name for name in files]


def run_command(*args):
    return subprocess.run([sys.executable, "-m", "hygro", *map(str, args)], capture_output=True,
                          timeout=240)


def assert_outputs_are_hygroconvs(inputs, outdir, settings):
    for path in inputs:
        done = run_hygroconv("rh", path.read_bytes(), settings, check_status=False)
        assert done.returncode in (0, 1)
        with_options = done.stdout
        # run_hygroconv asks for full precision; the command was given the same options.
        assert (outdir / path.name).read_bytes() == with_options, path.name
    assert sorted(os.listdir(outdir)) == sorted(path.name for path in inputs)


def test_the_command_writes_hygroconvs_outputs_from_a_local_cluster(tmp_path):
    inputs = write_inputs(tmp_path)
    outdir = tmp_path / "out"
    outdir.mkdir()
    converter = hygro._converter("rh", unit="C")
    assert len(converter.find_blocks(str(inputs[0]), 2048, False, "", [])[3]) > 5  # cut

    done = run_command("rh", "--unit", "C", "--full-precision", "--scheduler", "local:2",
                       "--blocksize", "2KiB", *inputs, "-o", outdir)
    assert done.returncode == 1, done.stderr.decode()
    assert_outputs_are_hygroconvs(inputs, outdir, {"unit": "C"})
    lines = done.stderr.decode().splitlines()
    assert lines[0].startswith(f"hygro: {inputs[0]}: ") and " rows refused (first at line " in lines[0]
    assert lines[1] == f"hygro: {inputs[1]}: 1 of 2 rows refused (at line 3)"
    assert len(lines) == 3


def test_a_worker_that_dies_has_its_block_done_again(tmp_path):
    distributed = pytest.importorskip("distributed")
    from hygro import _command as command

    inputs = write_inputs(tmp_path)
    outdir = tmp_path / "out"
    outdir.mkdir()
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  host="127.0.0.1", dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        before = set(client.scheduler_info()["workers"])

        def die_at_the_first_block():
            import hygro._command

            def die(*args, **kwargs):
                os._exit(1)
            hygro._command._convert_block = die

        client.run(die_at_the_first_block)
        status = command.main(
            ["rh", "--unit", "C", "--full-precision", "--scheduler", cluster.scheduler_address,
             "--blocksize", "2KiB", *map(str, inputs), "-o", str(outdir)])
        after = set(client.scheduler_info()["workers"])
    assert status == 1
    assert not before & after  # both workers died and came back
    assert_outputs_are_hygroconvs(inputs, outdir, {"unit": "C"})


def test_a_spreadsheets_export_is_read_with_hygroconvs_options(tmp_path):
    """Semicolons, decimal commas and columns of other names, cut into blocks."""
    rows = ["Zeit;Taupunkt (\u00b0C);Temperatur;Druck (hPa)\n"]
    for i in range(400):
        rows.append(f'"08;{i:03d}";{i % 40 - 20},5;20,{i % 10};101{i % 10},2\n')
        if i % 90 == 5:
            rows.append("kaputt;x;20;1013\n")
    export = tmp_path / "export.csv"
    export.write_text("".join(rows), encoding="utf-8")
    options = ["--unit", "C", "--pressure-unit", "hPa", "--delimiter", ";", "--decimal-comma",
               "--column", "dewpoint=Taupunkt (\u00b0C)", "--column", "temperature=temperatur",
               "--column", "pressure=Druck (hPa)"]
    outdir = tmp_path / "out"
    outdir.mkdir()
    done = run_command("rh", *options, "--scheduler", "local:2", "--blocksize", "1KiB", export,
                       "-o", outdir)
    theirs = subprocess.run([HYGROCONV, "rh", *options, str(export)], capture_output=True,
                            timeout=60)
    assert theirs.returncode == done.returncode == 1, done.stderr.decode()
    assert (outdir / "export.csv").read_bytes() == theirs.stdout
    assert b";line 8: Invalid input character\n" in theirs.stdout


def test_a_file_hygroconv_cannot_convert_fails_alone_with_its_message(tmp_path):
    (tmp_path / "good.csv").write_text("dewpoint,temperature\n10,20\n")
    (tmp_path / "no_inputs.csv").write_text("time,value\n1,2\n")
    missing = tmp_path / "missing.csv"
    outdir = tmp_path / "out"
    outdir.mkdir()
    done = run_command("rh", "--scheduler", "local:1", tmp_path / "good.csv",
                       tmp_path / "no_inputs.csv", missing, "-o", outdir)
    assert done.returncode == 2
    said = done.stderr.decode().splitlines()
    for path in (tmp_path / "no_inputs.csv", missing):
        theirs = subprocess.run([HYGROCONV, "rh", str(path)], capture_output=True, timeout=60)
        assert theirs.returncode == 2
        assert "hygro: " + theirs.stderr.decode().removeprefix("hygroconv: ").strip() in said
    assert os.listdir(outdir) == ["good.csv"]


@pytest.mark.parametrize("options, said", [
    (["--unit", "K"], 'unknown unit "K": one of F, C'),
    (["--blocksize", "12 parsecs"], "parsecs"),
    (["--scheduler", "local:none"], "local:N needs a number of workers"),
    (["--decimal-comma"], "--decimal-comma needs a delimiter other than the comma"),
    (["--tsv", "--delimiter", ";"], "give --tsv or --delimiter, not both"),
    (["--delimiter", "ab"], '--delimiter: "ab" is not one character (a byte)'),
    (["--column", "ppmv=x"], "--column: ppmv is not one of the inputs dewpoint, temperature, rh, "
                             "pressure"),
])
def test_a_usage_error_is_status_2_and_converts_nothing(tmp_path, options, said):
    (tmp_path / "a.csv").write_text("dewpoint,temperature\n10,20\n")
    (tmp_path / "out").mkdir()
    arguments = ["rh", "--scheduler", "local:1", tmp_path / "a.csv", "-o", tmp_path / "out"]
    arguments[1:3] = [] if "--scheduler" in options else arguments[1:3]
    done = run_command(*arguments, *options)
    assert done.returncode == 2
    assert said in done.stderr.decode()
    assert os.listdir(tmp_path / "out") == []
