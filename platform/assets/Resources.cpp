// Resource lookup over the roots, image and WAV decoding, the art manifest and the caches.
#include "platform/assets/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <cstring>

#include "platform/assets/SpriteManifest.h"
#include "platform/log/Log.h"

namespace casita {
namespace {

using ManifestEntry = SpriteManifestEntry;

// An installed game keeps its data in one folder at a fixed place from its binary
// (bin/../share/casita), wherever the whole tree was put; a build tree has nothing there and uses
// the folders it was built from: content/, then what the generators wrote.
std::vector<std::string> DefaultRoots() {
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path data = (std::filesystem::path(base) / CASITA_DATA_FROM_BINARY).lexically_normal();
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(data / "scenes", ec)) return {data.string()};
  }
  return {CASITA_CONTENT_DIR, CASITA_ASSET_DIR};
}

struct State {
  std::mutex mutex;
  std::vector<std::string> roots = DefaultRoots();
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  std::map<std::string, std::shared_ptr<AudioClip>> clips;
  std::map<std::string, std::shared_ptr<Sprite>> renderTextures;  // the whole-texture sprite of each
  std::set<std::string> reported;
  bool manifestLoaded = false;
  std::map<std::string, ManifestEntry> manifest;
};

State& S() {
  static State* s = new State();
  return *s;
}

void ReportMissing(State& s, const std::string& what) {
  if (s.reported.insert(what).second) Log::Write("resources: not found: " + what);
}

std::optional<std::string> FindLocked(State& s, const std::string& folder, const std::string& path,
                                      const std::vector<std::string>& exts) {
  for (const auto& root : s.roots)
    for (const auto& ext : exts) {
      std::filesystem::path p = std::filesystem::path(root) / folder / (path + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  return std::nullopt;
}

constexpr int kMaxRenderTextureSide = 4096;  // pixels; beyond any screen the game draws for

// The render texture described by a file: {"width": w, "height": h, "pixelsPerUnit": ppu}.
std::shared_ptr<Sprite> ReadRenderTexture(const std::string& name, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  const auto side = [&](const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0;
  };
  const int w = side("width"), h = side("height");
  if (w <= 0 || h <= 0 || w > kMaxRenderTextureSide || h > kMaxRenderTextureSide) {
    Log::Write("resources: render texture " + name + " needs a width and height of 1 to " +
               std::to_string(kMaxRenderTextureSide) + " pixels: " + file);
    return nullptr;
  }
  float ppu = 100;
  if (j.contains("pixelsPerUnit")) {
    if (j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0)
      ppu = j["pixelsPerUnit"].get<float>();
    else
      Log::Write("resources: render texture " + name + " has a bad pixelsPerUnit, using 100: " + file);
  }
  auto tex = std::make_shared<Texture>();
  tex->width = w;
  tex->height = h;
  tex->renderTarget = true;
  tex->name = name;
  return Sprite::Create(tex, {0.5f, 0.5f}, ppu);
}

void LoadManifestLocked(State& s) {
  if (s.manifestLoaded) return;
  s.manifestLoaded = true;
  // Later roots first, so that an earlier root's entry wins.
  for (auto it = s.roots.rbegin(); it != s.roots.rend(); ++it) {
    const auto file = std::filesystem::path(*it) / "sprites" / "manifest.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    for (auto& [path, entry] : ReadSpriteManifest(text.str(), file.string())) s.manifest[path] = std::move(entry);
  }
}

}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.roots = std::move(roots);
  s.sprites.clear();
  s.clips.clear();
  s.renderTextures.clear();
  s.manifest.clear();
  s.manifestLoaded = false;
  s.reported.clear();
}

std::vector<std::string> Resources::Roots() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.roots;
}

void Resources::ClearCache() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.sprites.clear();
  s.clips.clear();
  s.renderTextures.clear();
}

std::optional<std::string> Resources::FindFile(const std::string& folder, const std::string& path,
                                               const std::vector<std::string>& extensions) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return FindLocked(s, folder, path, extensions);
}

bool Resources::SpriteExists(const std::string& path) { return FindFile("sprites", path, {".png"}).has_value(); }
bool Resources::AudioExists(const std::string& path) { return FindFile("audio", path, {".wav"}).has_value(); }

std::shared_ptr<Texture> Resources::LoadTextureFile(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    Log::Write("resources: cannot decode image " + file + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  auto tex = Texture::Create(rgba->w, rgba->h);
  tex->name = file;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, tex->rgba.begin() + static_cast<std::size_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return tex;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
  State& s = S();
  std::unique_lock lock(s.mutex);
  if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
  const auto file = FindLocked(s, "sprites", path, {".png"});
  if (!file) {
    ReportMissing(s, "sprite " + path);
    return nullptr;
  }
  LoadManifestLocked(s);
  ManifestEntry entry;
  if (auto m = s.manifest.find(path); m != s.manifest.end()) entry = m->second;
  lock.unlock();  // decoding is the slow part; another thread may decode the same file meanwhile
  auto tex = LoadTextureFile(*file);
  if (!tex) return nullptr;
  auto sprite = Sprite::Create(tex, entry.pivot, entry.ppu);
  sprite->path = path;
  sprite->anchors = entry.anchors;
  lock.lock();
  auto [it, inserted] = s.sprites.emplace(path, sprite);
  return it->second;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
  State& s = S();
  std::unique_lock lock(s.mutex);
  if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
  const auto file = FindLocked(s, "audio", path, {".wav"});
  if (!file) {
    ReportMissing(s, "clip " + path);
    return nullptr;
  }
  lock.unlock();
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file->c_str(), &spec, &buf, &len)) {
    Log::Write("resources: cannot decode sound " + *file + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq);
  std::vector<Uint8> data(static_cast<std::size_t>(len) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::copy(buf, buf + len, data.begin());
  SDL_FreeWAV(buf);
  cvt.buf = data.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Write("resources: cannot convert sound " + *file);
    return nullptr;
  }
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
  auto clip = std::make_shared<AudioClip>();
  clip->name = path;
  clip->sampleRate = spec.freq;
  clip->channels = spec.channels;
  clip->samples.resize(bytes / sizeof(float));
  std::memcpy(clip->samples.data(), data.data(), clip->samples.size() * sizeof(float));
  lock.lock();
  auto [it, inserted] = s.clips.emplace(path, clip);
  return it->second;
}

std::shared_ptr<Sprite> Resources::LoadRenderTextureSprite(const std::string& name) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (auto it = s.renderTextures.find(name); it != s.renderTextures.end()) return it->second;
  const auto file = FindLocked(s, "rendertextures", name, {".json"});
  if (!file) {
    ReportMissing(s, "render texture " + name);
    return nullptr;
  }
  auto sprite = ReadRenderTexture(name, *file);
  if (sprite) s.renderTextures.emplace(name, sprite);
  return sprite;
}

std::shared_ptr<Texture> Resources::LoadRenderTexture(const std::string& name) {
  auto sprite = LoadRenderTextureSprite(name);
  return sprite ? sprite->texture : nullptr;
}

std::string Resources::RenderTextureName(const Texture& texture) {
  if (!texture.renderTarget) return {};
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.renderTextures.find(texture.name);
  return it != s.renderTextures.end() && it->second->texture.get() == &texture ? texture.name : std::string{};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  const auto file = FindFile("texts", path, {".csv", ".txt", ".json"});
  if (!file) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    ReportMissing(s, "text " + path);
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace casita
