// The lines of FORUMn.REF: written as one line whatever they hold, read leniently.
#include <gtest/gtest.h>

#include "archive/message_refs.h"

namespace sorvane {
namespace {

TEST(MessageRefs, LinesAreWrittenAsOneLineAndReadBack) {
  const std::string line = FormatRefsLine(7, "a@x\n", " b@x\t", "  r@x \r\n\t s@x  ");
  EXPECT_EQ(line, "7\ta@x\tb@x\tr@x s@x");
  int64_t number = 0;
  MessageRefs refs;
  ASSERT_TRUE(ParseRefsLine(line, &number, &refs));
  EXPECT_EQ(number, 7);
  EXPECT_EQ(refs.id, "a@x");
  EXPECT_EQ(refs.inReplyTo, "b@x");
  EXPECT_EQ(refs.references, "r@x s@x");
  EXPECT_EQ(FormatRefsLine(0, "", "", ""), "0\t\t\t");
}

TEST(MessageRefs, AFileIsReadLineByLineTheLastLineForANumberWinning) {
  const std::string bytes =
      "0\ta@x\t\t\n"
      "not a line\n"
      "1\tb@x\ta@x\ta@x\r\n"
      "-2\tc@x\t\t\n"
      "3\td@x\t\n"           // three fields
      "4\te@x\t\t\tmore\n"   // five
      "0\tA@x\t\t\n"         // a later import of number 0
      "5\tf@x\t\t";          // stopped while writing
  RefsTable refs;
  refs.Read(bytes);
  ASSERT_EQ(refs.Count(), 2u);
  EXPECT_EQ(refs.Find(0)->id, "A@x");
  EXPECT_EQ(refs.Find(1)->inReplyTo, "a@x");
  EXPECT_EQ(refs.Find(1)->references, "a@x");
  EXPECT_EQ(refs.Find(2), nullptr);
  EXPECT_EQ(refs.Find(5), nullptr);
  EXPECT_EQ(refs.Find(-2), nullptr);
  // A number far beyond the file's lines is kept aside, not made room for.
  refs.Read("0\ta@x\t\t\n900000000000\tz@x\t\t\n");
  EXPECT_EQ(refs.Find(900000000000)->id, "z@x");
  EXPECT_EQ(refs.Count(), 2u);
  refs.Read("");
  EXPECT_EQ(refs.Count(), 0u);
  EXPECT_EQ(ForumRefsFileName(12), "FORUM12.REF");
}

}  // namespace
}  // namespace sorvane
