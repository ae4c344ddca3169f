"""Each catalog of po/ translates exactly the texts that the code marks for
translation (Translate, MarkForTranslation), with nothing untranslated or
fuzzy, and passes msgfmt --check. Exits 77 (skipped) without gettext."""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "../..").resolve()
KEYWORDS = ["--keyword=Translate", "--keyword=MarkForTranslation"]


def marked_texts_template(folder):
    """The texts of the code as a template (.pot) in `folder`."""
    sources = sorted(str(path.relative_to(SOURCE)) for suffix in ("*.cpp", "*.h")
                     for path in (SOURCE / "src").rglob(suffix))
    template = pathlib.Path(folder) / "matice.pot"
    subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", *KEYWORDS,
                    "-o", str(template), *sources], cwd=SOURCE, check=True)
    return template


class CatalogsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.template = marked_texts_template(cls.folder.name)
        cls.catalogs = sorted((SOURCE / "po").glob("*.po"))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_there_is_a_slovak_catalog(self):
        self.assertIn("sk", [catalog.stem for catalog in self.catalogs])

    def test_the_code_marks_texts(self):
        self.assertIn('msgid "unknown argument', self.template.read_text(encoding="utf-8"))

    def test_each_catalog_passes_msgfmt_check(self):
        for catalog in self.catalogs:
            with self.subTest(catalog=catalog.name):
                result = subprocess.run(
                    ["msgfmt", "--check", "--statistics", "-o", "/dev/null", str(catalog)],
                    capture_output=True, text=True, env={"LC_ALL": "C"})
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn("fuzzy", result.stderr)
                self.assertNotIn("untranslated", result.stderr)

    # msgcmp counts an untranslated or fuzzy entry as missing.
    def test_each_catalog_translates_every_marked_text(self):
        for catalog in self.catalogs:
            with self.subTest(catalog=catalog.name):
                result = subprocess.run(["msgcmp", str(catalog), str(self.template)],
                                        capture_output=True, text=True, env={"LC_ALL": "C"})
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_no_catalog_keeps_a_text_the_code_lost(self):
        for catalog in self.catalogs:
            with self.subTest(catalog=catalog.name):
                result = subprocess.run(
                    ["msgcomm", "--less-than=2", "--unique", "--no-wrap", str(catalog),
                     str(self.template)], capture_output=True, text=True, check=True)
                self.assertEqual(result.stdout.strip(), "", "entries in one of the two only")


if __name__ == "__main__":
    if not all(shutil.which(tool) for tool in ("xgettext", "msgfmt", "msgcmp", "msgcomm")):
        print("SKIP: gettext is not installed")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
