// Forums.ini beside the archive: the names the importer gave its forums, section [Forums],
// one "n=Name" line per forum (Windows-1252).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sorvane {

constexpr char kForumNamesFile[] = "Forums.ini";

// The names of the [Forums] section of an INI text; other sections and lines are passed
// over, keys outside 1..15 too.
std::map<int, std::string> ParseForumNames(std::string_view ini);

// The INI text with forum n's line set to name: replaced where it was, else added to the end
// of [Forums] (the section is added when missing). Every other line stays; lines end in CR LF.
std::string WithForumName(std::string_view ini, int forum, std::string_view name);

// Reads FOLDER/Forums.ini; an empty map when it is missing.
std::map<int, std::string> ReadForumNames(const std::string& folder);

// Sets forum n's name in FOLDER/Forums.ini, writing a temporary file and renaming it over the
// old one, so that a reader sees the old file or the new one, never half of one.
bool WriteForumName(const std::string& folder, int forum, std::string_view name,
                    std::string* error);

}  // namespace sorvane
