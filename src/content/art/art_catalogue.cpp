#include "content/art/art_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "content/art/blocks.h"
#include "content/art/board_art.h"
#include "content/art/effects.h"
#include "content/art/icons.h"
#include "content/art/ui_art.h"
#include "engine/resources.h"
#include "engine/work_ahead.h"
#include "game/board/board_rules.h"
#include "game/flow/game_manager.h"
#include "game/levels/catalogue.h"

namespace glisse::art {

namespace {

// The screen's size of a reference pixel: all that the pictures of the table need, so they
// can be painted on any thread.
struct ArtContext {
  float pixelScale;
  // A length in reference pixels on this screen.
  int Pixels(int reference) const {
    return std::max(8, static_cast<int>(std::lround(reference * pixelScale)));
  }
};

// Sizes in reference pixels.
constexpr int kCell = 128;
constexpr int kIcon = 128;
constexpr int kBacking = 512;
constexpr int kButtonWidth = 480, kButtonHeight = 150;
constexpr int kSquareButton = 180;
constexpr int kRoundButton = 150;
constexpr int kPanelWidth = 720, kPanelHeight = 960;
constexpr int kToastWidth = 840, kToastHeight = 140;
constexpr int kBackgroundWidth = 180, kBackgroundHeight = 320;
// Threads that paint the pictures ahead of need (they take a few tens of milliseconds).
constexpr int kMostPainters = 4;

// World art is one unit wide whatever its pixels; screen art is 100 reference pixels a unit.
enum class Placement { kWorld, kScreen };

struct ArtPiece {
  std::string path;
  std::string meaning;
  Placement placement;
  std::function<engine::ImageData(const ArtContext&, std::string name)> paint;
};

ArtPiece Symbol(std::string path, std::string meaning, art::Symbol symbol) {
  return {std::move(path), std::move(meaning), Placement::kScreen,
          [symbol](const ArtContext& c, std::string name) {
            return SymbolIcon(symbol, c.Pixels(kIcon), std::move(name));
          }};
}

ArtPiece Icon(std::string path, std::string meaning,
              engine::ImageData (*paint)(int pixels, std::string name)) {
  return {std::move(path), std::move(meaning), Placement::kScreen,
          [paint](const ArtContext& c, std::string name) {
            return paint(c.Pixels(kIcon), std::move(name));
          }};
}

ArtPiece Cell(std::string path, std::string meaning,
              std::function<engine::ImageData(int pixels, std::string name)> paint) {
  return {std::move(path), std::move(meaning), Placement::kWorld,
          [paint = std::move(paint)](const ArtContext& c, std::string name) {
            return paint(c.Pixels(kCell), std::move(name));
          }};
}

ArtPiece Wall(std::string path, std::string meaning, WallEdges edges) {
  return Cell(std::move(path), std::move(meaning), [edges](int pixels, std::string name) {
    return WallPiece(pixels, edges, std::move(name));
  });
}

struct NamedTone {
  const char* name;
  Tone tone;
};
constexpr NamedTone kTones[] = {{"blue", Tone::kBlue},     {"green", Tone::kGreen},
                                {"orange", Tone::kOrange}, {"red", Tone::kRed},
                                {"purple", Tone::kPurple}, {"grey", Tone::kGrey}};

void AddButtons(std::vector<ArtPiece>& pieces) {
  for (const NamedTone& t : kTones) {
    const std::string tone = t.name;
    const Tone value = t.tone;
    pieces.push_back({"UI/button_" + tone, "wide " + tone + " button (480 x 150)",
                      Placement::kScreen, [value](const ArtContext& c, std::string name) {
                        return ButtonArt(c.Pixels(kButtonWidth), c.Pixels(kButtonHeight), value,
                                         std::move(name));
                      }});
    pieces.push_back({"UI/square_" + tone, "square " + tone + " button (level grid, power-ups)",
                      Placement::kScreen, [value](const ArtContext& c, std::string name) {
                        return ButtonArt(c.Pixels(kSquareButton), c.Pixels(kSquareButton), value,
                                         std::move(name));
                      }});
    pieces.push_back({"UI/round_" + tone, "round " + tone + " button (icon buttons)",
                      Placement::kScreen, [value](const ArtContext& c, std::string name) {
                        return RoundButtonArt(c.Pixels(kRoundButton), value, std::move(name));
                      }});
  }
}

// Everything that prints no text, in one table (what prints text is painted where the
// platform's text is drawn, on the caller's thread).
const std::vector<ArtPiece>& Pieces() {
  static const std::vector<ArtPiece> pieces = [] {
    std::vector<ArtPiece> p = {
        Cell("Board/tile", "floor cell, near white; the board tints it", FloorTile),
        Cell("Board/wall_corridor", "between two opposite walls: soft shade on every edge",
             CorridorPiece),
        Wall("Board/wall_corner", "walls along the top and left edges", kCornerEdges),
        Wall("Board/wall_end", "walls along the top, left and bottom edges, open right", kEndEdges),
        Wall("Board/wall_closed", "walls on all four edges", kClosedEdges),
        {"Board/backing", "wall-coloured square to stretch behind a whole board", Placement::kWorld,
         [](const ArtContext& c, std::string name) {
           return BoardBacking(c.Pixels(kBacking), std::move(name));
         }},
        Cell("Board/teleport", "teleport pad: glowing ring over the floor", TeleportPad),
        Cell("Board/focus_ring", "keyboard focus round a block (white, tinted)", FocusRing),
        Cell("Effects/puff", "a block hits a wall: puffs and sparkles", CollisionPuff),
        Cell("Effects/sparkle", "one twinkle", Sparkle),
        Cell("Effects/teleport_swirl", "a block teleports", TeleportSwirl),
        Cell("Effects/burst", "a power-up goes off", PowerUpBurst),
        Cell("Effects/glow_rays", "rays behind a won level", GlowRays),
        Cell("Effects/glow", "soft round white glow", SoftGlow),
        Cell("Effects/white", "plain white square, for fades", WhiteSquare),
        Symbol("Icons/play", "play (white)", art::Symbol::kPlay),
        Symbol("Icons/pause", "pause (white)", art::Symbol::kPause),
        Symbol("Icons/restart", "restart the level (white)", art::Symbol::kRestart),
        Symbol("Icons/home", "back to the menu (white)", art::Symbol::kHome),
        Symbol("Icons/menu", "menu (white)", art::Symbol::kMenu),
        Symbol("Icons/next", "next (white)", art::Symbol::kNext),
        Symbol("Icons/previous", "previous (white)", art::Symbol::kPrevious),
        Symbol("Icons/close", "close (white)", art::Symbol::kClose),
        Symbol("Icons/lock", "locked (white)", art::Symbol::kLock),
        Symbol("Icons/sound_on", "sound is on (white)", art::Symbol::kSoundOn),
        Symbol("Icons/sound_off", "sound is off (white)", art::Symbol::kSoundOff),
        Symbol("Icons/share", "the social page (white)", art::Symbol::kShare),
        Symbol("Icons/shuffle", "shuffle power-up (white)", art::Symbol::kShuffle),
        Symbol("Icons/undo", "take the last move back (white)", art::Symbol::kUndo),
        Symbol("Icons/hint", "hint: a light bulb (white)", art::Symbol::kHint),
        {"Board/hint_arrow", "arrow over a block: the hinted move (white, tinted)",
         Placement::kWorld,
         [](const ArtContext& c, std::string name) {
           return art::SymbolIcon(art::Symbol::kArrow, c.Pixels(kCell), std::move(name));
         }},
        Symbol("Icons/check", "a level won (white tick)", art::Symbol::kCheck),
        Icon("Icons/coin", "gold coin", CoinIcon),
        Icon("Icons/star", "gold star", StarIcon),
        Icon("Icons/bomb", "bomb power-up", BombIcon),
        Icon("Icons/finish", "finish power-up: lightning bolt", LightningIcon),
        Icon("Icons/gift", "timed free reward", GiftIcon),
        Icon("Icons/clock", "time left to the free reward", ClockIcon),
        Icon(
            "Icons/chest_closed", "reward chest, closed",
            [](int pixels, std::string name) { return ChestIcon(pixels, false, std::move(name)); }),
        Icon("Icons/chest_open", "reward chest, open with coins",
             [](int pixels, std::string name) { return ChestIcon(pixels, true, std::move(name)); }),
        {"UI/panel", "light panel (720 x 960)", Placement::kScreen,
         [](const ArtContext& c, std::string name) {
           return PanelArt(c.Pixels(kPanelWidth), c.Pixels(kPanelHeight), std::move(name));
         }},
        {"UI/toast", "dark pill behind messages (840 x 140)", Placement::kScreen,
         [](const ArtContext& c, std::string name) {
           return ToastArt(c.Pixels(kToastWidth), c.Pixels(kToastHeight), std::move(name));
         }},
    };
    AddButtons(p);
    for (int stage = 0; stage < kStageBackgrounds; ++stage) {
      p.push_back({"Backgrounds/stage_" + std::to_string(stage + 1),
                   "background of stage " + std::to_string(stage + 1), Placement::kScreen,
                   [stage](const ArtContext& c, std::string name) {
                     return StageBackground(stage, c.Pixels(kBackgroundWidth),
                                            c.Pixels(kBackgroundHeight), std::move(name));
                   }});
    }
    return p;
  }();
  return pieces;
}

const char* const kWindowIconPath = "Icons/window";
// The letter of the game's name, on the icon.
const char* const kIconLetter = "G";
const char* const kNoAdsPath = "Icons/no_ads";

// Prints letters on the letter block; the block and the baseline are made for the first
// letter printed and shared by all the others. Letters may be printed from several threads,
// one at a time.
class LetterPrinter {
 public:
  LetterPrinter(const engine::Platform& platform, int pixels)
      : platform_(platform), pixels_(pixels), glyphHeight_(LetterGlyphHeight(pixels)) {}

