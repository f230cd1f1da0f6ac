#!/usr/bin/env python3
"""The test-name checker on small files: python3 tests/test_check_helper_names.py"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_helper_names  # noqa: E402


def clashes(files):
    """The clashing names among the given files ({path: contents})."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        return [name for name, _ in check_helper_names.clashes(root)]


class HelperNames(unittest.TestCase):
    def test_what_clashes_and_what_does_not(self):
        cases = [
            # (what, first file, second file, clashing names)
            ('a helper in two anonymous namespaces', 'namespace {\nint Twice(int x) { return 2 * x; }\n}\n',
             'namespace {\nint Twice(int x) {\n    return x + x;\n}\n}\n', ['Twice']),
            ('anonymous namespaces inside one named namespace', 'namespace game::test {\nnamespace {\n'
             'constexpr float kDt = 0.02f;\n}\n}\n', 'namespace game {\nnamespace test {\nconst float kDt = 1;\n}\n}\n',
             ['game::test::kDt']),
            ('structs and brace-initialised constants', 'struct Case {\n    int a;\n};\nconst Entry Level{"a", "b"};\n',
             'namespace {\nstruct Case { int b; };\nstruct Level {};\n}\n', ['Case', 'Level']),
            ('a macro defined two ways', '#define CHECK_IT(x) EXPECT_TRUE(x)\n', '#define CHECK_IT(x) ASSERT_TRUE(x)\n',
             ['#define CHECK_IT']),
            ('the same name in different namespaces', 'namespace menuhome {\nconst char* Morning = "8";\n}\n',
             'namespace adstest {\nconst char* Morning = "8";\n}\n', []),
            ('the same alias, using-declaration and forward declaration', 'using Json = nlohmann::json;\n'
             'using engine::Key;\nstruct Runtime;\n', 'using Json = nlohmann::json;\nusing engine::Key;\nstruct Runtime;\n', []),
            ('an alias of another type', 'using Log = std::vector<std::string>;\n', 'using Log = std::string;\n', ['Log']),
            ('tests, members and locals', 'TEST(A, B) {\n    int local = 1;\n}\nvoid Fixture::SetUp() {}\n'
             'class C {\n    int Twice();\n};\n', 'TEST(A, C) {\n    int local = 2;\n}\nvoid Fixture::SetUp() {}\n'
             'class D {\n    int Twice();\n};\n', []),
            ('braces inside strings and comments', 'const char* kMap = R"({"a": {"b": 1}})";\n// {\n'
             'int Helper() { return 1; }\n', 'const char* kOther = "}}";\n/* } */\nint Helper() { return 2; }\n',
             ['Helper']),
        ]
        for what, first, second, expected in cases:
            with self.subTest(what):
                self.assertEqual(clashes({'one/ATest.cpp': first, 'two/BTest.cpp': second}), expected)

    def test_a_header_counts_once_however_many_files_include_it(self):
        self.assertEqual(clashes({'Scene.h': 'namespace t {\nconstexpr int kLayer = 1;\n}\n',
                                  'ATest.cpp': '#include "Scene.h"\n', 'BTest.cpp': '#include "Scene.h"\n'}), [])


if __name__ == '__main__':
    unittest.main()
