#!/usr/bin/env python3
"""Tests of guide_quotes.py on a small source tree and guide made in a temporary folder."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import guide_quotes  # noqa: E402

# The programs' texts as the sources hold them: a menu with mnemonics and an accelerator, a
# caption with a plain "&", a format, a message over adjacent literals, an ini file's text.
SOURCES = {
    "editor/app/Menu.cpp": '''
        MenuTemplate::Item popup = POPUP("&File", {});
        items.push_back(MENUITEM("&Backup Database...\\tCtrl+B", 32824));
        menu.AppendMenu(MF_STRING, ID_ADD_SUB_FOLDER, "Add &Sub Folder");
        menu.AppendMenu(MF_STRING, ID_PASTE, "Paste Link &Before");
    ''',
    "editor/ui/Dialogs.cpp": '''
        DialogTemplate t{1, "Configure Name Server & Client", 10, 10};
        text.Format("%d of the %d devices failed to accept the download!", n, m);
        const char* kNote = "Note that changing the level size information in this GUI may "
                            "invalidate your logical mappings.  If you edit the level sizes, "
                            "make sure to adjust your logical definitions as well.";
        const CString title = name + " - " + "Router Not Connected";
    ''',
    "editor/resources/editlog.ini": "[Grid]\nCaption=Edit Logical Grid\n",
    # A text only a test holds is on no screen.
    "editor/ui/tests/DialogsTest.cpp": 'EXPECT_EQ(caption, "Router Level Definitions");\n',
}


class GuideQuotesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for path, text in SOURCES.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        self.guide = os.path.join(self.root, "docs", "guide")
        os.makedirs(self.guide)

    def tearDown(self):
        self.tmp.cleanup()

    def unknown(self, page_text):
        with open(os.path.join(self.guide, "page.md"), "w", encoding="utf-8") as f:
            f.write(page_text)
        return [p.split('"')[1] for p in guide_quotes.problems(self.root, self.guide)]

    def test_texts_the_screen_shows_are_found(self):
        cases = [
            '"File" > "Backup Database..."',          # mnemonic and accelerator dropped
            'right click the folder, "Add Sub Folder"',
            '"Paste Link Before"',
            'opens "Configure Name Server & Client"',  # a caption keeps its "&"
            '"<n> of the <m> devices failed to accept the download!"',
            '"If you edit the level sizes, make sure to adjust your logical definitions as well."',
            'the note "Note that changing the level size information in this\nGUI may invalidate '
            'your logical mappings."',                 # a quote over a line break of the page
            'the title ends in "<name> - Router Not Connected"',
            'the grid "Edit Logical Grid"',
            'the file `"not checked".txt` in code',
        ]
        for page in cases:
            with self.subTest(page=page):
                self.assertEqual(self.unknown(page), [])

    def test_texts_no_program_shows_are_reported(self):
        cases = [
            ('the "Device" menu', "Device"),
            ('right click, "Add Folder"', "Add Folder"),
            ('"Router Level Definitions"', "Router Level Definitions"),  # only a test holds it
            ('"Backup Database... (Ctrl+B)"', "Backup Database... (Ctrl+B)"),
            ('"Downloading: ..."', "Downloading: ..."),
            ('"3 of the 4 devices failed the download!"', "3 of the 4 devices failed the download!"),
            ('"Sub Folder"', "Sub Folder"),                # a short quote must be a whole text
        ]
        for page, quote in cases:
            with self.subTest(page=page):
                self.assertEqual(self.unknown(page), [quote])


if __name__ == "__main__":
    unittest.main()
