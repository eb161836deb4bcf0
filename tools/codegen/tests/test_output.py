import os
import tempfile
import unittest

from codegen import output


class WriteIfChangedTest(unittest.TestCase):
    def test_unchanged_content_keeps_the_file(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "sub", "dir", "x.h")
            self.assertTrue(output.write_if_changed(path, "one\n"))
            os.utime(path, (1_000_000, 1_000_000))
            self.assertFalse(output.write_if_changed(path, "one\n"))
            self.assertEqual(os.stat(path).st_mtime, 1_000_000)

            self.assertTrue(output.write_if_changed(path, "two\n"))
            self.assertNotEqual(os.stat(path).st_mtime, 1_000_000)
            with open(path, encoding="utf-8") as f:
                self.assertEqual(f.read(), "two\n")
            self.assertEqual(os.listdir(os.path.dirname(path)), ["x.h"])  # no temporary left


if __name__ == "__main__":
    unittest.main()
