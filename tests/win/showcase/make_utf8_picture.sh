#!/usr/bin/env bash
# Writes a small archive of two UTF-8 forums, one in Russian and one in Chinese, opens it in
# Sorvane on a virtual display, searches both for a word they share and saves the window, the
# forum list and the rows found shown with their own characters (emoji among them), as
# docs/utf8-forums.png; then
# opens a Russian message found and a Chinese one in the viewer, as docs/utf8-cyrillic.png and
# docs/utf8-chinese.png. Build first (./test.sh or ./run.sh).
set -euo pipefail
cd "$(dirname "$0")/../../.."
source tests/win/showcase/sorvane_picture.sh
archive="$work/utf8-forums"
rm -rf "$archive"
mkdir -p "$archive"
python3 - "$archive" <<'PYTHON'
import sys, os
folder = sys.argv[1]
forums = {
    1: ("Русский клуб Sorvane", [
        ("Как читать архив рассылки?", "Иван Петров", "March 02, 2025 09:15 AM",
         "Добрый день! 👋\n\nSorvane показывает письма на любом языке.\n"),
        ("Re: Как читать архив рассылки?", "Мария Соколова", "March 02, 2025 11:40 AM",
         "Спасибо, Иван. Кириллица в Sorvane видна целиком.\n"),
        ("Греческий тоже: Αθήνα 🎉", "Алексей Смирнов", "March 03, 2025 04:05 PM",
         "Ελληνικά и русский в одном письме Sorvane.\n"),
    ]),
    2: ("中文邮件列表 Sorvane", [
        ("如何阅读邮件存档？", "王小明", "March 04, 2025 08:30 AM",
         "大家好！😀\n\nSorvane 可以显示任何语言的邮件。\n"),
        ("回复：如何阅读邮件存档？", "李华", "March 04, 2025 10:12 AM",
         "谢谢！日本語も한국어도 Sorvane で読めます。\n"),
    ]),
}
ini = "[Forums]\r\n" + "".join("%d=%s\r\n" % (n, f[0]) for n, f in forums.items())
ini += "[Encoding]\r\n" + "".join("%d=UTF-8\r\n" % n for n in forums)
open(os.path.join(folder, "Forums.ini"), "wb").write(ini.encode("utf-8"))
for n, (_, messages) in forums.items():
    index, data = b"", b""
    for number, (subject, author, date, body) in enumerate(messages):
        text = ("Forum:   %s\nMsg-No:  %d\nSubject: %s\nFrom:    %s\nDate:    %s\n\n%s"
                % (forums[n][0], number, subject, author, date, body)).encode("utf-8")
        index += ("%s\t%s\t%s\t%d\t%d\t%d\n" % (subject, author, date, number, len(data) + 1,
                                                len(text))).encode("utf-8")
        data += text
    open(os.path.join(folder, "FORUM%d.IDX" % n), "wb").write(index)
    open(os.path.join(folder, "FORUM%d.DAT" % n), "wb").write(data)
PYTHON
picture_start_sorvane "$archive"
read -r X Y WIDTH HEIGHT < <(picture_geometry "$window")
# The query box has the focus at the start: both forums are searched for the word they share.
xdotool type --delay 20 "Sorvane"
xdotool key Return
sleep 3
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/utf8-forums.png
echo "docs/utf8-forums.png written"
# Maximized (the system menu's Maximize), for a taller viewer. F3 opens the first topic found
# at its first hit; Ctrl+Down steps on to the next topics, the Chinese ones last.
xdotool key alt+space
sleep 1
xdotool key x
sleep 2
read -r X Y WIDTH HEIGHT < <(picture_geometry "$window")
xdotool key F3
sleep 2
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/utf8-cyrillic.png
echo "docs/utf8-cyrillic.png written"
for _ in 1 2 3; do
  xdotool key ctrl+Down
  sleep 1
done
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/utf8-chinese.png
echo "docs/utf8-chinese.png written"
