"""hygro over Dask DataFrames: :func:`convert` is :func:`hygro.convert` on every partition."""

import hygro

__all__ = ["convert"]


def convert(ddf, calculator, **options):
    """The lazy Dask DataFrame of :func:`hygro.convert` over the partitions of `ddf`.

    Takes the options of :func:`hygro.convert`. The settings and the header are checked at once
    (a ValueError as hygro.convert raises it), and the tables are loaded here and sent to the
    workers with the tasks, so the workers need no data folder of their own. Each partition
    converts on one thread, as Dask runs the partitions side by side.
    """
    options = dict(options)
    options.setdefault("threads", 1)
    if calculator != "natgas":
        options["data_dir"] = hygro.Tables(options.get("data_dir"))
    meta = hygro.convert(ddf._meta, calculator, **options)
    return ddf.map_partitions(hygro.convert, calculator, meta=meta, **options)
