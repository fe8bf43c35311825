// art_contact_sheet ART_DIR OUT.png [FONT.ttf]: rasterises every SVG of the art kit the way the game
// loads them (SDL_image) and lays them out on one labelled sheet for review. An SVG that does not
// load fails the run.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Collects the SVG paths under a folder in sorted order, gives each a cell on one checkered
// surface, eight to a row, and saves that surface as a PNG. Each path goes through LoadSvg at its
// natural size, again at a reduced size if it is too big, and is then blitted and labelled. A
// drawing that fails its first load leaves its cell empty and the loop goes on, so one run reports
// them together; the sheet is still saved, but the exit code is 1.
constexpr int kColumns = 8;
constexpr int kBox = 240;                 // largest side of a drawing on the sheet
constexpr int kCellWidth = kBox + 24;
constexpr int kCellHeight = kBox + 56;    // room for two label lines
constexpr int kChecker = 16;
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A width of 0 or less asks for the SVG's own size. The image calls leave the stream open, so it
// is closed here on success and failure alike.
SDL_Surface* LoadSvg(const std::string& path, int width, int height) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  SDL_Surface* surface = width > 0 ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_LoadSVG_RW(file);
  SDL_RWclose(file);
  return surface;
}

// A checkerboard shows where a drawing is transparent.
void FillChecker(SDL_Surface* sheet) {
  const Uint32 dark = SDL_MapRGB(sheet->format, 0x48, 0x4C, 0x66), light = SDL_MapRGB(sheet->format, 0x5A, 0x5F, 0x7C);
  for (int y = 0; y < sheet->h; y += kChecker) {
    for (int x = 0; x < sheet->w; x += kChecker) {
      SDL_Rect square{x, y, kChecker, kChecker};
      // Both coordinates are multiples of kChecker, so the sum's parity flips with each step right
      // or down: (0, 0) is light, (16, 0) dark, (16, 16) light.
      SDL_FillRect(sheet, &square, ((x + y) / kChecker) % 2 ? dark : light);
    }
  }
}

// Without a font, or when the text cannot be rendered, the label is left out and the run carries
// on.
void DrawLabel(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y) {
  if (font == nullptr) return;
  SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (label == nullptr) return;
  SDL_Rect at{x, y, label->w, label->h};
  SDL_BlitSurface(label, nullptr, sheet, &at);
  SDL_FreeSurface(label);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s ART_DIR OUT.png [FONT.ttf]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // The error_code overloads keep a missing or unreadable folder from throwing; the loop then does
  // not start, and the empty list is reported below.
  for (auto it = std::filesystem::recursive_directory_iterator(root, error); !error && it != std::filesystem::end(it);
       it.increment(error)) {
    if (it->path().extension() == ".svg") files.push_back(it->path());
  }
  // Directory iteration has no set order; sorting keeps each drawing's place on the sheet
  // repeatable.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "%s: no SVG files\n", argv[1]);
    return 1;
  }

  // Rounds up, so 8 files take one row and 9 take two.
  const int rows = (static_cast<int>(files.size()) + kColumns - 1) / kColumns;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCellWidth, rows * kCellHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (sheet == nullptr) {
    std::fprintf(stderr, "cannot make the sheet: %s\n", SDL_GetError());
    return 1;
  }
  FillChecker(sheet);
  TTF_Font* font = TTF_Init() == 0 ? TTF_OpenFont(argc == 4 ? argv[3] : kDefaultFont, 14) : nullptr;

  int failures = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string path = files[i].string();
    const int x = static_cast<int>(i % kColumns) * kCellWidth, y = static_cast<int>(i / kColumns) * kCellHeight;
    SDL_Surface* drawing = LoadSvg(path, 0, 0);
    if (drawing == nullptr) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    const int width = drawing->w, height = drawing->h;
    // Drawings are shrunk but never enlarged: 480 x 120 gives 0.5 and is rasterised again from the
    // SVG at 240 x 60, which stays sharper than scaling pixels. The lower limit of 1 matters for
    // thin drawings, as a width of 0 would make LoadSvg use the natural size.
    const double scale = std::min(1.0, static_cast<double>(kBox) / std::max(width, height));
    if (scale < 1.0) {
      SDL_FreeSurface(drawing);
      drawing = LoadSvg(path, std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale)));
    }
    if (drawing != nullptr) {
      // Centres the drawing in its box: 240 x 60 lands 12 pixels right of the cell's corner and 98
      // below it.
      SDL_Rect at{x + (kCellWidth - drawing->w) / 2, y + 8 + (kBox - drawing->h) / 2, drawing->w, drawing->h};
      SDL_BlitSurface(drawing, nullptr, sheet, &at);
      SDL_FreeSurface(drawing);
    }
    const std::filesystem::path name = std::filesystem::relative(files[i], root).replace_extension();
    DrawLabel(sheet, font, name.string(), x + 8, y + kBox + 12);
    // Shows the natural size, kept from before any reduction.
    DrawLabel(sheet, font, std::to_string(width) + " x " + std::to_string(height), x + 8, y + kBox + 30);
  }

  const bool saved = IMG_SavePNG(sheet, argv[2]) == 0;
  if (!saved) std::fprintf(stderr, "cannot write %s: %s\n", argv[2], IMG_GetError());
  SDL_FreeSurface(sheet);
  // The font has to be closed while the library is still running, so this comes before TTF_Quit.
  if (font != nullptr) TTF_CloseFont(font);
  TTF_Quit();
  return saved && failures == 0 ? 0 : 1;
}