  engine::ImageData Print(const std::string& letter, std::string name) {
    const std::lock_guard lock(mutex_);
    if (!block_) {
      block_ = PaintLetterBlock(pixels_);
      // An unaccented capital sets the baseline every letter is printed on.
      rows_ = FindInk(*platform_.RasterizeText("H", glyphHeight_, true));
    }
    return PrintLetter(*block_, *platform_.RasterizeText(letter, glyphHeight_, true), rows_,
                       std::move(name));
  }

 private:
  const engine::Platform& platform_;
  int pixels_;
  int glyphHeight_;
  std::mutex mutex_;
  std::optional<Canvas> block_;
  InkBox rows_{};
};

// The letters seen in some texts, each once, in byte order. Most are ASCII and kept as a
// table of bytes: splitting the catalogue's every word and board row into strings of one
// character, to sort them into a set, took a third of a millisecond of each start.
class LetterSet {
 public:
  // Text that is not well-formed UTF-8 adds nothing.
  void Add(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return Ascii(c); })) {
      for (const char& c : text) {
        if (IsLetter({&c, 1})) ascii_[static_cast<unsigned char>(c)] = true;
      }
      return;
    }
    for (std::string& letter : SplitCharacters(text).value_or(std::vector<std::string>{})) {
      if (!IsLetter(letter)) continue;
      if (letter.size() == 1) {
        ascii_[static_cast<unsigned char>(letter[0])] = true;
      } else {
        others_.insert(std::move(letter));
      }
    }
  }
  // A single byte below 0x80 sorts before every longer UTF-8 sequence.
  std::vector<std::string> Sorted() const {
    std::vector<std::string> letters;
    for (std::size_t c = 0; c < ascii_.size(); ++c) {
      if (ascii_[c]) letters.emplace_back(1, static_cast<char>(c));
    }
    letters.insert(letters.end(), others_.begin(), others_.end());
    return letters;
  }

 private:
  static bool Ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

  std::array<bool, 0x80> ascii_{};
  std::set<std::string> others_;
};

}  // namespace

