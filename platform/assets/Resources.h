// Resources by path: sprites ("Items/item12"), sound clips ("Audio/pickItemClip") and texts
// ("TextsParental"). Each kind is looked up under every root in order — hand-made content
// first (content/), then what the generators wrote (build/assets/):
//   <root>/sprites/<path>.png   (pivot, pixels per unit and anchors from sprites/manifest.json)
//   <root>/audio/<path>.wav
//   <root>/texts/<path>.csv | .txt | .json
//   <root>/rendertextures/<name>.json   {"width": 640, "height": 360, "pixelsPerUnit": 100}
// A render texture is one shared picture by name: a camera's targetTexture draws into it and
// sprites made from it show it, so a mini-game's camera and a room's board can share one.
// An installed game has one root, share/casita beside the bin/ folder of its binary.
// A missing path loads as null (and logs once); callers skip it. Loaded resources are cached.
// Pictures hold their pixels only while they are needed (see platform/render/PixelSource.h);
// sound clips are decoded when first played (see platform/audio/AudioClip.h).
// Safe to call from a loader thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

namespace casita {

class GameObject;

class Resources {
 public:
  static void SetRoots(std::vector<std::string> roots);
  // Default: the installed data folder when the binary has one, else
  // {CASITA_CONTENT_DIR, CASITA_ASSET_DIR}.
  static std::vector<std::string> Roots();

  static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
  static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
  static std::optional<std::string> LoadText(const std::string& path);
  // The render texture of that name (one texture for every caller); nullptr, with a log line,
  // when the file is missing or its size is unusable.
  static std::shared_ptr<Texture> LoadRenderTexture(const std::string& name);
  // A sprite showing the whole render texture (pivot at the centre, the file's pixelsPerUnit).
  static std::shared_ptr<Sprite> LoadRenderTextureSprite(const std::string& name);
  // The name `texture` was loaded under by LoadRenderTexture; empty for any other texture.
  static std::string RenderTextureName(const Texture& texture);
  // The first existing file "<root>/<folder>/<path><ext>" over roots and extensions.
  static std::optional<std::string> FindFile(const std::string& folder, const std::string& path,
                                             const std::vector<std::string>& extensions);
  static bool SpriteExists(const std::string& path);
  static bool AudioExists(const std::string& path);

  // Decodes an image file into a texture (RGBA); nullptr on failure.
  static std::shared_ptr<Texture> LoadTextureFile(const std::string& file);
  // Pictures from LoadSprite are made with their size only and decoded when first needed; a
  // small one (a side up to 512 pixels) is read once on load for its outline (Sprite::outline),
  // which colliders are fitted to. These start decoding the pictures that `root` shows (its
  // sprite renderers and images, inactive ones too) or the given textures on a few threads of
  // their own, so that a room about to be shown has its art ready.
  static void DecodeAhead(const GameObject& root);
  static void DecodeAhead(const std::vector<std::shared_ptr<Texture>>& textures);
  // Waits until every decode DecodeAhead started has finished (tests, benchmarks).
  static void WaitForDecodesAhead();
  static void ClearCache();
};

}  // namespace casita
