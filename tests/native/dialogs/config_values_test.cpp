// What OK of the configuration dialog makes of the chosen face and size.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/config_values.h"

namespace sorvane {
namespace {

TEST(TakeFontChoice, ChangesAreNotedOnlyForANewFaceANewSizeOrNoFaceAtAll) {
  // Forty characters is more than the 31 that are kept, so this face must come back cut.
  const std::string longFace(40, 'F');
  // A change is noted only for a different face, a different valid size, or an empty face that
  // falls back to Courier New. An empty choice keeps the current face. A size that is not a
  // positive number is ignored, "10.4" rounds to the same 10, and size 0 with empty text becomes 9
  // without counting as a change.
  const struct {
    const char* what;
    std::string face;  // as opened
    int size;
    std::string chosenFace;
    const char* sizeText;
    std::string takenFace;
    int takenSize;
    bool changed;
  } cases[] = {
      {"same face and size", "Courier New", 9, "Courier New", " 9", "Courier New", 9, false},
      {"another face", "Courier New", 9, "Fixedsys", " 9", "Fixedsys", 9, true},
      {"another size", "Courier New", 9, "Courier New", "14", "Courier New", 14, true},
      {"no face chosen keeps the face", "Terminal", 9, "", " 9", "Terminal", 9, false},
      {"no face at all takes the default", "", 9, "", " 9", "Courier New", 9, true},
      {"a long face is cut", "Courier New", 9, longFace, " 9", longFace.substr(0, 31), 9, true},
      {"size 0 becomes the default quietly", "Courier New", 0, "Courier New", "", "Courier New",
       9, false},
      {"size 0 and another size", "Courier New", 0, "Courier New", "12", "Courier New", 12,
       true},
      {"a size text that is no size", "Courier New", 10, "Courier New", "big", "Courier New", 10,
       false},
      {"a negative size", "Courier New", 10, "Courier New", "-8", "Courier New", 10, false},
      {"a fraction rounds", "Courier New", 10, "Courier New", "10.4", "Courier New", 10, false},
  };
  for (const auto& c : cases) {
    // Fresh values each case, so no face or size carries over from an earlier case.
    ConfigValues values;
    values.fontName = c.face;
    values.fontSize = c.size;
    values.wordWrap = true;
    EXPECT_EQ(TakeFontChoice(values, c.chosenFace, c.sizeText), c.changed) << c.what;
    EXPECT_EQ(values.fontName, c.takenFace) << c.what;
    EXPECT_EQ(values.fontSize, c.takenSize) << c.what;
    EXPECT_TRUE(values.wordWrap) << c.what;  // the options are not its business
  }
}

}  // namespace
}  // namespace sorvane
