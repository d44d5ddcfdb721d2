// The game installed like a desktop application: `cmake --install` into a staging folder
// (DESTDIR, prefix /usr), the installed game started from a folder outside the source tree,
// finding its data from its own place and writing nothing beside itself; the menu entry and the
// AppStream metadata through their validators; the Debian package's files and dependencies.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

using casita::test::Environment;
using casita::test::GameRun;
using casita::test::ReadFile;
using casita::test::RunGame;

constexpr const char* kAppId = "com.lumora.casita";

// Into the living room and a picture of it: the run reads scenes, rooms, templates, animations,
// pictures, sounds and texts, so a folder left out of the install shows.
constexpr const char* kVisitScript =
    "wait 1\n"
    "tap 960 900\n"
    "wait 1.5\n"
    "screenshot shot.png\n"
    "quit\n";

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgba;
};

std::optional<Picture> LoadPicture(const fs::path& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return std::nullopt;
  Picture p{s->w, s->h, {}};
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    p.rgba.insert(p.rgba.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return p;
}

// Every file and folder under `root` with its size and time of change: equal before and after a
// run when the run wrote nothing there.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const fs::path& root) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::uintmax_t size = e.is_regular_file() ? e.file_size() : 0;
    files[fs::relative(e.path(), root).string()] = {size, e.last_write_time()};
  }
  return files;
}

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The value of `key=` in a desktop entry's main group.
std::string DesktopValue(const std::string& entry, const std::string& key) {
  std::smatch m;
  const std::regex line("(^|\n)" + key + "=([^\n]*)");
  return std::regex_search(entry, m, line) ? m[2].str() : std::string();
}

// ==== fixture ======================================================================================

class InstallTest : public ::testing::Test {
 protected:
  InstallTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("casita-install-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~InstallTest() override {
    if (!HasFailure()) fs::remove_all(dir_);  // kept on failure, to look at
  }

  // A program that is not the game: no game environment needed, its output kept in `run`.
  GameRun Tool(const std::vector<std::string>& argv, const std::string& run, const Environment& env = {}) const {
    return RunGame(argv, dir_ / run, env);
  }

  // `cmake --install` of the build tree, as a distribution's packaging does it.
  fs::path Install() const {
    const fs::path stage = dir_ / "stage";
    const GameRun r = Tool({CASITA_CMAKE, "--install", CASITA_BUILD_DIR, "--prefix", "/usr"}, "install",
                           {{"DESTDIR", stage.string()}});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return stage;
  }

  // The game at `binary`, started in a folder of its own with its own home and data folder.
  GameRun Play(const fs::path& binary, const std::string& run, std::vector<std::string> options) const {
    const fs::path folder = dir_ / run;
    fs::create_directories(folder);
    std::ofstream(folder / "visit.txt") << kVisitScript;
    std::vector<std::string> argv = {binary.string(), "--headless", "--seed", "7", "--size", "640x360",
                                     "--log", (folder / "game.log").string()};
    argv.insert(argv.end(), options.begin(), options.end());
    return RunGame(argv, folder,
                   {{"HOME", (folder / "home").string()}, {"XDG_DATA_HOME", (folder / "data").string()}});
  }

  fs::path dir_;
};

// ==== the installed game ============================================================================

