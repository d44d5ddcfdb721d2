-- The falling-items workload, as bench/FallingSprites.h draws it for Casita: N pictures of
-- 64 x 64 px on a 1920x1080 view fall at 20 px a second to a floor line and jump back to a
-- seeded random height; each frame each item's order is round-half-even(80 * (1 - y / h)), y
-- from the top, and the items are drawn in that order (ties in creation order).
--   love bench/peers/love N [FRAMES]
-- Prints the frame time (update, sort, draw and present; vsync off) and the time of the
-- per-item loop alone, both per frame in ms: median and p95. The loop is the one of
-- BM_FallingItemsPlainMotionOnly (bench/falling_items.cpp): world units, 20 units a second down
-- to the line at y = -4, order from the screen height, a landing jumps back to a random height.
local N = tonumber(arg[2]) or 1000
local FRAMES = tonumber(arg[3]) or 300
local WARM = 30
local W, H = 1920, 1080
local PX = 64
local MARGIN = 8
local FALL = 20                    -- px a second
local FLOOR = (5.4 + 4.5) * 100    -- px from the top: Casita's floor at y = -4.5 units
local TOP = (5.4 - 5.0) * 100      -- highest jump: y = 5 units
local DT = 1 / 60

local function roundHalfEven(v)
  local f = math.floor(v)
  local d = v - f
  if d > 0.5 or (d == 0.5 and f % 2 == 1) then f = f + 1 end
  return f
end

local pictures, items, order = {}, {}, {}
local rng

local function picture(r, g, b)
  local data = love.image.newImageData(PX, PX)
  local radius, centre = PX / 2 - MARGIN, PX / 2
  data:mapPixel(function(x, y)
    local dx, dy = math.abs(x + 0.5 - centre) / radius, math.abs(y + 0.5 - centre) / radius
    local d = (dx ^ 4 + dy ^ 4) ^ 0.25
    local a = d > 1 and 0 or (d > 0.9 and (1 - d) * 10 or 1)
    return r, g, b, a
  end)
  return love.graphics.newImage(data)
end

local function update(dt)
  for i = 1, N do
    local it = items[i]
    it.y = it.y + FALL * dt
    if it.y > FLOOR then it.y = rng:random() * (FLOOR - TOP) + TOP end
    it.order = roundHalfEven(80 * (1 - it.y / H))
  end
end

local function byOrder(a, b)
  if a.order ~= b.order then return a.order < b.order end
  return a.index < b.index
end

local function draw()
  love.graphics.clear(0, 0, 0, 1)
  table.sort(order, byOrder)
  for i = 1, N do
    local it = order[i]
    love.graphics.draw(it.picture, it.x, it.y, 0, 1, 1, PX / 2, PX / 2)
  end
end

local function stats(t)
  table.sort(t)
  local function at(q) return t[math.max(1, math.min(#t, math.floor(q * #t + 0.5)))] end
  return at(0.5) * 1000, at(0.95) * 1000
end

-- The per-item loop of the logic benchmark, in world units (100 px a unit, y up).
local function loopBench(frames)
  local floorY, halfH, itemUnits, step = -4.0, 5.4, 0.64, 20.0 / 60
  local loopRng = love.math.newRandomGenerator(20261225)
  local function height() return floorY + 0.1 + loopRng:random() * (halfH - itemUnits - floorY - 0.1) end
  local ys, orders = {}, {}
  for i = 1, N do ys[i] = height(); orders[i] = 0 end
  local times = {}
  for f = 1, WARM + frames do
    local t0 = love.timer.getTime()
    for i = 1, N do
      local y = ys[i]
      local screenY = (y + halfH) / (2 * halfH) * H
      orders[i] = roundHalfEven(80 * (1 - screenY / H))
      if y > floorY then
        y = y - step
      else
        y = height()
        if y > floorY then y = y - step end
      end
      ys[i] = y
    end
    if f > WARM then times[#times + 1] = love.timer.getTime() - t0 end
  end
  return times
end

function love.run()
  rng = love.math.newRandomGenerator(21)
  for i = 1, 24 do pictures[i] = picture(rng:random(), rng:random(), 0.5) end
  for i = 1, N do
    items[i] = {index = i, picture = pictures[(i - 1) % 24 + 1], x = rng:random() * (W - 2 * 80) + 80,
                y = rng:random() * (FLOOR - TOP) + TOP, order = 0}
    order[i] = items[i]
  end
  local frameTimes = {}
  for f = 1, WARM + FRAMES do
    love.event.pump()
    for name in love.event.poll() do if name == "quit" then return function() return 0 end end end
    local t0 = love.timer.getTime()
    update(DT)
    draw()
    love.graphics.present()
    local t2 = love.timer.getTime()
    if f > WARM then frameTimes[#frameTimes + 1] = t2 - t0 end
  end
  local fm, fp = stats(frameTimes)
  local lm, lp = stats(loopBench(600))
  print(string.format("love N=%d frame_median_ms=%.3f frame_p95_ms=%.3f loop_median_ms=%.4f loop_p95_ms=%.4f renderer=%s",
                      N, fm, fp, lm, lp, select(1, love.graphics.getRendererInfo()) .. " " .. select(4, love.graphics.getRendererInfo())))
  return function() return 0 end
end
