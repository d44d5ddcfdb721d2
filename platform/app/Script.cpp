// Reading scripts into commands (with line numbers for every mistake) and running them against
// the game: pointer and keys through Input, frames through the host, files written on the way.
#include "platform/app/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

namespace casita {
namespace {

// ==== reading =================================================================================

using Op = ScriptCommand::Op;

// The longest wait or drag a script may ask for: an hour of game time, 216,000 frames at 1/60 s.
constexpr float kMaxScriptSeconds = 3600.0f;
// A cap on the count itself, whatever the step: at the frame step of 1/60 s it equals the hour
// above, at 0.1 s it allows six hours.
constexpr int kMaxScriptFrames = 216000;
// Tokens are quoted in messages up to this many bytes.
constexpr std::size_t kQuotedTokenBytes = 40;

// A token as a message quotes it: control characters as '?', a long one cut short.
std::string Quoted(const std::string& token) {
  std::string out;
  // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 letters, would
  // compare as negative and turn into '?'. The cut counts bytes, so it may split such a letter.
  for (char c : token.substr(0, kQuotedTokenBytes)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  if (token.size() > kQuotedTokenBytes) out += "...";
  return "'" + out + "'";
}

// Tokens of one line: whitespace separates, '#' ends the line, "..." holds spaces.
bool Tokenize(std::string_view line, std::vector<std::string>& tokens) {
  std::string cur;
  bool inToken = false, quoted = false;
  for (char ch : line) {
    if (quoted) {
      // Quotes only switch the mode and never end a token, so ab"c d"e is the single token abc de.
      // Inside them '#' is plain text.
      if (ch == '"') quoted = false;
      else cur += ch;
      continue;
    }
    if (ch == '#') break;
    if (ch == '"') {
      // inToken is set by the quote itself, so "" still yields a token, an empty one, which the
      // readers can then refuse by position.
      quoted = inToken = true;
    } else if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (inToken) tokens.push_back(std::move(cur));
      // The string was just moved from, which leaves its content unspecified; clear() makes it
      // empty again for the next token.
      cur.clear();
      inToken = false;
    } else {
      cur += ch;
      inToken = true;
    }
  }
  if (inToken) tokens.push_back(std::move(cur));
  return !quoted;
}

// The whole token must be the number: "1.5s" stops at the 's' and is refused. from_chars ignores
// the locale and takes no leading '+', but it does accept "inf" and "nan", hence the isfinite
// test.
std::optional<float> ParseFloat(const std::string& s) {
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "2.5" stops at the dot and is refused, and a value beyond int comes back as an error code.
// Negative numbers pass here; Count() turns them away.
std::optional<int> ParseInt(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<KeyCode> ParseKey(const std::string& s) {
  if (s == "escape" || s == "back") return KeyCode::Escape;
  if (s == "f11") return KeyCode::F11;
  static constexpr KeyCode kDigits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                        KeyCode::Alpha5};
  // The range test guards the table index: "3" gives '3' - '1' = 2, which is Alpha3.
  if (s.size() == 1 && s[0] >= '1' && s[0] <= '5') return kDigits[s[0] - '1'];
  return std::nullopt;
}

// Reads one line's arguments (after the command word) into `c`; the mistake, if any.
class LineReader {
 public:
  // Both references are kept, so the tokens and the command must outlive the reader. Each reading
  // method returns nullopt on success and moves i_ past what it read; on a mistake i_ stays at the
  // offending token, and the returned text is the message.
  LineReader(const std::vector<std::string>& tokens, ScriptCommand& c) : t_(tokens), c_(c) {}

  std::optional<std::string> Point() {
    if (i_ >= t_.size()) return "expected a point (X Y or @object)";
    // An empty token (from "") is fine here: index 0 of an empty std::string is '\0', so it falls
    // through to Number() and is reported as a bad number.
    if (t_[i_][0] == '@') {
      if (t_[i_].size() == 1) return "expected an object path after '@'";
      // The path is only stored. Whether the object exists is decided when the command runs, since
      // earlier commands may bring it into being.
      c_.points.push_back({{}, t_[i_++].substr(1)});
      return std::nullopt;
    }
    Vec2 p;
    if (auto e = Number(p.x, "X")) return e;
    if (auto e = Number(p.y, "Y")) return e;
    c_.points.push_back({p, {}});
    return std::nullopt;
  }
  std::optional<std::string> Number(float& out, const char* what) {
    if (i_ >= t_.size()) return std::string("expected a number for ") + what;
    const auto v = ParseFloat(t_[i_]);
    if (!v) return "bad number " + Quoted(t_[i_]) + " for " + what;
    out = *v;
    ++i_;
    return std::nullopt;
  }
  std::optional<std::string> Seconds() {
    if (auto e = Number(c_.seconds, "seconds")) return e;
    // ParseFloat has already refused NaN and infinity, so these two comparisons settle every
    // remaining value.
    if (c_.seconds < 0) return "seconds must not be negative";
    if (c_.seconds > kMaxScriptSeconds) return "at most " + std::to_string(static_cast<int>(kMaxScriptSeconds)) + " seconds";
    return std::nullopt;
  }
  std::optional<std::string> Count() {
    if (i_ >= t_.size()) return "expected a frame count";
    const auto v = ParseInt(t_[i_]);
    if (!v || *v < 0) return "bad frame count " + Quoted(t_[i_]);
    if (*v > kMaxScriptFrames) return "at most " + std::to_string(kMaxScriptFrames) + " frames";
    c_.count = *v;
    ++i_;
    return std::nullopt;
  }
  std::optional<std::string> Key() {
    if (i_ >= t_.size()) return "expected a key (escape, 1-5)";
    const auto k = ParseKey(t_[i_]);
    if (!k) return "unknown key " + Quoted(t_[i_]) + " (escape, 1-5)";
    c_.key = *k;
    ++i_;
    return std::nullopt;
  }
  std::optional<std::string> File() {
    if (i_ >= t_.size() || t_[i_].empty()) return "expected a file name";
    c_.file = t_[i_++];
    return std::nullopt;
  }
  // Leftover tokens are a mistake rather than ignored: "release 10 20" reports '10'.
  std::optional<std::string> End() {
    if (i_ < t_.size()) return "unexpected " + Quoted(t_[i_]);
    return std::nullopt;
  }

 private:
  const std::vector<std::string>& t_;
  ScriptCommand& c_;
  // Token 0 is the command word, so the arguments start at 1.
  std::size_t i_ = 1;
};

std::optional<std::string> ReadArguments(const std::string& word, LineReader& r, ScriptCommand& c) {
  std::optional<std::string> e;
  if (word == "wait") { c.op = Op::Wait; e = r.Seconds(); }
  else if (word == "frames") { c.op = Op::Frames; e = r.Count(); }
  else if (word == "press") { c.op = Op::Press; e = r.Point(); }
  else if (word == "move") { c.op = Op::Move; e = r.Point(); }
  else if (word == "release") { c.op = Op::Release; }
  else if (word == "tap") { c.op = Op::Tap; e = r.Point(); }
  else if (word == "drag") {
    c.op = Op::Drag;
    // Each read runs only if the one before it succeeded, and e keeps the first mistake. The order
    // of the two points is what later makes them start and end.
    if (!(e = r.Point()) && !(e = r.Point())) e = r.Seconds();
  }
  else if (word == "key") { c.op = Op::Key; e = r.Key(); }
  else if (word == "screenshot") { c.op = Op::Screenshot; e = r.File(); }
  else if (word == "dump") { c.op = Op::Dump; e = r.File(); }
  else if (word == "log") { c.op = Op::Log; e = r.File(); }
  else if (word == "quit") { c.op = Op::Quit; }
  else return "unknown command " + Quoted(word);
  if (e) return e;
  return r.End();
}

}  // namespace

bool ReadScriptFile(const std::string& file, std::string& text, std::string& why) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    why = "there is no such file";
    return false;
  }
  // Tested before opening, because opening a fifo can block until something writes to it, and a
  // device may have no end.
  if (!std::filesystem::is_regular_file(status)) {
    why = "it is not a regular file (a folder, device, fifo or socket)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "it cannot be read";
    return false;
  }
  // Read one byte past the limit, so that a file that grew since it was looked at is caught too.
  text.assign(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    why = "it is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB";
    text.clear();
    return false;
  }
  // A file within the limit is shorter than the read asks for, which sets eofbit and failbit in
  // the normal case. Only badbit tells of a real read error, so testing the stream as a whole
  // would refuse good files.
  if (in.bad()) {
    why = "reading it failed";
    return false;
  }
  return true;
}

