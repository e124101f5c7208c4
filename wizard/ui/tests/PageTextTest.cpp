// The texts the pages derive: shown paths and the name-sort texts.
#include <gtest/gtest.h>

#include "wizard/ui/DualSelectionManager.h"
#include "wizard/ui/WizardPage.h"

namespace {

TEST(ShownPath, LongPathsLoseFoldersUntilTheyFitAndTheShorteningAlwaysEnds) {
  struct Case {
    const char* path;
    const char* shown;
  } cases[] = {
      {"C:\\Router\\Panels\\Studio\\Main\\North.pan", "C:\\Router\\Panels\\...\\North.pan"},
      {"C:\\Panels\\Short.pan", "C:\\Panels\\Short.pan"},
      {"/home/operator/panels/studio/main/north.pan", "/home/operator/.../north.pan"},
      // Exactly 30 characters stay whole; 31 do not.
      {"/home/operator/panels/abcd.pan", "/home/operator/panels/abcd.pan"},
      {"/home/operator/panels/abcde.pan", "/home/operator/.../abcde.pan"},
      // A file name that alone is too long keeps nothing of its folders.
      {"/srv/a-panel-file-name-far-too-long-to-show.pan", "/.../a-panel-file-name-far-too-long-to-show.pan"},
      {"C:a-panel-file-name-far-too-long-to-show-without-folder.pan",
       "C:a-panel-file-name-far-too-long-to-show-without-folder.pan"},
  };
  for (const Case& c : cases) EXPECT_STREQ(AbbreviatePath(c.path, 30), c.shown) << c.path;
  // What a save reads back and shows again stays as it is.
  EXPECT_STREQ(AbbreviatePath("/.../a-panel-file-name-far-too-long-to-show.pan", 30),
               "/.../a-panel-file-name-far-too-long-to-show.pan");
}

TEST(NameSort, TheSortTextIsTheLeadingWordAndTheFirstNumber) {
  struct Case {
    const char* name;
    const char* sortText;
  } cases[] = {
      {"VTR 2", "VTR 0002"},   {"VTR 10", "VTR 0010"}, {"Cam9", "Cam 0009"},
      {"Cam 9", "Cam 0009"},   {"Graphics", "Graphics 0000"},
      {"Studio A Cam 3", "Studio 0003"},  // the word ends at the first blank
      {"12345", " 12345"},     {"", " 0000"},
  };
  for (const Case& c : cases) EXPECT_STREQ(CDualSelectionManager::SortText(c.name), c.sortText) << c.name;
}

}  // namespace
