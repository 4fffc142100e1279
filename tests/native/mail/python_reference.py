"""Python's reading of an mbox, for comparison with the importer.

Messages are split and parsed with the mailbox and email packages (policy=default); the text
rules that are the importer's own (the Windows-1252 fallback table, which part is the body,
attachment lines, the line of a forwarded message) are written out here again, so that the
comparison tests the decoding: headers, encoded words, MIME structure, transfer encodings and
charsets.
"""
import codecs
import email
import email.policy
import email.utils
import html.parser
import mailbox
import os
import re
from datetime import timezone

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..', '..'))
TABLE = os.path.join(ROOT, 'src', 'mail', 'windows1252_table.inc')

MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
          'September', 'October', 'November', 'December']
LATIN = {'', 'us-ascii', 'ascii', 'iso-8859-1', 'iso8859-1', 'iso_8859-1', 'latin1', 'latin-1',
         'l1', 'windows-1252', 'cp1252', 'x-cp1252', 'ansi_x3.4-1968', 'us', 'iso-ir-100',
         'ibm819', 'cp819', 'x-unknown', 'unknown-8bit', 'unknown', 'default',
         'x-user-defined', '8bit'}


def _upper_half():
    """Windows-1252 bytes 0x80..0x9F as code points, from Python's own codec; 0 where undefined."""
    upper = []
    for b in range(0x80, 0xA0):
        try:
            upper.append(ord(bytes([b]).decode('cp1252')))
        except UnicodeDecodeError:
            upper.append(0)
    return upper


def _load_fallback():
    text = open(TABLE, encoding='ascii').read()
    return {int(a, 16): int(b, 16)
            for a, b in re.findall(r'\{0x([0-9A-F]{5}), 0x([0-9A-F]{2})\}', text)}


UPPER, FALLBACK = _upper_half(), _load_fallback()
UPPER_INDEX = {cp: 0x80 + i for i, cp in enumerate(UPPER) if cp}


def to_1252(text):
    """Unicode text to Windows-1252 bytes by the importer's rule."""
    out = bytearray()
    for ch in text:
        cp = ord(ch)
        if cp < 0x80:
            out.append(cp if cp >= 0x20 or ch in '\t\n\r\f' else 0x3F)
        elif cp < 0xA0:
            out.append(0x3F)
        elif cp <= 0xFF:
            out.append(cp)
        elif 0x300 <= cp <= 0x36F or cp == 0xFEFF:
            pass
        elif 0xFF01 <= cp <= 0xFF5E:
            out.append(cp - 0xFEE0)
        elif cp in UPPER_INDEX:
            out.append(UPPER_INDEX[cp])
        else:
            out.append(FALLBACK.get(cp, 0x3F))
    return bytes(out)


def cp1252_text(data):
    return ''.join(chr(b) if b < 0x80 or b >= 0xA0 else (chr(UPPER[b - 0x80]) if UPPER[b - 0x80]
                                                         else '\ufffd') for b in data)


def undeclared(data):
    try:
        return data.decode('utf-8')
    except UnicodeDecodeError:
        return cp1252_text(data)


def decode_text(data, charset):
    cs = (charset or '').strip().strip('"').split('*')[0].strip().lower()
    if cs in ('utf-8', 'utf8'):
        return data.decode('utf-8', 'replace')
    if cs in LATIN:
        return undeclared(data)
    try:
        codecs.lookup(cs)
    except LookupError:
        return undeclared(data)
    return data.decode(cs, 'replace')


def line_ends(text):
    return text.replace('\r\n', '\n').replace('\r', '\n')


def one_line(text):
    return re.sub(r'[\x00-\x1f]', ' ', text).strip(' ')


def raw_header(msg, name):
    """A header's value with its 8-bit bytes read by the undeclared-text rule."""
    for key, value in msg.raw_items():
        if key.lower() == name:
            if isinstance(value, str):
                value = undeclared(value.encode('ascii', 'surrogateescape'))
            return value
    return None


def header(msg, name):
    value = raw_header(msg, name)
    if value is None:
        return None
    return email.policy.default.header_fetch_parse(name, value)


def archive_date(dt):
    hour12 = dt.hour % 12 or 12
    return '%s %02d, %04d %02d:%02d %s' % (MONTHS[dt.month - 1], dt.day, dt.year, hour12,
                                           dt.minute, 'AM' if dt.hour < 12 else 'PM')


def utc_of(text):
    try:
        dt = email.utils.parsedate_to_datetime(text)
    except (TypeError, ValueError, IndexError):
        return None
    if dt is None:
        return None
    if dt.tzinfo is not None:
        dt = dt.astimezone(timezone.utc)
    return dt


