// Entry point of the game: the command line, then the app (window, boot scene, main loop).
#include <CLI/CLI.hpp>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceSettings.h"

namespace {

// "1280x720" -> width and height, each 64..16384.
std::string ParseSize(const std::string& text, casita::AppOptions& o) {
  const std::size_t x = text.find_first_of("xX");
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  const auto pw = std::from_chars(text.data(), text.data() + std::min(x, text.size()), w);
  const auto ph = x == std::string::npos ? pw : std::from_chars(text.data() + x + 1, end, h);
  if (x == std::string::npos || pw.ec != std::errc() || pw.ptr != text.data() + x || ph.ec != std::errc() ||
      ph.ptr != end)
    return "expected WxH, e.g. 1280x720";
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return "each side must be 64..16384 pixels";
  o.width = w;
  o.height = h;
  return {};
}

// A decimal number that is neither NaN nor infinite (the range check lets NaN through).
bool FiniteNumber(const std::string& text) {
  float v = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

// The languages the texts come in, for --help: the columns of the texts table after "Code",
// as the lower-case codes --lang takes ("en, es, fr, pt, it").
std::string TextLanguages() {
  const std::optional<std::string> csv = casita::Resources::LoadText("TextsParental");
  if (!csv) return "the texts table is missing";
  const std::string header = csv->substr(0, csv->find_first_of("\r\n"));
  std::string out;
  std::size_t start = 0;
  for (int column = 0; start <= header.size(); ++column) {
    const std::size_t comma = std::min(header.find(',', start), header.size());
    std::string code = header.substr(start, comma - start);
    start = comma + 1;
    if (column == 0 || code.empty()) continue;  // the "Code" column
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out += (out.empty() ? "" : ", ") + code;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures are decoded when needed and let go once the GPU has them: a block bigger than the
  // biggest small picture (a room's background, the title) gets a mapping of its own, so that it
  // goes back to the system when freed (glibc would otherwise raise this threshold with every big
  // block freed and keep later ones in its heaps); two heaps for all threads keep the loader's
  // leftovers together. Loading ends by giving back what it freed (SceneLoad.cpp).
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024 + 4096);
  mallopt(M_ARENA_MAX, 2);
#endif
  casita::AppOptions o;
  CLI::App cli{"Casita: a pretend-play house for young children.", "casita"};
  cli.set_version_flag("--version", "casita " CASITA_VERSION);
  cli.add_flag("--headless", o.headless, "No visible window (SDL offscreen video), no sound, fixed dt");
  cli.add_option_function<std::string>(
         "--size", [&](const std::string& s) {
           if (auto e = ParseSize(s, o); !e.empty()) throw CLI::ValidationError("--size", e);
         },
         "Window size WxH (default 1280x720; headless: the drawable)")
      ->type_name("WxH");
  cli.add_option("--prefs", o.prefs, "Preference file (default: prefs.sqlite3 in the user's data folder)")
      ->type_name("FILE");
  cli.add_option("--seed", o.seed, "Seed of the random generator")->type_name("N");
  cli.add_option("--fixed-dt", o.fixedDt, "Seconds per frame instead of real time (headless, scripts: 1/60)")
      ->type_name("S")
      ->check(CLI::Validator(
          [](const std::string& s) { return FiniteNumber(s) ? std::string() : "expected a number of seconds"; },
          "", "finite"))
      ->check(CLI::Range(0.0001f, 1.0f));
  cli.add_option("--frames", o.frames, "Run N frames, then quit")->type_name("N")->check(CLI::NonNegativeNumber);
  cli.add_option("--script", o.script, "Play a script (one command a line), then quit")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  cli.add_option("--screenshot", o.screenshot, "Save the last frame as PNG at the end")->type_name("FILE");
  cli.add_option("--dump", o.dump, "Write the state dump (objects and preferences) as JSON at the end")
      ->type_name("FILE");
  cli.add_option("--log", o.log, "Append the diagnostic log to FILE")->type_name("FILE");
  cli.add_flag("--verbose", o.verbose, "Diagnostic log to stderr too");
  cli.add_option("--lang", o.lang, "Language of the texts: " + TextLanguages())
      ->type_name("CODE")
      ->check(CLI::Validator(
          [](const std::string& s) {
            return casita::DeviceInfo::LanguageNameForCode(s).empty() ? "unknown language code '" + s + "'"
                                                                      : std::string();
          },
          "", "language"));
  cli.add_option("--record-audio", o.recordAudio, "Write everything the run plays to a WAV file (plays nothing)")
      ->type_name("FILE");
  cli.add_option("--scene", o.scene, "Boot scene (default: Boot, else Demo)")->type_name("NAME");
  cli.add_flag("--ads", casita::ServiceSettings::adsOn,
               "Turn the simulated interstitial and banner on (demonstrations and tests)");
  CLI11_PARSE(cli, argc, argv);

  casita::App app(std::move(o));
  return app.Run();
}
