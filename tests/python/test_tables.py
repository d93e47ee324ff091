"""hygro.Tables: found as hygroconv finds its tables, loaded once a process, pickled by value;
a table that cannot be read is an OSError naming its file, as hygroconv names it."""

import os
import pickle
import shutil
import subprocess
import sys

import pytest

import hygro
from conftest import HYGROCONV, run_hygroconv

BESIDE_HYGROCONV = os.path.dirname(os.path.abspath(HYGROCONV))


def python(code, **environment):
    """`code` in a fresh python3 with this one's path; its standard output."""
    env = dict(os.environ, **environment)
    done = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, timeout=120)
    assert done.returncode == 0, done.stderr.decode()
    return done.stdout.decode()


@pytest.fixture
def folder(tmp_path):
    for name in ("water.dat", "ice.dat"):
        shutil.copy(os.path.join(BESIDE_HYGROCONV, name), tmp_path / name)
    return tmp_path


def test_by_default_the_tables_beside_the_build_trees_programs():
    code = "import hygro; print(hygro.Tables().folder)"
    assert python(code, HYGROCONV_DATA_DIR="").strip() == BESIDE_HYGROCONV


def test_the_environment_names_the_folder_and_a_missing_table_is_named(tmp_path):
    code = "import hygro\ntry: hygro.rh(1, 2)\nexcept OSError as e: print(e.filename)"
    assert python(code, HYGROCONV_DATA_DIR=str(tmp_path)).strip() == str(tmp_path / "water.dat")


def test_loaded_once_per_folder(folder):
    assert hygro.Tables(folder) is hygro.Tables(str(folder) + "/")
    assert hygro.Tables(hygro.Tables(folder)) is hygro.Tables(folder)


def test_pickled_by_value_and_kept_once_when_unpickled(folder):
    tables = hygro.Tables(folder)
    pickled = pickle.dumps(tables)
    shutil.rmtree(folder)
    code = ("import pickle, sys, hygro\n"
            "t = pickle.loads(sys.stdin.buffer.read())\n"
            "assert pickle.loads(pickle.dumps(t)) is t\n"
            "print(repr(hygro.rh(10, 20, unit='C', data_dir=t)['rh_over_water_pct'][()]))")
    done = subprocess.run([sys.executable, "-c", code], input=pickled, capture_output=True,
                          env=dict(os.environ, HYGROCONV_DATA_DIR="/nowhere"), timeout=120)
    assert done.returncode == 0, done.stderr.decode()
    expected = hygro.rh(10, 20, unit="C")["rh_over_water_pct"][()]
    assert float(done.stdout) == expected


@pytest.mark.parametrize("broken", ["missing", "not_a_table"])
def test_a_table_that_cannot_be_read_is_an_os_error_as_hygroconv_says(folder, broken):
    ice = folder / "ice.dat"
    if broken == "missing":
        ice.unlink()
    else:
        ice.write_text("not a number\n")
    with pytest.raises(OSError) as raised:
        hygro.Tables(folder)
    assert raised.value.filename == str(ice)
    done = run_hygroconv("rh", "", extra=["--data-dir", str(folder), "--dewpoint", "1"],
                         check_status=False)
    assert done.stderr.decode() == f"hygroconv: {raised.value.strerror}\n"


def test_natural_gas_needs_no_tables():
    out = hygro.natgas(dewpoint=32, psig=500, data_dir="/nowhere")
    assert out["error"][()] == ""


def test_arrays_need_no_pandas():
    code = ("import sys; sys.modules['pandas'] = None\n"
            "import hygro; print(hygro.rh(10, 20, unit='C')['error'][()] == '')")
    assert python(code).strip() == "True"
