// include_graph ROOT [FOLDER...]: prints the include graph between the repository's top folders and,
// for each FOLDER (default: engine framework), between its parts (subfolders, and the files directly
// in it), with every circle and every include against the layers; exits 1 when it finds one, so CI
// holds the layers. The circles among each FOLDER's files are printed too but not held against it:
// a class and the one that builds it may meet there by design.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/lib/include_graph.h"

namespace {

void PrintGraph(const std::string& title, const tools::IncludeGraph& graph) {
  std::printf("%s:\n", title.c_str());
  for (const auto& [from, targets] : graph) {
    if (targets.empty()) continue;
    std::string line = "  " + from + " ->";
    const char* separator = " ";
    for (const auto& [to, includes] : targets) {
      line += separator + to + " " + std::to_string(includes.size());
      separator = ", ";
    }
    std::printf("%s\n", line.c_str());
  }
}

// Prints the circles of the graph with the includes that close them; returns how many there are.
size_t PrintCircles(const std::string& title, const tools::IncludeGraph& graph) {
  const auto circles = tools::Circles(graph);
  std::printf("Circles among %s: %s\n", title.c_str(), circles.empty() ? "none" : "");
  for (const auto& circle : circles) {
    std::string members;
    for (const std::string& node : circle) members += (members.empty() ? "" : ", ") + node;
    std::printf("  %s\n", members.c_str());
    for (const std::string& from : circle) {
      for (const std::string& to : circle) {
        const auto& targets = graph.at(from);
        const auto found = targets.find(to);
        if (found == targets.end()) continue;
        for (const tools::Include& include : found->second) {
          std::printf("    %s includes %s\n", include.from.c_str(), include.to.c_str());
        }
      }
    }
  }
  return circles.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ROOT [FOLDER...]\n", argv[0]);
    return 2;
  }
  std::vector<std::string> folders(argv + 2, argv + argc);
  if (folders.empty()) folders = {"engine", "framework"};
  const auto includes = tools::ScanIncludes(argv[1]);
  if (!includes) {
    std::fprintf(stderr, "include_graph: %s\n", includes.ErrorText().c_str());
    return 2;
  }

  size_t faults = 0;
  const tools::IncludeGraph top = tools::TopFolderGraph(*includes);
  PrintGraph("Includes between top folders (with their counts)", top);
  faults += PrintCircles("top folders", top);
  const auto breaches = tools::LayerBreaches(*includes);
  std::printf("Includes against the layers: %s\n", breaches.empty() ? "none" : "");
  for (const tools::Include& include : breaches) {
    std::printf("  %s includes %s\n", include.from.c_str(), include.to.c_str());
  }
  faults += breaches.size();

  for (const std::string& folder : folders) {
    const tools::IncludeGraph inside = tools::SubfolderGraph(*includes, folder);
    PrintGraph("\nIncludes between the parts of " + folder + "/", inside);
    faults += PrintCircles(folder + "/'s parts", inside);
    PrintCircles(folder + "/'s files (a header and its source as one; not checked)",
                 tools::FileGraph(*includes, folder));
  }
  return faults == 0 ? 0 : 1;
}
