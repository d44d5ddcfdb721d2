-- The falling-items workload for LÖVE, the peer engine it is compared with (see main.lua).
function love.conf(t)
  t.identity = "casita-falling-peer"
  t.window.title = "falling items (LÖVE)"
  t.window.width = 1920
  t.window.height = 1080
  t.window.vsync = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.video = false
end
