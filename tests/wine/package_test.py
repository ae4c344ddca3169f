#!/usr/bin/env python3
"""The release for Windows users, as `make windows-package` makes it:

    package_test.py MAKE SOURCE_DIR BUILD_DIR VERSION NATIVE_PROGRAM WINE_COMMAND...

builds the zip in BUILD_DIR, reads back what it holds (matice.exe, README.txt,
README.sk.txt, LICENSE.txt), the header, imports, sections and resources
(version, icon, manifest) of matice.exe, and runs
the unpacked matice.exe under Wine (WINE_COMMAND) in a scripted session
against NATIVE_PROGRAM.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

MAKE, SOURCE, BUILD, VERSION, NATIVE = sys.argv[1:6]
WINE = sys.argv[6:]
del sys.argv[1:]

NAMES = {"matice.exe", "README.txt", "README.sk.txt", "LICENSE.txt"}
BOM = b"\xef\xbb\xbf"
PRODUCT = b"2\na2\nb1\n2\n3\n4\nd5\n6\n7\n8\ngz"


class PortableExecutable:
    """What a test needs of a PE file: its header, sections, imports and
    resources."""

    IMPORT_DIRECTORY = 1
    RESOURCE_DIRECTORY = 2
    RT_ICON = 3
    RT_GROUP_ICON = 14
    RT_VERSION = 16
    RT_MANIFEST = 24

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        assert data[pe:pe + 4] == b"PE\0\0", "a PE file"
        (_, sections, self.time_stamp, self.symbol_table, self.symbols, optional_size,
         _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        assert struct.unpack_from("<H", data, optional)[0] == 0x20B, "a 64-bit program"
        self.dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
        directories = optional + 112
        self.imports_rva = struct.unpack_from("<I", data, directories + 8 * self.IMPORT_DIRECTORY)[0]
        self.resources_rva = struct.unpack_from("<I", data,
                                                directories + 8 * self.RESOURCE_DIRECTORY)[0]
        self.sections = []
        for index in range(sections):
            at = optional + optional_size + 40 * index
            name = data[at:at + 8].rstrip(b"\0").decode()
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((name, rva, max(size, raw_size), raw))

    def offset(self, rva):
        for _, start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"RVA {rva:#x} in no section")

    def _text(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imported_libraries(self):
        """The names of the DLLs the program imports, in the import table's
        order: one 20-byte descriptor each, up to an empty one."""
        libraries, at = [], self.offset(self.imports_rva)
        while True:
            lookup, _, _, name, thunks = struct.unpack_from("<5I", self.data, at)
            if (lookup, name, thunks) == (0, 0, 0):
                return libraries
            libraries.append(self._text(name))
            at += 20

    def _entries(self, directory):
        named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * index)
            yield name, target

    def resource(self, kind):
        """The data of the first resource of `kind`, of any name and language."""
        if self.resources_rva == 0:
            return None
        base = self.offset(self.resources_rva)
        directory = base
        for wanted in (kind, None, None):
            for name, target in self._entries(directory):
                if wanted is None or name == wanted:
                    break
            else:
                return None
            directory = base + (target & 0x7FFFFFFF)
            if not target & 0x80000000:
                break
        rva, size = struct.unpack_from("<II", self.data, directory)
        start = self.offset(rva)
        return self.data[start:start + size]


def version_block(data, at=0):
    """One block of a VS_VERSIONINFO: its key, its value and its children."""
    length, value_length, text = struct.unpack_from("<HHH", data, at)
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if text else value_length
    value = data[value_at:value_at + value_size]
    children = []
    child = (value_at + value_size + 3) & ~3
    while child < at + length:
        block = version_block(data, child)
        children.append(block)
        child = (child + block[3] + 3) & ~3
    return key, value, children, length


def version_strings(resource):
    """The fixed file version and the strings of the StringFileInfo."""
    key, fixed, children, _ = version_block(resource)
    assert key == "VS_VERSION_INFO", key
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    assert signature == 0xFEEF04BD
    versions = {"file": (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF),
                "product": (product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16,
                            product_ls & 0xFFFF)}
    strings = {}
    for child_key, _, tables, _ in children:
        if child_key != "StringFileInfo":
            continue
        for _, _, entries, _ in tables:
            for name, value, _, _ in entries:
                strings[name] = value.decode("utf-16-le").rstrip("\0")
    return versions, strings


class WindowsPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        done = subprocess.run([MAKE, "--no-print-directory", "-C", SOURCE, "windows-package",
                               f"WINDOWS_DIR={BUILD}"], capture_output=True, text=True)
        if done.returncode != 0:
            raise AssertionError(f"make windows-package failed:\n{done.stdout}{done.stderr}")
        cls.announced = done.stdout.strip().split("\n")[-1]
        cls.path = os.path.join(BUILD, f"matice-{VERSION}-win64.zip")
        with zipfile.ZipFile(cls.path) as package:
            cls.files = {name: package.read(name) for name in package.namelist()}
        cls.exe = PortableExecutable(cls.files["matice.exe"])
        with open(os.path.join(SOURCE, "LICENSE"), "rb") as f:
            cls.licence = f.read()

    def test_make_names_the_zip_it_made_last(self):
        self.assertEqual(os.path.realpath(self.announced), os.path.realpath(self.path))

    def test_the_zip_holds_the_program_and_its_texts_at_its_top(self):
        self.assertEqual(set(self.files), NAMES)

    def test_its_texts_have_windows_line_ends(self):
        for name in ("README.txt", "README.sk.txt", "LICENSE.txt"):
            with self.subTest(name):
                text = self.files[name]
                self.assertTrue(text.endswith(b"\r\n"))
                self.assertNotRegex(text, rb"[^\r]\n|^\n", "a line end without CR")
                self.assertNotRegex(text, rb"\r[^\n]", "a CR without LF")
                if name != "README.sk.txt":
                    text.decode("ascii")

    def test_the_licence_is_the_projects(self):
        self.assertEqual(self.files["LICENSE.txt"].replace(b"\r\n", b"\n"), self.licence)

    # The guide tells how to start the program, its keys, and scripted use
    # from cmd.exe and from PowerShell, in lines that fit a console.
    def test_the_readme_is_a_guide_for_windows(self):
        text = self.files["README.txt"].decode("ascii")
        for told in (f"matice {VERSION} for Windows", "double-click matice.exe", ".\\matice.exe",
                     "z  end", "Stlac lubovolny klaves.", "matice.exe < answers.txt",
                     "matice.exe < answers.txt > transcript.txt", "type answers.txt | matice.exe",
                     "Get-Content answers.txt | .\\matice.exe",
                     'cmd /c "matice.exe < answers.txt > transcript.txt"', "%ERRORLEVEL%",
                     "$LASTEXITCODE", "217", "LICENSE.txt", "up to 19 rows", "two matrices\r\nup to 20",
                     "matice.exe /?", "README.sk.txt"):
            self.assertIn(told, text)
        self.assertNotIn("@", text, "every placeholder filled in")
        for line in text.split("\r\n"):
            self.assertLessEqual(len(line), 78, line)

    # Notepad takes the Slovak guide for UTF-8 by its byte order mark; it
    # tells the same, the limits and the Slovak keyboard's digits too.
    def test_the_slovak_readme_is_the_same_guide_in_utf8(self):
        data = self.files["README.sk.txt"]
        self.assertTrue(data.startswith(BOM))
        text = data[len(BOM):].decode("utf-8")
        for told in (f"matice {VERSION} pre Windows", "dvakrát kliknite na matice.exe",
                     ".\\matice.exe", "z  koniec", "Stlac lubovolny klaves.",
                     "matice.exe < answers.txt > transcript.txt",
                     'cmd /c "matice.exe < answers.txt > transcript.txt"', "%ERRORLEVEL%",
                     "$LASTEXITCODE", "217", "najviac 19 riadkov", "dve matice najviac 20",
                     "matice.exe /?", "x3=-1.00",
                     "Na slovenskej klávesnici píšte číslice so Shiftom alebo na numerickej"):
            self.assertIn(told, text)
        self.assertNotIn("@", text, "every placeholder filled in")
        for line in text.split("\r\n"):
            self.assertLessEqual(len(line), 78, line)

    def test_the_program_is_stripped(self):
        self.assertEqual((self.exe.symbol_table, self.exe.symbols), (0, 0), "a symbol table")
        names = [name for name, _, _, _ in self.exe.sections]
        self.assertFalse([name for name in names if name.startswith((".debug", "/"))], names)

    # No time of the build in the header, so that one commit gives one
    # program; address space randomisation (with 64-bit addresses) and
    # data that cannot be executed, as Windows expects of a program.
    def test_the_header_is_undated_and_keeps_aslr_and_nx(self):
        high_entropy_va, dynamic_base, nx_compat = 0x20, 0x40, 0x100
        self.assertEqual(self.exe.time_stamp, 0)
        for flag in (high_entropy_va, dynamic_base, nx_compat):
            with self.subTest(hex(flag)):
                self.assertTrue(self.exe.dll_characteristics & flag,
                                hex(self.exe.dll_characteristics))

    def test_it_needs_no_dll_beyond_what_windows_ships(self):
        shipped = {"kernel32.dll", "user32.dll", "msvcrt.dll", "advapi32.dll"}
        libraries = self.exe.imported_libraries()
        self.assertIn("kernel32.dll", [name.lower() for name in libraries])
        self.assertLessEqual({name.lower() for name in libraries}, shipped, libraries)

    # The group names each image by its number; the first image is one of
    # the committed icon's.
    def test_it_carries_the_pages_icon(self):
        group = self.exe.resource(PortableExecutable.RT_GROUP_ICON)
        self.assertIsNotNone(group, "an icon group")
        with open(os.path.join(SOURCE, "src", "main", "matice.ico"), "rb") as f:
            icon = f.read()
        _, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((kind, count), (1, struct.unpack_from("<H", icon, 4)[0]))
        image = self.exe.resource(PortableExecutable.RT_ICON)
        self.assertIn(image, icon)

    def test_its_manifest_asks_no_elevation_on_windows_7_to_11(self):
        manifest = self.exe.resource(PortableExecutable.RT_MANIFEST)
        self.assertIsNotNone(manifest, "a manifest")
        root = ElementTree.fromstring(manifest)
        level = root.find(".//{urn:schemas-microsoft-com:asm.v3}requestedExecutionLevel")
        self.assertEqual((level.get("level"), level.get("uiAccess")), ("asInvoker", "false"))
        systems = {system.get("Id") for system in root.iter(
            "{urn:schemas-microsoft-com:compatibility.v1}supportedOS")}
        self.assertEqual(systems, {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                                   "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                                   "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                                   "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        identity = root.find("{urn:schemas-microsoft-com:asm.v1}assemblyIdentity")
        self.assertEqual(identity.get("version"), f"{VERSION}.0")
        self.assertNotIn(b"activeCodePage", manifest, "the process keeps the system's code page")

    def test_the_version_resource_names_the_program(self):
        resource = self.exe.resource(PortableExecutable.RT_VERSION)
        self.assertIsNotNone(resource, "a version resource")
        versions, strings = version_strings(resource)
        numbers = tuple(int(part) for part in VERSION.split(".")) + (0,)
        self.assertEqual(versions, {"file": numbers, "product": numbers})
        copyright_line = re.search(rb"^Copyright .*$", self.licence, re.M).group().decode()
        self.assertEqual(strings["ProductName"], "matice")
        self.assertEqual(strings["ProductVersion"], VERSION)
        self.assertEqual(strings["FileVersion"], VERSION)
        self.assertEqual(strings["OriginalFilename"], "matice.exe")
        self.assertEqual(strings["LegalCopyright"], copyright_line)
        self.assertIn("square matri", strings["FileDescription"])

    def test_the_unpacked_program_runs_a_scripted_session(self):
        with tempfile.TemporaryDirectory() as folder:
            exe = os.path.join(folder, "matice.exe")
            with open(exe, "wb") as f:
                f.write(self.files["matice.exe"])
            windows = subprocess.run(WINE + [exe], input=PRODUCT, capture_output=True,
                                     timeout=120)
        native = subprocess.run([NATIVE], input=PRODUCT, capture_output=True, timeout=60)
        self.assertEqual(windows.returncode, 0, windows.stderr)
        self.assertEqual(windows.stdout, native.stdout)
        self.assertTrue(windows.stdout.endswith(b"\n 19.00 22.00\n 43.00 50.00\n\n"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
