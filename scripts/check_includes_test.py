#!/usr/bin/env python3
"""Tests of check_includes.py on small source trees written to a temporary folder."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402


_scratch = tempfile.TemporaryDirectory(prefix="includes-")


def tree(files):
    """Writes {path: [included headers]} under a new folder; returns the folder.
    A header is included in quotes unless it is written in angle brackets."""
    root = tempfile.mkdtemp(dir=_scratch.name)
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write("#pragma once\n#include <vector>\n")
            for inc in includes:
                f.write(f"#include {inc}\n" if inc.startswith("<") else f'#include "{inc}"\n')
    return root


class CheckIncludesTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("lower layers and a chain inside a layer",
             {"gocompat/a.h": [], "vumo/b.h": ["gocompat/a.h"], "studio/gui.h": ["studio/home.h", "editors/ui.h"],
              "studio/home.h": ["vumo/b.h"], "studio/home.cpp": ["studio/home.h"], "editors/ui.h": []},
             []),
            ("a lower layer includes a higher one",
             {"editors/ui.h": ["studio/gui.h"], "studio/gui.h": []},
             ["editors/ui.h: includes studio/gui.h from the studio layer, which is not below editors"]),
            ("layers of the same rank",
             {"telemetry/t.h": ["selfupdate/s.h"], "selfupdate/s.h": []},
             ["telemetry/t.h: includes selfupdate/s.h from the selfupdate layer, which is not below telemetry"]),
            ("the services use only platform and gocompat, and the layers above may use them",
             {"telemetry/t.h": ["platform/p.h", "gocompat/g.h"], "selfupdate/s.h": ["platform/p.h"],
              "platform/p.h": [], "gocompat/g.h": [], "studio/gui.h": ["telemetry/t.h"]},
             []),
            ("a service includes a lower layer it doesn't use, or a higher one",
             {"selfupdate/s.h": ["vumo/v.h"], "telemetry/t.h": ["guibuilder/c.h"], "vumo/v.h": [],
              "guibuilder/c.h": []},
             ["selfupdate/s.h: includes vumo/v.h from the vumo layer; selfupdate uses only gocompat, platform",
              "telemetry/t.h: includes guibuilder/c.h from the guibuilder layer, which is not below telemetry"]),
            ("two headers include each other",
             {"guibuilder/layouts.h": ["guibuilder/layout_rows.h"],
              "guibuilder/layout_rows.h": ["guibuilder/layouts.h"]},
             ["guibuilder: include loop between guibuilder/layout_rows, guibuilder/layouts"]),
            ("a loop closed by a source file",
             {"studio/gui.h": ["studio/home.h"], "studio/home.h": [], "studio/home.cpp": ["studio/banner.h"],
              "studio/banner.h": [], "studio/banner.cpp": ["studio/gui.h"]},
             ["studio: include loop between studio/banner, studio/gui, studio/home"]),
            ("features of the same name in different folders",
             {"app/ai/service.h": ["app/ai/openai/service.h"], "app/ai/openai/service.h": []},
             []),
            ("a folder that is no layer, and a header without its layer",
             {"extra/x.h": [], "model/m.h": ["m2.h"]},
             ["extra/x.h: in no known layer", 'model/m.h: includes "m2.h" without its layer folder']),
            ("a higher layer's header named from the including file's folder",
             {"editors/ui.cpp": ["../studio/gui.h"], "studio/gui.h": []},
             ['editors/ui.cpp: includes "../studio/gui.h" without its layer folder',
              "editors/ui.cpp: includes studio/gui.h from the studio layer, which is not below editors"]),
            ("a loop closed through a header named from the including file's folder",
             {"app/shell.h": ["preview/overlay.h"], "app/preview/overlay.h": ["app/shell.h"]},
             ['app/shell.h: includes "preview/overlay.h" without its layer folder',
              "app: include loop between app/preview/overlay, app/shell"]),
            ("a higher layer's header in angle brackets",
             {"vumo/v.h": ["<studio/gui.h>", "<vector>", "<QWidget>"], "studio/gui.h": []},
             ["vumo/v.h: includes studio/gui.h from the studio layer, which is not below vumo"]),
            ("a library's header with a folder",
             {"model/m.h": ["toml++/toml.h", "<boost/stacktrace.hpp>"]},
             []),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(sorted(check_includes.check(tree(files))), sorted(expected))

    def test_exit_status(self):
        good = tree({"vumo/a.h": ["gocompat/b.h"], "gocompat/b.h": []})
        bad = tree({"gocompat/b.h": ["vumo/a.h"], "vumo/a.h": []})
        argv = sys.argv
        try:
            sys.argv = ["check_includes.py", good]
            self.assertEqual(check_includes.main(), 0)
            sys.argv = ["check_includes.py", bad]
            self.assertEqual(check_includes.main(), 1)
        finally:
            sys.argv = argv


if __name__ == "__main__":
    unittest.main()
