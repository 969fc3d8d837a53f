#!/usr/bin/env python3
"""Fails on C++ identifiers that begin with an underscore and a capital letter, which the language
reserves in every scope. Content keys keep that spelling, so string literals and comments are
skipped: only code counts.

Usage: reserved_names.py [project root]. Prints each use and exits 1 when there is one.
"""
import os
import re
import sys

FOLDERS = ('engine', 'src', 'app', 'tests', 'bench', 'fuzz', 'tools')
RESERVED = re.compile(r'(?<![\w])_[A-Z]\w*')
# Macros of the system's headers (_LINUX_CAPABILITY_VERSION_3) are the implementation's own.
SYSTEM_MACRO = re.compile(r'_[A-Z0-9_]+$')
# The language's own keywords of that form.
KEYWORDS = {'_Pragma', '_Bool', '_Complex', '_Generic', '_Static_assert', '_Alignas', '_Alignof',
            '_Noreturn', '_Thread_local', '_Atomic'}
TOKEN = re.compile(r'''
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|[uUL])?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|[uUL])?"(?:[^"\\\n]|\\.)*")
  | (?P<char>(?<![\w'])(?:u8|[uUL])?'(?:[^'\\\n]|\\.)+')
''', re.S | re.X)


def code_only(text):
    """The text with comments and literals blanked, line numbers kept."""
    return TOKEN.sub(lambda m: '\n' * m.group(0).count('\n'), text)


def check(root):
    found = []
    for top in FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(folder, name)
                code = code_only(open(path, encoding='utf-8').read())
                for number, line in enumerate(code.split('\n'), 1):
                    for match in RESERVED.finditer(line):
                        name = match.group(0)
                        if name not in KEYWORDS and not SYSTEM_MACRO.match(name):
                            found.append(f'{os.path.relpath(path, root)}:{number}: {name}')
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    found = check(os.path.abspath(root))
    for use in found:
        print(f'{use} begins with an underscore and a capital letter (reserved); drop the underscore')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
