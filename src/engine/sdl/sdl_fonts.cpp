/*
 * Turns UTF-8 text into white pixels with a font renderer loaded at run time. The constructor's
 * worker starts SDL_ttf and finds the two font files; its result waits in a future until the first
 * call that needs a face collects it and opens the fonts. The drawing calls then share those fonts
 * and take turns under one mutex, because size and alignment are set on the font itself. Without
 * the library or a usable font, text yields a null surface or a blank picture instead of an error.
 */
#include "engine/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>

namespace engine {
namespace {

constexpr const char* kFamily = "DejaVu Sans";
// Where Debian and its derivatives install the family (fonts-dejavu-core).
constexpr const char* kUsualDirectory = "/usr/share/fonts/truetype/dejavu/";

// What the game calls of fontconfig, from the library opened at run time.
struct Fontconfig {
  decltype(&FcInit) init = nullptr;
  decltype(&FcNameParse) nameParse = nullptr;
  decltype(&FcConfigSubstitute) configSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
  decltype(&FcFontMatch) fontMatch = nullptr;
  decltype(&FcPatternGetString) patternGetString = nullptr;
  decltype(&FcPatternDestroy) patternDestroy = nullptr;
};

// Looks functions up by name in a library opened at run time, and remembers whether every
// one was there. The library stays open until the process ends.
class Symbols {
 public:
  explicit Symbols(const char* soname) : library_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)) {}

  template <typename Function>
  Symbols& Find(const char* name, Function& into) {
    // A null handle must not reach dlsym, which on Linux would search the whole program instead of
    // this library. The cast takes its type from the field passed in, so name and field must
    // belong together.
    into = library_ ? reinterpret_cast<Function>(dlsym(library_, name)) : nullptr;
    complete_ = complete_ && into;
    return *this;
  }
  bool Complete() const { return complete_; }

 private:
  void* library_;
  bool complete_ = true;
};

// SDL_ttf's functions, or nothing when the library or one of them is missing (said why in
// `failure`).
std::optional<FontLibrary::Ttf> OpenTtf(std::string& failure) {
  FontLibrary::Ttf ttf;
  const bool complete = Symbols("libSDL2_ttf-2.0.so.0")
                            .Find("TTF_Init", ttf.init)
                            .Find("TTF_Quit", ttf.quit)
                            .Find("TTF_OpenFont", ttf.openFont)
                            .Find("TTF_CloseFont", ttf.closeFont)
                            .Find("TTF_SetFontSize", ttf.setFontSize)
                            .Find("TTF_SetFontWrappedAlign", ttf.setFontWrappedAlign)
                            .Find("TTF_FontHeight", ttf.fontHeight)
                            .Find("TTF_RenderUTF8_Blended", ttf.renderBlended)
                            .Find("TTF_RenderUTF8_Blended_Wrapped", ttf.renderBlendedWrapped)
                            .Complete();
  if (complete) return ttf;
  // When dlopen itself failed, Find made no further dl calls, so its message is still the one
  // waiting here. dlerror may also return null, which std::string cannot be built from.
  const char* why = dlerror();
  failure = std::string("cannot load the text renderer (SDL_ttf)") +
            (why ? ": " + std::string(why) : std::string());
  return std::nullopt;
}

// Fontconfig's functions, or nothing when the library or one of them is missing.
std::optional<Fontconfig> OpenFontconfig() {
  Fontconfig fc;
  const bool complete = Symbols("libfontconfig.so.1")
                            .Find("FcInit", fc.init)
                            .Find("FcNameParse", fc.nameParse)
                            .Find("FcConfigSubstitute", fc.configSubstitute)
                            .Find("FcDefaultSubstitute", fc.defaultSubstitute)
                            .Find("FcFontMatch", fc.fontMatch)
                            .Find("FcPatternGetString", fc.patternGetString)
                            .Find("FcPatternDestroy", fc.patternDestroy)
                            .Complete();
  if (complete) return fc;
  return std::nullopt;
}