std::string LetterBlockPath(const std::string& letter) {
  return GameManager::letterFolderPath + letter + "_128x128";
}

std::string BlankBlockPath() {
  return GameManager::letterFolderPath + "empty";
}

engine::ImageData PaintGameIcon(const engine::Platform& platform, int pixels) {
  return LetterPrinter(platform, pixels).Print(kIconLetter, kWindowIconPath);
}

std::vector<std::string> BlockLetters() {
  LetterSet letters;
  letters.Add("ABCDEFGHIJKLMNOPQRSTUVWXYZÉÈ");
  for (int stage = 0; stage < kStageCount; ++stage) {
    for (const CatalogueEntry& entry : CatalogueStage(stage)) {
      letters.Add(entry.word);
      for (const std::string& row : SplitBoardRows(entry.board))
        letters.Add(row);
    }
  }
  return letters.Sorted();
}

std::vector<ArtListing> ArtListings() {
  std::vector<ArtListing> listings;
  listings.push_back({BlankBlockPath(), "blank block: greyer, hatched, no letter"});
  for (const std::string& letter : BlockLetters()) {
    listings.push_back({LetterBlockPath(letter), "letter block " + letter});
  }
  listings.push_back({kWindowIconPath, "window icon: the block G"});
  listings.push_back({kNoAdsPath, "remove the ads"});
  for (const ArtPiece& piece : Pieces())
    listings.push_back({piece.path, piece.meaning});
  return listings;
}

