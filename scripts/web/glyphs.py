"""The glyphs each web face must hold: every text shaped with HarfBuzz as the game shapes it.

A subset cut from a text's characters is not enough: the shaper may ask for glyphs of characters
the text does not hold (Thai SARA AM becomes NIKHAHIT and SARA AA; a letter with a combining
mark may become a precomposed one). So each text is split into runs as the text renderer splits
it (src/platform/text/text_renderer.cpp, runs() and pattern()), each run shaped on the full face
it is drawn with, and the subset keeps the glyphs HarfBuzz produced. After subsetting, check()
shapes everything again on the subset and names any text that meets a .notdef glyph.

HarfBuzz is reached through ctypes (libharfbuzz0b, a dependency of SDL_ttf): Debian has no
Python binding for it."""
import ctypes
import ctypes.util

_hb = ctypes.CDLL(ctypes.util.find_library("harfbuzz") or "libharfbuzz.so.0")
for name, res, args in (
        ("hb_blob_create_from_file", ctypes.c_void_p, [ctypes.c_char_p]),
        ("hb_blob_destroy", None, [ctypes.c_void_p]),
        ("hb_face_create", ctypes.c_void_p, [ctypes.c_void_p, ctypes.c_uint]),
        ("hb_face_destroy", None, [ctypes.c_void_p]),
        ("hb_face_get_glyph_count", ctypes.c_uint, [ctypes.c_void_p]),
        ("hb_font_create", ctypes.c_void_p, [ctypes.c_void_p]),
        ("hb_font_destroy", None, [ctypes.c_void_p]),
        ("hb_buffer_create", ctypes.c_void_p, []),
        ("hb_buffer_destroy", None, [ctypes.c_void_p]),
        ("hb_buffer_clear_contents", None, [ctypes.c_void_p]),
        ("hb_buffer_add_utf8", None, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_uint, ctypes.c_int]),
        ("hb_buffer_set_direction", None, [ctypes.c_void_p, ctypes.c_int]),
        ("hb_buffer_set_script", None, [ctypes.c_void_p, ctypes.c_uint32]),
        ("hb_shape", None, [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint]),
        ("hb_buffer_get_glyph_infos", ctypes.c_void_p, [ctypes.c_void_p, ctypes.POINTER(ctypes.c_uint)])):
    getattr(_hb, name).restype = res
    getattr(_hb, name).argtypes = args


class _GlyphInfo(ctypes.Structure):
    _fields_ = [("codepoint", ctypes.c_uint32), ("mask", ctypes.c_uint32), ("cluster", ctypes.c_uint32),
                ("var1", ctypes.c_uint32), ("var2", ctypes.c_uint32)]


def _tag(s):
    return (ord(s[0]) << 24) | (ord(s[1]) << 16) | (ord(s[2]) << 8) | ord(s[3])


HB_DIRECTION_LTR = 4
SCRIPT_THAI, SCRIPT_UNKNOWN = _tag("Thai"), _tag("Zzzz")


class Shaper:
    """One face, shaped as SDL_ttf shapes: left to right, the Thai script on the Thai face and no
    script on the others, no language."""

    def __init__(self, path, index=0):
        blob = _hb.hb_blob_create_from_file(str(path).encode())
        self.face = _hb.hb_face_create(blob, index)
        _hb.hb_blob_destroy(blob)
        self.font = _hb.hb_font_create(self.face)
        self.buf = _hb.hb_buffer_create()
        if not _hb.hb_face_get_glyph_count(self.face):
            raise RuntimeError(f"HarfBuzz read no glyphs from {path}#{index}")

    def glyphs(self, text, thai):
        data = text.encode("utf-8")
        _hb.hb_buffer_clear_contents(self.buf)
        _hb.hb_buffer_add_utf8(self.buf, data, len(data), 0, -1)
        _hb.hb_buffer_set_direction(self.buf, HB_DIRECTION_LTR)
        _hb.hb_buffer_set_script(self.buf, SCRIPT_THAI if thai else SCRIPT_UNKNOWN)
        _hb.hb_shape(self.font, self.buf, None, 0)
        n = ctypes.c_uint()
        infos = ctypes.cast(_hb.hb_buffer_get_glyph_infos(self.buf, ctypes.byref(n)), ctypes.POINTER(_GlyphInfo))
        return [infos[i].codepoint for i in range(n.value)]

    def close(self):
        _hb.hb_buffer_destroy(self.buf)
        _hb.hb_font_destroy(self.font)
        _hb.hb_face_destroy(self.face)


def is_thai(c):
    return 0x0E00 <= ord(c) <= 0x0E7F


def is_cjk(c):
    cp = ord(c)
    return (0x1100 <= cp <= 0x11FF or 0x2E80 <= cp <= 0x9FFF or 0xA960 <= cp <= 0xA97F or 0xAC00 <= cp <= 0xD7FF
            or 0xF900 <= cp <= 0xFAFF or 0xFE30 <= cp <= 0xFE4F or 0xFF00 <= cp <= 0xFFEF or 0x20000 <= cp <= 0x2FFFF)


def runs(line):
    """(script, text) runs of one line, as the text renderer splits it: spaces, digits and ASCII
    punctuation stay with the run they are in, except in a Thai run."""
    out = []
    for c in line:
        sc = "thai" if is_thai(c) else "cjk" if is_cjk(c) else "latin"
        neutral = ord(c) < 0x80 and not c.isalpha()
        if out and (out[-1][0] == sc or (neutral and out[-1][0] != "thai")):
            out[-1][1].append(c)
        else:
            out.append((sc, [c]))
    return [(sc, "".join(t)) for sc, t in out]


def face_runs(texts, cjk_lang):
    """(face family, run text) for texts drawn in a language whose CJK runs use cjk_lang's face:
    "latin", "thai" or "cjk-<lang>"."""
    out = set()
    for text in texts:
        for line in text.split("\n"):
            for sc, run in runs(line.replace("\r", "")):
                out.add((f"cjk-{cjk_lang}" if sc == "cjk" else sc, run))
    return out


def shaped(shaper, family, items):
    """The glyph ids of every run of `items` drawn with this family, and the runs that meet .notdef."""
    ids, notdef = set(), []
    for fam, run in items:
        if fam != family:
            continue
        g = shaper.glyphs(run, family == "thai")
        ids.update(g)
        if 0 in g:
            notdef.append(run)
    return ids, notdef
