"""One table layout for every benchmark comparison: the row's key columns, our time, each peer's
time, then one ratio per peer, always peer time / ours (above 1: ours is faster), each labelled
with its peer's name. A missing time prints as "-".

    from ratio_table import print_table
    print_table(["kernel", "n"], ["FFTW", "SciPy"],
                [(("dct", "2^10"), 1.9, {"FFTW": 2.4, "SciPy": 7.0})])
"""


def _cell(value, digits):
    return "-" if value is None or value != value else "%.*f" % (digits, value)


def print_table(keys, peers, rows, unit="ns/sample", title=None, digits=2):
    """keys: names of the key columns; peers: peer names in column order; rows: (key values,
    our time, {peer: time}) with every time in `unit`, smaller is faster."""
    header = list(keys) + ["ours"] + list(peers) + ["%s/ours" % p for p in peers]
    body = []
    for key_values, ours, times in rows:
        peer_times = [times.get(p) for p in peers]
        ratios = [None if t is None or ours is None or not ours else t / ours for t in peer_times]
        body.append([str(k) for k in key_values] + [_cell(ours, digits)] +
                    [_cell(t, digits) for t in peer_times] + [_cell(r, 2) for r in ratios])
    widths = [max(len(row[i]) for row in [header] + body) for i in range(len(header))]
    print(title or "times in %s; ratio = peer time / ours (above 1: ours is faster)" % unit)
    for row in [header] + body:
        cells = [c.ljust(w) if i < len(keys) else c.rjust(w) for i, (c, w) in enumerate(zip(row, widths))]
        print("  ".join(cells).rstrip())


def markdown_before_after(keys, peers, rows, unit="ns/sample", digits=3):
    """The same comparison as a markdown table for two builds of ours: key columns, before, after,
    before/after (the speed-up), each peer's time, then peer/before and peer/after for each peer
    (above 1: that build is faster than the peer). rows: (key values, before, after,
    {peer: time}), times in `unit`. Returns the lines."""
    def cell(value):
        return "-" if value is None or value != value else "%.*g" % (digits, value)

    def ratio(a, b):
        return None if a is None or b is None or a != a or b != b or not b else a / b

    header = list(keys) + ["before", "after", "before/after"] + list(peers)
    for p in peers:
        header += ["%s/before" % p, "%s/after" % p]
    lines = ["times in %s; before/after: the speed-up; ratios peer time / ours (above 1: ours is "
             "faster)" % unit, "",
             "| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    for key_values, before, after, times in rows:
        cells = [str(k) for k in key_values] + [cell(before), cell(after), cell(ratio(before, after))]
        cells += [cell(times.get(p)) for p in peers]
        for p in peers:
            cells += [cell(ratio(times.get(p), before)), cell(ratio(times.get(p), after))]
        lines.append("| " + " | ".join(cells) + " |")
    return lines
