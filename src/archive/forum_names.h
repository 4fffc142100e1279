// Forums.ini beside the archive: the names the importer gave its forums, section [Forums],
// one "n=Name" line per forum, and the forums whose texts are UTF-8, section [Encoding], one
// "n=UTF-8" line per forum. A forum's name is in that forum's encoding.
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

// How a forum's index lines and message texts are written. A forum with no [Encoding] line (or
// a value this program does not know) is Windows-1252 and is read byte for byte, as archives
// made before UTF-8 forums existed.
enum class ForumEncoding { kWindows1252, kUtf8 };

// "UTF-8" or "windows-1252", as written in the file and given to `sorvane-import --encoding`.
const char* ForumEncodingName(ForumEncoding encoding);
// The encoding a name stands for, without regard to case ("utf-8", "UTF8", "windows-1252",
// "cp1252"); false for any other name.
bool ParseForumEncodingName(std::string_view name, ForumEncoding* encoding);

// The encodings of the [Encoding] section of an INI text; forums without a line (or with an
// unknown value) are left out and are Windows-1252.
std::map<int, ForumEncoding> ParseForumEncodings(std::string_view ini);
// The INI text with forum n's encoding set; Windows-1252 removes the line, so that the file
// stays as older versions wrote it. Every other line stays.
std::string WithForumEncoding(std::string_view ini, int forum, ForumEncoding encoding);

// Forum n's encoding in FOLDER/Forums.ini; Windows-1252 when the file or the line is missing.
ForumEncoding ReadForumEncoding(const std::string& folder, int forum);
// Every forum's encoding listed in FOLDER/Forums.ini (UTF-8 ones only, as above).
std::map<int, ForumEncoding> ReadForumEncodings(const std::string& folder);
// Sets forum n's encoding in FOLDER/Forums.ini, through a temporary file and a rename.
bool WriteForumEncoding(const std::string& folder, int forum, ForumEncoding encoding,
                        std::string* error);

}  // namespace sorvane
