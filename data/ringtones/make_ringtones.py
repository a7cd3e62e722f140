#!/usr/bin/env python3
"""Makes the emulated phone's own ringtones with sox synthesis.

Usage: make_ringtones.py SOX OUTPUT_FOLDER

Each ringtone is one sox command (mono, 22050 Hz, 16-bit WAV). The command that made a file is
written into it as its comment (a RIFF LIST/INFO chunk with ICMT), so every shipped sound says
how to make it again.
"""
import os
import shlex
import struct
import subprocess
import sys

FORMAT = ["-r", "22050", "-b", "16", "-c", "1"]

# name: the synthesis after "sox -n [format] FILE"; ':' runs the next chain after the first.
RINGTONES = {
    "Marimba Steps": "synth 0.18 pluck E5 : synth 0.18 pluck G5 : synth 0.18 pluck B5 : "
                     "synth 0.5 pluck E6 fade 0 0.5 0.3 : synth 0.18 pluck E5 : "
                     "synth 0.18 pluck G5 : synth 0.18 pluck B5 : synth 0.7 pluck E6 fade 0 0.7 0.5",
    "Harbour Bell": "synth 2.4 sine 660 sine 991 sine 1324 remix - tremolo 5 40 "
                    "fade q 0.01 2.4 2 gain -6",
    "Ripple": "synth 1.6 sine 520-1180 tremolo 14 70 fade h 0.05 1.6 0.4 repeat 1 gain -4",
    "Cricket Trill": "synth 0.06 square 2093 gain -14 : synth 0.06 square 2349 gain -14 "
                     "repeat 5 : synth 0.4 sine 0 : synth 0.06 square 2093 gain -14 : "
                     "synth 0.06 square 2349 gain -14 repeat 5",
    "Soft Pulse": "synth 0.3 sine 523 fade h 0.02 0.3 0.15 : synth 0.3 sine 659 fade h 0.02 0.3 0.15 : "
                  "synth 0.6 sine 784 fade h 0.02 0.6 0.4 : synth 0.3 sine 0",
}


def with_comment(wav: bytes, comment: str) -> bytes:
    """The WAV file with a LIST/INFO chunk holding `comment` as ICMT."""
    if wav[:4] != b"RIFF" or wav[8:12] != b"WAVE":
        raise ValueError("sox did not write a RIFF WAVE file")
    text = comment.encode("utf-8") + b"\0"
    if len(text) % 2:
        text += b"\0"
    info = b"INFO" + b"ICMT" + struct.pack("<I", len(text)) + text
    chunk = b"LIST" + struct.pack("<I", len(info)) + info
    body = wav[8:] + chunk
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    sox, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for name, synthesis in RINGTONES.items():
        path = os.path.join(out, name + ".wav")
        command = ["sox", "-n"] + FORMAT + [name + ".wav"] + synthesis.split()
        subprocess.run([sox, "-n"] + FORMAT + [path] + synthesis.split(), check=True)
        with open(path, "rb") as f:
            wav = f.read()
        with open(path, "wb") as f:
            f.write(with_comment(wav, shlex.join(command)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
