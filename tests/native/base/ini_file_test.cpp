// INI documents read as the profile functions read them, and edited without losing lines.
#include <gtest/gtest.h>

#include "base/ini_file.h"

namespace sorvane {
namespace {

TEST(IniDocument, ReadsLikeTheProfileFunctions) {
  const IniDocument doc = IniDocument::Parse(
      "; a comment\r\n[Program]\r\nX = 12 \r\nname=\"Courier New\"\nempty=\n"
      "[search]\nSearch1=two  words\n[Program]\nlate=1");
  struct Case {
    const char* section;
    const char* key;
    const char* value;  // null: missing
  };
  const Case cases[] = {
      {"Program", "X", "12"},           {"PROGRAM", "x", "12"},
      {"Program", "name", "Courier New"},  // quotes go
      {"Program", "empty", ""},         {"Search", "Search1", "two  words"},
      {"Program", "late", "1"},         // a section may come twice
      {"Program", "missing", nullptr},  {"Nowhere", "X", nullptr},
      {"Program", "; a comment", nullptr},
  };
  for (const Case& c : cases) {
    const auto value = doc.Get(c.section, c.key);
    if (c.value) {
      ASSERT_TRUE(value.has_value()) << c.section << "." << c.key;
      EXPECT_EQ(*value, c.value) << c.section << "." << c.key;
    } else {
      EXPECT_FALSE(value.has_value()) << c.section << "." << c.key;
    }
  }
  EXPECT_EQ(doc.Keys("Search"), (std::vector<std::string>{"Search1"}));
}

TEST(IniDocument, SettingKeepsEveryOtherLine) {
  IniDocument doc = IniDocument::Parse(
      "; kept\r\n[Program]\r\nX=1\r\nUnknown=7\r\n\r\n[Other]\r\nA=b\r\n");
  doc.Set("program", "x", "5");      // in place
  doc.Set("Program", "Y", "6");      // at the end of its section, before the blank line
  doc.Set("Search", "Search1", "q");  // a new section at the end
  doc.Remove("Other", "A");
  EXPECT_EQ(doc.Serialize(),
            "; kept\r\n[Program]\r\nx=5\r\nUnknown=7\r\nY=6\r\n\r\n[Other]\r\n"
            "[Search]\r\nSearch1=q\r\n");
  EXPECT_EQ(IniDocument().Serialize(), "");
}

}  // namespace
}  // namespace sorvane