def from_line_date(from_line):
    # "From sender Sat Apr 27 02:38:49 2019"; the placeholder date of 1970 is none.
    parts = from_line.split(None, 2)
    if len(parts) < 3:
        return None
    dt = utc_of(parts[2])
    if dt is not None and dt.replace(tzinfo=timezone.utc).timestamp() == 0:
        return None
    return dt


class HtmlText(html.parser.HTMLParser):
    BLOCKS = {'address', 'article', 'aside', 'blockquote', 'center', 'dd', 'div', 'dl', 'dt',
              'fieldset', 'figure', 'footer', 'form', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6',
              'header', 'hr', 'li', 'main', 'nav', 'ol', 'p', 'pre', 'section', 'table',
              'tbody', 'tfoot', 'thead', 'tr', 'ul', 'caption', 'title'}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.out, self.space, self.pre, self.skip = '', False, 0, None

    def handle_starttag(self, tag, attrs):
        if self.skip:
            return
        if tag in ('script', 'style', 'head'):
            self.skip = tag
            self.block()
        elif tag == 'br':
            self.out = self.out.rstrip(' ') + '\n'
            self.space = False
        elif tag in self.BLOCKS:
            self.block()
            if tag == 'pre':
                self.pre += 1

    def handle_endtag(self, tag):
        if self.skip:
            if tag == self.skip:
                self.skip = None
            return
        if tag == 'pre' and self.pre:
            self.pre -= 1
        if tag in self.BLOCKS:
            self.block()

    def block(self):
        if self.out and not self.out.endswith('\n'):
            self.out = self.out.rstrip(' ') + '\n'
        self.space = False

    def handle_data(self, data):
        if self.skip:
            return
        for ch in data:
            if self.pre:
                if ch != '\r':
                    self.out += ch
                continue
            if ch in ' \t\r\n\f' or ch == '\xa0':
                self.space = True
                continue
            if self.space and self.out and not self.out.endswith('\n'):
                self.out += ' '
            self.space = False
            self.out += ch

    def text(self):
        s = self.out.rstrip(' ').lstrip('\n').rstrip('\n')
        return s + '\n' if s else ''


def end_with_one_lf(text):
    text = text.rstrip('\n')
    return text + '\n' if text else ''


def part_text(part):
    data = part.get_payload(decode=True) or b''
    return line_ends(decode_text(data, part.get_param('charset')))


def walk(part, state, depth=0):
    if depth > 24:
        return  # nested deeper than any mail program writes: left out
    ctype = part.get_content_type()
    disp = part.get_content_disposition()
    attachment = disp == 'attachment'
    if part.get_content_maintype() == 'multipart' and part.is_multipart():
        for sub in part.get_payload():
            walk(sub, state, depth + 1)
        return
    if ctype == 'message/rfc822' and not attachment and part.is_multipart():
        state['forwarded'].append(render_forwarded(part.get_payload(0), depth + 1))
        return
    if not attachment and ctype == 'text/plain' and state['plain'] is None:
        state['plain'] = part_text(part)
        return
    if not attachment and ctype == 'text/html' and state['html'] is None:
        state['html'] = part_text(part)
        return
    name = part.get_filename() or part.get_param('name')
    if attachment or name or part.get_content_maintype() != 'text':
        if isinstance(name, tuple):
            name = email.utils.collapse_rfc2231_value(name)
        payload = part.get_payload(decode=True)
        size = len(payload) if payload is not None else len(part.as_bytes())
        state['attachments'].append((one_line(' '.join((name or '').split())) or ctype, size))


def render_body(state):
    body = ''
    if state['plain'] is not None:
        body = end_with_one_lf(state['plain'])
    elif state['html'] is not None:
        parser = HtmlText()
        parser.feed(state['html'])
        parser.close()
        body = end_with_one_lf(parser.text())
    for f in state['forwarded']:
        if body:
            body += '\n'
        body += f
    if state['attachments']:
        if body:
            body += '\n'
        for name, size in state['attachments']:
            body += '[attachment: %s, %d bytes]\n' % (name, size)
    return body


def headers_of(msg):
    subject = header(msg, 'subject')
    subject = one_line(str(subject)) if subject is not None else ''
    name, address = '', ''
    sender = header(msg, 'from')
    if sender is not None:
        try:
            first = sender.addresses[0]
            name, address = first.display_name or '', first.addr_spec or ''
        except (IndexError, AttributeError):
            pass
        if not name or not address:
            # "addr (Name)": the old form names the sender in a comment, which the header
            # object drops; parseaddr reads it from the field as written.
            pname, paddr = email.utils.parseaddr(raw_header(msg, 'from'))
            name, address = name or pname, address or paddr
    name = one_line(' '.join(name.split()))
    if name == address:
        name = ''
    date_text = raw_header(msg, 'date')
    date = utc_of(date_text) if date_text else None
    return subject, name, one_line(address), date


