"""The table of scripts/bench: every benchmark that reports ours_ms, peer_ms
and ratio, as min / median / max over the runs given (Google Benchmark
JSON files, one a process)."""
import json
import statistics
import sys
from collections import defaultdict


def number(value):
    # Two decimals, or two significant digits below a tenth (microseconds).
    return "%.2f" % value if abs(value) >= 0.1 or value == 0 else "%.2g" % value


def spread(values):
    return " / ".join(number(v) for v in (min(values), statistics.median(values), max(values)))


def main(files):
    seen = defaultdict(lambda: defaultdict(list))
    order = []
    for name in files:
        with open(name) as f:
            for b in json.load(f).get("benchmarks", []):
                if "ratio" not in b or "peer_ms" not in b:
                    continue
                key = b["name"].replace("/manual_time", "")
                if key not in seen:
                    order.append(key)
                for field in ("ours_ms", "peer_ms", "ratio"):
                    seen[key][field].append(b[field])
    if not order:
        return 0
    width = max(len(k) for k in order)
    print()
    print("%-*s  %-26s  %-26s  %s" % (width, "benchmark", "ours ms (min/med/max)", "peer ms (min/med/max)",
                                      "ratio ours/peer (min/med/max)"))
    for key in order:
        s = seen[key]
        print("%-*s  %-26s  %-26s  %s" % (width, key, spread(s["ours_ms"]), spread(s["peer_ms"]), spread(s["ratio"])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