// The file fontconfig picks for the family, or "" when it only offers a substitute.
std::string MatchWithFontconfig(const Fontconfig& fc, bool bold) {
  if (!fc.init()) return "";
  std::string pattern = std::string(kFamily) + (bold ? ":style=Bold" : ":style=Book");
  FcPattern* wanted = fc.nameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!wanted) return "";
  // Fontconfig expects both substitutions, in this order, before a match; the null configuration
  // means the current one.
  fc.configSubstitute(nullptr, wanted, FcMatchPattern);
  fc.defaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.fontMatch(nullptr, wanted, &result);
  std::string file;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  // FcFontMatch returns the nearest font it has, even from another family, so the family name is
  // compared before the path is accepted.
  if (match && fc.patternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      fc.patternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0) {
    // The path belongs to the pattern, so it is copied before the pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (match) fc.patternDestroy(match);
  fc.patternDestroy(wanted);
  return file;
}

// The face's file in the family's usual place, or "" when it is not there.
std::string FaceInUsualPlace(bool bold) {
  std::string file =
      std::string(kUsualDirectory) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) ? file : "";
}

TTF_Font* OpenFace(const FontLibrary::Ttf& ttf, const std::string& file, bool bold) {
  if (file.empty()) {
    std::cerr << "glisse: no " << kFamily << (bold ? " Bold" : "") << " font found\n";
    return nullptr;
  }
  // The size 32 is only a start: RenderHeld and Rasterize set their own before they draw or
  // measure.
  TTF_Font* font = ttf.openFont(file.c_str(), 32);
  if (!font) std::cerr << "glisse: cannot open font " << file << ": " << SDL_GetError() << "\n";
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

// Counts every byte except UTF-8 continuation bytes (binary 10xxxxxx): "é" is C3 A9, of which only
// C3 counts, giving 1.
std::size_t CountCodePoints(const std::string& text) {
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

}  // namespace

FontLibrary::FontLibrary() {
  // The lambda captures nothing, so the worker touches no member and needs no lock; its findings
  // travel only through the future.
  loaded_ = std::async(std::launch::async, [] {
    Loaded loaded;
    std::string failure;
    loaded.ttf = OpenTtf(failure);
    if (loaded.ttf && loaded.ttf->init() != 0) {
      failure = std::string("cannot start the text renderer: ") + SDL_GetError();
      // Keeps the rule that a filled `ttf` means a started renderer, on which the destructor
      // relies when it decides whether to quit.
      loaded.ttf.reset();
    }
    if (!loaded.ttf) {
      std::cerr << "glisse: " << failure << "\n";
      return loaded;
    }
    // Fontconfig is asked only for a face missing from its usual place: starting it (reading
    // its configuration and caches) costs more than everything else the text needs.
    loaded.regular = FaceInUsualPlace(false);
    loaded.bold = FaceInUsualPlace(true);
    if (loaded.regular.empty() || loaded.bold.empty()) {
      if (const std::optional<Fontconfig> fc = OpenFontconfig()) {
        if (loaded.regular.empty()) loaded.regular = MatchWithFontconfig(*fc, false);
        if (loaded.bold.empty()) loaded.bold = MatchWithFontconfig(*fc, true);
      }
    }
    return loaded;
  });
}

FontLibrary::~FontLibrary() {
  // Waits for the worker too, since a renderer it started must still be shut down. Once `faces_`
  // is set the future has been spent and must not be read again.
  if (!faces_) ttf_ = loaded_.get().ttf;  // never drawn with: no face to close
  if (!ttf_) return;
  // Fonts have to be closed before TTF_Quit, which tears down the library state behind them.
  if (faces_ && faces_->bold) ttf_->closeFont(faces_->bold);
  if (faces_ && faces_->regular) ttf_->closeFont(faces_->regular);
  ttf_->quit();
}

bool FontLibrary::Available() const {
  const std::lock_guard lock(mutex_);
  // The first caller may block here until the worker is done.
  return Opened().regular != nullptr;
}

const FontLibrary::Faces& FontLibrary::Opened() const {
  if (!faces_) {
    // Set before the future is read, so that get(), which works only once, is not reached a second
    // time, even when both faces stay null.
    faces_ = Faces{};
    const Loaded loaded = loaded_.get();
    ttf_ = loaded.ttf;
    if (ttf_) {
      faces_->regular = OpenFace(*ttf_, loaded.regular, false);
      faces_->bold = OpenFace(*ttf_, loaded.bold, true);
    }
  }
  return *faces_;
}

TTF_Font* FontLibrary::Face(bool bold) const {
  const Faces& faces = Opened();
  // Bold falls back to the regular face when its own is missing; the result is null if that is
  // missing as well.
  return bold && faces.bold ? faces.bold : faces.regular;
}

SDL_Surface* FontLibrary::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                 TextAlign align) const {
  const std::lock_guard lock(mutex_);
  return RenderHeld(text, pixelSize, bold, wrapWidth, align);
}

