#pragma once
// The include graph of the repository's own C++ files, grouped by top folder, by subfolder of one
// folder, or by file (a header and its source count as one), with the circles in it and the
// includes that run against the layers.
#include <map>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace tools {

/// One quoted include of a repository file naming another; both paths relative to the root.
struct Include {
  std::string from;
  std::string to;
};

/// Every quoted include that names a file of the repository, looked up from the root first and then
/// from the including file's folder. Hidden folders and top folders named build* are skipped.
engine::Result<std::vector<Include>> ScanIncludes(const std::string& root);

/// Nodes and the includes between them; an include inside one node is not an edge.
using IncludeGraph = std::map<std::string, std::map<std::string, std::vector<Include>>>;

/// The top folders' graph (files directly in the root take no part).
IncludeGraph TopFolderGraph(const std::vector<Include>& includes);
/// The graph of `folder`'s subfolders; a file directly in `folder` is a node of its own.
IncludeGraph SubfolderGraph(const std::vector<Include>& includes, const std::string& folder);
/// The graph of the files under `folder`, "a/b.h" and "a/b.cpp" being the one node "a/b".
IncludeGraph FileGraph(const std::vector<Include>& includes, const std::string& folder);

/// Groups of two or more nodes that reach one another through the graph, each sorted by name.
std::vector<std::vector<std::string>> Circles(const IncludeGraph& graph);

/// Includes between top folders that the layers do not allow (a folder may use the ones below it;
/// tests, benchmarks and fuzzers any).
std::vector<Include> LayerBreaches(const std::vector<Include>& includes);

}  // namespace tools