def render_forwarded(msg, depth):
    subject, name, address, date = headers_of(msg)
    text = '-------- Forwarded message --------\n'
    if subject:
        text += 'Subject: ' + subject + '\n'
    if name or address:
        text += 'From: ' + ('%s <%s>' % (name, address) if name else address) + '\n'
    if date is not None:
        text += 'Date: ' + archive_date(date) + '\n'
    text += '\n'
    return text + render_body(new_walk(msg, depth))


def new_walk(part, depth=0):
    state = {'plain': None, 'html': None, 'attachments': [], 'forwarded': []}
    walk(part, state, depth)
    return state


def is_note(part):
    """A text part of a wrapper: no attachment, no name."""
    return (part.get_content_disposition() != 'attachment' and
            part.get_content_maintype() == 'text' and not part.get_param('name') and
            not part.get_filename())


def find_carried(msg):
    """The post a message's body is or begins with (after notes), the wrapper's other parts,
    and the newest date of every post it carries (digests too)."""
    newest = [None]

    def note_date(post):
        date_text = raw_header(post, 'date')
        date = utc_of(date_text) if date_text else None
        if date is not None and (newest[0] is None or date > newest[0]):
            newest[0] = date

    def inline_post(part):
        return (part.get_content_type() == 'message/rfc822' and
                part.get_content_disposition() != 'attachment' and part.is_multipart())

    if inline_post(msg):
        note_date(msg.get_payload(0))
        return msg.get_payload(0), [], newest[0]
    if msg.get_content_maintype() != 'multipart' or not msg.is_multipart():
        return None, [], None
    posts, only_notes, post, others = 0, True, None, []
    for part in msg.get_payload():
        if inline_post(part):
            note_date(part.get_payload(0))
            posts += 1
            if posts == 1 and only_notes:
                post = part.get_payload(0)
                continue
        elif part.get_content_type() == 'multipart/digest' and part.is_multipart():
            for sub in part.get_payload():
                if sub.get_content_type() == 'message/rfc822' and sub.is_multipart():
                    note_date(sub.get_payload(0))
                    posts += 2
        if not is_note(part):
            only_notes = False
        others.append(part)
    return (post if posts == 1 else None), others, newest[0]


def list_address(msg):
    post = raw_header(msg, 'list-post')
    addresses = []
    if post:
        m = re.search(r'<([^>]*)>', post)
        a = (m.group(1) if m else post).strip()
        if a.lower().startswith('mailto:'):
            a = a[7:]
        addresses.append(a.split('?')[0].lower())
    list_id = raw_header(msg, 'list-id')
    if list_id:
        m = re.search(r'<([^>]*)>', list_id)
        addresses.append((m.group(1) if m else list_id).strip().lower())
    return addresses


def list_wrapped(msg, name, address, date):
    """The importer's rule: no date, a name ending in " via LISTNAME", or the list's own
    address as the sender's."""
    if date is None:
        return True
    lower = name.lower()
    via = lower.rfind(' via ')
    if via > 0 and via + 5 < len(lower):
        return True
    if not address:
        return False
    known = list_address(msg)
    return address.lower() in known or address.lower().replace('@', '.') in known


def unquote_mboxrd(data):
    return re.sub(rb'(?m)^>(>*From )', rb'\1', data)


def decode_mbox(path):
    """Yields (subject, author, address, date text, body) per message, all Windows-1252."""
    box = mailbox.mbox(path, create=False)
    for key in box.iterkeys():
        data = unquote_mboxrd(box.get_bytes(key))
        from_line = box.get_file(key, from_=True).readline().decode('latin-1').rstrip('\r\n')
        msg = email.message_from_bytes(data, policy=email.policy.default)
        subject, name, address, date = headers_of(msg)
        post, others, newest = find_carried(msg)
        if post is not None and list_wrapped(msg, name, address, date):
            post_subject, post_name, post_address, post_date = headers_of(post)
            if post_name or post_address:
                name, address = post_name, post_address
            if post_date is not None:
                date = post_date
            subject = subject or post_subject
            body = render_body(new_walk(post, 1))
            state = {'plain': None, 'html': None, 'attachments': [], 'forwarded': []}
            for part in others:
                walk(part, state, 1)
            note = render_body(state)
            body += ('\n' if body and note else '') + note
        else:
            body = render_body(new_walk(msg))
        if date is None:
            date = newest
        for received in ([] if date is not None else msg.get_all('received') or []):
            raw = str(received)
            date = utc_of(raw[raw.rfind(';') + 1:]) if ';' in raw else None
            if date is not None:
                break
        if date is None and raw_header(msg, 'resent-date'):
            date = utc_of(raw_header(msg, 'resent-date'))
        if date is None:
            date = from_line_date(from_line[5:])
        date_text = archive_date(date) if date is not None else 'January 01, 1970 12:00 AM'
        yield (to_1252(subject), to_1252(name or address), to_1252(address),
               date_text.encode('ascii'), to_1252(body))
