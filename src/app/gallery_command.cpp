/*
 * Runs the screenshots subcommand: it reads the options, then plays one walk per chosen view shape
 * and lets each save its pictures. RunGalleryCommand settles where the saves live, in a folder
 * given by the caller or a temporary one, and ShootView builds a new engine with its own save for
 * each view before GalleryTour does the walking. Picture names and frame figures go to `out`,
 * progress and errors to `err`, so a tool can read the one without the other.
 */
#include "app/gallery_command.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "app/bench_frames.h"
#include "app/gallery_tour.h"
#include "app/json_out.h"
#include "app/repeated_option.h"
#include "app/scripted_backend.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/sdl/sdl_backend.h"

namespace glisse {
namespace {

namespace fs = std::filesystem;

// Portrait phones from the tall to the square: 9:16, 9:19.5 and 3:4.
const std::vector<GalleryView> kViews = {
    {"9x16", 540, 960},
    {"9x19.5", 540, 1170},
    {"3x4", 720, 960},
};

// The views named by `tags`, in the gallery's order; all of them when none is named.
std::vector<GalleryView> ChosenViews(const std::set<std::string>& tags) {
  if (tags.empty()) return kViews;
  std::vector<GalleryView> views;
  // Walks kViews rather than the tags, which keeps the gallery's order whatever order the tags
  // came in.
  for (const GalleryView& view : kViews) {
    if (tags.contains(view.tag)) views.push_back(view);
  }
  return views;
}

void PrintGalleryUsage(std::ostream& out) {
  out << "Usage: glisse screenshots --out DIR [--data-dir DIR] [--view ";
  for (const GalleryView& view : kViews)
    out << (&view == &kViews.front() ? "" : "|") << view.tag;
  out << "] [--time-frames N]\n"
         "\n"
         "Plays a fresh game offscreen through every screen and saves one PNG per screen and\n"
         "view shape in DIR, named like menu-9x16.png.\n"
         "\n"
         "  --out DIR        where the pictures go (created if needed)\n"
         "  --data-dir DIR   keep each walk's saved game in DIR/<view> (DIR must be empty)\n"
         "  --view TAG       only this view shape, may be repeated (default: all of them)\n"
         "  --time-frames N  before each picture, time N frames of the screen and print\n"
         "                   {\"screen\": S, \"frames\": N, \"medianFrameMs\": M, \"maxFrameMs\": "
         "X}\n";
}

// A new folder under the system's temporary directory, removed with this object.
class TemporaryFolder {
 public:
  // mkdtemp writes the final name over the X's in place, so it needs a string it may change, and
  // path_ is set only once the folder exists.
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "glisse-gallery-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  // This form of remove_all reports a failed removal through the code instead of throwing, since
  // an exception that leaves a destructor ends the program.
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// One walk at one view size on its own fresh save in `dataDir`.
void ShootView(const GalleryView& view, const fs::path& dataDir, const GalleryOptions& options,
               std::ostream& out, std::ostream& err) {
  auto report = [&err, &view](const std::string& line) {
    err << "glisse screenshots: " << view.tag << ": " << line << "\n";
  };
  // From here on the objects are built in order of need: the pointer wraps the backend, the engine
  // takes the pointer and the prefs, and the tour takes the engine. Leaving the function destroys
  // them in reverse, so none outlives what it was given.
  engine::Prefs prefs(dataDir, report);
  engine::SdlBackendConfig config;
  config.viewSize = {static_cast<float>(view.width), static_cast<float>(view.height)};
  config.fitToDesktop = false;
  config.title = "Glisse (screenshots)";
  config.log = report;
  engine::SdlBackend backend(config);
  ScriptedBackend pointer(backend);
  engine::Engine engine(pointer, prefs);
  GalleryTour tour(engine, backend, pointer, view, options.outDir,
                   [&out](const fs::path& file) { out << file.string() << std::endl; });
  if (options.timedFrames > 0) {
    // Set up before Run, which plays the whole walk.
    tour.TimeFrames(options.timedFrames, [&out](const std::string& screen, std::vector<double> ms) {
      JsonOut json(out);
      json.BeginObject();
      json.Key("screen");
      json.String(screen);
      json.Key("frames");
      json.Integer(static_cast<std::int64_t>(ms.size()));
      WriteFrameFigures(json, std::move(ms));
      json.EndObject();
      out << std::endl;
    });
  }
  tour.Run();
}

}  // namespace

std::optional<GalleryOptions> ParseGalleryOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
  GalleryOptions options;
  std::set<std::string> given;
  std::set<std::string> tags;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Every option here takes a value, so a missing or empty one is caught before the option is
    // looked at. The message still tells two cases apart: a lone "--out" needs a value, a lone
    // "--foo" is unknown.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = option == "--out" || option == "--data-dir" || option == "--view" ||
                      option == "--time-frames"
                  ? option + " needs a value"
                  : "unknown option '" + option + "'";
      return std::nullopt;
    }
    // --view may come several times, so it is not noted; a tag given twice still counts once
    // because `tags` is a set.
    if (option != "--view" && !NoteOptionOnce(given, option, error)) return std::nullopt;
    const std::string& value = args[++i];
    if (option == "--out") {
      options.outDir = value;
    } else if (option == "--data-dir") {
      options.dataDir = value;
    } else if (option == "--view") {
      const bool known =
          std::any_of(kViews.begin(), kViews.end(),
                      [&value](const GalleryView& view) { return view.tag == value; });
      if (!known) {
        error = "unknown view '" + value + "'";
        return std::nullopt;
      }
      tags.insert(value);
    } else if (option == "--time-frames") {
      char* end = nullptr;
      const long frames = std::strtol(value.c_str(), &end, 10);
      // "12x" leaves `end` at the 'x' and is refused; a number too big for a long comes back as
      // the largest long and fails the range test. An empty text cannot get here, since the check
      // at the top of the loop stops it.
      if (*end != '\0' || frames <= 0 || frames > 100000) {
        error = "--time-frames wants a whole number of frames above zero, not '" + value + "'";
        return std::nullopt;
      }
      options.timedFrames = static_cast<int>(frames);
    } else {
      error = "unknown option '" + option + "'";
      return std::nullopt;
    }
  }
  options.views = ChosenViews(tags);
  if (options.outDir.empty()) {
    error = "--out DIR is required";
    return std::nullopt;
  }
  std::error_code ignored;
  // A folder that does not exist yet passes, and so does an empty one.
  if (!options.dataDir.empty() && fs::exists(options.dataDir, ignored) &&
      !fs::is_empty(options.dataDir, ignored)) {
    error = "--data-dir " + options.dataDir.string() +
            " is not empty; the gallery plays from a fresh save";
    return std::nullopt;
  }
  return options;
}

int RunGalleryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    PrintGalleryUsage(out);
    return 0;
  }
  std::string error;
  std::optional<GalleryOptions> options = ParseGalleryOptions(args, error);
  if (!options) {
    err << "glisse screenshots: " << error << "\n\n";
    PrintGalleryUsage(err);
    return 2;
  }
  // Offscreen unless the caller chose a display; silent, since nobody listens.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  try {
    // Declared inside the try but outside the loop, so the folder lasts through all the walks and
    // is removed after them, also when one of them throws.
    std::unique_ptr<TemporaryFolder> scratch;
    fs::path dataRoot = options->dataDir;
    if (dataRoot.empty()) {
      scratch = std::make_unique<TemporaryFolder>();
      dataRoot = scratch->path();
    }
    fs::create_directories(options->outDir);
    for (const GalleryView& view : options->views) {
      err << "glisse screenshots: " << view.tag << " (" << view.width << "x" << view.height
          << ")\n";
      // A subfolder per view, such as 9x16, keeps one walk's progress out of the next one's save.
      ShootView(view, dataRoot / view.tag, *options, out, err);
    }
  } catch (const std::exception& failure) {
    err << "glisse screenshots: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace glisse