bool WriteTextFile(const std::string& file, const std::string& text, std::string& why) {
  std::error_code ec;
  const auto parent = std::filesystem::path(file).parent_path();
  // A bare file name has no parent and needs no folder. The error code is not looked at: if the
  // folder could not be made, opening the file below fails and gives the message.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  if (!out) {
    why = "cannot write '" + file + "'";
    return false;
  }
  return true;
}

// Stops at the first mistake and returns an empty script with it, so commands ahead of the bad
// line are not handed out either.
Script Script::Parse(std::string_view text, std::optional<ScriptError>& error) {
  Script script;
  error.reset();
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    const std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // One past the end is the stop mark. Text ending in a newline therefore gives one more, empty
    // line, which is skipped below; blank and comment lines still count, keeping line numbers true
    // to the file.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    std::vector<std::string> tokens;
    if (!Tokenize(line, tokens)) {
      error = ScriptError{lineNo, "unterminated quote"};
      return {};
    }
    if (tokens.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    LineReader reader(tokens, c);
    if (auto e = ReadArguments(tokens[0], reader, c)) {
      error = ScriptError{lineNo, *e};
      return {};
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

// ==== running =================================================================================

Vec2 ScriptRunner::ReferenceToScreen(Vec2 r) {
  // The axes scale separately, so a point keeps its relative place at any aspect ratio. On a
  // 1280x720 drawable both factors are 2/3, and (960, 270) becomes (640, 540): y is flipped before
  // scaling.
  const float sx = static_cast<float>(Screen::width) / Screen::kReferenceWidth;
  const float sy = static_cast<float>(Screen::height) / Screen::kReferenceHeight;
  return {r.x * sx, (Screen::kReferenceHeight - r.y) * sy};
}

// Resolves against the world as it is at the moment of the call. Canvas placement is tried first,
// so a UI element needs no main camera; only other objects do.
std::optional<Vec2> ScriptRunner::Locate(const ScriptPoint& p, std::string& why) const {
  if (p.object.empty()) return ReferenceToScreen(p.reference);
  GameObject* go = host_.world().Find(p.object);
  if (!go) {
    why = "no object '" + p.object + "'";
    return std::nullopt;
  }
  // A UI element is where its canvas draws it: the centre of its rectangle.
  if (UIPlacement ui; PlaceInCanvas(*go, ui))
    return PlacementToScreen(ui).Point({ui.rect.x + ui.rect.width / 2, ui.rect.y + ui.rect.height / 2, 0}).xy();
  Camera* cam = Camera::main();
  if (!cam) {
    why = "no main camera to place '@" + p.object + "' on the screen";
    return std::nullopt;
  }
  return cam->WorldToScreenPoint(go->transform().position()).xy();
}

bool ScriptRunner::Frames(int n) {
  // quit_ stays set once the host refuses a frame, so later calls in the same command step nothing
  // and return false at once.
  for (int i = 0; i < n && !quit_; ++i)
    if (!host_.StepFrame()) quit_ = true;
  return !quit_;
}

std::optional<ScriptError> ScriptRunner::Run(const Script& script) {
  // Cleared so that the runner can be used for another script; pointer_ is kept. A game that quits
  // midway ends the run without an error.
  quit_ = false;
  for (const ScriptCommand& c : script.commands) {
    if (auto e = Execute(c)) return e;
    if (quit_) break;
  }
  return std::nullopt;
}

std::optional<ScriptError> ScriptRunner::Execute(const ScriptCommand& c) {
  const auto fail = [&](std::string why) { return ScriptError{c.line, std::move(why)}; };
  std::vector<Vec2> at;
  // All points are resolved before any input is queued, so a missing object leaves the pointer
  // untouched. A drag's end is thus where its target stood at the start, even if it moves
  // meanwhile. The at[0] and at[1] below rely on the parser having read that many points.
  for (const ScriptPoint& p : c.points) {
    std::string why;
    const auto s = Locate(p, why);
    if (!s) return fail(why);
    at.push_back(*s);
  }
  const float dt = host_.frameSeconds();
  switch (c.op) {
    // Rounds up to whole frames: 0.51 s at 1/60 is 30.6, so 31. The small subtraction absorbs
    // float error, so that a quotient of 30.00001 gives 30 and not 31. Zero seconds runs no frame,
    // and a dt of 0 runs one instead of dividing by it.
    case Op::Wait: Frames(dt > 0 ? static_cast<int>(std::ceil(c.seconds / dt - 1e-4f)) : 1); break;
    case Op::Frames: Frames(c.count); break;
    case Op::Press: Input::QueuePointerDown(pointer_ = at[0]); Frames(1); break;
    case Op::Move: Input::QueuePointerMove(pointer_ = at[0]); Frames(1); break;
    // Takes no point of its own: it lifts where the last press, move, tap or drag left pointer_.
    case Op::Release: Input::QueuePointerUp(pointer_); Frames(1); break;
    case Op::Tap:
      Input::QueuePointerDown(pointer_ = at[0]);
      if (Frames(1)) Input::QueuePointerUp(pointer_);
      Frames(1);
      break;
    case Op::Drag: {
      Input::QueuePointerDown(pointer_ = at[0]);
      // At least one step, so even a drag of 0 s reaches its end point. 0.25 s at 1/60 gives 15
      // steps.
      const int steps = std::max(1, dt > 0 ? static_cast<int>(std::lround(c.seconds / dt)) : 1);
      // The frame in the condition runs before each move is queued: the first one plays the press,
      // and each later one plays the move before it. The last move, at fraction 1, is played by
      // the frame after the loop. With 15 steps the whole drag takes 17 frames.
      for (int i = 1; i <= steps && Frames(1); ++i)
        Input::QueuePointerMove(pointer_ = at[0] + (at[1] - at[0]) * (static_cast<float>(i) / steps));
      if (Frames(1)) Input::QueuePointerUp(pointer_);
      Frames(1);
      break;
    }
    case Op::Key: Input::QueueKey(c.key); Frames(1); break;
    // Screenshot, dump and log step no frame, so adding one does not shift the game time of the
    // commands after it. A failed write ends the script.
    case Op::Screenshot: {
      std::string why;
      if (!host_.SaveScreenshot(c.file, why)) return fail("screenshot: " + why);
      break;
    }
    case Op::Dump: {
      std::string why;
      if (!WriteTextFile(c.file, DumpGameStateText(host_.world()), why)) return fail("dump: " + why);
      break;
    }
    case Op::Log: {
      std::string text, why;
      for (const auto& l : Log::Lines()) text += l + "\n";
      if (!WriteTextFile(c.file, text, why)) return fail("log: " + why);
      break;
    }
    case Op::Quit: quit_ = true; break;
  }
  return std::nullopt;
}

// ==== the state dump ==========================================================================

nlohmann::json DumpGameState(World& world) {
  nlohmann::json j = DumpWorld(world);
  // Starts as an object so that an empty store is written as {} and not as null.
  nlohmann::json prefs = nlohmann::json::object();
  for (const PrefEntry& e : PlayerPrefs::Entries()) {
    nlohmann::json v;
    v["type"] = std::string(PrefTypeName(e.type));
    switch (e.type) {
      case PrefType::Int: v["value"] = e.intValue; break;
      case PrefType::Float: v["value"] = e.floatValue; break;
      case PrefType::String: v["value"] = e.stringValue; break;
    }
    prefs[e.key] = std::move(v);
  }
  j["prefs"] = std::move(prefs);
  return j;
}

// The false argument keeps non-ASCII letters readable instead of escaping them. With the library's
// default handler, a string that is not UTF-8 would make dump() throw.
std::string DumpGameStateText(World& world) {
  // Texts come from files people edit by hand (the texts table, the preference file): a string
  // that is not UTF-8 is written with U+FFFD in place of its bad bytes rather than refused.
  return DumpGameState(world).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace casita
