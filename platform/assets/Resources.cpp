// Resource lookup over the roots, image and WAV decoding, the art manifest and the caches.
#include "platform/assets/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <cstring>

#include "platform/assets/SpriteManifest.h"
#include "platform/log/Log.h"
#include "platform/render/PixelSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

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

// Pictures loaded from files keep their pixels only while something needs them: each is made
// with its size and decoded when first needed (drawn, a collider fitted to it, a mask made of
// it), and the renderer lets go of the pixels once the GPU has them; they are decoded again when
// needed once more (a device reset). Pictures up to this side (items, faces, clothes) are read
// once on load, on the loader's threads, for the outline their colliders are fitted to; bigger
// ones (room backgrounds, mini-game boards, panels) not before they are needed.
constexpr int kDecodeLaterSide = 512;  // pixels
constexpr std::size_t kDecodeAheadThreads = 4;

// A picture that can be decoded again from its file, and its pixels once decoded ahead of need.
struct Pending {
  std::weak_ptr<Texture> texture;  // tells a live entry from one of a texture gone
  std::string file;
  uint64_t version = 1;            // the texture's version as the file gives it; changed: not the file's
  bool decoding = false;
  bool ready = false;
  std::vector<uint8_t> pixels;
};

// A clip made with its length only, decoded when first played.
struct PendingClip {
  std::weak_ptr<AudioClip> clip;
  std::string file;
};

bool DecodeLeftForLater(Texture& t);
bool ReleaseFilePixels(Texture& t);
bool DecodeClipLater(AudioClip& clip);

struct State {
  State() {
    SetPixelLoader(&DecodeLeftForLater, &ReleaseFilePixels);
    SetSampleLoader(&DecodeClipLater);
  }
  std::mutex mutex;
  std::map<const Texture*, Pending> pending;
  std::map<const AudioClip*, PendingClip> pendingClips;
  std::condition_variable decoded;              // a pending texture's decode finished
  std::vector<std::future<void>> ahead;         // decodes started by DecodeAhead
  std::vector<std::string> roots = DefaultRoots();
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  // Big pictures are kept only while something shows them (the splash goes with the boot
  // scene, its GPU copy with it); loading one again reads its header alone.
  std::map<std::string, std::weak_ptr<Sprite>> bigSprites;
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
  s.bigSprites.clear();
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
  s.bigSprites.clear();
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

namespace {

// Decodes an image file into RGBA rows, top row first. A picture that decodes as RGBA already
// (most PNGs) is copied straight from the decoder's surface, without a converted copy between.
bool DecodeFile(const std::string& file, int& w, int& h, std::vector<uint8_t>& out) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    Log::Write("resources: cannot decode image " + file + ": " + IMG_GetError());
    return false;
  }
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
  }
  w = rgba->w;
  h = rgba->h;
  out.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy(row, row + w * 4, out.begin() + static_cast<std::size_t>(y) * w * 4);
  }
  SDL_FreeSurface(rgba);
  return true;
}