SDL_Surface* FontLibrary::RenderHeld(const std::string& text, int pixelSize, bool bold,
                                     int wrapWidth, TextAlign align) const {
  TTF_Font* font = Face(bold);
  if (!font || text.empty() || pixelSize <= 0) return nullptr;
  // The font keeps the size of whoever drew last, so it is set on each call, under the lock.
  ttf_->setFontSize(font, pixelSize);
  const SDL_Color white{255, 255, 255, 255};
  // The single-line call does not break at '\n', so text holding one takes the wrapped path even
  // without a width.
  if (wrapWidth <= 0 && text.find('\n') == std::string::npos) {
    return ttf_->renderBlended(font, text.c_str(), white);
  }
  ttf_->setFontWrappedAlign(font, WrappedAlign(align));
  // Width 0 breaks at newlines only. A negative width is raised to 0 first, as the cast would make
  // -1 a width of 4294967295.
  return ttf_->renderBlendedWrapped(font, text.c_str(), white,
                                    static_cast<Uint32>(std::max(wrapWidth, 0)));
}

std::shared_ptr<ImageData> FontLibrary::Rasterize(const std::string& text, int pixelHeight,
                                                  bool bold) const {
  pixelHeight = std::max(pixelHeight, 1);
  auto image = std::make_shared<ImageData>();
  image->name = text;
  image->height = pixelHeight;
  // A guessed width for the blank picture, 0.6 of the height per character: 5 characters at height
  // 20 give 60 pixels. It is replaced when drawing succeeds.
  image->width =
      std::max(1, static_cast<int>(std::lround(CountCodePoints(text) * pixelHeight * 0.6)));
  SDL_Surface* surface = nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (TTF_Font* font = Face(bold)) {
      // Pick the size whose line height is the requested height.
      ttf_->setFontSize(font, pixelHeight);
      int lineHeight = std::max(ttf_->fontHeight(font), 1);
      int size = std::max(1, pixelHeight * pixelHeight / lineHeight);
      // RenderHeld and not Render: the mutex is already held here and is not recursive.
      surface = RenderHeld(text, size, bold, 0, TextAlign::kLeft);
    }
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
  // Negative when the drawn text is taller than the picture. Height 20 with 16 drawn rows shifts
  // by 2 and fills rows 2 to 17; with 24 drawn rows the shift is -2, and two rows are cut at top
  // and bottom.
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
  // RGBA32 names the byte order R, G, B, A on any machine, matching the picture's layout. The
  // conversion makes a new surface, freed below; the caller keeps its own.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  auto image = std::make_shared<ImageData>();
  image->name = name;
  image->width = rgba->w;
  image->height = rgba->h;
  image->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Surface rows may be padded, so they are stepped by pitch, while the picture's rows are
    // packed at width * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy_n(row, rgba->w * 4, image->rgba.begin() + y * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
