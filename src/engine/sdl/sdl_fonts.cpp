#include "engine/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>

namespace engine {
namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kFallbackDirectory = "/usr/share/fonts/truetype/dejavu/";

// The file fontconfig picks for the family, or "" when it only offers a substitute.
std::string MatchWithFontconfig(bool bold) {
  if (!FcInit()) return "";
  std::string pattern = std::string(kFamily) + (bold ? ":style=Bold" : ":style=Book");
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!wanted) return "";
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  std::string file;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0) {
    file = reinterpret_cast<const char*>(path);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(wanted);
  return file;
}

std::string FindFace(bool bold) {
  std::string file = MatchWithFontconfig(bold);
  if (!file.empty()) return file;
  std::string fallback =
      std::string(kFallbackDirectory) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  std::error_code error;
  return std::filesystem::exists(fallback, error) ? fallback : "";
}

TTF_Font* OpenFace(const std::string& file, bool bold) {
  if (file.empty()) {
    std::cerr << "glisse: no " << kFamily << (bold ? " Bold" : "") << " font found\n";
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file.c_str(), 32);
  if (!font) std::cerr << "glisse: cannot open font " << file << ": " << TTF_GetError() << "\n";
  return font;
}

int WrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::kLeft:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::kRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::kCenter:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

std::size_t CountCodePoints(const std::string& text) {
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

}  // namespace

FontLibrary::FontLibrary() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::cerr << "glisse: cannot start the text renderer: " << TTF_GetError() << "\n";
    return;
  }
  ttfReady_ = true;
  files_ = std::async(std::launch::async, [] {
    return FaceFiles{FindFace(false), FindFace(true)};
  });
}

FontLibrary::~FontLibrary() {
  if (faces_) {
    if (faces_->bold) TTF_CloseFont(faces_->bold);
    if (faces_->regular) TTF_CloseFont(faces_->regular);
  }
  if (ttfReady_) TTF_Quit();
}

const FontLibrary::Faces& FontLibrary::Opened() const {
  if (!faces_) {
    faces_ = Faces{};
    if (files_.valid()) {
      const FaceFiles files = files_.get();
      faces_->regular = OpenFace(files.regular, false);
      faces_->bold = OpenFace(files.bold, true);
    }
  }
  return *faces_;
}

TTF_Font* FontLibrary::Face(bool bold) const {
  const Faces& faces = Opened();
  return bold && faces.bold ? faces.bold : faces.regular;
}

SDL_Surface* FontLibrary::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                 TextAlign align) const {
  TTF_Font* font = Face(bold);
  if (!font || text.empty() || pixelSize <= 0) return nullptr;
  TTF_SetFontSize(font, pixelSize);
  const SDL_Color white{255, 255, 255, 255};
  if (wrapWidth <= 0 && text.find('\n') == std::string::npos) {
    return TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                        static_cast<Uint32>(std::max(wrapWidth, 0)));
}

std::shared_ptr<ImageData> FontLibrary::Rasterize(const std::string& text, int pixelHeight,
                                                  bool bold) const {
  pixelHeight = std::max(pixelHeight, 1);
  auto image = std::make_shared<ImageData>();
  image->name = text;
  image->height = pixelHeight;
  image->width =
      std::max(1, static_cast<int>(std::lround(CountCodePoints(text) * pixelHeight * 0.6)));
  SDL_Surface* surface = nullptr;
  if (TTF_Font* font = Face(bold)) {
    // Pick the size whose line height is the requested height.
    TTF_SetFontSize(font, pixelHeight);
    int lineHeight = std::max(TTF_FontHeight(font), 1);
    int size = std::max(1, pixelHeight * pixelHeight / lineHeight);
    surface = Render(text, size, bold, 0, TextAlign::kLeft);
  }
  std::shared_ptr<ImageData> drawn = surface ? SurfaceToImage(surface, text) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  if (!drawn) {
    image->rgba.assign(static_cast<std::size_t>(image->width) * pixelHeight * 4, 0);
    return image;
  }
  // Centre the drawn line vertically in exactly pixelHeight rows.
  image->width = drawn->width;
  image->rgba.assign(static_cast<std::size_t>(image->width) * pixelHeight * 4, 0);
  int rowBytes = image->width * 4;
  int shift = (pixelHeight - drawn->height) / 2;
  for (int y = 0; y < pixelHeight; ++y) {
    int source = y - shift;
    if (source < 0 || source >= drawn->height) continue;
    std::copy_n(drawn->rgba.begin() + source * rowBytes, rowBytes,
                image->rgba.begin() + y * rowBytes);
  }
  return image;
}

std::shared_ptr<ImageData> SurfaceToImage(SDL_Surface* surface, const std::string& name) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  auto image = std::make_shared<ImageData>();
  image->name = name;
  image->width = rgba->w;
  image->height = rgba->h;
  image->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy_n(row, rgba->w * 4, image->rgba.begin() + y * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