// The size a PNG file's header gives, without decoding it; false for anything else.
bool PngSize(const std::string& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  const auto be = [&](int at) {
    return (static_cast<uint32_t>(head[at]) << 24) | (static_cast<uint32_t>(head[at + 1]) << 16) |
           (static_cast<uint32_t>(head[at + 2]) << 8) | head[at + 3];
  };
  const uint32_t pw = be(16), ph = be(20);
  if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

// A picture from a file, made with its size only (see kDecodeLaterSide); a small one is read
// once for its outline, which `outline` receives. A file whose size its header does not give
// is decoded at once and keeps its pixels.
std::shared_ptr<Texture> OpenTexture(State& s, const std::string& file, std::shared_ptr<const SpriteOutline>& outline) {
  int w = 0, h = 0;
  if (!PngSize(file, w, h)) return Resources::LoadTextureFile(file);
  auto tex = std::make_shared<Texture>();
  tex->width = w;
  tex->height = h;
  tex->name = file;
  if (w <= kDecodeLaterSide && h <= kDecodeLaterSide) {
    int dw = 0, dh = 0;
    if (!DecodeFile(file, dw, dh, tex->rgba)) return nullptr;
    if (dw != w || dh != h) {  // not what its header says: keep what it decodes to, and its pixels
      tex->width = dw;
      tex->height = dh;
      return tex;
    }
    auto o = std::make_shared<SpriteOutline>();
    o->width = w;
    o->height = h;
    o->version = tex->version;
    o->hull = PolygonCollider2D::OpaqueHull(*tex, 0, 0, w, h);
    o->hull.shrink_to_fit();  // a few corners kept for the house's life, not the room to find them
    outline = std::move(o);
    std::vector<uint8_t>().swap(tex->rgba);
  }
  std::lock_guard lock(s.mutex);
  Pending entry;  // a fresh entry, also over one left by a texture gone from this address
  entry.texture = tex;
  entry.file = file;
  entry.version = tex->version;
  s.pending[tex.get()] = std::move(entry);
  return tex;
}

// Decodes one pending texture's pixels into its entry (any thread); the entry must be marked
// as decoding by the caller, under the lock.
void DecodeEntry(State& s, const Texture* key, std::unique_lock<std::mutex>& lock) {
  const std::string file = s.pending.at(key).file;
  lock.unlock();
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
  const bool ok = DecodeFile(file, w, h, pixels);
  lock.lock();
  auto it = s.pending.find(key);
  if (it != s.pending.end()) {
    it->second.decoding = false;
    it->second.ready = true;
    if (ok) it->second.pixels = std::move(pixels);
  }
  s.decoded.notify_all();
}

bool DecodeLeftForLater(Texture& t) {
  State& s = S();
  std::unique_lock lock(s.mutex);
  auto it = s.pending.find(&t);
  if (it == s.pending.end()) return false;
  if (it->second.texture.lock().get() != &t) {  // left by a texture gone; this one is another
    s.pending.erase(it);
    return false;
  }
  s.decoded.wait(lock, [&] {
    it = s.pending.find(&t);
    return it == s.pending.end() || !it->second.decoding;
  });
  if (it == s.pending.end()) return false;
  if (!it->second.ready) {
    it->second.decoding = true;
    DecodeEntry(s, &t, lock);
    it = s.pending.find(&t);
    if (it == s.pending.end()) return false;
  }
  std::vector<uint8_t> pixels = std::move(it->second.pixels);
  it->second.ready = false;
  it->second.pixels.clear();
  const bool right = pixels.size() == static_cast<std::size_t>(t.width) * t.height * 4;
  if (!right) s.pending.erase(it);  // nothing to decode again
  lock.unlock();
  if (!right) {
    Log::Write("resources: image " + t.name + " does not decode to the size its header gives, not drawn");
    return false;
  }
  t.rgba = std::move(pixels);
  return true;
}

bool ReleaseFilePixels(Texture& t) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.pending.find(&t);
  if (it == s.pending.end()) return false;
  if (it->second.texture.lock().get() != &t || it->second.version != t.version) {
    s.pending.erase(it);  // another texture's, or pixels changed since: the file no longer has them
    return false;
  }
  std::vector<uint8_t>().swap(t.rgba);
  return true;
}

// Decodes a WAV file into float samples, interleaved.
bool DecodeWav(const std::string& file, int& sampleRate, int& channels, std::vector<float>& samples) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) {
    Log::Write("resources: cannot decode sound " + file + ": " + SDL_GetError());
    return false;
  }
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq);
  std::vector<Uint8> data(static_cast<std::size_t>(len) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::copy(buf, buf + len, data.begin());
  SDL_FreeWAV(buf);
  cvt.buf = data.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Write("resources: cannot convert sound " + file);
    return false;
  }
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
  sampleRate = spec.freq;
  channels = spec.channels;
  samples.resize(bytes / sizeof(float));
  std::memcpy(samples.data(), data.data(), samples.size() * sizeof(float));
  return true;
}

// What a WAV file's header says of its samples, without decoding them; false for anything this
// does not read with certainty (the clip is then decoded at once, as before).
bool WavLength(const std::string& file, int& sampleRate, int& channels, int& frames) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  in.seekg(0);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return false;
  const auto le16 = [](const unsigned char* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); };
  const auto le32 = [](const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
  };
  int format = 0, bits = 0;
  channels = sampleRate = 0;
  std::streamoff at = 12;
  while (at + 8 <= size) {
    unsigned char chunk[8];
    in.seekg(at);
    if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) return false;
    const uint32_t length = le32(chunk + 4);
    const std::streamoff body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (length < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return false;
      format = static_cast<int>(le16(fmt));
      channels = static_cast<int>(le16(fmt + 2));
      sampleRate = static_cast<int>(le32(fmt + 4));
      bits = static_cast<int>(le16(fmt + 14));
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Plain PCM of 8 or 16 bits (what the sound generator writes), the whole of it in the file.
      const bool plain = format == 1 && (bits == 8 || bits == 16) && channels > 0 && channels <= 8 &&
                         sampleRate > 0 && sampleRate <= 384000;
      if (!plain || body + static_cast<std::streamoff>(length) > size) return false;
      const uint32_t frameBytes = static_cast<uint32_t>(channels) * (bits / 8);
      if (length % frameBytes != 0 || length / frameBytes > static_cast<uint32_t>(INT32_MAX / channels)) return false;
      frames = static_cast<int>(length / frameBytes);
      return frames > 0;
    }
    at = body + length + (length & 1);  // chunks are padded to an even size
  }
  return false;
}

bool DecodeClipLater(AudioClip& clip) {
  State& s = S();
  std::string file;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.pendingClips.find(&clip);
    if (it == s.pendingClips.end()) return false;
    const bool mine = it->second.clip.lock().get() == &clip;
    file = it->second.file;
    s.pendingClips.erase(it);  // decoded now or never: a failure is told once
    if (!mine) return false;
  }
  int rate = 0, channels = 0;
  std::vector<float> samples;
  if (!DecodeWav(file, rate, channels, samples)) return false;
  if (rate != clip.sampleRate || channels != clip.channels || samples.empty() ||
      samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Write("resources: sound " + file + " does not decode to what its header gives, not played");
    return false;
  }
  clip.samples = std::move(samples);
  return true;
}

}  // namespace