std::vector<std::string> AllArtPaths() {
  std::vector<std::string> paths;
  for (ArtListing& listing : ArtListings())
    paths.push_back(std::move(listing.path));
  return paths;
}

const std::vector<std::string>& MenuPictures() {
  // The largest first.
  static const std::vector<std::string> paths = {
      "Effects/glow_rays", "Backgrounds/stage_1", "UI/toast",      "UI/button_orange",
      "UI/round_green",    "UI/round_red",        "UI/round_blue", "Icons/play",
      "Icons/sound_on",    "Icons/gift",          "Icons/share",   "Icons/coin"};
  return paths;
}

const std::vector<std::string>& TitleLetters() {
  static const std::vector<std::string> letters = {"G", "L", "I", "S", "S", "E"};
  return letters;
}

const std::vector<std::string>& MenuPrintedPictures() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    for (const std::string& letter : TitleLetters()) {
      if (std::find(p.begin(), p.end(), LetterBlockPath(letter)) == p.end())
        p.push_back(LetterBlockPath(letter));
    }
    p.push_back(kNoAdsPath);
    return p;
  }();
  return paths;
}

namespace {

bool OnTheMenu(const std::string& path) {
  const std::vector<std::string>& menu = MenuPictures();
  return std::find(menu.begin(), menu.end(), path) != menu.end();
}

// The table's entries of the main menu's pictures, in the menu's order.
std::vector<std::size_t> MenuPieces() {
  std::vector<std::size_t> pieces;
  for (const std::string& path : MenuPictures()) {
    for (std::size_t i = 0; i < Pieces().size(); ++i) {
      if (Pieces()[i].path == path) pieces.push_back(i);
    }
  }
  return pieces;
}

// The table's other entries, in its order.
std::vector<std::size_t> OtherPieces() {
  std::vector<std::size_t> pieces;
  for (std::size_t i = 0; i < Pieces().size(); ++i) {
    if (!OnTheMenu(Pieces()[i].path)) pieces.push_back(i);
  }
  return pieces;
}

// Some of the table's entries painted ahead for one pixel scale by a few worker threads.
class PaintersOf {
 public:
  using Painters = engine::WorkAhead<engine::ImageData>;

  PaintersOf(float pixelScale, std::vector<std::size_t> pieces, int threads)
      : pieces_(std::move(pieces)), painters_(Jobs(pixelScale, pieces_), threads) {}

  // The job of the table's entry `piece`, if it is one of these.
  std::optional<std::size_t> JobOf(std::size_t piece) const {
    auto found = std::find(pieces_.begin(), pieces_.end(), piece);
    if (found == pieces_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - pieces_.begin());
  }
  engine::ImageData Picture(std::size_t job) { return painters_.Result(job); }
  bool Done(std::size_t job) const { return painters_.Done(job); }
  void StartWorkers(int threads) { painters_.StartWorkers(threads); }

 private:
  static std::vector<std::function<engine::ImageData()>> Jobs(
      float pixelScale, const std::vector<std::size_t>& pieces) {
    std::vector<std::function<engine::ImageData()>> jobs;
    for (std::size_t index : pieces) {
      const ArtPiece& piece = Pieces()[index];
      jobs.push_back(
          [context = ArtContext{pixelScale}, &piece] { return piece.paint(context, piece.path); });
    }
    return jobs;
  }

  std::vector<std::size_t> pieces_;  // the table's entry of each job
  Painters painters_;
};

// The pictures that print no text (all but the letter blocks and the no-ads icon) painted
// ahead by a few worker threads: the main menu's from the moment this is made, so that its
// first frame finds them ready (or nearly), the others once StartTheRest is called.
class PaintedAhead {
 public:
  explicit PaintedAhead(float pixelScale)
      : menu_(pixelScale, MenuPieces(), Threads()), rest_(pixelScale, OtherPieces(), 0) {}

  // The picture of the table's entry `piece`.
  engine::ImageData Picture(std::size_t piece) {
    if (const std::optional<std::size_t> job = menu_.JobOf(piece)) return menu_.Picture(*job);
    return rest_.Picture(rest_.JobOf(piece).value());
  }
  // Whether Picture(piece) would return at once, painted ahead.
  bool Done(std::size_t piece) const {
    if (const std::optional<std::size_t> job = menu_.JobOf(piece)) return menu_.Done(*job);
    return rest_.Done(rest_.JobOf(piece).value());
  }
  void StartTheRest() { rest_.StartWorkers(Threads()); }

