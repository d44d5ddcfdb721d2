// Scripted play: a text file, one command a line, that drives the pointer, the keys and the
// clock of a run (headless or windowed), and saves pictures and state along the way. '#' starts
// a comment; blank lines are skipped; a token may be "quoted" to hold spaces.
//
//   wait S                 game seconds (whole frames of the run's fixed dt)
//   frames N               N frames
//   press P | move P       pointer down / moved to P, then one frame
//   release                pointer up where it is, then one frame
//   tap P                  down, one frame, up, one frame
//   drag P1 P2 S           down at P1, one frame; moves along the line for S seconds, one step a
//                          frame, ending on P2; up, one frame
//   key NAME               escape, 1, 2, 3, 4 or 5, then one frame
//   screenshot FILE.png    the last drawn frame
//   dump FILE.json         every object of the world, plus the preference store under "prefs"
//   log FILE               the diagnostic log so far
//   quit                   ends the run (so does the end of the script)
//
// A point P is `X Y`, pixels from the top-left of the 1920x1080 reference screen (scaled to the
// real drawable), or `@Path/To/Object`: the centre of a UI element as its canvas draws it, else
// the object's world position seen by the main camera.
// Waits and drags last at most an hour of game time. Mistakes (unknown command, bad number,
// missing object, a file that cannot be written) stop the script with the line number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/Input.h"
#include "platform/scene/Math.h"

namespace casita {

class World;

// ==== types ===================================================================================

struct ScriptPoint {
  Vec2 reference;      // reference pixels from the top-left, when `object` is empty
  std::string object;  // path of an object, without the '@'
};

struct ScriptCommand {
  enum class Op { Wait, Frames, Press, Move, Release, Tap, Drag, Key, Screenshot, Dump, Log, Quit };
  Op op = Op::Quit;
  int line = 0;
  std::vector<ScriptPoint> points;
  float seconds = 0;
  int count = 0;
  KeyCode key = KeyCode::Escape;
  std::string file;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<ScriptCommand> commands;

  // The whole text, or the first mistake in it.
  static Script Parse(std::string_view text, std::optional<ScriptError>& error);
};

// What the runner needs of the running game.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // One frame at the run's fixed dt. False when the game is quitting (window closed).
  virtual bool StepFrame() = 0;
  virtual float frameSeconds() const = 0;
  virtual World& world() = 0;
  // PNG of the last drawn frame; false with the reason in `why`.
  virtual bool SaveScreenshot(const std::string& file, std::string& why) = 0;
};

// ==== running =================================================================================

class ScriptRunner {
 public:
  explicit ScriptRunner(ScriptHost& host) : host_(host) {}

  // Runs to the end, `quit`, or the game quitting; the first mistake otherwise.
  std::optional<ScriptError> Run(const Script& script);

  // Reference pixels (top-left origin) to drawable pixels with y up, as Input takes them.
  static Vec2 ReferenceToScreen(Vec2 reference);

 private:
  std::optional<ScriptError> Execute(const ScriptCommand& c);
  bool Frames(int n);
  std::optional<Vec2> Locate(const ScriptPoint& p, std::string& why) const;

  ScriptHost& host_;
  Vec2 pointer_{};
  bool quit_ = false;
};

// The state dump of a run: DumpWorld(world) plus "prefs", every stored preference by key with
// its type and value.
nlohmann::json DumpGameState(World& world);
// The dump as the file holds it: indented JSON, any text that is not UTF-8 with U+FFFD in place
// of its bad bytes.
std::string DumpGameStateText(World& world);

// The longest script file read: far more than any hand-written script.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
// Reads a script file: a regular file of at most kMaxScriptBytes; false with the reason in `why`.
bool ReadScriptFile(const std::string& file, std::string& text, std::string& why);

// Writes `text` to `file`, making its folder if needed; false with the reason in `why`.
bool WriteTextFile(const std::string& file, const std::string& text, std::string& why);

}  // namespace casita
