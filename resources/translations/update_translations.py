#!/usr/bin/python3
"""Brings the translation sources up to date with the code.

Run from the project's root folder: resources/translations/update_translations.py
It runs Qt's lupdate over the widget folders, then
- names the contexts as tr() looks them up at run time ("brv::TFormMain"),
- adds the texts handed to the program's own translate helpers
  (QString NAME(const char *source) { return QCoreApplication::translate("CTX", source); })
  and the QT_TRANSLATE_NOOP texts of the core folders,
- keeps every translation already made for the same source text.
New texts stay unfinished; the test GermanTranslation names them. Translate
them with Qt Linguist (linguist resources/translations/brivanto_de.ts)."""
import os, re, subprocess, sys
import xml.etree.ElementTree as ET

LUPDATE = '/usr/lib/qt6/bin/lupdate'
# The folders of the product: the core's layers, the user interface and the
# platform stand-ins. Widgets live in ui/ and in the gui/ folders among them.
PRODUCT_DIRS = ['platform', 'foundation', 'solutions', 'charts', 'maps', 'reports', 'model', 'views', 'ui']
WIDGET_DIRS = ['ui'] + sorted(os.path.join(dp) for top in PRODUCT_DIRS if top != 'ui'
                              for dp, _, _ in os.walk(top) if os.path.basename(dp) == 'gui')
HELPER_DIRS = PRODUCT_DIRS
DEF = re.compile(r'QString\s+(\w+)\s*\(\s*const char\s*\*\s*\w+\s*\)\s*\{\s*return\s+QCoreApplication::translate'
                 r'\(\s*"([^"]+)"\s*,\s*\w+\s*\)\s*;\s*\}')
# The same as a local helper: auto NAME = [](const char *source) { return QCoreApplication::translate("CTX", source); };
# its texts are those of the calls that follow it in the file.
LAMBDA = re.compile(r'auto\s+(\w+)\s*=\s*\[[^\]]*\]\s*\(\s*const char\s*\*\s*\w+\s*\)\s*\{\s*return\s+'
                    r'QCoreApplication::translate\(\s*"([^"]+)"\s*,\s*\w+\s*\)\s*;\s*\}')
# A short marker macro of a file: #define R(text) QT_TRANSLATE_NOOP("CTX", text)
MACRO = re.compile(r'#define\s+(\w+)\s*\(\s*(\w+)\s*\)\s*QT_TRANSLATE_NOOP\(\s*"([^"]+)"\s*,\s*\2\s*\)')
LIT = r'"((?:[^"\\]|\\.)*)"'


def unescape(s):
    return s.encode('utf-8').decode('unicode_escape').encode('latin-1').decode('utf-8')


def sources():
    for root in HELPER_DIRS:
        for dp, _, files in os.walk(root):
            for f in files:
                if f.endswith(('.cpp', '.h')):
                    yield os.path.join(dp, f), open(os.path.join(dp, f), encoding='utf-8').read()


def helper_texts():
    out = {}
    # A helper defined in a header serves every file that includes it.
    shared = [d for path, code in sources() if path.endswith('.h') for d in DEF.findall(code)]
    for path, code in sources():
        calls = [(ctx, r'(?<![\w:])' + name + r'\(\s*((?:' + LIT + r'\s*)+)\)', 0)
                 for name, ctx in set(DEF.findall(code)) | set(shared)]
        calls += [(ctx, r'(?<![\w:])' + name + r'\(\s*((?:' + LIT + r'\s*)+)\)', 0)
                  for name, _, ctx in MACRO.findall(code)]
        calls += [(m.group(2), r'(?<![\w:])' + m.group(1) + r'\(\s*((?:' + LIT + r'\s*)+)\)', m.end())
                  for m in LAMBDA.finditer(code)]
        for ctx, pattern, start in calls:
            for m in re.compile(pattern).finditer(code, start):
                out.setdefault(ctx, []).append(unescape(''.join(re.findall(LIT, m.group(1)))))
        for m in re.finditer(r'(?:QCoreApplication::translate|QT_TRANSLATE_NOOP)\(\s*"([^"]+)"\s*,\s*((?:' + LIT + r'\s*)+)\)', code):
            out.setdefault(m.group(1), []).append(unescape(''.join(re.findall(LIT, m.group(2)))))
    return out


def update(ts):
    # A text keeps the translation of its own context; a text new to a
    # context takes the one made for the same text elsewhere.
    old, own = {}, {}
    if os.path.exists(ts):
        for c in ET.parse(ts).getroot().iter('context'):
            for m in c.iter('message'):
                t = m.find('translation')
                if t is not None and t.text and 'type' not in t.attrib:
                    old.setdefault(m.find('source').text, t.text)
                    own.setdefault((c.find('name').text, m.find('source').text), t.text)
    dirs = [d for d in WIDGET_DIRS if os.path.isdir(d)]
    subprocess.run([LUPDATE, '-no-obsolete', '-locations', 'none', '-source-language', 'en', '-target-language',
                    os.path.basename(ts)[len('brivanto_'):-len('.ts')], *dirs, '-ts', ts], check=True)
    tree = ET.parse(ts)
    root = tree.getroot()
    for ctx in root.findall('context'):
        name = ctx.find('name')
        if name.text.startswith('T') and '::' not in name.text:
            name.text = 'brv::' + name.text
    contexts = {c.find('name').text: c for c in root.findall('context')}
    for cname, texts in helper_texts().items():
        ctx = contexts.get(cname)
        if ctx is None:
            ctx = contexts[cname] = ET.SubElement(root, 'context')
            ET.SubElement(ctx, 'name').text = cname
        have = {m.find('source').text for m in ctx.findall('message')}
        for t in texts:
            if t not in have:
                have.add(t)
                m = ET.SubElement(ctx, 'message')
                ET.SubElement(m, 'source').text = t
                ET.SubElement(m, 'translation', {'type': 'unfinished'})
    unfinished = 0
    for c in root.iter('context'):
        for m in c.iter('message'):
            t = m.find('translation')
            src = m.find('source').text
            known = own.get((c.find('name').text, src), old.get(src))
            if known is not None:
                t.text = known
                t.attrib.pop('type', None)
            elif 'type' in t.attrib:
                unfinished += 1
    tree.write(ts, encoding='utf-8', xml_declaration=True)
    text = open(ts, encoding='utf-8').read().replace("<?xml version='1.0' encoding='utf-8'?>",
                                                     '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>', 1)
    open(ts, 'w', encoding='utf-8').write(text)
    print('%s: %d unfinished' % (ts, unfinished))


if __name__ == '__main__':
    for ts in sys.argv[1:] or ['resources/translations/brivanto_de.ts']:
        update(ts)