 private:
  static int Threads() { return PaintersOf::Painters::SpareCores(kMostPainters); }

  PaintersOf menu_;
  PaintersOf rest_;
};

// A picture that prints text, and how; `ready` says whether `paint` would return at once.
struct Printed {
  std::string path;
  Placement placement;
  std::function<engine::ImageData()> paint;
  std::function<bool()> ready = nullptr;
};

// The pictures that print text. The main menu's are printed ahead by one worker thread from
// now (opening the text faces on the way): its first frame finds them ready rather than
// printing them itself, while the scene is built meanwhile.
std::vector<Printed> PrintedPictures(const engine::Platform& platform, int blockPixels,
                                     int iconPixels) {
  auto printer = std::make_shared<LetterPrinter>(platform, blockPixels);
  auto letterBlock = [printer](const std::string& letter, std::string name) {
    return [printer, letter, name = std::move(name)] { return printer->Print(letter, name); };
  };
  std::vector<Printed> printed;
  for (const std::string& letter : BlockLetters()) {
    printed.push_back(
        {LetterBlockPath(letter), Placement::kWorld, letterBlock(letter, LetterBlockPath(letter))});
  }
  printed.push_back(
      {kWindowIconPath, Placement::kScreen, letterBlock(kIconLetter, kWindowIconPath)});
  printed.push_back({kNoAdsPath, Placement::kScreen, [&platform, iconPixels] {
                       const auto letters =
                           platform.RasterizeText("AD", NoAdsGlyphHeight(iconPixels), true);
                       return NoAdsIcon(iconPixels, *letters, kNoAdsPath);
                     }});

  using Printers = engine::WorkAhead<engine::ImageData>;
  const std::vector<std::string>& menu = MenuPrintedPictures();
  std::vector<std::function<engine::ImageData()>> jobs(menu.size());
  std::vector<Printed*> ahead(menu.size());
  for (Printed& picture : printed) {
    const auto found = std::find(menu.begin(), menu.end(), picture.path);
    if (found == menu.end()) continue;
    const auto job = static_cast<std::size_t>(found - menu.begin());
    jobs[job] = std::move(picture.paint);
    ahead[job] = &picture;
  }
  auto printers = std::make_shared<Printers>(std::move(jobs), Printers::SpareCores(1));
  for (std::size_t job = 0; job < ahead.size(); ++job) {
    if (!ahead[job]) continue;
    ahead[job]->paint = [printers, job] { return printers->Result(job); };
    ahead[job]->ready = [printers, job] { return printers->Done(job); };
  }
  return printed;
}

}  // namespace

void RegisterArt(engine::Engine& engine, float pixelScale) {
  const ArtContext context{pixelScale};
  const engine::Platform& platform = engine.GetPlatform();
  engine::Resources& resources = engine.GetResources();
  // Each picture is made on its first load, so start-up pays only for what it shows.
  auto add = [&](const std::string& path, Placement placement,
                 std::function<engine::ImageData()> paint, std::function<bool()> ready) {
    resources.AddSpriteSource(
        path,
        [pixelScale, placement, paint = std::move(paint)] {
          engine::ImageData image = paint();
          const float perUnit = placement == Placement::kWorld ? static_cast<float>(image.width)
                                                               : 100.0f * pixelScale;
          return engine::Sprite{std::make_shared<engine::ImageData>(std::move(image)), perUnit};
        },
        std::move(ready));
  };

  const int blockPixels = context.Pixels(kCell);
  add(
      BlankBlockPath(), Placement::kWorld,
      [blockPixels] { return BlankBlock(blockPixels, BlankBlockPath()); }, nullptr);
  for (Printed& printed : PrintedPictures(platform, blockPixels, context.Pixels(kIcon)))
    add(printed.path, printed.placement, std::move(printed.paint), std::move(printed.ready));

  auto ahead = std::make_shared<PaintedAhead>(pixelScale);
  for (std::size_t i = 0; i < Pieces().size(); ++i) {
    add(
        Pieces()[i].path, Pieces()[i].placement, [ahead, i] { return ahead->Picture(i); },
        [ahead, i] { return ahead->Done(i); });
  }
  // The rest once the first frame after this has been shown: meanwhile they would only
  // compete with the main menu for the processor.
  engine.AfterNextPresent([ahead] { ahead->StartTheRest(); });
}

}  // namespace glisse::art
