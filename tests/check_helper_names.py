#!/usr/bin/env python3
"""Fails when two test files define the same name in the same namespace.

The test files compile in batches of several files each (SKIPJACK_UNITY), and which files share a batch
changes as files come and go: a helper in an anonymous namespace, a constant or a macro that two files
both define breaks the batched build the day the two meet. Anonymous namespaces count as their enclosing
namespace (in one batch they are one). Type aliases with the same meaning, using-declarations and
forward declarations repeat harmlessly and are not reported.

    python3 tests/check_helper_names.py [TESTS_FOLDER]
"""
import os
import re
import sys

IDENT = re.compile(r'[A-Za-z_]\w*')
# Macros of the test framework whose calls look like definitions.
FRAMEWORK = re.compile(r'^(TEST\w*|TYPED_TEST\w*|INSTANTIATE_\w+|MATCHER\w*|ACTION\w*|MOCK_\w+|REGISTER_\w+)$')


def tokens(text):
    """Yields (kind, value) with comments and the insides of string and character literals dropped."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in ' \t\r\n':
            i += 1
        elif text.startswith('//', i):
            i = text.find('\n', i)
            i = n if i < 0 else i
        elif text.startswith('/*', i):
            i = text.find('*/', i + 2)
            i = n if i < 0 else i + 2
        elif c == '#' and (i == 0 or text[text.rfind('\n', 0, i) + 1:i].strip() == ''):
            end = i
            while True:  # a directive runs to the end of its line, continuation lines included
                end = text.find('\n', end)
                if end < 0 or text[end - 1] != '\\':
                    break
                end += 1
            end = n if end < 0 else end
            yield 'directive', text[i:end]
            i = end
        elif c == 'R' and text.startswith('R"', i):
            open_paren = text.find('(', i)
            delimiter = ')' + text[i + 2:open_paren] + '"'
            i = text.find(delimiter, open_paren)
            i = n if i < 0 else i + len(delimiter)
            yield 'literal', ''
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            yield 'literal', ''
        else:
            m = IDENT.match(text, i)
            if m:
                yield 'ident', m.group()
                i = m.end()
            elif text.startswith('::', i):
                yield 'punct', '::'
                i += 2
            else:
                yield 'punct', c
                i += 1


def declared_name(head, braced):
    """The name a namespace-level declaration introduces (None when it introduces nothing worth checking);
    `braced` when a brace follows the head (a body, or a variable's initialiser)."""
    words = [v for _, v in head]
    if not words or words[0] in ('using', 'friend', 'static_assert') or words[0] == 'template' and 'class' in words[:2]:
        return None
    while words and words[0] == 'template':  # skip the parameter list
        depth, k = 0, 1
        for k in range(1, len(words)):
            depth += words[k] == '<'
            depth -= words[k] == '>'
            if depth == 0:
                break
        words = words[k + 1:]
    if not words:
        return None
    if words[0] in ('struct', 'class', 'union', 'enum'):
        rest = [w for w in words[1:] if w not in ('class', 'struct', 'final')]
        return rest[0] if rest and IDENT.fullmatch(rest[0]) and not rest[0].startswith('[') else None
    # A function: the name before the first parenthesis; a variable: the name before its initialiser.
    for k, w in enumerate(words):
        if w in ('(', '=', '[', '{'):
            if k == 0 or not IDENT.fullmatch(words[k - 1]):
                return None
            if k >= 2 and words[k - 2] == '::':
                return None  # a member defined out of its class
            name = words[k - 1]
            return None if FRAMEWORK.match(name) or name == 'operator' else name
    # A variable initialised in braces: `const Entry Name{...}`.
    return words[-1] if braced and IDENT.fullmatch(words[-1]) and len(words) > 1 else None


def qualified(path):
    """(name, meaning) of everything one file defines at namespace level, each name prefixed by its named
    enclosing namespaces; the meaning of an alias or macro is its text, None for anything else."""
    with open(path, encoding='utf-8') as f:
        text = f.read()
    result = []
    scopes = []
    head = []
    for kind, value in tokens(text):
        if kind == 'directive':
            m = re.match(r'#\s*define\s+([A-Za-z_]\w*)', value)
            if m:
                result.append(('#define ' + m.group(1), value.split(None, 2)[-1] if value.count(' ') > 1 else ''))
            continue
        if scopes and scopes[-1] is None:
            if value == '{':
                scopes.append(None)
            elif value == '}':
                scopes.pop()
            continue
        prefix = '::'.join(s for s in scopes if s)
        qualify = lambda name: prefix + '::' + name if prefix else name
        if value == '{':
            words = [v for _, v in head]
            if 'namespace' in words[:2]:
                names = [w for w in words if w not in ('namespace', 'inline', '::')]
                scopes.append('::'.join(names))  # '' for an anonymous namespace
            else:
                name = declared_name(head, True)
                if name:
                    result.append((qualify(name), None))
                scopes.append(None)
            head = []
        elif value == '}':
            if scopes:
                scopes.pop()
            head = []
        elif value == ';':
            words = [v for _, v in head]
            if words[:1] == ['using'] and '=' in words:
                result.append((qualify(words[1]), ' '.join(words[words.index('=') + 1:])))
            elif words[:1] == ['namespace'] and '=' in words:
                result.append((qualify(words[1]), ' '.join(words[3:])))
            elif words and words[0] not in ('using', 'extern', 'friend'):
                name = declared_name(head, False)
                if name and any(w in ('=', '[', '(', '{') for w in words):
                    result.append((qualify(name), None))
            head = []
        else:
            head.append((kind, value))
    return result


def clashes(root):
    """[(name, [files])] of every name that more than one file below root defines with different meanings."""
    where = {}  # name -> {file: meaning}
    for folder, _, files in os.walk(root):
        for f in sorted(files):
            if f.endswith(('.cpp', '.h')):
                path = os.path.join(folder, f)
                for name, meaning in qualified(path):
                    where.setdefault(name, {})[os.path.relpath(path, root)] = meaning
    found = []
    for name, files in sorted(where.items()):
        meanings = set(files.values())
        if len(files) > 1 and (None in meanings or len(meanings) > 1):
            found.append((name, sorted(files)))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    found = clashes(root)
    if found:
        print('Names defined by more than one test file (they clash when the files compile in one batch;'
              ' give each a name of its own):')
        for name, files in found:
            print('  %s: %s' % (name, ', '.join(files)))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
