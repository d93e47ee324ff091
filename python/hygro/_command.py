"""python3 -m hygro: hygroconv's conversion of many CSV files, on a Dask cluster.

    python3 -m hygro SUB [hygroconv's options] --scheduler ADDRESS INPUT... -o OUTDIR

Each INPUT (a path or a glob) is written to OUTDIR under its own name, byte for byte as
``hygroconv SUB [options] INPUT`` writes it. A file is cut into blocks of about --blocksize bytes
at record starts as hygroconv's record reader finds them (never inside a quoted field); the
blocks convert on the workers, each into a part file in OUTDIR, and the parts are joined here
into a temporary file that replaces OUTDIR/NAME once whole and on the disk. A worker that dies
has its tasks run again by Dask; a part is only ever put in place whole.

The workers read the inputs and write OUTDIR themselves: both must lie on a file system that
they and this command share (a LocalCluster shares this machine's). The exit status is
hygroconv's: 0 when every row converted, 1 when a row was refused, 2 for a usage error or an
input or output that failed.
"""

import argparse
import glob
import logging
import os
import shutil
import sys
import tempfile
import uuid

import hygro
from hygro import _hygro

CONVERTED, REFUSED, FAILED = 0, 1, 2


def _say(message):
    print(f"hygro: {message}", file=sys.stderr, flush=True)


def _parser():
    parser = argparse.ArgumentParser(
        prog="python3 -m hygro",
        description="Converts CSV files as hygroconv does, on a Dask cluster: every INPUT to "
                    "OUTDIR under its own name.",
        epilog="Exit status: 0 converted, 1 a row refused, 2 usage or input/output error.")
    subcommands = parser.add_subparsers(dest="calculator", required=True, metavar="SUB")
    about = {"rh": "relative humidity", "moisture": "moisture content", "natgas": "natural gas"}
    for name in hygro.CALCULATORS:
        sub = subcommands.add_parser(name, help=about.get(name, name))
        sub.add_argument("inputs", nargs="+", metavar="INPUT", help="CSV (or TSV) files or globs")
        sub.add_argument("-o", "--output", required=True, metavar="OUTDIR",
                         help="the folder the outputs are written to, each under its input's name")
        sub.add_argument("--scheduler", required=True, metavar="ADDRESS",
                         help="tcp://HOST:PORT of a running dask-scheduler, or local:N for N "
                              "worker processes on 127.0.0.1")
        sub.add_argument("--blocksize", default="64MiB", metavar="SIZE",
                         help="the size of the blocks a file is cut into, as 64MiB or 1MB "
                              "(default: %(default)s)")
        sub.add_argument("--unit", default="F", help=f"one of {', '.join(hygro.UNITS)}")
        if name == "natgas":
            sub.add_argument("--psig", default="0", help="line pressure, psig")
        else:
            sub.add_argument("--pressure", help="pressure in the pressure unit (default: "
                                                "atmospheric in that unit)")
            sub.add_argument("--pressure-unit", default="psia",
                             help=f"one of {', '.join(hygro.PRESSURE_UNITS)}")
            sub.add_argument("--inputs-at", default="atmosphere",
                             help=f"one of {', '.join(hygro.INPUTS_AT)}")
            if name == "moisture":
                sub.add_argument("--gas", default="air", help=f"one of {', '.join(hygro.GASES)}")
            sub.add_argument("--data-dir", metavar="DIR",
                             help="folder of water.dat and ice.dat (default: $HYGROCONV_DATA_DIR "
                                  "or the installed tables)")
        sub.add_argument("--column", action="append", default=[], metavar="INPUT=NAME",
                         help="read an input (or pressure) from the column of this header name; "
                              "repeatable")
        sub.add_argument("--delimiter", default="", metavar="CHAR",
                         help="field delimiter of input and output, with CSV's quoting: one "
                              "byte, such as ';' or tab (\\t) (default: ,)")
        sub.add_argument("--decimal-comma", action="store_true",
                         help="numbers with a decimal comma: read first with the comma (then as "
                              "with a point), results written with it (not in JSON); needs "
                              "--delimiter or --tsv")
        sub.add_argument("--tsv", action="store_true",
                         help="read and write tab-separated values instead of CSV")
        sub.add_argument("--json", action="store_true", help="write JSON Lines instead of CSV")
        sub.add_argument("--full-precision", action="store_true",
                         help="results as the shortest text that reads back as the number")
        sub.add_argument("-q", "--quiet", action="store_true", help="accepted, as by hygroconv")
    return parser


