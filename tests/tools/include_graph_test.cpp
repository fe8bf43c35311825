/*
 * Builds small source trees in a temporary folder, scans them for includes and checks what the
 * graph functions make of the result. Files must be written before Scan runs, because it reads the
 * folder as it stands at that moment. The include list then goes to the folder, subfolder or file
 * graph, whose circles are compared, or to the layer check. File contents are just the lines a
 * scan looks at, so nothing here has to compile.
 */
#include "tools/lib/include_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "tests/engine/io/temp_folder.h"
#include "tools/lib/file_io.h"

namespace tools {
namespace {

class IncludeGraphTest : public ::testing::Test {
 protected:
  // The nested paths are passed without making folders first, so WriteFile has to create them. A
  // failed ASSERT leaves this helper but not the test that called it.
  void Write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(WriteFile((folder_.Path() / path).string(), engine::AsBytes(text)));
  }
  // A failed scan is recorded as a test failure and yields an empty list, so the failed result is
  // not dereferenced.
  std::vector<Include> Scan() {
    auto includes = ScanIncludes(folder_.Path().string());
    EXPECT_TRUE(includes.Ok()) << includes.ErrorText();
    return includes.Ok() ? *includes : std::vector<Include>{};
  }

  engine::test::TempFolder folder_;
};

// Sorting frees the expected lists from the scan's order. Duplicates stay in, so an edge reported
// twice breaks a comparison.
std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<Include>& includes) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const Include& include : includes) pairs.emplace_back(include.from, include.to);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

TEST_F(IncludeGraphTest, KeepsOnlyQuotedIncludesOfRepositoryFilesFromTheRootOrTheFilesFolder) {
  // Neither include gives an edge: one uses angle brackets, the other is quoted but names no file
  // in the tree.
  Write("engine/a.h", "#pragma once\n#include <vector>\n#include \"brimful/generated.h\"\n");
  // "c.h" resolves to engine/c.h through the including file's own folder, despite the spaces
  // around the hash sign. The commented include must not count, or the edge to engine/a.h would
  // appear twice.
  Write("engine/b.cpp",
        "#include \"engine/a.h\"\n  #  include \"c.h\"\n// #include \"engine/a.h\" in a comment line\n"
        "#include \"engine/missing.h\"\n");
  Write("engine/c.h", "#pragma once\n");
  Write("engine/notes.txt", "#include \"engine/a.h\"\n");
  Write("build/release/x.cpp", "#include \"engine/a.h\"\n");
  Write(".git/y.cpp", "#include \"engine/a.h\"\n");
  Write("build-asan/z.cpp", "#include \"engine/a.h\"\n");
  // A build folder below the root is scanned, unlike build, build-asan and .git at the root.
  Write("tests/build/w.cpp", "#include \"engine/a.h\"\n");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"engine/b.cpp", "engine/a.h"}, {"engine/b.cpp", "engine/c.h"}, {"tests/build/w.cpp", "engine/a.h"}};
  EXPECT_EQ(Pairs(Scan()), expected);
}

TEST_F(IncludeGraphTest, FindsCirclesAtEachLevel) {
  // ui and widgets include each other; inside ui, mgr and view do, through view's header.
  Write("framework/ui/mgr.h", "#pragma once\n");
  // The file graph drops extensions, so mgr.h and mgr.cpp are one node. With separate nodes,
  // mgr.cpp to view.h and view.cpp to mgr.h would not close a circle.
  Write("framework/ui/mgr.cpp", "#include \"framework/ui/mgr.h\"\n#include \"framework/ui/view.h\"\n");
  Write("framework/ui/view.h", "#pragma once\n");
  Write("framework/ui/view.cpp", "#include \"framework/ui/mgr.h\"\n#include \"framework/widgets/filter.h\"\n");
  Write("framework/widgets/filter.h", "#pragma once\n");
  Write("framework/widgets/button.cpp", "#include \"framework/ui/mgr.h\"\n");
  Write("framework/registration.cpp", "#include \"framework/ui/mgr.h\"\n");
  Write("engine/base/log.h", "#pragma once\n");
  Write("engine/core/world.cpp", "#include \"engine/base/log.h\"\n");
  const std::vector<Include> includes = Scan();

  using Circle = std::vector<std::string>;
  EXPECT_EQ(Circles(TopFolderGraph(includes)), std::vector<Circle>{});
  EXPECT_EQ(Circles(SubfolderGraph(includes, "framework")),
            (std::vector<Circle>{{"framework/ui", "framework/widgets"}}));
  // The widgets files stay out: button includes mgr and view includes filter, but button and
  // filter are different nodes.
  EXPECT_EQ(Circles(FileGraph(includes, "framework")),
            (std::vector<Circle>{{"framework/ui/mgr", "framework/ui/view"}}));
  EXPECT_EQ(Circles(SubfolderGraph(includes, "engine")), std::vector<Circle>{});

  // A file directly in the folder is a part of its own; an include within one part is no edge.
  const IncludeGraph parts = SubfolderGraph(includes, "framework");
  EXPECT_TRUE(parts.at("framework/registration").contains("framework/ui"));
  EXPECT_FALSE(parts.at("framework/ui").contains("framework/ui"));
}

TEST_F(IncludeGraphTest, ACircleThroughSeveralNodesIsOneGroupAndSeparateCirclesStayApart) {
  Write("a/x.h", "#include \"b/x.h\"\n");
  Write("b/x.h", "#include \"c/x.h\"\n");
  // The edge from c to d has no way back, so it must not merge the two groups.
  Write("c/x.h", "#include \"a/x.h\"\n#include \"d/x.h\"\n");
  Write("d/x.h", "#include \"e/x.h\"\n");
  Write("e/x.h", "#include \"d/x.h\"\n");
  EXPECT_EQ(Circles(TopFolderGraph(Scan())), (std::vector<std::vector<std::string>>{{"a", "b", "c"}, {"d", "e"}}));
}

TEST_F(IncludeGraphTest, IncludesUpOrAcrossTheLayersAreBreaches) {
  Write("engine/base/log.h", "#pragma once\n");
  Write("host/host.h", "#include \"engine/base/log.h\"\n");
  Write("framework/ui/mgr.h", "#include \"host/host.h\"\n");
  // The first include is allowed and the second is a breach, although sdk may itself include
  // framework.
  Write("prizes/prize.cpp", "#include \"framework/ui/mgr.h\"\n#include \"sdk/ads.h\"\n");
  Write("sdk/ads.h", "#include \"framework/ui/mgr.h\"\n");
  Write("engine/core/world.cpp", "#include \"game/board.h\"\n");
  Write("game/board.h", "#include \"prizes/prize.cpp\"\n");
  Write("backend/server.cpp", "#include \"framework/ui/mgr.h\"\n");
  // Tests may include both game and backend, so neither line is in the expected list.
  Write("tests/any_test.cpp", "#include \"game/board.h\"\n#include \"backend/server.cpp\"\n");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"backend/server.cpp", "framework/ui/mgr.h"},
      {"engine/core/world.cpp", "game/board.h"},
      {"prizes/prize.cpp", "sdk/ads.h"},
  };
  EXPECT_EQ(Pairs(LayerBreaches(Scan())), expected);
}

}  // namespace
}  // namespace tools