std::shared_ptr<Texture> Resources::LoadTextureFile(const std::string& file) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
  if (!DecodeFile(file, w, h, pixels)) return nullptr;
  auto tex = std::make_shared<Texture>();
  tex->width = w;
  tex->height = h;
  tex->rgba = std::move(pixels);
  tex->name = file;
  return tex;
}

void Resources::DecodeAhead(const GameObject& root) {
  std::vector<std::shared_ptr<Texture>> textures;
  auto add = [&](const std::shared_ptr<Sprite>& sprite) {
    if (sprite && sprite->texture) textures.push_back(sprite->texture);
  };
  for (SpriteRenderer* sr : root.GetComponentsInChildren<SpriteRenderer>(true)) add(sr->sprite);
  for (Image* image : root.GetComponentsInChildren<Image>(true)) add(image->sprite);
  DecodeAhead(textures);
}

void Resources::WaitForDecodesAhead() {
  State& s = S();
  std::vector<std::future<void>> ahead;
  {
    std::lock_guard lock(s.mutex);
    ahead.swap(s.ahead);
  }
  for (auto& f : ahead) f.wait();
}

void Resources::DecodeAhead(const std::vector<std::shared_ptr<Texture>>& textures) {
  State& s = S();
  auto wanted = std::make_shared<std::vector<std::shared_ptr<Texture>>>();
  std::lock_guard lock(s.mutex);
  for (const auto& t : textures) {
    auto it = t && t->rgba.empty() ? s.pending.find(t.get()) : s.pending.end();
    if (it != s.pending.end() && !it->second.decoding && !it->second.ready &&
        std::find(wanted->begin(), wanted->end(), t) == wanted->end())
      wanted->push_back(t);
  }
  std::erase_if(s.ahead, [](std::future<void>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  // Entries of pictures gone (big ones nobody shows any more), with any pixels decoded for them.
  std::erase_if(s.pending, [](const auto& e) { return e.second.texture.expired() && !e.second.decoding; });
  if (wanted->empty()) return;
  // A few threads share the list, the biggest pictures first: a room has a few big ones and
  // many small ones.
  std::stable_sort(wanted->begin(), wanted->end(), [](const auto& a, const auto& b) {
    return static_cast<int64_t>(a->width) * a->height > static_cast<int64_t>(b->width) * b->height;
  });
  auto next = std::make_shared<std::atomic<std::size_t>>(0);
  const std::size_t threads = std::min<std::size_t>(wanted->size(), kDecodeAheadThreads);
  for (std::size_t i = 0; i < threads; ++i)
    s.ahead.push_back(std::async(std::launch::async, [&s, wanted, next] {
      for (std::size_t k = (*next)++; k < wanted->size(); k = (*next)++) {
        const Texture* key = (*wanted)[k].get();
        std::unique_lock lock(s.mutex);
        auto it = s.pending.find(key);
        if (it == s.pending.end() || it->second.decoding || it->second.ready) continue;
        it->second.decoding = true;
        DecodeEntry(s, key, lock);
      }
    }));
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
  State& s = S();
  std::unique_lock lock(s.mutex);
  if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
  if (auto it = s.bigSprites.find(path); it != s.bigSprites.end())
    if (auto held = it->second.lock()) return held;
  const auto file = FindLocked(s, "sprites", path, {".png"});
  if (!file) {
    ReportMissing(s, "sprite " + path);
    return nullptr;
  }
  LoadManifestLocked(s);
  ManifestEntry entry;
  if (auto m = s.manifest.find(path); m != s.manifest.end()) entry = m->second;
  lock.unlock();  // decoding is the slow part; another thread may decode the same file meanwhile
  std::shared_ptr<const SpriteOutline> outline;
  auto tex = OpenTexture(s, *file, outline);
  if (!tex) return nullptr;
  auto sprite = Sprite::Create(tex, entry.pivot, entry.ppu);
  sprite->path = path;
  sprite->anchors = entry.anchors;
  const bool big = !outline && tex->rgba.empty();
  sprite->outline = std::move(outline);
  lock.lock();
  if (big) {
    std::weak_ptr<Sprite>& slot = s.bigSprites[path];
    if (auto held = slot.lock()) return held;  // another thread was first
    slot = sprite;
    return sprite;
  }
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
  auto clip = std::make_shared<AudioClip>();
  clip->name = path;
  // A plain PCM file is decoded when first played; anything else now.
  if (WavLength(*file, clip->sampleRate, clip->channels, clip->fileFrames)) {
    lock.lock();
    s.pendingClips[clip.get()] = PendingClip{clip, *file};
    lock.unlock();
  } else if (!DecodeWav(*file, clip->sampleRate, clip->channels, clip->samples)) {
    return nullptr;
  }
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
