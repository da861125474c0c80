#!/usr/bin/env python3
"""Makes damaged copies of real spectrum files for the hostile-input run (tools/hostile_open.sh).

usage: make_damaged.py REAL_DATA_DIR SAMPLE_FID SPCPROC OUT_DIR

Every damage is one a file meets in the wild: a copy cut short, bytes overwritten, a label given
a value no file may hold, a part of a data set missing, cut short or replaced by a FIFO. The
names say what was done. The choices are seeded, so every run makes the same files."""
import os
import random
import shutil
import subprocess
import sys

real, sample, spcproc, out = sys.argv[1:5]
rng = random.Random(52)
os.makedirs(out, exist_ok=True)
made = []


def fresh(name):
    path = os.path.join(out, name)
    if os.path.isdir(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)
    made.append(path)
    return path


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def cuts(data, n):
    # n cut points spread over the file, never the whole of it.
    return sorted({max(0, (len(data) * (i + 1)) // (n + 1) - rng.randrange(0, 7)) for i in range(n)})


def flips(data, n, count):
    for k in range(n):
        b = bytearray(data)
        for _ in range(count):
            b[rng.randrange(len(b))] = rng.randrange(256)
        yield k, bytes(b)


def relabel(text, label, value):
    out_lines = []
    for line in text.split(b"\n"):
        if line.upper().startswith(label.upper() + b"="):
            line = label + b"= " + value
        out_lines.append(line)
    return b"\n".join(out_lines)


# JCAMP-DX files that instruments' software and our own writer wrote.
for src in [os.path.join(real, "aspirin-1h.dx"), os.path.join(real, "aspirin-1h.fid.dx"), sample]:
    data = read(src)
    base = os.path.splitext(os.path.basename(src))[0]
    for at in cuts(data, 45):
        write(fresh("%s.cut%d.dx" % (base, at)), data[:at])
    for k, b in flips(data, 20, 8):
        write(fresh("%s.flip%d.dx" % (base, k)), b)
    for label, value in [(b"##XFACTOR", b"0"), (b"##YFACTOR", b"nan"), (b"##FACTOR", b"0, 0, 0, 0"),
                         (b"##.OBSERVE FREQUENCY", b"0"), (b"##.OBSERVE FREQUENCY", b"nan"), (b"##NPOINTS", b"-5"),
                         (b"##FIRSTX", b"nan"), (b"##VAR_DIM", b"999999999, 999999999, 999999999, 3")]:
        changed = relabel(data, label, value)
        if changed != data:
            name = label.decode().strip("#.").replace(" ", "_").lower()
            write(fresh("%s.%s-%s.dx" % (base, name, value.decode().split(",")[0])), changed)


# Bruker data sets as the spectrometer wrote them.
def bruker(src, name, damage):
    path = fresh(name)
    shutil.copytree(src, path)
    damage(path)


def find(folder, leaf):
    for root, _, files in os.walk(folder):
        if leaf in files and "__MACOSX" not in root:
            return os.path.join(root, leaf)
    return None


def cut_file(leaf, at_fraction):
    def damage(path):
        f = find(path, leaf)
        if f:
            data = read(f)
            write(f, data[:int(len(data) * at_fraction)])
    return damage


def fifo_for(leaf):
    def damage(path):
        f = find(path, leaf)
        if f:
            os.remove(f)
            os.mkfifo(f)
    return damage


def acqus_value(label, value):
    def damage(path):
        f = find(path, "acqus")
        write(f, relabel(read(f), label, value))
    return damage


for set_name in ["aspirin-1h", "aspirin-1h-processed", "strychnine"]:
    src = os.path.join(real, set_name)
    for leaf in ["fid", "1r", "acqus", "procs"]:
        if not find(src, leaf):
            continue
        for fraction in [0.0, 0.1, 0.37, 0.5, 0.83, 0.99]:
            bruker(src, "%s.%s-cut%d" % (set_name, leaf, int(fraction * 100)), cut_file(leaf, fraction))
        bruker(src, "%s.%s-fifo" % (set_name, leaf), fifo_for(leaf))
    for label, value in [(b"##$BYTORDA", b"-1"), (b"##$SW_h", b"nan"), (b"##$SFO1", b"0"), (b"##$TD", b"-2"),
                         (b"##$DTYPA", b"7"), (b"##$TD", b"2000000000")]:
        bruker(src, "%s.%s-%s" % (set_name, label.decode().strip("#$").lower(), value.decode()),
               acqus_value(label, value))

# Our own spectrum folders, made from the sample.
folder = os.path.join(out, "_folder_source")
if os.path.exists(folder):
    shutil.rmtree(folder)
subprocess.run([spcproc, sample, "--op", "em", "--op", "ft", "--op", "autophase", "--save", "KEDRUS", folder],
               check=True, stdout=subprocess.DEVNULL)
for leaf in ["fid.0", "spectrum.0", "parameters"]:
    for fraction in [0.0, 0.25, 0.5, 0.75, 0.99]:
        bruker(folder, "folder.%s-cut%d" % (leaf, int(fraction * 100)), cut_file(leaf, fraction))
    bruker(folder, "folder.%s-fifo" % leaf, fifo_for(leaf))
shutil.rmtree(folder)

# A FIFO and a folder where a spectrum file is named.
os.mkfifo(fresh("a-fifo.dx"))
os.makedirs(fresh("a-folder.dx"))

with open(os.path.join(out, "LIST"), "w") as f:
    f.write("\n".join(made) + "\n")
print(len(made))