TEST_F(InstallTest, InstalledGameRunsFromAnotherFolderOnTheDataBesideItAndWritesNothingThere) {
  const fs::path stage = Install();
  ASSERT_TRUE(fs::is_regular_file(stage / "usr/bin/casita"));
  const GameRun built = Play(CASITA_GAME_BINARY, "built", {"--script", "visit.txt"});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  const auto expected = LoadPicture(dir_ / "built/shot.png");
  ASSERT_TRUE(expected.has_value());

  // Where it was installed, then the whole tree moved elsewhere: the data is found from the
  // binary's own place both times, never from the build tree or the prefix it was built for.
  const fs::path moved = dir_ / "elsewhere" / "games";
  struct Case {
    const char* name;
    fs::path tree;
  };
  for (const Case& c : {Case{"installed", stage / "usr"}, Case{"moved", moved}}) {
    SCOPED_TRACE(c.name);
    if (c.tree == moved) {
      fs::create_directories(moved.parent_path());
      fs::rename(stage / "usr", moved);
    }
    const auto before = Snapshot(c.tree);
    const GameRun r = Play(c.tree / "bin/casita", c.name, {"--script", "visit.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = ReadFile(dir_ / c.name / "game.log");
    const fs::path data = c.tree / "share/casita";
    EXPECT_NE(log.find("app: data in " + data.string() + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("window: icon " + (data / "sprites/UI/AppIcon.png").string()), std::string::npos) << log;
    EXPECT_EQ(CountOf(log, "resources: not found"), CountOf(ReadFile(dir_ / "built/game.log"), "resources: not found"))
        << log;

    const auto shot = LoadPicture(dir_ / c.name / "shot.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 360);
    EXPECT_TRUE(shot->rgba == expected->rgba) << "the installed game draws what the built one draws";

    EXPECT_TRUE(before == Snapshot(c.tree)) << "the run changed something in the installed tree";
    EXPECT_TRUE(fs::is_regular_file(dir_ / c.name / "data/casita/prefs.sqlite3"))
        << "the preferences go to the user's data folder";
  }
}

// ==== what is installed =============================================================================

TEST_F(InstallTest, InstallHasTheDesktopFilesAndTheyPassTheValidators) {
  const fs::path usr = Install() / "usr";
  const std::string app = kAppId;
  const std::vector<std::string> wanted = {
      "bin/casita",
      "share/casita/scenes/Main.json",
      "share/casita/rooms/Kitchen.json",
      "share/casita/templates/Item.json",
      "share/casita/anim/FadeOverlay.json",
      "share/casita/texts/TextsParental.csv",
      "share/casita/sprites/manifest.json",
      "share/casita/sprites/UI/AppIcon.png",
      "share/applications/" + app + ".desktop",
      "share/metainfo/" + app + ".metainfo.xml",
      "share/icons/hicolor/scalable/apps/" + app + ".svg",
      "share/man/man6/casita.6.gz",
      "share/doc/casita/copyright",
      "share/doc/casita/changelog.Debian.gz",
  };
  for (const std::string& file : wanted) EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
  bool sounds = false;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(usr / "share/casita/audio", ec); !ec && it != fs::end(it);
       it.increment(ec))
    sounds = sounds || it->path().extension() == ".wav";
  EXPECT_TRUE(sounds) << "the generated sounds are installed";

  // The icon of each size is drawn at that size.
  for (const int pixels : {48, 64, 128, 256, 512}) {
    const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
    const auto icon = LoadPicture(usr / "share/icons/hicolor" / size / "apps" / (app + ".png"));
    ASSERT_TRUE(icon.has_value()) << size;
    EXPECT_EQ(icon->width, pixels);
    EXPECT_EQ(icon->height, pixels);
    EXPECT_EQ(icon->rgba[0] & 0xff, 0u) << size << ": the tile's rounded corner is transparent";
    EXPECT_EQ(icon->rgba[(pixels / 2) * pixels + pixels / 2] & 0xff, 0xffu) << size << ": the middle is opaque";
  }
  EXPECT_NE(ReadFile(usr / "share/icons/hicolor/scalable/apps" / (app + ".svg")).find("<svg"), std::string::npos);

  // The generators' sources and the authors' notes are not data.
  for (const auto& e : fs::recursive_directory_iterator(usr / "share/casita")) {
    const std::string name = e.path().filename().string();
    EXPECT_FALSE(name == "CMakeLists.txt" || e.path().extension() == ".md" || e.path().extension() == ".cpp")
        << e.path();
  }

  const fs::path desktop = usr / "share/applications" / (app + ".desktop");
  const GameRun entry = Tool({"desktop-file-validate", desktop.string()}, "validate-desktop");
  EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
  EXPECT_EQ(entry.out + entry.err, "") << "no warnings or hints either";
  const std::string text = ReadFile(desktop);
  EXPECT_TRUE(fs::is_regular_file(usr / "bin" / DesktopValue(text, "Exec"))) << "Exec names the installed game";
  EXPECT_EQ(DesktopValue(text, "Icon"), app) << "Icon names the installed icons";

  const fs::path metainfo = usr / "share/metainfo" / (app + ".metainfo.xml");
  const GameRun meta = Tool({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()}, "validate-meta");
  EXPECT_EQ(meta.exitCode, 0) << meta.out << meta.err;
  const std::string xml = ReadFile(metainfo);
  EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" + app + ".desktop</launchable>"), std::string::npos);
  EXPECT_NE(xml.find("<release version=\"" CASITA_VERSION "\""), std::string::npos)
      << "the metadata lists this version's release";
  // Every screenshot is one of the README's pictures.
  const std::string readme = ReadFile(fs::path(CASITA_SOURCE_DIR) / "README.md");
  const std::regex image("<image>[^<]*/screenshots/([^<]+)</image>");
  int shots = 0;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image); it != std::sregex_iterator(); ++it, ++shots) {
    const std::string picture = (*it)[1].str();
    EXPECT_TRUE(fs::is_regular_file(fs::path(CASITA_SOURCE_DIR) / "docs/screenshots" / picture)) << picture;
    EXPECT_NE(readme.find("(docs/screenshots/" + picture + ")"), std::string::npos) << picture;
  }
  EXPECT_GE(shots, 3);
}

// ==== the Debian package ============================================================================

TEST_F(InstallTest, DebianPackageNamesItsLibrariesAndTheFontAndItsGameRuns) {
  const GameRun pack = Tool({CASITA_CPACK, "-G", "DEB", "--config", std::string(CASITA_BUILD_DIR) + "/CPackConfig.cmake",
                             "-B", (dir_ / "package").string()},
                            "cpack");
  ASSERT_EQ(pack.exitCode, 0) << pack.out << pack.err;
  fs::path deb;
  for (const auto& e : fs::directory_iterator(dir_ / "package"))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << pack.out;
  EXPECT_EQ(deb.filename().string().rfind("casita_" CASITA_VERSION "-1_", 0), 0u) << deb;

  const GameRun depends = Tool({"dpkg-deb", "--field", deb.string(), "Depends"}, "depends");
  ASSERT_EQ(depends.exitCode, 0) << depends.err;
  for (const char* package : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsqlite3-0",
                              "libstdc++6", "fonts-dejavu-core"})
    EXPECT_NE(depends.out.find(package), std::string::npos) << package << " in " << depends.out;

  const GameRun contents = Tool({"dpkg-deb", "--contents", deb.string()}, "contents");
  ASSERT_EQ(contents.exitCode, 0) << contents.err;
  for (const std::string file : {"./usr/bin/casita", "./usr/share/casita/scenes/Main.json",
                                 "./usr/share/applications/com.lumora.casita.desktop",
                                 "./usr/share/icons/hicolor/512x512/apps/com.lumora.casita.png",
                                 "./usr/share/man/man6/casita.6.gz"})
    EXPECT_NE(contents.out.find(" " + file + "\n"), std::string::npos) << file;
  EXPECT_EQ(contents.out.find(" ./usr/local/"), std::string::npos) << "everything under /usr";

  // The package's own tree, unpacked anywhere, plays.
  const fs::path unpacked = dir_ / "unpacked";
  const GameRun x = Tool({"dpkg-deb", "--extract", deb.string(), unpacked.string()}, "extract");
  ASSERT_EQ(x.exitCode, 0) << x.err;
  const GameRun r = Play(unpacked / "usr/bin/casita", "unpacked", {"--frames", "60", "--screenshot", "last.png"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(ReadFile(dir_ / "unpacked/game.log").find("app: data in " + (unpacked / "usr/share/casita").string()),
            std::string::npos);
  EXPECT_TRUE(LoadPicture(dir_ / "unpacked/last.png").has_value());
}

}  // namespace