def _settings(args):
    """The converter's settings from the options, as hygro._converter takes them."""
    settings = {"unit": args.unit, "full_precision": args.full_precision,
                "decimal_comma": args.decimal_comma}
    for option in ("pressure", "pressure_unit", "inputs_at", "gas", "psig"):
        if getattr(args, option, None) is not None:
            settings[option] = getattr(args, option)
    return settings


def _table(args):
    """How the files are read, as the converter's find_blocks and convert_block take it."""
    return {"tsv": args.tsv, "delimiter": args.delimiter, "columns": args.column}


# The tasks the workers run. They rebuild the converter from its settings, which is cheap; the
# tables come pickled by value.

def _find_blocks(settings, path, block_bytes, table):
    return hygro._converter(**settings).find_blocks(path, block_bytes, table["tsv"],
                                                    table["delimiter"], table["columns"])


def _convert_block(settings, tables, path, blocks, index, table, json, part, output_name):
    """Block `index` of `path` into the file `part`, put in place only when whole."""
    _, header_end, end, starts = blocks
    folder, name = os.path.split(part)
    fd, temporary = tempfile.mkstemp(dir=folder, prefix=name + ".")
    try:
        try:
            result = hygro._converter(**settings).convert_block(
                None if tables is None else tables._core, path, header_end, end, starts, index,
                table["tsv"], json, table["delimiter"], table["columns"], fd, output_name)
        finally:
            os.close(fd)
        if result[0] is None:
            os.replace(temporary, part)
    finally:
        if os.path.exists(temporary):
            os.unlink(temporary)
    return result


def _inputs(patterns):
    """The input files: each pattern's matches in order, or the pattern itself when it is no
    glob (so that a missing file is reported as hygroconv reports it)."""
    files = []
    for pattern in patterns:
        matches = sorted(glob.glob(pattern)) if glob.has_magic(pattern) else [pattern]
        if not matches:
            raise ValueError(f"no file matches {pattern}")
        files += [match for match in matches if match not in files]
    return files


def _connect(address, scratch):
    """A client of the cluster at `address`, and the LocalCluster it started, if any, whose
    workers keep their files in the folder `scratch`."""
    from distributed import Client, LocalCluster

    if address.startswith("local:"):
        count = address[len("local:"):]
        if not count.isdigit() or int(count) < 1:
            raise ValueError(f"local:N needs a number of workers, not {count!r}")
        cluster = LocalCluster(n_workers=int(count), threads_per_worker=1, processes=True,
                               host="127.0.0.1", dashboard_address=None,
                               silence_logs=logging.ERROR, local_directory=scratch)
        return Client(cluster), cluster
    return Client(address), None


class _File:
    """One input on its way: its blocks' tasks, what they gave, and its join."""

    def __init__(self, path, outdir, run):
        self.path = path
        self.name = os.path.basename(path)
        self.output = os.path.join(outdir, self.name)
        self.parts_prefix = os.path.join(outdir, f".{self.name}.hygro-{run}.")
        self.waiting = 0  # blocks not converted yet
        self.reports = []  # by block: (message, rows, refused rows, first refused line)
        self.message = None
        self.joined = None

    def part(self, index):
        return f"{self.parts_prefix}{index}"

    def take(self, index, future):
        """A block's task has ended."""
        try:
            self.reports[index] = future.result()
        except Exception as failure:  # a task that raised: the file fails, the others go on
            self.reports[index] = (f"{self.path}: {failure}", 0, 0, 0)
        self.waiting -= 1

    def join(self):
        """The parts into the output, when every block converted: None, or what failed."""
        for report in self.reports:
            if report[0] is not None:
                return report[0]
        return _hygro.join([self.part(i) for i in range(len(self.reports))], self.output)

    def summary(self):
        rows = sum(report[1] for report in self.reports)
        refused = sum(report[2] for report in self.reports)
        first = next((report[3] for report in self.reports if report[2]), 0)
        if refused:
            return REFUSED, f"{self.path}: {_hygro.refused_summary(refused, rows, first)}"
        return CONVERTED, f"{self.path}: {_hygro.rows(rows)} converted"

    def remove_parts(self):
        for leftover in glob.glob(glob.escape(self.parts_prefix) + "*"):
            try:
                os.unlink(leftover)
            except FileNotFoundError:
                pass


# The joins wait on the disk (the output is synced before it replaces the file): a few at a time
# here, beside the workers' conversions.
_JOINS_AT_ONCE = 4


def _convert(client, files, settings, tables, block_bytes, args):
    """Every file converted and joined; returns the exit status."""
    from concurrent.futures import ThreadPoolExecutor

    from distributed import as_completed

    tasks = {}
    for file in files:
        scan = client.submit(_find_blocks, settings, file.path, block_bytes, _table(args),
                             pure=False)
        tasks[scan] = (file, None)
    ended = as_completed(list(tasks))
    with ThreadPoolExecutor(_JOINS_AT_ONCE) as joins:
        for done in ended:
            file, index = tasks.pop(done)
            if index is not None:
                file.take(index, done)
                if file.waiting == 0:
                    file.joined = joins.submit(file.join)
                continue
            try:
                blocks = done.result()
            except Exception as failure:
                file.message = f"{file.path}: {failure}"
                continue
            file.message = blocks[0]
            if file.message is not None:
                continue
            count = len(blocks[3])
            file.waiting, file.reports = count, [None] * count
            for index in range(count):
                block = client.submit(_convert_block, settings, tables, file.path, blocks, index,
                                      _table(args), args.json, file.part(index), file.output,
                                      pure=False)
                tasks[block] = (file, index)
                ended.add(block)

        status = CONVERTED
        for file in files:
            if file.message is None:
                file.message = file.joined.result()
            file.remove_parts()
            if file.message is not None:
                _say(file.message)
                status = FAILED
                continue
            converted, line = file.summary()
            _say(line)
            status = max(status, converted)
    return status


def main(argv=None):
    parser = _parser()
    args = parser.parse_args(argv)
    try:
        from dask.utils import parse_bytes

        settings = dict(_settings(args), calculator=args.calculator)
        converter = hygro._converter(**settings)
        converter.check_table(args.tsv, args.delimiter, args.column)
        block_bytes = parse_bytes(args.blocksize)
        if block_bytes < 1:
            raise ValueError(f"--blocksize {args.blocksize} is not a size")
        paths = _inputs(args.inputs)
        if not os.path.isdir(args.output):
            raise ValueError(f"the output folder {args.output} is not a folder")
        files = [_File(path, args.output, uuid.uuid4().hex[:12]) for path in paths]
        names = [file.name for file in files]
        for file in files:
            if names.count(file.name) > 1:
                raise ValueError(f"two inputs are named {file.name}: their outputs would clash")
            if os.path.exists(file.output) and os.path.samefile(file.output, file.path):
                raise ValueError(f"the output file {file.output} is the input file")
    except ValueError as wrong:
        parser.error(str(wrong))
    try:
        tables = hygro.Tables(args.data_dir) if converter.needs_tables else None
    except OSError as failure:
        _say(failure.strerror or str(failure))
        return FAILED

    cluster = client = None
    scratch = tempfile.mkdtemp(prefix="hygro-workers-")
    try:
        try:
            client, cluster = _connect(args.scheduler, scratch)
        except ValueError as wrong:
            parser.error(str(wrong))
        except (OSError, TimeoutError) as failure:
            _say(f"cannot reach the scheduler {args.scheduler}: {failure}")
            return FAILED
        return _convert(client, files, settings, tables, block_bytes, args)
    except KeyboardInterrupt:
        _say("interrupted")
        return 130
    finally:
        for file in files:
            file.remove_parts()
        if client is not None:
            client.close()
        if cluster is not None:
            cluster.close()
        shutil.rmtree(scratch, ignore_errors=True)
